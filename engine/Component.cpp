/*
 * Drives a component through its lifecycle hooks and hands its routines and delayed calls to its
 * world's scheduler, with the component as owner. Activation, deactivation and destruction update
 * the state flags before they run a hook, so a hook that calls back into the component sees the
 * new state. Destruction goes through deactivation first, which keeps OnDisable ahead of
 * OnDestroy.
 */
#include "engine/Component.h"

#include <exception>
#include <string>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"

namespace engine {
namespace {

// A std::exception thrown by the hook is logged and goes no further, so the caller carries on and
// the flags it set stay set: an Awake that throws is not tried again.
template <typename Hook>
void RunHook(Component& component, const char* hook_name, Hook&& hook) {
    try {
        hook();
    } catch (const std::exception& e) {
        Log::Error(std::string(hook_name) + " of " + std::string(component.TypeName()) + " on \"" +
                   component.GetNode().Path() + "\" failed: " + e.what());
    }
}

}  // namespace

Component::~Component() = default;

World& Component::GetWorld() const { return node_->GetWorld(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an active node only the flag changes; HandleActivated reads it once the node is
    // active.
    if (!node_ || !node_->ActiveInHierarchy()) return;
    if (enabled) {
        HandleActivated();
    } else {
        HandleDeactivated();
    }
}

void Component::HandleActivated() {
    if (destroyed_) return;
    if (!awoken_) {
        awoken_ = true;
        RunHook(*this, "Awake", [this] { Awake(); });
    }
    // Awake may have disabled or destroyed this component or switched its node off, or a nested
    // SetEnabled may already have made it live, so everything is checked again. A disabled
    // component stops here, with its Awake done.
    if (!enabled_ || live_ || destroyed_ || !node_->ActiveInHierarchy()) return;
    live_ = true;
    GetWorld().ComponentEnabled(this);
    RunHook(*this, "OnEnable", [this] { OnEnable(); });
}

void Component::HandleDeactivated() {
    if (!live_) return;
    // Cleared before OnDisable, so StartRoutine refuses routines started from that hook.
    live_ = false;
    GetWorld().Routines().StopAllOwnedBy(this);
    RunHook(*this, "OnDisable", [this] { OnDisable(); });
}

void Component::HandleDestroyed() {
    if (destroyed_) return;
    HandleDeactivated();
    destroyed_ = true;
    GetWorld().Routines().StopAllOwnedBy(this);
    GetWorld().Routines().CancelInvoke(this, "");
    if (awoken_) RunHook(*this, "OnDestroy", [this] { OnDestroy(); });
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!live_) {
        Log::Warning("Cannot start a routine on " + std::string(TypeName()) + " of \"" +
                     node_->Path() + "\": it is not active and enabled");
        return {};
    }
    return GetWorld().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { GetWorld().Routines().Stop(handle); }
void Component::StopAllRoutines() { GetWorld().Routines().StopAllOwnedBy(this); }
bool Component::IsRunning(RoutineHandle handle) const { return GetWorld().Routines().IsRunning(handle); }

void Component::Invoke(std::string name, float delay_seconds, std::function<void()> action) {
    GetWorld().Routines().Invoke(this, std::move(name), delay_seconds, -1, std::move(action));
}

void Component::InvokeRepeating(std::string name, float delay_seconds, float interval_seconds,
                                std::function<void()> action) {
    // An interval of 0 or less becomes 0.000001, because Invoke passes -1 for a call that does not
    // repeat.
    GetWorld().Routines().Invoke(this, std::move(name), delay_seconds,
                                 interval_seconds > 0 ? interval_seconds : 1e-6f, std::move(action));
}

void Component::CancelInvoke(std::string_view name) {
    if (!name.empty()) GetWorld().Routines().CancelInvoke(this, name);
}

void Component::CancelInvoke() { GetWorld().Routines().CancelInvoke(this, ""); }

bool Component::IsInvoking(std::string_view name) const {
    return GetWorld().Routines().IsInvoking(this, name);
}

void DestroySingletonDuplicate(Component& duplicate) {
    Log::Info("A second " + std::string(duplicate.TypeName()) + " on \"" +
              duplicate.GetNode().Path() + "\" destroys itself; the first one stays");
    duplicate.GetWorld().Destroy(&duplicate.GetNode());
}

}  // namespace engine
