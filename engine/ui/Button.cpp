/*
 * Sends pointer clicks through Press, the path open to code as well, so one interactable check
 * guards on_click_ for both.
 */
#include "engine/ui/Button.h"

#include "engine/Binder.h"

namespace engine {

bool Button::Press() {
    if (!IsInteractable()) return false;
    on_click_.Invoke();
    return true;
}

void Button::OnPointerClick(const PointerEvent&) {
    Press();
}

void Button::Bind(Binder& b) {
    BindSelectable(b);
    b.Listeners("onClick", on_click_.Persistent());
}

}  // namespace engine
