#pragma once

// Components: the behaviour attached to a node.
//
// Lifecycle, in the order the engine calls the hooks:
//   Awake      once, when the component's node is first active in the hierarchy
//              (at once for a component added to an active node; for a scene or a
//              clone, after the whole tree is built and its fields are bound)
//   OnEnable   every time the component becomes enabled and active in the hierarchy
//   Start      once, before the component's first Update (in the frame after it was
//              first enabled, in the order components were enabled)
//   Update     every frame while enabled and active (Behaviour only)
//   LateUpdate every frame after routines and tweens (Behaviour only)
//   OnDisable  when it stops being enabled and active; also before OnDestroy
//   OnDestroy  once, when it is destroyed (only if Awake ran)
// Activation runs parent-first; deactivation and destruction run children-first.
// The engine does its bookkeeping before it calls a hook, so overrides never call
// the base.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class Node;
class World;
class Binder;

// Something a component needs from its layout that the layout left out:
// the field ("loadingGojList[2]"; empty for the component as a whole) and
// what to bind there.
struct BindingProblem {
    std::string field;
    std::string message;
};

class Component : public Object {
public:
    ~Component() override;

    Node& GetNode() const { return *node_; }
    World& GetWorld() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return live_; }

    // The type's registered name ("Image", "LobbyControl").
    virtual std::string_view TypeName() const = 0;
    // A new component of the same type, as it is before a layout binds it
    // (Node::Clone fills it in).
    virtual std::unique_ptr<Component> CreateBlank() const = 0;
    // Declares the fields and operations a layout may bind (see Binder).
    // The same declaration serves loading, cloning and validation.
    virtual void Bind(Binder&) {}
    // Called by the layout loader once every reference of the loaded tree is
    // bound. A component that cannot work without certain bindings (named
    // slots of a list, say) adds one problem for each one missing, and the
    // load fails naming them. Clones and components added in code are not
    // checked.
    virtual void CheckBindings(std::vector<BindingProblem>&) const {}

    // Routines (see Routine.h).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle handle) const;

    // Delayed calls by name; they survive deactivation and end with the component.
    void Invoke(std::string name, float delay_seconds, std::function<void()> action);
    void InvokeRepeating(std::string name, float delay_seconds, float interval_seconds,
                         std::function<void()> action);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // Shortcuts to the node's components.
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool include_inactive = false) const;

    // Claims `slot` for this instance when it is empty; a duplicate destroys its
    // node and returns false:  if (!ClaimSingleton(instance)) return;
    template <typename T>
    bool ClaimSingleton(Ref<T>& slot);

protected:
    Component() = default;

    // Cloning. Node::Clone gives the copy what the original's Bind declares:
    // values, references and reference lists (those that lead into the copied
    // subtree point into the copy, others stay), and layout listeners (their
    // targets remapped the same way), plus whether it is enabled. Nothing
    // else: running state, code-added listeners and caches start fresh. A
    // component that wants a clone to carry more copies it here; this runs on
    // the copy once every component of the copied subtree has its declared
    // fields, before any of them wakes. `original` is of the same type.
    virtual void OnCloned(const Component& original) { (void)original; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Lets a component run Update/LateUpdate (set by Behaviour).
    bool receives_updates_ = false;

private:
    friend class Node;
    friend class World;
    friend class Behaviour;

    void HandleActivated();    // Awake if needed, then OnEnable if enabled
    void HandleDeactivated();  // OnDisable if it was live
    void HandleDestroyed();    // OnDestroy if awoken

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool in_update_list_ = false;
};

// A component with per-frame hooks: screens and controllers derive from it.
class Behaviour : public Component {
public:
    virtual void Update() {}
    virtual void LateUpdate() {}

protected:
    Behaviour() { receives_updates_ = true; }
};

// Declares a component type's name and how a blank one is made. Place at the
// top of the class body.
#define ENGINE_COMPONENT(Type)                                                          \
public:                                                                                 \
    static constexpr std::string_view kTypeName = #Type;                                \
    std::string_view TypeName() const override { return kTypeName; }                    \
    std::unique_ptr<::engine::Component> CreateBlank() const override {                 \
        return std::unique_ptr<::engine::Component>(new Type());                        \
    }                                                                                   \
                                                                                        \
private:

// The same for a type whose name in layouts differs from its class name: two
// classes of one name in different namespaces.
#define ENGINE_COMPONENT_NAMED(Type, Name)                                              \
public:                                                                                 \
    static constexpr std::string_view kTypeName = Name;                                 \
    std::string_view TypeName() const override { return kTypeName; }                    \
    std::unique_ptr<::engine::Component> CreateBlank() const override {                 \
        return std::unique_ptr<::engine::Component>(new Type());                        \
    }                                                                                   \
                                                                                        \
private:

}  // namespace engine
