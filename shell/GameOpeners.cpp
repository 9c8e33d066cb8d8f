#include "shell/GameOpeners.h"

#include "core/SessionData.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "shell/LoadingControl.h"
#include "shell/SignInPanels.h"

namespace shell {
namespace {

constexpr float kShrinkSeconds = 0.05f;
constexpr float kShrinkScale = 0.1f;
constexpr float kGrowSeconds = 0.3f;
constexpr float kFadeSeconds = 0.25f;

// Shows a window and puts it in front of its siblings.
void ShowInFront(int slot) {
    engine::Node* window = ShellSlot(slot);
    if (!window) return;
    window->SetSiblingIndex(LoadingControl::MAX_SIBLING_INDEX);
    window->SetActive(true);
}

// The shrink-and-grow opening of the Tai Xiu and Bau Cua windows.
void PopWindow(int slot, float end_scale, std::function<void()> when_shown) {
    engine::Node* window = ShellSlot(slot);
    if (!window) return;
    window->SetSiblingIndex(LoadingControl::MAX_SIBLING_INDEX);
    window->GetWorld().Tweens().Kill(window);
    engine::Ref<engine::Node> ref(window);
    engine::Tweens::Scale(window, kShrinkScale, kShrinkSeconds)
        .OnComplete([ref, end_scale, when_shown = std::move(when_shown)] {
            engine::Node* node = ref.Get();
            if (!node) return;
            node->SetActive(true);
            if (when_shown) when_shown();
            engine::Tweens::Scale(node, end_scale, kGrowSeconds);
        });
}

}  // namespace

void GameOpeners::OpenRecharge(bool open) {
    if (!core::SessionData::LoggedIn) {
        if (SignInPanels* panels = SignInPanels::Ensure()) panels->showLogPanel(std::string("log"));
        return;
    }
    SetShellSlotShown(kLauncherButton, !open);
    if (core::SessionData::LuckyEventOpen) SetShellSlotShown(kLuckyEventButton, !open);
    if (open) SetShellSlotShown(kTopUpPanel, true);
}

void GameOpeners::showRecharge(bool) {
    engine::Node* fade = ShellSlot(kTopUpFade);
    engine::Image* image = fade ? fade->GetComponent<engine::Image>() : nullptr;
    if (!image) {
        SetShellSlotShown(kTopUpPanel, true);
        return;
    }
    // A second call restarts from transparent rather than joining the
    // running fade.
    fade->GetWorld().Tweens().Kill(image);
    image->SetColor(engine::Color{0, 0, 0, 0});
    fade->SetActive(true);
    engine::Ref<engine::Image> ref(image);
    engine::Tweens::Alpha(image, 1.0f, kFadeSeconds).OnComplete([ref] {
        SetShellSlotShown(kTopUpPanel, true);
        if (engine::Image* faded = ref.Get()) engine::Tweens::Alpha(faded, 0.0f, kFadeSeconds);
    });
}

void GameOpeners::OpenTaiXiu() {
    PopWindow(kTaiXiuWindow, 0.8f, {});
}

void GameOpeners::OpenFeast() {
    PopWindow(kBauCuaWindow, 1.0f, [] {
        if (FeastScrollToTop) FeastScrollToTop();
    });
}

void GameOpeners::OpenMiniPocker() {
    ShowInFront(kMiniPokerWindow);
}
void GameOpeners::OpenUpDown() {
    ShowInFront(kCaoThapWindow);
}
void GameOpeners::OpenZombieSlot() {
    ShowInFront(kZombieWindow);
}
void GameOpeners::OpenMiniGame3X3() {
    ShowInFront(kBxbWindow);
}
void GameOpeners::OpenSlotOneLine() {
    ShowInFront(kOneLineWindow);
}
void GameOpeners::OpenEggBreak() {
    SetShellSlotShown(kEggBreakWindow, true);
}
void GameOpeners::OpenLuckyWheel() {
    SetShellSlotShown(kLuckyWheelWindow, true);
}

}  // namespace shell
