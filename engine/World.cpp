/*
 * Drives a world frame by frame and owns what lives in it. Nodes hang in two scenes, the active
 * one, replaced on a scene load, and a persistent one that survives it. Step runs the stages in a
 * fixed order, and the calls made in between mostly just queue work for a later stage: enabling a
 * component queues its Start, Destroy queues an object, LoadScene stores a name. The queues hold
 * weak Refs, so entries whose object has gone are skipped. Worlds can nest, with the newest one
 * current.
 */
#include "engine/World.h"

#include <algorithm>
#include <atomic>
#include <exception>

#include "engine/Audio.h"
#include "engine/Inbox.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Tween.h"

namespace engine {
namespace {

World* g_current = nullptr;
// Set once, by the first world; read from any thread.
std::atomic<std::thread::id> g_main_thread{};

}  // namespace

World::World()
    : active_scene_(std::make_unique<Scene>("")),
      persistent_scene_(std::make_unique<Scene>("DontDestroyOnLoad")),
      routines_(time_),
      tweens_(std::make_unique<TweenSystem>(*this)),
      input_(std::make_unique<InputSystem>(*this)),
      audio_(std::make_unique<AudioSystem>(*this)) {
    std::thread::id none{};
    // The exchange succeeds only while no id is stored, so worlds made later, even on another
    // thread, leave the first id in place.
    g_main_thread.compare_exchange_strong(none, std::this_thread::get_id());
    previous_current_ = g_current;
    g_current = this;
}

World::~World() {
    // Every object gets its OnDisable and OnDestroy while the systems still exist.
    for (Scene* scene : {active_scene_.get(), persistent_scene_.get()}) {
        // Weak copies, because an OnDestroy hook may destroy another root while this loop runs.
        std::vector<Ref<Node>> roots;
        for (auto& root : scene->roots_) roots.emplace_back(root.get());
        for (auto& root : roots) {
            if (Node* node = root.Get()) node->DestroyTree();
        }
    }
    active_scene_.reset();
    persistent_scene_.reset();
    if (g_current == this) g_current = previous_current_;
}

// Returns a reference, so with no world there is nothing to hand back and the program ends;
// CurrentOrNull suits callers that can do without one.
World& World::Current() {
    if (!g_current) {
        Log::Error("World::Current() called with no world; create an engine::World first");
        std::terminate();
    }
    return *g_current;
}

World* World::CurrentOrNull() { return g_current; }

std::thread::id World::MainThreadId() { return g_main_thread.load(); }

// ---- frame -------------------------------------------------------------------

void World::Step(float real_seconds) {
    time_.BeginFrame(real_seconds);
    // 1. input
    input_->Process();
    // 2. network inbox
    Inbox::Main().Drain();
    // 3. start and update
    RunStartsAndUpdates();
    // 4. routines and delayed calls
    routines_.ResumeDue();
    // 5. tweens
    tweens_->Advance();
    // 6. late update and end-of-frame waits
    RunLateUpdates();
    routines_.ResumeEndOfFrame();
    // 7. deferred destroys
    FlushDestroys();
    // 8. pending scene load
    RunPendingSceneLoad();
    // 9. render
    if (renderer_) renderer_->Render(*this);
}

void World::StepFrames(int frames) {
    const float step = 1.0f / static_cast<float>(time_.TargetFrameRate());
    for (int i = 0; i < frames; ++i) Step(step);
}

void World::StepSeconds(double seconds) {
    const double step = 1.0 / time_.TargetFrameRate();
    // Stops a thousandth of a step early so that rounding cannot add a frame. At 60 frames a
    // second, 0.5 s is 30 steps; if their sum came to 0.4999999, a plain comparison with 0.5 would
    // run a 31st.
    const double end = time_.RealTime() + seconds - step * 1e-3;
    while (time_.RealTime() < end) Step(static_cast<float>(step));
}

void World::ComponentEnabled(Component* component) {
    // A component switched off and on before its Start is queued twice; started_ makes the second
    // entry do nothing.
    if (!component->started_) pending_starts_.emplace_back(component);
    // The flag stays set while a disabled behaviour waits to be pruned in RunLateUpdates, so
    // enabling it again in the same frame does not list it twice and update it twice.
    if (component->receives_updates_ && !component->in_update_list_) {
        component->in_update_list_ = true;
        updatables_.emplace_back(static_cast<Behaviour*>(component));
    }
}

namespace {

// Runs one hook and logs a std::exception it throws, so one failing component does not keep the
// others from their turn.
template <typename Hook>
void Guarded(Component& component, const char* what, Hook&& hook) {
    try {
        hook();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " of " + std::string(component.TypeName()) + " on \"" +
                   component.GetNode().Path() + "\" failed: " + e.what());
    }
}

}  // namespace

