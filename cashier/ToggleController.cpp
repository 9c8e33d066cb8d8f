/*
 * Copies a toggle's state onto its label's font, colour and size, using shownOn to skip a state
 * already applied.
 */
#include "cashier/ToggleController.h"

#include "engine/Binder.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace cashier {
namespace {

std::string Entry(const std::vector<std::string>& list, std::size_t index) {
    return index < list.size() ? list[index] : std::string();
}

}  // namespace

void ToggleController::Bind(engine::Binder& b) {
    b.Ref("text", text);
    b.Value("fonts", fonts);
    b.Ref("tog", tog);
    b.Value("colors", colors);
    b.Operation("ChangeFont", &ToggleController::ChangeFont);
}

void ToggleController::ChangeFont() {
    engine::Toggle* toggle = tog.Get();
    engine::Text* label = text.Get();
    if (!toggle || !label) return;
    const bool on = toggle->IsOn();
    // shownOn starts false, so a first call with the toggle off leaves the label as the layout
    // drew it.
    if (on == shownOn) return;
    // The lists run in opposite order: on takes fonts[1] but colors[0].
    const std::string font = Entry(fonts, on ? 1 : 0);
    if (!font.empty()) label->SetFont(font);
    if (auto colour = engine::ParseColor(Entry(colors, on ? 0 : 1))) label->SetColor(*colour);
    label->SetFontSize(on ? kOnFontSize : kOffFontSize);
    shownOn = on;
}

}  // namespace cashier
