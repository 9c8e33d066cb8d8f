/*
 * Keeps three flags (pressed, hovered, selected) that the input callbacks set and clear, and
 * derives one visual state and its tint from them on request. Nothing is cached, so a change to
 * the interactable switch or an enclosing CanvasGroup shows at the next State() call. Disabling
 * the component resets the flags.
 */
#include "engine/ui/Selectable.h"

#include "engine/Binder.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

// Pointer and selection state belong to the live object, not to a copy of it.
bool Selectable::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetNode());
}

SelectionState Selectable::State() const {
    // The order is the priority: a widget that is selected, hovered and pressed at once reports
    // Pressed, and falls back to Highlighted on release.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    if (hovered_) return SelectionState::Highlighted;
    if (selected_) return SelectionState::Selected;
    return SelectionState::Normal;
}

engine::Color Selectable::TintColor() const {
    switch (State()) {
        case SelectionState::Normal:
            return normal_color_;
        case SelectionState::Highlighted:
            return highlighted_color_;
        case SelectionState::Pressed:
            return pressed_color_;
        case SelectionState::Selected:
            return selected_color_;
        case SelectionState::Disabled:
            return disabled_color_;
    }
    return normal_color_;
}

void Selectable::OnPointerDown(const PointerEvent&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    GetWorld().Input().SetSelected(this);
}

void Selectable::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
}
void Selectable::OnPointerEnter(const PointerEvent&) {
    hovered_ = true;
}
void Selectable::OnPointerExit(const PointerEvent&) {
    hovered_ = false;
}
void Selectable::OnSelect() {
    selected_ = true;
}
void Selectable::OnDeselect() {
    selected_ = false;
}

void Selectable::OnDisable() {
    pressed_ = false;
    hovered_ = false;
    if (selected_) {
        // The selection may have moved to another widget by now, so it is cleared only while it
        // still points here.
        InputSystem& input = GetWorld().Input();
        if (input.Selected() == this) input.SetSelected(nullptr);
        selected_ = false;
    }
}

void Selectable::BindSelectable(Binder& b) {
    // Values go straight into the fields, without passing through the setters.
    b.Value("interactable", interactable_);
    b.Ref("targetGraphic", target_graphic_);
    b.Value("normalColor", normal_color_);
    b.Value("highlightedColor", highlighted_color_);
    b.Value("pressedColor", pressed_color_);
    b.Value("selectedColor", selected_color_);
    b.Value("disabledColor", disabled_color_);
}

}  // namespace engine