void World::RunStartsAndUpdates() {
    std::vector<Ref<Component>> starts;
    // Swapping first means that a component enabled by a Start lands in the fresh list. It starts
    // in the next frame, and until then the started_ check below keeps its Update from running.
    starts.swap(pending_starts_);
    for (auto& ref : starts) {
        Component* component = ref.Get();
        // A component disabled before its Start is queued again when it is enabled.
        if (!component || component->started_ || !component->live_) continue;
        // Set before the call, so a Start that throws is not tried again and the component still
        // gets its updates.
        component->started_ = true;
        Guarded(*component, "Start", [component] { component->Start(); });
    }

    // The count is taken once and entries are reached by index, because an Update may enable
    // behaviours, which appends to the vector and can move its storage. Those newcomers wait for a
    // later pass.
    const std::size_t count = updatables_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = updatables_[i].Get();
        if (!behaviour || !behaviour->live_ || !behaviour->started_) continue;
        Guarded(*behaviour, "Update", [behaviour] { behaviour->Update(); });
    }
}

void World::RunLateUpdates() {
    const std::size_t count = updatables_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = updatables_[i].Get();
        if (!behaviour || !behaviour->live_ || !behaviour->started_) continue;
        Guarded(*behaviour, "LateUpdate", [behaviour] { behaviour->LateUpdate(); });
    }
    // Dead and disabled entries are removed here, after both passes, so no index shifts during a
    // loop. Clearing in_update_list_ lets ComponentEnabled list the behaviour again later.
    std::erase_if(updatables_, [](const Ref<Behaviour>& ref) {
        Behaviour* behaviour = ref.Get();
        if (behaviour && behaviour->live_) return false;
        if (behaviour) behaviour->in_update_list_ = false;
        return true;
    });
}

// ---- nodes and scenes ----------------------------------------------------------

Node* World::CreateNode(std::string name, Node* parent) {
    if (parent) return parent->CreateChild(std::move(name));
    return Attach(CreateDetachedNode(std::move(name)), nullptr);
}

std::unique_ptr<Node> World::CreateDetachedNode(std::string name) {
    return std::unique_ptr<Node>(new Node(*this, std::move(name)));
}

Node* World::Attach(std::unique_ptr<Node> node, Node* parent) {
    if (!node) return nullptr;
    Node* raw = node.get();
    raw->AttachTo(parent, parent ? nullptr : active_scene_.get(), std::move(node));
    // The tree counts as inactive until ActivateTree runs; under an inactive parent it stays that
    // way.
    raw->active_in_hierarchy_ = false;
    if (raw->ParentActiveInHierarchy()) raw->ActivateTree();
    return raw;
}

// "/Canvas/Panel/Title" looks for a root "Canvas" and asks it for "Panel/Title". The active scene
// is searched before the persistent one, and when several roots share a name, the search goes on
// until one of them has the rest of the path.
Node* World::FindNode(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    std::size_t slash = path.find('/');
    std::string_view root_name = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (Scene* scene : {active_scene_.get(), persistent_scene_.get()}) {
        for (const auto& root : scene->roots_) {
            if (root->Name() != root_name) continue;
            if (Node* found = root->Find(rest)) return found;
        }
    }
    return nullptr;
}

// Lengthens the path one step at a time until FindNode fails, then describes the last node
// reached. For "UI/Menu/Play" with no "Play", it says that "UI/Menu" exists and lists its
// children; if even "UI" is missing, it lists the roots.
std::string World::MissingNodeMessage(std::string_view path) const {
    std::string reached;
    Node* deepest = nullptr;
    std::string_view rest = path;
    while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view step = rest.substr(0, slash);
        std::string candidate =
            reached.empty() ? std::string(step) : reached + "/" + std::string(step);
        Node* next = FindNode(candidate);
        if (!next) break;
        deepest = next;
        reached = std::move(candidate);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    const std::string head = "No node \"" + std::string(path) + "\"";
    if (!deepest) {
        std::string roots;
        for (Node* root : Roots()) {
            roots += roots.empty() ? "" : ", ";
            roots += root->Name();
        }
        return head + " in scene \"" + ActiveSceneName() +
               "\"; the roots are: " + (roots.empty() ? "none" : roots);
    }
    std::string children;
    for (const auto& child : deepest->Children()) {
        children += children.empty() ? "" : ", ";
        children += child->Name();
    }
    return head + ": \"" + reached + "\" exists and " +
           (children.empty() ? "it has no children" : "its children: " + children);
}

std::vector<Node*> World::Roots() const {
    std::vector<Node*> roots;
    for (const auto& root : active_scene_->roots_) roots.push_back(root.get());
    for (const auto& root : persistent_scene_->roots_) roots.push_back(root.get());
    return roots;
}

// Moves the whole tree, since the walk up ends at the root. Nothing happens to a root that is
// already persistent or belongs to no scene.
void World::DontDestroyOnLoad(Node* node) {
    if (!node) return;
    while (node->Parent()) node = node->Parent();
    if (node->scene_ == persistent_scene_.get() || !node->scene_) return;
    // Ownership passes through this local: the old scene gives the root up before the persistent
    // one takes it.
    std::unique_ptr<Node> self = node->DetachFromParent();
    node->AttachTo(nullptr, persistent_scene_.get(), std::move(self));
}

// Only notes the name; the load runs near the end of Step. A second call before then replaces the
// first, and an empty name loads nothing.
void World::LoadScene(std::string name) { pending_scene_ = std::move(name); }

