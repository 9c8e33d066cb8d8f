/*
 * Shared steps of a slot screen: sounds, reel frames, the win amount, popup entry, the top-up
 * slide and the preset names. Most are free functions that keep no state of their own and quietly
 * do nothing when a bound node or the sound manager is missing. TopUpRoom alone holds state, the
 * rest positions, so Remember has to run before Open or Close can move a piece. StepReels runs
 * once a frame and draws through ShowReels, and PopIn is a routine that spreads its work over half
 * a second.
 */
#include "slots/framework/SlotScreen.h"

#include "core/AppUtils.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/LoadingControl.h"
#include "shell/SoundManager.h"
#include "slots/framework/Reels.h"
#include "slots/framework/SlotViews.h"

namespace slots::kit {
namespace {

// Indexed like the pieces given to TopUpRoom: top, bottom, board, free-spin label. The two tables
// are read with the same index, so they must keep the same length and order.
constexpr std::array<engine::Vec2, 4> kTopUpOffsets = {
    {{0, 300}, {0, -300}, {-1800, 0}, {-1800, 0}}};
constexpr std::array<float, 4> kTopUpSeconds = {0.35f, 0.35f, 0.35f, 0.5f};
constexpr float kPopInSeconds = 0.5f;

}  // namespace

// Without a sound manager the clip is skipped, so screens can call this at any time.
void UiSound(std::string_view clip) {
    if (shell::SoundManager* sound = shell::SoundManager::instance.Get()) sound->PlayUISound(clip);
}

void EffectSound(std::string_view clip) {
    if (shell::SoundManager* sound = shell::SoundManager::instance.Get())
        sound->PlayEffectSound(clip);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool on) {
    if (engine::Button* target = button.Get()) target->SetInteractable(on);
}

// Pairs reels and views by index and stops at the shorter list; an unbound view is skipped without
// shifting the ones after it.
void ShowReels(const ReelSet& reels, const std::vector<engine::Ref<ReelView>>& views) {
    for (std::size_t n = 0; n < views.size() && n < reels.ReelCount(); ++n) {
        if (ReelView* view = views[n].Get()) view->Show(reels.Reel(n));
    }
}

// Returns false at once for resting reels, so waiting frames move no cells. On the settling frame
// the reels are still shown before true is returned, which leaves the cells at their final
// heights.
bool StepReels(ReelSet& reels, const std::vector<engine::Ref<ReelView>>& views, float seconds) {
    if (!reels.Moving()) return false;
    const bool settled = reels.Step(seconds);
    ShowReels(reels, views);
    return settled;
}

// The pattern itself is never changed, so it can serve again for the next win. The copy is not
// destroyed here: whoever receives the pointer has to remove it, and also hide the frame.
engine::Node* FlyWinAmount(engine::Component& owner, engine::Text* pattern,
                           const engine::Ref<engine::Node>& frame, std::int64_t won) {
    if (!pattern) return nullptr;
    engine::Node* copy = pattern->GetNode().Clone();
    copy->SetActive(true);
    ShowNode(frame, true);
    engine::Tweens::Scale(copy, 2.0f, 1.0f);
    if (auto* amount = copy->GetComponent<engine::Text>())
        StartCountUp(owner, amount, 0, won, {0.5f, 1.0f, 0.0f});
    return copy;
}

// The references are taken by value because the routine outlives the call that starts it; `owner`
// is a plain reference and must live until the count-up has been started. Without a popup it ends
// before writing either text.
engine::Routine PopIn(engine::Component& owner, engine::Ref<engine::Node> popup,
                      engine::Ref<engine::Text> amount, engine::Ref<engine::Text> shown,
                      std::int64_t won, CountUpStyle count) {
    engine::Node* node = popup.Get();
    if (!node) co_return;
    WriteText(amount, "0");
    // Scaled up before it is activated, so the popup is never visible at its old size.
    node->SetLocalScale(engine::Vec3{5, 5, 5});
    node->SetActive(true);
    engine::Tweens::Scale(node, 1.0f, kPopInSeconds).SetEase(engine::Ease::OutElastic);
    co_await engine::WaitSeconds(kPopInSeconds);
    // The text is looked up again after the wait, since the layout may have gone in the meantime.
    if (engine::Text* text = amount.Get()) StartCountUp(owner, text, 0, won, count);
    WriteText(shown, core::AppUtils::FormatNumber(won));
}

// Call this while the pieces are at rest: whatever positions they have now are where Close returns
// them. An unbound piece still takes a zero entry, so later indexes stay in step.
void TopUpRoom::Remember(const std::vector<engine::Ref<engine::Node>>& pieces) {
    rest_.clear();
    for (const auto& piece : pieces) rest_.push_back(piece ? piece->AnchoredPosition() : engine::Vec2{});
}

void TopUpRoom::Open(const std::vector<engine::Ref<engine::Node>>& pieces) const {
    UiSound("button_click");
    shell::SetShellSlotShown(shell::ShellObject::MiniGameLauncher, false);
    // Targets are counted from the remembered rest, not from the current position, so opening
    // twice does not push a piece twice as far. A board resting at (0, 50) goes to (-1800, 50).
    for (std::size_t i = 0; i < pieces.size() && i < kTopUpOffsets.size() && i < rest_.size(); ++i) {
        if (engine::Node* piece = pieces[i].Get())
            engine::Tweens::AnchoredPosition(piece, rest_[i] + kTopUpOffsets[i], kTopUpSeconds[i]);
    }
    shell::SetShellSlotShown(shell::ShellObject::TopUpPanel, true);
}

void TopUpRoom::Close(const std::vector<engine::Ref<engine::Node>>& pieces) const {
    UiSound("button_click");
    shell::SetShellSlotShown(shell::ShellObject::MiniGameLauncher, true);
    // All pieces return in the same 0.35 seconds, including the fourth, which takes 0.5 on the way
    // out.
    for (std::size_t i = 0; i < pieces.size() && i < rest_.size(); ++i) {
        if (engine::Node* piece = pieces[i].Get())
            engine::Tweens::AnchoredPosition(piece, rest_[i], kTopUpSeconds[0]);
    }
}

// The match is exact, case included; any other action gives nullopt, so a caller can tell it apart
// from the None preset.
std::optional<LineChoice::Preset> LinePreset(std::string_view action) {
    if (action == "selectAllLine") return LineChoice::Preset::All;
    if (action == "deSelectAllLine") return LineChoice::Preset::None;
    if (action == "selectEvenLine") return LineChoice::Preset::Even;
    if (action == "selectOddLine") return LineChoice::Preset::Odd;
    return std::nullopt;
}

}  // namespace slots::kit
