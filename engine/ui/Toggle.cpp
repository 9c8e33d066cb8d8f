/*
 * Switches a toggle on or off and keeps the enabled members of a group exclusive. Code and taps
 * both go through Set, which stores the state first, then lets the group turn the others off, and
 * last updates the check graphic and raises the event. The group does its part by calling back
 * into Set on the other members. group_ is the group assigned, while registered_group_ is the one
 * whose list holds the toggle now; disabling clears only the second.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/Binder.h"
#include "engine/Node.h"

namespace engine {

// ---- Toggle ---------------------------------------------------------------------

void Toggle::SetGroup(ToggleGroup* group) {
    // While the toggle is inactive only the reference is stored; OnEnable joins the group later.
    group_ = group;
    if (!IsActiveAndEnabled()) return;
    if (ToggleGroup* old = registered_group_.Get(); old && old != group) old->Unregister(this);
    registered_group_.Reset();
    if (group) {
        group->Register(this);
        registered_group_ = group;
        // Joining a group that already has a toggle on: the newcomer's state wins.
        if (is_on_) group->NotifyToggleOn(this);
    }
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    graphic_ = graphic;
    ApplyGraphic();
}

void Toggle::Set(bool on, bool notify) {
    if (is_on_ == on) return;
    is_on_ = on;
    // is_on_ already holds the new value, so AnyTogglesOn leaves this toggle out when it goes off
    // and counts it when it goes on. With A on and B switched on, A's own Set finds B on and lets
    // A go off.
    ToggleGroup* group = registered_group_.Get();
    if (group && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // The last toggle that is on stays on unless the group allows switching off.
        if (is_on_ ||
            (!group->AnyTogglesOn() && !group->AllowSwitchOff() && !group->forcing_off_)) {
            is_on_ = true;
            group->NotifyToggleOn(this, notify);
        }
        if (!on && is_on_) return;  // refused: nothing changed
    }
    // The other members have already gone off, so a listener called here sees the group with its
    // new choice.
    ApplyGraphic();
    if (notify) on_value_changed_.Invoke(is_on_);
}

void Toggle::ApplyGraphic() {
    if (Graphic* graphic = graphic_.Get()) graphic->SetEnabled(is_on_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    SetIsOn(!is_on_);
}

void Toggle::Awake() {
    ApplyGraphic();
}

void Toggle::OnEnable() {
    if (ToggleGroup* group = group_.Get()) {
        group->Register(this);
        registered_group_ = group;
        // A toggle that comes back on takes the group's choice.
        if (is_on_) group->NotifyToggleOn(this);
    }
}

// is_on_ is kept, so OnEnable can claim the group again for a toggle that was on.
void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* group = registered_group_.Get()) group->Unregister(this);
    registered_group_.Reset();
}

void Toggle::OnDestroy() {
    // After OnDisable the reference is already empty and this does nothing.
    if (ToggleGroup* group = registered_group_.Get()) group->Unregister(this);
    registered_group_.Reset();
}

void Toggle::Bind(Binder& b) {
    // Binds the field directly, past Set, so no event or group rule runs; Awake then brings the
    // graphic in line.
    b.Value("isOn", is_on_);
    b.Ref("group", group_);
    b.Ref("graphic", graphic_);
    BindSelectable(b);
    b.Listeners("onValueChanged", on_value_changed_.Persistent());
}

// ---- ToggleGroup ----------------------------------------------------------------

void ToggleGroup::Register(Toggle* toggle) {
    // SetGroup can pass the group the toggle is already in; a second entry would list it twice.
    for (const Ref<Toggle>& t : toggles_) {
        if (t.Get() == toggle) return;
    }
    toggles_.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

// Returns a separate list, so a listener that joins or leaves the group does not disturb a
// caller's loop over it.
std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& t : toggles_) {
        if (Toggle* toggle = t.Get(); toggle && toggle->IsActiveAndEnabled()) out.push_back(toggle);
    }
    return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* toggle : Toggles()) {
        if (toggle->IsOn()) out.push_back(toggle);
    }
    return out;
}

Toggle* ToggleGroup::FirstActiveToggle() const {
    std::vector<Toggle*> on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

bool ToggleGroup::AnyTogglesOn() const {
    return FirstActiveToggle() != nullptr;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    for (Toggle* other : Toggles()) {
        if (other == toggle) continue;
        if (notify) {
            other->SetIsOn(false);
        } else {
            other->SetIsOnWithoutNotify(false);
        }
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool previous = forcing_off_;
    const bool allow = allow_switch_off_;
    // Without this, Set would turn the last member back on. The earlier values are restored at the
    // end, so a nested call does not lift the outer one's override.
    forcing_off_ = true;
    allow_switch_off_ = true;
    for (Toggle* toggle : Toggles()) {
        if (notify) {
            toggle->SetIsOn(false);
        } else {
            toggle->SetIsOnWithoutNotify(false);
        }
    }
    allow_switch_off_ = allow;
    forcing_off_ = previous;
}

void ToggleGroup::EnsureValidState() {
    std::vector<Toggle*> toggles = Toggles();
    if (!allow_switch_off_ && !AnyTogglesOn() && !toggles.empty()) {
        // Goes through Set, so the listeners hear of this choice.
        toggles.front()->SetIsOn(true);
    }
    // Several on (a layout can say so): the first one keeps its state.
    std::vector<Toggle*> on = ActiveToggles();
    if (on.size() > 1) NotifyToggleOn(on.front());
}

void ToggleGroup::Bind(Binder& b) {
    b.Value("allowSwitchOff", allow_switch_off_);
}

}  // namespace engine
