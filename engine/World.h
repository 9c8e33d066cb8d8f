#pragma once

// The world: the node tree, its scenes and the frame loop.
//
// One World exists at a time (World::Current()); tests make a fresh one per
// case. Game code and tests drive it the same way: Step() runs one frame.
//
// Frame order (Step):
//   1. input           pointer events queued since the last frame are delivered
//   2. network inbox   events posted by network threads (Inbox::Main) run, up to
//                      its budget of received frames
//   3. start, update   Start for components enabled since the last frame, then Update
//   4. routines        routine waits and delayed calls that came due
//   5. tweens          every running tween advances
//   6. late update     LateUpdate, then routines waiting for the end of the frame
//   7. destroy         objects destroyed during the frame are removed
//   8. scene load      a scene asked for with LoadScene replaces the active one
//   9. render          the renderer, if one is attached, draws the tree
// Work added during a stage (a routine started in an Update, a node enabled in
// a tween callback) starts in that stage's next run, never half-way through.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/RoutineScheduler.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {

class TweenSystem;
class InputSystem;
class AudioSystem;

// Draws the world; the SDL renderer and the headless renderer implement it.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Render(World& world) = 0;
};

// Builds the roots of a named scene (detached; the world attaches them).
// Returns false, with a log line, when the scene cannot be built.
using SceneBuilder =
    std::function<bool(World& world, const std::string& name, std::vector<std::unique_ptr<Node>>& roots)>;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();
    // The main thread: the one that made the process's first world, and the
    // only one that may touch worlds, nodes and components. A default id
    // until a world has been made.
    static std::thread::id MainThreadId();
    static bool OnMainThread() { return MainThreadId() == std::this_thread::get_id(); }

    // ---- frame ----
    void Step(float real_seconds);
    // Steps n frames of exactly 1/fps seconds each (fps: the target frame rate).
    void StepFrames(int frames);
    // Steps frames of 1/fps until `seconds` of real time have passed.
    void StepSeconds(double seconds);
    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }

    // ---- nodes and scenes ----
    // A new root node of the active scene.
    Node* CreateNode(std::string name, Node* parent = nullptr);
    // A node outside every scene, for building a tree before it is shown.
    std::unique_ptr<Node> CreateDetachedNode(std::string name);
    // Puts a detached tree under `parent` (null: a root of the active scene)
    // and activates it: Awake and OnEnable run parent-first.
    Node* Attach(std::unique_ptr<Node> node, Node* parent = nullptr);
    // "Canvas/Panel/Button", starting at the roots of the active scene, then
    // at the persistent roots.
    Node* FindNode(std::string_view path) const;
    // Why FindNode(path) finds nothing, for error messages: how far the path
    // goes and what is there instead ("\"Canvas/Panel\" exists and its
    // children: Title, List"), so a typo is found at a glance.
    std::string MissingNodeMessage(std::string_view path) const;
    Scene& ActiveScene() { return *active_scene_; }
    const std::string& ActiveSceneName() const { return active_scene_->Name(); }
    Scene& PersistentScene() { return *persistent_scene_; }
    // Keeps a root node (or the root of `node`'s tree) across scene loads.
    void DontDestroyOnLoad(Node* node);
    // Every root: the active scene's, then the persistent ones.
    std::vector<Node*> Roots() const;

    // Replaces the active scene after the current frame.
    void LoadScene(std::string name);
    // Raised with the scene's name when a scene asked for could not be built
    // (the active scene then stays): the shell tells the player, a headless
    // run ends with an error status.
    Event<std::string> SceneLoadFailed;
    bool HasPendingSceneLoad() const { return !pending_scene_.empty(); }
    // Builds the named scene as LoadScene would and drops it, nothing shown
    // and no hook run: false (with the builder's log lines) when a load of it
    // would fail. For checking a layout before it is kept.
    bool CanBuildScene(const std::string& name);
    void SetSceneBuilder(SceneBuilder builder) { scene_builder_ = std::move(builder); }

    // ---- destruction ----
    // Marks an object for removal at the end of the frame; twice is harmless.
    void Destroy(Node* node);
    void Destroy(Component* component);
    // Removes it now (never from inside one of its own hooks).
    void DestroyImmediate(Node* node);
    void DestroyImmediate(Component* component);

    // ---- systems ----
    RoutineScheduler& Routines() { return routines_; }
    TweenSystem& Tweens() { return *tweens_; }
    InputSystem& Input() { return *input_; }
    AudioSystem& Audio() { return *audio_; }
    void SetRenderer(RenderBackend* renderer) { renderer_ = renderer; }
    RenderBackend* Renderer() const { return renderer_; }

    // ---- screen ----
    // Window size in pixels; the canvas is fitted into it keeping its aspect.
    Vec2 ScreenSize() const { return screen_size_; }
    void SetScreenSize(Vec2 size) { screen_size_ = size; }
    bool IsLandscape() const { return screen_size_.y <= screen_size_.x; }
    float CanvasScale() const;
    Vec2 CanvasOffset() const;  // where the canvas origin sits on the screen (y up)
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;

private:
    friend class Node;
    friend class Component;

    void ComponentEnabled(Component* component);
    void RunStartsAndUpdates();
    void RunLateUpdates();
    void FlushDestroys();
    void RunPendingSceneLoad();

    Time time_;
    std::unique_ptr<Scene> active_scene_;
    std::unique_ptr<Scene> persistent_scene_;
    RoutineScheduler routines_;
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<InputSystem> input_;
    std::unique_ptr<AudioSystem> audio_;
    RenderBackend* renderer_ = nullptr;
    SceneBuilder scene_builder_;
    std::string pending_scene_;

    std::vector<Ref<Component>> pending_starts_;
    std::vector<Ref<Behaviour>> updatables_;
    std::vector<Ref<Object>> destroy_queue_;
    Vec2 screen_size_{kReferenceWidth, kReferenceHeight};
    World* previous_current_ = nullptr;
};

// Shorthands for game code.
inline void Destroy(Node* node) { if (node) node->GetWorld().Destroy(node); }
inline void Destroy(Component* component) { if (component) component->GetWorld().Destroy(component); }

}  // namespace engine
