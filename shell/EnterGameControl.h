#pragma once

// EnterGameControl: the short overlay shown when the player enters a game. A
// banner fades in, shows one random tip, floats up and goes; then, outside the
// lobby and for players who never finished the slot guide, the shell's guide
// overlay opens. The screen that enters a game shows the overlay's object;
// everything else happens by itself each time it becomes active.
//
// Layout fields: "etgImgs" (banner pictures; the first is used), "etgColors"
// (colour texts such as "#FFFFFF00"; entries 1 and 2 are used), "etgRtfs"
// (banner rectangles; the first is used), "txts" (texts; the first is used),
// "guideOverlay" (the shell's guide overlay).

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace shell {

class EnterGameControl : public engine::Component {
    ENGINE_COMPONENT(EnterGameControl)
  public:
    static constexpr std::array<std::string_view, 4> tips = {
        "Người chơi quay được Nổ Hũ sẽ thông báo tới toàn server.",
        "Người chơi thắng lớn sẽ hiển thị trong phần vinh danh.",
        "Minigame có thể chơi cùng lúc với các game chính.",
        "Người chơi có thể xem lịch sử chơi của mình trong phần thông tin cá nhân.",
    };
    static constexpr std::string_view kTipPrefix = "<color=red>Chú ý: </color>";
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kRiseSeconds = 2.0f;
    static constexpr engine::Vec2 kRisenPosition{0, 250};
    static constexpr engine::Vec2 kStartPosition{-207, 250};

    EnterGameControl() = default;

    // The tip shown last (an index into tips; -1 before the first).
    int LastTip() const { return last_tip_; }

    // True when, in the active scene and with the stored "needGuide", the guide
    // overlay opens after the banner.
    static bool ShouldOpenGuide(std::string_view active_scene);

    void Bind(engine::Binder& b) override;

  protected:
    void OnEnable() override;

  private:
    engine::Color ColorAt(std::size_t index) const;
    void ShowTip();
    void Finish();

    std::vector<engine::Ref<engine::Image>> images_;
    std::vector<std::string> colors_;
    std::vector<engine::Ref<engine::Node>> rects_;
    std::vector<engine::Ref<engine::Text>> texts_;
    engine::Ref<engine::Node> guide_overlay_;
    int last_tip_ = -1;
};

}  // namespace shell
