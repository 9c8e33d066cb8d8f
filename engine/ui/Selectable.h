#pragma once

// Selectable: the base of the interactive widgets (Button, Toggle, Slider,
// InputField, Dropdown). It owns the interactable switch and the visual state
// (normal, highlighted, pressed, selected, disabled) a renderer may tint the
// target graphic by.
//
// A widget reacts to input only while IsInteractable(): it is enabled and
// active, its own switch is on and no enclosing CanvasGroup turns interaction off.

#include <string_view>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Binder;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler {
  public:
    // Named in layout errors about a reference to any kind of selectable.
    static constexpr std::string_view kTypeName = "Selectable";

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool IsInteractable() const;

    Graphic* TargetGraphic() const { return target_graphic_.Get(); }
    void SetTargetGraphic(Graphic* graphic) { target_graphic_ = graphic; }

    SelectionState State() const;
    // The tint for the current state ("normalColor", "highlightedColor", ... in layouts).
    engine::Color TintColor() const;
    bool IsPressed() const { return pressed_; }
    bool IsHovered() const { return hovered_; }
    bool IsSelected() const { return selected_; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnSelect() override;
    void OnDeselect() override;

  protected:
    Selectable() = default;
    // Declares "interactable", "targetGraphic" and the state colours.
    void BindSelectable(Binder& b);
    void OnDisable() override;

    bool interactable_ = true;
    Ref<Graphic> target_graphic_;
    engine::Color normal_color_ = engine::Color::White();
    engine::Color highlighted_color_ = engine::Color::FromRgba8(245, 245, 245);
    engine::Color pressed_color_ = engine::Color::FromRgba8(200, 200, 200);
    engine::Color selected_color_ = engine::Color::FromRgba8(245, 245, 245);
    engine::Color disabled_color_ = engine::Color::FromRgba8(200, 200, 200, 128);

  private:
    bool pressed_ = false;
    bool hovered_ = false;
    bool selected_ = false;
};

}  // namespace engine
