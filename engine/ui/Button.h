#pragma once

// Button: raises OnClick when it is clicked while interactable.
//
//   button->OnClick().AddListener([this] { OpenMail(); });   // code listener
//   button->OnClick().RemoveAllListeners();                  // layout's "onClick" stays

#include "engine/ui/Selectable.h"
#include "engine/ui/WidgetEvent.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
    ENGINE_COMPONENT(Button)
  public:
    Button() = default;

    WidgetEvent<>& OnClick() { return on_click_; }
    // Clicks the button as a tap would (nothing when it is not interactable).
    // Returns true when the click ran.
    bool Press();

    void OnPointerClick(const PointerEvent& event) override;

    // "interactable", "targetGraphic", state colours, "onClick".
    void Bind(Binder& b) override;

  private:
    WidgetEvent<> on_click_;
};

}  // namespace engine
