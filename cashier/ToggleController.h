#pragma once

// ToggleController: the label of a cashier tab. It follows its toggle: the
// chosen tab's label is drawn in the "on" font and colour at size 45, the
// others in the "off" font and colour at size 35. ChangeFont applies the
// toggle's state; the layout binds it to the toggle's change event, and the
// cash-out panel calls it on the tab it chooses. Applying the state already
// shown changes nothing.
//
// Layout: "text" the label, "tog" the toggle, "fonts" [off, on] font names,
// "colors" [on, off] as "#RRGGBBAA".

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Text;
class Toggle;
}  // namespace engine

namespace cashier {

class ToggleController : public engine::Component {
    ENGINE_COMPONENT(ToggleController)
  public:
    static constexpr int kOnFontSize = 45;
    static constexpr int kOffFontSize = 35;

    engine::Ref<engine::Text> text;
    std::vector<std::string> fonts;
    engine::Ref<engine::Toggle> tog;
    std::vector<std::string> colors;
    bool shownOn = false;

    void ChangeFont();
    void Bind(engine::Binder& b) override;
};

}  // namespace cashier
