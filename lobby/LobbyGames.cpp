// Game launch from the lobby, and the openers of the cashier's panels.

#include <functional>
#include <string>
#include <utility>

#include "core/AppUtils.h"
#include "core/SessionData.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyControl.h"
#include "lobby/LobbyInternal.h"
#include "lobby/LobbyTables.h"
#include "shell/GameOpeners.h"
#include "shell/SmallComponents.h"

namespace lobby {

using internal::SetShellSlotShown;

namespace {

constexpr float kSlideSeconds = 0.5f;
constexpr float kEnterGameDelaySeconds = 1.0f;

}  // namespace

bool LobbyControl::RequireLogin() {
    if (core::SessionData::LoggedIn) return true;
    showLogPanel("log");
    return false;
}

// ---- zones and downloadable games ----------------------------------------------------

void LobbyControl::enterZone(const std::string& zone) {
    if (!RequireLogin()) return;
    if (zone.empty()) {
        core::AppUtils::ShowMessage(kComingSoonText, false);
        return;
    }
    const ZoneEntry* entry = FindZone(zone);
    if (!entry) return;
    core::SessionData::GameCode = std::string(entry->game_code);
    core::SessionData::GameTitle = std::string(entry->game_title);
    shell::LoadingUIPanel::Show();
    core::SessionData::PreviousScene = "Lobby";
    GetWorld().LoadScene(std::string(entry->scene));
}

void LobbyControl::EnterGame(const std::string& game) {
    if (game == "FACE") {
        core::AppUtils::ShowMessage(kNotReadyText, false);
        return;
    }
    if (!RequireLogin()) return;
    const DownloadableGame* entry = FindDownloadableGame(game);
    if (!entry) {
        core::AppUtils::ShowMessage(kNotReadyText, false);
        return;
    }
    GetWorld().Tweens().Kill(this, "texttween");
    GetWorld().Tweens().Kill(this, "noti");
    StopAllRoutines();
    lobbyRoutines = {};
    if (engine::Text* caption = gameCaptionText.Get()) {
        caption->SetText(std::string(entry->caption));
        caption->GetNode().SetActive(true);
    }
    const std::string scene(entry->scene);
    Invoke("enterGame", kEnterGameDelaySeconds, [this, scene] { GetWorld().LoadScene(scene); });
}

// ---- floating games ------------------------------------------------------------------

void LobbyControl::OpenTaiXiu() {
    if (RequireLogin()) shell::GameOpeners::OpenTaiXiu();
}
void LobbyControl::OpenMiniPoker() {
    if (RequireLogin()) shell::GameOpeners::OpenMiniPocker();
}
void LobbyControl::OpenLuckyWheel() {
    if (RequireLogin()) shell::GameOpeners::OpenLuckyWheel();
}
void LobbyControl::OpenBauCua() {
    if (RequireLogin()) shell::GameOpeners::OpenFeast();
}
void LobbyControl::OpenSlotZombie() {
    if (RequireLogin()) shell::GameOpeners::OpenZombieSlot();
}
void LobbyControl::OpenSlot3x3() {
    if (RequireLogin()) shell::GameOpeners::OpenMiniGame3X3();
}
void LobbyControl::OpenSlotOneLine() {
    if (RequireLogin()) shell::GameOpeners::OpenSlotOneLine();
}

// ---- cashier panels ------------------------------------------------------------------

void LobbyControl::SetLuckyAndLauncher(bool shown) {
    SetShellSlotShown(shell::ShellObject::MiniGameLauncher, shown);
    if (core::SessionData::LuckyEventOpen) {
        SetShellSlotShown(shell::ShellObject::LuckyEventButton, shown);
    }
}

void LobbyControl::SlideOut(float y3, std::function<void()> at_end) {
    SetLuckyAndLauncher(false);
    const engine::Vec2 goals[4] = {{0, 160}, {0, -160}, {0, 220}, {-2700, y3}};
    bool last_started = false;
    for (int part = 0; part < 4; ++part) {
        engine::Node* node = static_cast<std::size_t>(part) < lobbyRtfListl.size()
                                 ? lobbyRtfListl[static_cast<std::size_t>(part)].Get()
                                 : nullptr;
        if (!node) continue;
        engine::TweenHandle tween =
            engine::Tweens::AnchoredPosition(node, goals[part], kSlideSeconds);
        if (part == 3) {
            tween.OnComplete(at_end);
            last_started = true;
        }
    }
    // Without the fourth part there is nothing to wait for.
    if (!last_started && at_end) at_end();
}

void LobbyControl::SlideBack(float y3) {
    SetLuckyAndLauncher(true);
    const engine::Vec2 goals[4] = {{0, -10}, {0, 0}, {0, 0}, {0, y3}};
    for (int part = 0; part < 4; ++part) {
        engine::Node* node = static_cast<std::size_t>(part) < lobbyRtfListl.size()
                                 ? lobbyRtfListl[static_cast<std::size_t>(part)].Get()
                                 : nullptr;
        if (node) engine::Tweens::AnchoredPosition(node, goals[part], kSlideSeconds);
    }
}

void LobbyControl::OpenRecharge(bool open) {
    if (!RequireLogin()) return;
    if (open) {
        SlideOut(60, [] { SetShellSlotShown(shell::ShellObject::TopUpPanel, true); });
    } else {
        SlideBack(60);
    }
}

void LobbyControl::OpenGiftCode() {
    if (!RequireLogin()) return;
    SlideOut(60, [] {
        core::SessionData::OpenGiftCodeTab = true;
        SetShellSlotShown(shell::ShellObject::TopUpPanel, true);
    });
}

void LobbyControl::OpenExchange(bool) {
    if (!RequireLogin()) return;
    SlideOut(60, [] { SetShellSlotShown(shell::ShellObject::CashOutPanel, true); });
}

void LobbyControl::OpenMoneyTransfer(bool open) {
    if (!RequireLogin()) return;
    if (open) {
        SlideOut(60, [] { SetShellSlotShown(shell::ShellObject::MoneyTransferPanel, true); });
    } else {
        SlideBack(60);
    }
}

void LobbyControl::OpenFreeChip(bool open) {
    if (!RequireLogin()) return;
    if (open) {
        engine::Ref<LobbyControl> self(this);
        SlideOut(0, [self] {
            if (LobbyControl* lobby = self.Get()) {
                if (engine::Node* panel = lobby->Slot(LobbyObject::FreeChipPanel))
                    panel->SetActive(true);
            }
        });
    } else {
        SlideBack(0);
    }
}

}  // namespace lobby
