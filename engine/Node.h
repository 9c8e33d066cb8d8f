#pragma once

// Nodes: the retained tree of the user interface.
//
// Every node is a rectangle on the reference canvas (1706 x 960, origin at the
// bottom-left, y up) with the anchoring model of a UI toolkit: a node's anchors
// pick a point or a stretch of its parent's rectangle, its anchored position
// is the offset of its pivot from that anchor point, and its size is the
// parent's stretched size plus its size delta. Draw order and hit order follow
// the tree: parents before children, earlier siblings before later ones.
//
// A node owns its children and its components. A node's name is data (some
// screens keep ids in it) and need not be unique, but Find follows the first
// match on each path step.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class World;
class Scene;

enum class KeepWorldPosition { No, Yes };

class Node final : public Object {
public:
    ~Node() override;

    World& GetWorld() const { return *world_; }
    Scene* GetScene() const;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    // "Canvas/Panel/Row(Clone)"
    std::string Path() const;

    // Activation.
    bool ActiveSelf() const { return active_self_; }
    bool ActiveInHierarchy() const { return active_in_hierarchy_; }
    // Showing an already shown node does nothing; hiding and showing runs
    // OnDisable and then OnEnable again.
    void SetActive(bool active);

    // Hierarchy.
    Node* Parent() const { return parent_; }
    std::size_t ChildCount() const { return children_.size(); }
    Node* Child(std::size_t index) const;
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Node* ancestor) const;
    // Moves this node under `parent` (null: a root of its scene). With
    // KeepWorldPosition::Yes its world position, rotation and scale are kept.
    void SetParent(Node* parent, KeepWorldPosition keep = KeepWorldPosition::Yes);
    // "a/b/c" below this node; each step takes the first child of that name.
    Node* Find(std::string_view path) const;
    Node* FindChild(std::string_view name) const;

    // Creates a child node (active) at the end of the children.
    Node* CreateChild(std::string name);
    // Copies this node's subtree with its components, named "<name>(Clone)",
    // as the last child of `parent` (by default beside this node). Each
    // component copy gets what the original's Bind declares (see
    // Component::OnCloned); references that pointed inside the copied
    // subtree point into the copy.
    Node* Clone(Node* parent) const;
    Node* Clone() const { return Clone(parent_); }

    // Components.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);
    Component* AddComponent(std::unique_ptr<Component> component);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool include_inactive = false) const;
    // This node's and every descendant's, depth-first, own first.
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Geometry: anchoring.
    Vec2 AnchoredPosition() const { return anchored_position_; }
    void SetAnchoredPosition(Vec2 position) { anchored_position_ = position; }
    Vec2 SizeDelta() const { return size_delta_; }
    void SetSizeDelta(Vec2 size) { size_delta_ = size; }
    // The rectangle's actual size (parent's stretched size plus size delta).
    Vec2 Size() const;
    // Sets the size delta that gives this actual size.
    void SetSize(Vec2 size);
    Vec2 Pivot() const { return pivot_; }
    void SetPivot(Vec2 pivot) { pivot_ = pivot; }
    Vec2 AnchorMin() const { return anchor_min_; }
    Vec2 AnchorMax() const { return anchor_max_; }
    void SetAnchorMin(Vec2 anchor) { anchor_min_ = anchor; }
    void SetAnchorMax(Vec2 anchor) { anchor_max_ = anchor; }
    void SetAnchors(Vec2 min, Vec2 max) { anchor_min_ = min; anchor_max_ = max; }
    // This node's rectangle in its own space (the pivot at the origin).
    Rect LocalRect() const;

    // Geometry: transform.
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 position);
    Vec3 LocalScale() const { return local_scale_; }
    void SetLocalScale(Vec3 scale) { local_scale_ = scale; }
    // Euler angles in degrees. Only z turns the rectangle in the plane; a turn
    // about y or x shows as a squeeze of the other axis by its cosine.
    Vec3 LocalEulerAngles() const { return local_euler_; }
    void SetLocalEulerAngles(Vec3 degrees) { local_euler_ = degrees; }
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 position);
    Vec3 LossyScale() const;

    Affine LocalTransform() const;
    // Local space to world (canvas) space.
    Affine WorldTransform() const;
    Vec2 LocalToWorld(Vec2 local) const { return WorldTransform().Apply(local); }
    Vec2 WorldToLocal(Vec2 world) const { return WorldTransform().Inverse().Apply(world); }
    // True when a world point lies inside this node's rectangle.
    // A node scaled to zero on an axis covers no area and contains nothing.
    bool ContainsWorldPoint(Vec2 world) const {
        Affine transform = WorldTransform();
        if (transform.Determinant() == 0) return false;
        return LocalRect().Contains(transform.Inverse().Apply(world));
    }

private:
    friend class World;
    friend class Scene;
    Node(World& world, std::string name);

    // Position of the anchor reference point in the parent's local space.
    Vec2 AnchorReference() const;
    Vec2 ParentSize() const;
    bool ParentActiveInHierarchy() const;
    void ActivateTree();
    void DeactivateTree();
    void DestroyTree();  // OnDisable/OnDestroy children-first, before deletion
    std::unique_ptr<Node> DetachFromParent();
    void AttachTo(Node* parent, Scene* scene, std::unique_ptr<Node> self, int index = -1);
    std::unique_ptr<Node> CloneDetached(World& world) const;
    template <typename T>
    void CollectComponents(std::vector<T*>& out, bool include_inactive) const;

    World* world_;
    Scene* scene_ = nullptr;  // the scene this node's root belongs to; null while detached
    Node* parent_ = nullptr;
    std::string name_;
    std::string tag_;
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Vec2 anchored_position_;
    float local_z_ = 0;
    Vec2 size_delta_{100, 100};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchor_min_{0.5f, 0.5f};
    Vec2 anchor_max_{0.5f, 0.5f};
    Vec3 local_scale_{1, 1, 1};
    Vec3 local_euler_;
};

// ---- templates -------------------------------------------------------------

template <typename T, typename... Args>
T* Node::AddComponent(Args&&... args) {
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <typename T>
T* Node::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyed_) return typed;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> Node::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyed_) out.push_back(typed);
    }
    return out;
}

template <typename T>
void Node::CollectComponents(std::vector<T*>& out, bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy_) return;
    for (const auto& c : components_) {
        if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyed_) out.push_back(typed);
    }
    for (const auto& child : children_) child->CollectComponents(out, include_inactive);
}

template <typename T>
std::vector<T*> Node::GetComponentsInChildren(bool include_inactive) const {
    std::vector<T*> out;
    CollectComponents(out, include_inactive);
    return out;
}

template <typename T>
T* Node::GetComponentInChildren(bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_) {
        if (T* found = child->GetComponentInChildren<T>(include_inactive)) return found;
    }
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return node_->GetComponent<T>();
}

template <typename T>
T* Component::GetComponentInChildren(bool include_inactive) const {
    return node_->GetComponentInChildren<T>(include_inactive);
}

void DestroySingletonDuplicate(Component& duplicate);

template <typename T>
bool Component::ClaimSingleton(Ref<T>& slot) {
    T* self = static_cast<T*>(this);
    if (T* current = slot.Get(); current && current != self) {
        DestroySingletonDuplicate(*this);
        return false;
    }
    slot = self;
    return true;
}

}  // namespace engine