bool World::CanBuildScene(const std::string& name) {
    if (!scene_builder_) {
        Log::Error("Cannot build scene \"" + name +
                   "\": no scene builder is set (World::SetSceneBuilder)");
        return false;
    }
    // A trial build: the roots are freed on return without being attached or activated here.
    std::vector<std::unique_ptr<Node>> roots;
    return scene_builder_(*this, name, roots);
}

void World::RunPendingSceneLoad() {
    if (pending_scene_.empty()) return;
    // Cleared before anything is built, so a LoadScene called from a hook of the new scene is kept
    // for the next frame.
    std::string name = std::exchange(pending_scene_, std::string());
    if (!scene_builder_) {
        Log::Error("Cannot load scene \"" + name + "\": no scene builder is set (World::SetSceneBuilder)");
        return;
    }
    std::vector<std::unique_ptr<Node>> roots;
    // The new roots are built while the old scene still stands, so a failed build leaves it
    // untouched.
    if (!scene_builder_(*this, name, roots)) {
        Log::Error("Scene \"" + name + "\" could not be built; \"" + active_scene_->Name() +
                   "\" stays");
        SceneLoadFailed.Invoke(name);
        return;
    }
    // The old scene goes first, so the new one's Awake sees a clean world.
    std::vector<Ref<Node>> old_roots;
    for (auto& root : active_scene_->roots_) old_roots.emplace_back(root.get());
    for (auto& root : old_roots) {
        if (Node* node = root.Get()) node->DestroyTree();
    }
    active_scene_ = std::make_unique<Scene>(name);
    // Every root is in place before the first Awake, so a controller can find
    // the scene's other roots.
    std::vector<Ref<Node>> attached;
    for (auto& root : roots) {
        if (!root) continue;
        Node* raw = root.get();
        raw->AttachTo(nullptr, active_scene_.get(), std::move(root));
        raw->active_in_hierarchy_ = false;
        attached.emplace_back(raw);
    }
    // Weak again, as activating one root may destroy another.
    for (auto& root : attached) {
        if (Node* node = root.Get()) node->ActivateTree();
    }
}

// ---- destruction -----------------------------------------------------------------

void World::Destroy(Node* node) {
    // The flag keeps an object from being queued twice. It stays alive and usable until
    // FlushDestroys.
    if (!node || node->destroy_pending_) return;
    node->destroy_pending_ = true;
    destroy_queue_.emplace_back(node);
}

void World::Destroy(Component* component) {
    if (!component || component->destroy_pending_) return;
    component->destroy_pending_ = true;
    destroy_queue_.emplace_back(component);
}

void World::DestroyImmediate(Node* node) {
    if (!node) return;
    // Hooks run while the node is still in its tree; only then is it detached, and freed when
    // `owned` goes out of scope.
    node->DestroyTree();
    std::unique_ptr<Node> owned = node->DetachFromParent();
    // A detached root is owned by its caller; only its hooks run here.
    (void)owned;
}

void World::DestroyImmediate(Component* component) {
    if (!component || !component->node_) return;
    // Kept in a local so that the erase below does not depend on node_ after HandleDestroyed. The
    // erase frees the component, so it must come last.
    Node* node = component->node_;
    component->HandleDestroyed();
    std::erase_if(node->components_, [component](const auto& c) { return c.get() == component; });
}

void World::FlushDestroys() {
    // OnDestroy may destroy more; run until nothing is left.
    while (!destroy_queue_.empty()) {
        std::vector<Ref<Object>> batch;
        // Objects destroyed by hooks go into the emptied queue and form the next round. If a node
        // and its child are both in this batch, destroying the node first leaves the child's Ref
        // null, and it is skipped.
        batch.swap(destroy_queue_);
        for (auto& ref : batch) {
            Object* object = ref.Get();
            if (!object) continue;
            if (auto* node = dynamic_cast<Node*>(object)) {
                DestroyImmediate(node);
            } else if (auto* component = dynamic_cast<Component*>(object)) {
                DestroyImmediate(component);
            }
        }
    }
}

// ---- screen ------------------------------------------------------------------------

float World::CanvasScale() const {
    // The smaller ratio makes the whole reference area fit. A screen twice the reference width and
    // three times its height gives 2.
    return std::min(screen_size_.x / kReferenceWidth, screen_size_.y / kReferenceHeight);
}

Vec2 World::CanvasOffset() const {
    float scale = CanvasScale();
    // Centres the canvas by halving the space left over. In that example x gets 0 and y gets half
    // a reference height, (3 - 2) * 0.5.
    return {(screen_size_.x - kReferenceWidth * scale) * 0.5f,
            (screen_size_.y - kReferenceHeight * scale) * 0.5f};
}

Vec2 World::ScreenToCanvas(Vec2 screen) const {
    float scale = CanvasScale();
    // A screen of zero size has scale 0; dividing by 1 instead avoids infinities and NaN.
    return (screen - CanvasOffset()) / (scale > 0 ? scale : 1);
}

Vec2 World::CanvasToScreen(Vec2 canvas) const { return canvas * CanvasScale() + CanvasOffset(); }

}  // namespace engine
