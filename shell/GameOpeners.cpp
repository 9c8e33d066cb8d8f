#include "shell/GameOpeners.h"

#include <functional>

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
void ShowInFront(ShellObject slot) {
    engine::Node* window = ShellSlot(slot);
    if (!window) return;
    window->SetSiblingIndex(LoadingControl::MAX_SIBLING_INDEX);
    window->SetActive(true);
}

// The shrink-and-grow opening of the Tai Xiu and Bau Cua windows.
void PopWindow(ShellObject slot, float end_scale, std::function<void()> when_shown) {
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
        if (SignInPanels* panels = SignInPanels::instance.Get())
            panels->showLogPanel(std::string("log"));
        return;
    }
    SetShellSlotShown(ShellObject::MiniGameLauncher, !open);
    if (core::SessionData::LuckyEventOpen) SetShellSlotShown(ShellObject::LuckyEventButton, !open);
    if (open) SetShellSlotShown(ShellObject::TopUpPanel, true);
}

void GameOpeners::showRecharge(bool) {
    engine::Node* fade = ShellSlot(ShellObject::TopUpFade);
    engine::Image* image = fade ? fade->GetComponent<engine::Image>() : nullptr;
    if (!image) {
        SetShellSlotShown(ShellObject::TopUpPanel, true);
        return;
    }
    // A second call restarts from transparent rather than joining the
    // running fade.
    fade->GetWorld().Tweens().Kill(image);
    image->SetColor(engine::Color{0, 0, 0, 0});
    fade->SetActive(true);
    engine::Ref<engine::Image> ref(image);
    engine::Tweens::Alpha(image, 1.0f, kFadeSeconds).OnComplete([ref] {
        SetShellSlotShown(ShellObject::TopUpPanel, true);
        if (engine::Image* faded = ref.Get()) engine::Tweens::Alpha(faded, 0.0f, kFadeSeconds);
    });
}

void GameOpeners::OpenTaiXiu() {
    PopWindow(ShellObject::TaiXiuWindow, 0.8f, {});
}

void GameOpeners::OpenFeast() {
    PopWindow(ShellObject::BauCuaWindow, 1.0f, [] {
        FeastScrollToTop.Call();
    });
}

void GameOpeners::OpenMiniPocker() {
    ShowInFront(ShellObject::MiniPokerWindow);
}
void GameOpeners::OpenUpDown() {
    ShowInFront(ShellObject::CaoThapWindow);
}
void GameOpeners::OpenZombieSlot() {
    ShowInFront(ShellObject::ZombieWindow);
}
void GameOpeners::OpenMiniGame3X3() {
    ShowInFront(ShellObject::BxbWindow);
}
void GameOpeners::OpenSlotOneLine() {
    ShowInFront(ShellObject::OneLineWindow);
}
void GameOpeners::OpenEggBreak() {
    SetShellSlotShown(ShellObject::EggBreakWindow, true);
}
void GameOpeners::OpenLuckyWheel() {
    SetShellSlotShown(ShellObject::LuckyWheelWindow, true);
}

}  // namespace shell
