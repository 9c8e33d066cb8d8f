#pragma once

// Toggle: an on/off switch, optionally one of a ToggleGroup.
//
// SetIsOn raises OnValueChanged when the state changes; SetIsOnWithoutNotify
// changes it silently. In a group only one toggle is on: switching one on
// switches the others off (each raising its own change). Unless the group
// allows switching off, the last toggle that is on cannot be switched off,
// neither by a tap nor by code. The toggle's graphic (the check mark) is
// enabled while it is on.

#include <vector>

#include "engine/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/WidgetEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
    ENGINE_COMPONENT(Toggle)
  public:
    Toggle() = default;

    bool IsOn() const { return is_on_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    WidgetEvent<bool>& OnValueChanged() { return on_value_changed_; }

    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    Graphic* CheckGraphic() const { return graphic_.Get(); }
    void SetCheckGraphic(Graphic* graphic);

    void OnPointerClick(const PointerEvent& event) override;

    // "isOn", "group", "graphic", "interactable", "targetGraphic", state colours,
    // "onValueChanged".
    void Bind(Binder& b) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ApplyGraphic();

    bool is_on_ = false;
    Ref<ToggleGroup> group_;
    Ref<ToggleGroup> registered_group_;
    Ref<Graphic> graphic_;
    WidgetEvent<bool> on_value_changed_;
};

class ToggleGroup : public Component {
    ENGINE_COMPONENT(ToggleGroup)
  public:
    ToggleGroup() = default;

    bool AllowSwitchOff() const { return allow_switch_off_; }
    void SetAllowSwitchOff(bool allow) { allow_switch_off_ = allow; }

    // The enabled member toggles, in the order they joined.
    std::vector<Toggle*> Toggles() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* FirstActiveToggle() const;
    bool AnyTogglesOn() const;
    // Switches every member off, even when switching off is not allowed.
    void SetAllTogglesOff(bool notify = true);
    // Switches the others off because `toggle` went on.
    void NotifyToggleOn(Toggle* toggle, bool notify = true);
    // With switching off not allowed, a group with members but none on turns its first one on.
    void EnsureValidState();

    // "allowSwitchOff".
    void Bind(Binder& b) override;

  protected:
    void Start() override { EnsureValidState(); }

  private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);

    bool allow_switch_off_ = false;
    std::vector<Ref<Toggle>> toggles_;
    bool forcing_off_ = false;
};

}  // namespace engine
