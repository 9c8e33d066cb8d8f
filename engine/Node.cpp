/*
 * Keeps a tree in which the parent's child list, or the scene's root list, owns each placed node,
 * while a detached node belongs to whoever holds its unique_ptr. Whether a node is effectively
 * active is cached in active_in_hierarchy_, so changes to flags, parents and components go through
 * methods that keep it current and run the matching hooks. Cloning copies a whole subtree first
 * and rebinds its references afterwards. Geometry is not cached: sizes and transforms are worked
 * out from the ancestors on each call.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"

namespace engine {

Node::Node(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Node::~Node() {
    // Components go before the children they may point at.
    components_.clear();
    children_.clear();
}

// Only a root stores its scene, so the search climbs to the top first. The result is null inside a
// detached tree.
Scene* Node::GetScene() const {
    const Node* root = this;
    while (root->parent_) root = root->parent_;
    return root->scene_;
}

std::string Node::Path() const {
    std::string path = name_;
    for (const Node* n = parent_; n; n = n->parent_) path = n->name_ + "/" + path;
    return path;
}

// ---- activation --------------------------------------------------------------

bool Node::ParentActiveInHierarchy() const {
    return parent_ ? parent_->active_in_hierarchy_ : scene_ != nullptr;
}

// Under an inactive parent, or in a detached tree, only the flag changes and no hook runs.
// ActivateTree reads the flag later, when the ancestors become active.
void Node::SetActive(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    if (!ParentActiveInHierarchy()) return;
    if (active) {
        ActivateTree();
    } else {
        DeactivateTree();
    }
}

// Activates this node's components before its children. A node that is switched off itself stops
// the walk, so its whole subtree stays inactive.
void Node::ActivateTree() {
    if (!active_self_ || active_in_hierarchy_ || IsDestroyPending()) return;
    if (!ParentActiveInHierarchy()) return;
    // Set before the hooks run: the children test it through ParentActiveInHierarchy, and a nested
    // call for this node returns at once.
    active_in_hierarchy_ = true;
    Ref<Node> self(this);
    // Hooks may change the tree; walk snapshots and stop if this node is hidden again.
    std::vector<Ref<Component>> components;
    components.reserve(components_.size());
    for (auto& c : components_) components.emplace_back(c.get());
    for (auto& c : components) {
        // The Ref is tested first, so that the member is not read once a hook has destroyed this
        // node.
        if (!self || !active_in_hierarchy_) return;
        if (Component* component = c.Get(); component && component->node_ == this) {
            component->HandleActivated();
        }
    }
    std::vector<Ref<Node>> children;
    children.reserve(children_.size());
    for (auto& child : children_) children.emplace_back(child.get());
    for (auto& c : children) {
        if (!self || !active_in_hierarchy_) return;
        // A hook may have moved the child to another parent, whose own state then decides about
        // it.
        if (Node* child = c.Get(); child && child->parent_ == this) child->ActivateTree();
    }
}

// Runs in the reverse order of ActivateTree: the children are deactivated before this node's
// components, so a parent's hook finds its subtree already inactive.
void Node::DeactivateTree() {
    if (!active_in_hierarchy_) return;
    active_in_hierarchy_ = false;
    std::vector<Ref<Node>> children;
    children.reserve(children_.size());
    for (auto& child : children_) children.emplace_back(child.get());
    for (auto& c : children) {
        if (Node* child = c.Get(); child && child->parent_ == this) child->DeactivateTree();
    }
    std::vector<Ref<Component>> components;
    components.reserve(components_.size());
    for (auto& c : components_) components.emplace_back(c.get());
    for (auto& c : components) {
        if (Component* component = c.Get(); component && component->node_ == this) {
            component->HandleDeactivated();
        }
    }
}

// Marks the node before any hook runs, deactivates the whole subtree, then notifies the children's
// components before its own. Nothing is freed here; the owning list still holds the node
// afterwards.
void Node::DestroyTree() {
    destroy_pending_ = true;
    if (active_in_hierarchy_) DeactivateTree();
    std::vector<Ref<Node>> children;
    for (auto& child : children_) children.emplace_back(child.get());
    for (auto& c : children) {
        if (Node* child = c.Get(); child && child->parent_ == this) child->DestroyTree();
    }
    std::vector<Ref<Component>> components;
    for (auto& c : components_) components.emplace_back(c.get());
    for (auto& c : components) {
        if (Component* component = c.Get()) component->HandleDestroyed();
    }
}

// ---- hierarchy ---------------------------------------------------------------

Node* Node::Child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

// A detached root has no list and reports 0, the same as a first sibling.
int Node::SiblingIndex() const {
    const std::vector<std::unique_ptr<Node>>* list =
        parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return 0;
    for (std::size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void Node::SetSiblingIndex(int index) {
    std::vector<std::unique_ptr<Node>>* list =
        parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list || list->empty()) return;
    int current = SiblingIndex();
    // The target is the position after the move. In [A, B, C], moving A to 2 erases it first,
    // leaving [B, C], and inserts it at 2, which gives [B, C, A].
    int target = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (current == target) return;
    auto self = std::move((*list)[current]);
    list->erase(list->begin() + current);
    list->insert(list->begin() + target, std::move(self));
}

void Node::SetAsLastSibling() {
    const std::vector<std::unique_ptr<Node>>* list =
        parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (list) SetSiblingIndex(static_cast<int>(list->size()) - 1);
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = parent_; n; n = n->parent_) {
        if (n == ancestor) return true;
    }
    return false;
}

// Hands ownership to the caller, who must keep the result, since dropping it deletes this node.
// The cached active state is left as it was and no hooks run, so the caller has to settle both.
std::unique_ptr<Node> Node::DetachFromParent() {
    std::vector<std::unique_ptr<Node>>* list =
        parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return nullptr;
    auto it = std::find_if(list->begin(), list->end(), [this](auto& n) { return n.get() == this; });
    if (it == list->end()) return nullptr;
    std::unique_ptr<Node> self = std::move(*it);
    list->erase(it);
    parent_ = nullptr;
    scene_ = nullptr;
    return self;
}

// `self` must be the pointer that owns this node, and `scene` may be null only when a parent is
// given. A negative index, or one beyond the end, appends. Activation is left to the caller.
void Node::AttachTo(Node* parent, Scene* scene, std::unique_ptr<Node> self, int index) {
    std::vector<std::unique_ptr<Node>>& list = parent ? parent->children_ : scene->roots_;
    parent_ = parent;
    scene_ = parent ? nullptr : scene;
    if (index < 0 || index > static_cast<int>(list.size())) {
        list.push_back(std::move(self));
    } else {
        list.insert(list.begin() + index, std::move(self));
    }
}

void Node::SetParent(Node* parent, KeepWorldPosition keep) {
    // Already in place. A detached root also has a null parent, so the second test lets it go on
    // to the error below.
    if (parent == parent_ && (parent || scene_)) return;
    if (parent == this || (parent && parent->IsChildOf(this))) {
        Log::Error("Cannot move \"" + Path() + "\" under its own descendant \"" +
                   (parent ? parent->Path() : "") + "\"; the tree is unchanged");
        return;
    }
    if (!parent_ && !scene_) {
        Log::Error("\"" + name_ + "\" is a detached root; use World::Attach to place it");
        return;
    }
    if (parent && parent->world_ != world_) {
        Log::Error("Cannot move \"" + Path() + "\" into another world");
        return;
    }
    // World values have to be read while the old ancestors are still linked. Rotation is the plain
    // sum of the z angles along the chain.
    Vec3 world_position = WorldPosition();
    Vec3 world_scale = LossyScale();
    float world_rotation = local_euler_.z;
    for (Node* n = parent_; n; n = n->parent_) world_rotation += n->local_euler_.z;
    // Also read before detaching, which clears scene_. A node moved to the top level stays in the
    // scene it was in, and the active scene serves only as a fallback.
    Scene* scene = GetScene();

    const bool was_active = active_in_hierarchy_;
    std::unique_ptr<Node> self = DetachFromParent();
    AttachTo(parent, parent ? nullptr : (scene ? scene : &world_->ActiveScene()), std::move(self));

    if (keep == KeepWorldPosition::Yes) {
        Vec3 parent_scale = parent ? parent->LossyScale() : Vec3::One();
        // A parent scale of 0 cannot be divided out, so that axis keeps its local scale. Otherwise
        // a world scale of 2 under a parent scale of 4 becomes 0.5 locally.
        auto divide = [](float a, float b, float fallback) { return b != 0 ? a / b : fallback; };
        local_scale_ = {divide(world_scale.x, parent_scale.x, local_scale_.x),
                        divide(world_scale.y, parent_scale.y, local_scale_.y),
                        divide(world_scale.z, parent_scale.z, local_scale_.z)};
        float parent_rotation = 0;
        for (Node* n = parent; n; n = n->parent_) parent_rotation += n->local_euler_.z;
        local_euler_.z = world_rotation - parent_rotation;
        // Position, scale and z rotation are carried over, but not size: with stretched anchors,
        // Size() follows the new parent.
        SetWorldPosition(world_position);
    }

    // Hooks run only when the effective state changes, so a move between two active parents
    // triggers none.
    const bool now_active = active_self_ && ParentActiveInHierarchy();
    if (was_active && !now_active) {
        DeactivateTree();
    } else if (!was_active && now_active) {
        ActivateTree();
    }
}

// Children with equal names are allowed; the first in sibling order wins. Inactive children are
// found too.
Node* Node::FindChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) return child.get();
    }
    return nullptr;
}

Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty steps are skipped, so "A//B" and "/A/B" both mean "A/B", and an empty path returns
        // this node.
        if (step.empty()) continue;
        current = current->FindChild(step);
        if (!current) return nullptr;
    }
    return const_cast<Node*>(current);
}

Node* Node::CreateChild(std::string name) {
    std::unique_ptr<Node> child(new Node(*world_, std::move(name)));
    Node* raw = child.get();
    raw->AttachTo(this, nullptr, std::move(child));
    // The new node has no components or children yet, so copying the state is enough and no hooks
    // have to run.
    raw->active_in_hierarchy_ = active_in_hierarchy_;
    return raw;
}

// ---- components ----------------------------------------------------------------

Component* Node::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner is set before activation, so the hook can already reach its node. On an inactive
    // node the hook waits for ActivateTree.
    raw->node_ = this;
    components_.push_back(std::move(component));
    if (active_in_hierarchy_) raw->HandleActivated();
    return raw;
}

// ---- cloning --------------------------------------------------------------------

namespace {

// The copies made so far, by the original's id.
class CloneMap {
public:
    void Add(const Object& original, Object& copy) {
        copies_[original.Id().index] = {original.Id(), &copy};
    }
    // The copy of an object inside the cloned subtree; any other object
    // stands for itself.
    Object* Remapped(Object* original) const {
        if (!original) return nullptr;
        auto it = copies_.find(original->Id().index);
        // The index alone only picks the entry; the full id must match too, so an object that
        // merely shares the index is not taken for a copied one.
        return it != copies_.end() && it->second.first == original->Id() ? it->second.second
                                                                         : original;
    }

private:
    std::unordered_map<std::uint32_t, std::pair<ObjectId, Object*>> copies_;
};

void CopyValue(const ValueRef& from, const ValueRef& to) {
    // Both variants must hold the same pointer type, otherwise the std::get below would throw.
    if (from.index() != to.index()) return;
    std::visit([&](auto* target) { *target = *std::get<decltype(target)>(from); }, to);
}

// Gives `copy` what `original` declares in Bind, pointed into the copy.
void CopyDeclared(Component& original, Component& copy, const CloneMap& map) {
    Declarations from;
    original.Bind(from);
    Declarations to;
    copy.Bind(to);
    // Each Declarations points into its own object, so writing through `to` changes the copy.
    // Entries are paired by name, and one whose partner is absent or of another kind keeps its
    // blank value.
    for (const auto& [name, entry] : to.Entries()) {
        const Declarations::Entry* source = from.Find(name);
        if (!source || source->kind != entry.kind) continue;
        switch (entry.kind) {
            case Declarations::Kind::Value:
                CopyValue(source->value, entry.value);
                break;
            case Declarations::Kind::Ref:
                // A reference to something outside the cloned subtree stays shared with the
                // original.
                entry.ref.assign(map.Remapped(source->ref.get()));
                break;
            case Declarations::Kind::List: {
                const std::size_t size = source->list.size();
                entry.list.resize(size);
                for (std::size_t i = 0; i < size; ++i) {
                    entry.list.at(i).assign(map.Remapped(source->list.at(i).get()));
                }
                break;
            }
            case Declarations::Kind::Listeners:
                *entry.calls = *source->calls;
                // The calls were copied with their old targets. A button that calls a component of
                // its own subtree must call the copy of that component, not the original.
                for (PersistentCall& call : *entry.calls) {
                    call.target = dynamic_cast<Component*>(map.Remapped(call.target.Get()));
                }
                break;
            // Operations hold no state to carry over; the copy declared its own in Bind.
            case Declarations::Kind::Operation:
                break;
        }
    }
}

}  // namespace

// Works in three passes, because a reference may point forward to a node that is not copied yet:
// build all nodes and blank components, then copy the declared values with remapped references,
// then call OnCloned. A field that a component does not declare in Bind has to be handled in its
// OnCloned.
std::unique_ptr<Node> Node::CloneDetached(World& world) const {
    CloneMap map;
    std::vector<std::pair<Component*, Component*>> copies;  // original, copy
    std::function<std::unique_ptr<Node>(const Node&)> copy_tree = [&](const Node& source) {
        std::unique_ptr<Node> copy(new Node(world, source.name_));
        copy->tag_ = source.tag_;
        copy->active_self_ = source.active_self_;
        copy->anchored_position_ = source.anchored_position_;
        copy->local_z_ = source.local_z_;
        copy->size_delta_ = source.size_delta_;
        copy->pivot_ = source.pivot_;
        copy->anchor_min_ = source.anchor_min_;
        copy->anchor_max_ = source.anchor_max_;
        copy->local_scale_ = source.local_scale_;
        copy->local_euler_ = source.local_euler_;
        map.Add(source, *copy);
        for (const auto& component : source.components_) {
            if (component->destroyed_) continue;
            std::unique_ptr<Component> c = component->CreateBlank();
            // Linked directly instead of through AddComponent, since the copy is still detached
            // and must not run activation hooks.
            c->node_ = copy.get();
            c->enabled_ = component->enabled_;
            map.Add(*component, *c);
            copies.emplace_back(component.get(), c.get());
            copy->components_.push_back(std::move(c));
        }
        for (const auto& child : source.children_) {
            if (child->IsDestroyPending()) continue;
            std::unique_ptr<Node> child_copy = copy_tree(*child);
            child_copy->parent_ = copy.get();
            copy->children_.push_back(std::move(child_copy));
        }
        return copy;
    };
    std::unique_ptr<Node> root = copy_tree(*this);
    for (auto& [original, copy] : copies) CopyDeclared(*original, *copy, map);
    // A separate loop, so that each OnCloned sees every component of the copy with its values and
    // references in place.
    for (auto& [original, copy] : copies) copy->OnCloned(*original);
    return root;
}

// Returns a pointer the caller does not own, or null when there is no place for the copy.
Node* Node::Clone(Node* parent) const {
    std::unique_ptr<Node> copy = CloneDetached(*world_);
    copy->name_ = name_ + "(Clone)";
    if (!parent && !parent_ && !scene_) {
        Log::Error("Cannot place a clone of the detached node \"" + name_ + "\" without a parent");
        return nullptr;
    }
    return world_->Attach(std::move(copy), parent);
}

// ---- geometry -------------------------------------------------------------------

Vec2 Node::ParentSize() const {
    // A root is measured against the reference canvas, 1706 by 960.
    return parent_ ? parent_->Size() : Vec2{kReferenceWidth, kReferenceHeight};
}

// The anchors span a share of the parent and size_delta_ is added to it. Anchors 0 to 1 in a
// parent 1706 wide with a delta of -100 give 1606; with equal anchors the delta is the size
// itself.
Vec2 Node::Size() const {
    return ParentSize().Scaled(anchor_max_ - anchor_min_) + size_delta_;
}

// Solves Size() for the delta and leaves the anchors alone, so a stretched node still grows with
// its parent later.
void Node::SetSize(Vec2 size) { size_delta_ = size - ParentSize().Scaled(anchor_max_ - anchor_min_); }

Rect Node::LocalRect() const {
    Vec2 size = Size();
    // The local origin lies at the pivot: a size of 200 by 100 with pivot (0.5, 0.5) starts at
    // (-100, -50).
    return Rect{-size.Scaled(pivot_), size};
}

Vec2 Node::AnchorReference() const {
    Vec2 parent_size = ParentSize();
    Vec2 parent_min = parent_ ? -parent_size.Scaled(parent_->pivot_) : Vec2{0, 0};
    Vec2 anchor = anchor_min_ + (anchor_max_ - anchor_min_).Scaled(pivot_);
    return parent_min + parent_size.Scaled(anchor);
}

Vec3 Node::LocalPosition() const { return Vec3(AnchorReference() + anchored_position_, local_z_); }

void Node::SetLocalPosition(Vec3 position) {
    anchored_position_ = position.XY() - AnchorReference();
    local_z_ = position.z;
}

Affine Node::LocalTransform() const {
    constexpr float kDegrees = 3.14159265358979323846f / 180.0f;
    // Turns about the x and y axes are flattened into scale. A y angle of 60 degrees halves the
    // width, and 180 degrees mirrors it.
    Vec2 scale{local_scale_.x * std::cos(local_euler_.y * kDegrees),
               local_scale_.y * std::cos(local_euler_.x * kDegrees)};
    Affine t = Affine::Translation(LocalPosition().XY());
    if (local_euler_.z != 0) t = t * Affine::Rotation(local_euler_.z);
    // Scale acts first, then rotation, then translation, so the node turns and scales about its
    // own pivot.
    return t * Affine::Scale(scale);
}

Affine Node::WorldTransform() const {
    Affine local = LocalTransform();
    return parent_ ? parent_->WorldTransform() * local : local;
}

Vec3 Node::WorldPosition() const {
    Vec3 local = LocalPosition();
    if (!parent_) return local;
    Vec3 parent_world = parent_->WorldPosition();
    // Depth is added up along the chain, untouched by scale or rotation; SetWorldPosition relies
    // on this when it subtracts the parent's z.
    return Vec3(parent_->WorldTransform().Apply(local.XY()), parent_world.z + local.z);
}

void Node::SetWorldPosition(Vec3 position) {
    if (!parent_) {
        SetLocalPosition(position);
        return;
    }
    Vec2 local = parent_->WorldToLocal(position.XY());
    SetLocalPosition(Vec3(local, position.z - parent_->WorldPosition().z));
}

// Multiplies the scales axis by axis and ignores rotation, so it is the true world scale only
// where no rotated ancestor scales its axes unevenly.
Vec3 Node::LossyScale() const {
    Vec3 scale = local_scale_;
    for (const Node* n = parent_; n; n = n->parent_) {
        scale = {scale.x * n->local_scale_.x, scale.y * n->local_scale_.y,
                 scale.z * n->local_scale_.z};
    }
    return scale;
}

}  // namespace engine
