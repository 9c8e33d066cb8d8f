#include "lobby/LobbyGameLaunch.h"

#include <functional>
#include <string>
#include <utility>

#include "core/AppUtils.h"
#include "core/SessionData.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyBundles.h"
#include "lobby/LobbyControl.h"
#include "lobby/LobbyInternal.h"
#include "shell/GameOpeners.h"
#include "shell/SmallComponents.h"

namespace lobby {

using internal::SetShellSlotShown;

namespace {

constexpr float kSlideSeconds = 0.5f;
constexpr float kEnterGameDelaySeconds = 1.0f;

}  // namespace

// ---- zones and downloadable games ----------------------------------------------------

bool LobbyGameLaunch::PassesSignInGate(const core::GameRow& game) const {
    return game.sign_in == core::SignInGate::Anyone || RequireLogin();
}

void LobbyGameLaunch::enterZone(const std::string& zone) {
    if (!RequireLogin()) return;
    if (zone.empty()) {
        core::AppUtils::ShowMessage(LobbyControl::kComingSoonText, false);
        return;
    }
    const core::GameRow* game = core::FindLobbyGame(zone, core::GameEntry::TableList);
    if (!game) game = core::FindLobbyGame(zone, core::GameEntry::Scene);
    if (game) EnterZoneRow(*game);
}

void LobbyGameLaunch::EnterZoneRow(const core::GameRow& game) {
    core::SessionData::GameCode = std::string(game.code);
    core::SessionData::GameTitle = std::string(game.title);
    shell::LoadingUIPanel::Show();
    core::SessionData::PreviousScene = "Lobby";
    GetWorld().LoadScene(std::string(game.scene));
}

void LobbyGameLaunch::EnterGame(const std::string& game) {
    if (game == "FACE") {
        core::AppUtils::ShowMessage(core::AppUtils::kNotReadyText, false);
        return;
    }
    if (!RequireLogin()) return;
    const core::GameRow* entry = core::FindLobbyGame(game, core::GameEntry::Bundle);
    if (!entry) {
        core::AppUtils::ShowMessage(core::AppUtils::kNotReadyText, false);
        return;
    }
    EnterBundleRow(*entry);
}

void LobbyGameLaunch::EnterBundleRow(const core::GameRow& game) {
    // The face's tweens of these ids (set by the lobby's screens) end here.
    GetWorld().Tweens().Kill(&Lobby(), "texttween");
    GetWorld().Tweens().Kill(&Lobby(), "noti");
    Lobby().StopAllLobbyRoutines();
    if (engine::Text* caption = Lobby().gameCaptionText.Get()) {
        caption->SetText(std::string(game.title));
        caption->GetNode().SetActive(true);
    }
    // The game's scene comes from its downloaded bundle, fetched first when
    // it is missing or older than the version file's.
    const std::string bundle(game.bundle.name);
    Invoke("enterGame", kEnterGameDelaySeconds, [this, bundle] {
        if (LobbyBundles* bundles = Part<LobbyBundles>()) bundles->EnterBundleGame(bundle);
    });
}

// ---- any game of the catalogue ---------------------------------------------------------

void LobbyGameLaunch::OpenGame(const std::string& game_code) {
    const core::GameRow* game = core::FindGame(game_code);
    if (!game) {
        engine::Log::Warning("Lobby: no game has the code \"" + game_code + "\"");
        return;
    }
    switch (game->entry) {
        case core::GameEntry::TableList:
        case core::GameEntry::Scene:
            if (PassesSignInGate(*game)) EnterZoneRow(*game);
            break;
        case core::GameEntry::Bundle:
            if (PassesSignInGate(*game)) EnterBundleRow(*game);
            break;
        case core::GameEntry::Window:
            if (PassesSignInGate(*game)) shell::GameOpeners::OpenWindow(*game);
            break;
        case core::GameEntry::None:
            core::AppUtils::ShowMessage(core::AppUtils::kNotReadyText, false);
            break;
    }
}

// ---- cashier panels ------------------------------------------------------------------

void LobbyGameLaunch::OnCashierClosed(cashier::CashierPanel panel) {
    switch (panel) {
        case cashier::CashierPanel::TopUp:
        case cashier::CashierPanel::CashOut: OpenRecharge(false); break;
        case cashier::CashierPanel::MoneyTransfer: OpenMoneyTransfer(false); break;
        case cashier::CashierPanel::FreeChip: OpenFreeChip(false); break;
    }
}

void LobbyGameLaunch::SetLuckyAndLauncher(bool shown) {
    SetShellSlotShown(shell::ShellObject::MiniGameLauncher, shown);
    if (core::SessionData::LuckyEventOpen) {
        SetShellSlotShown(shell::ShellObject::LuckyEventButton, shown);
    }
}

void LobbyGameLaunch::SlideOut(float y3, std::function<void()> at_end) {
    SetLuckyAndLauncher(false);
    const engine::Vec2 goals[4] = {{0, 160}, {0, -160}, {0, 220}, {-2700, y3}};
    bool last_started = false;
    for (int part = 0; part < 4; ++part) {
        engine::Node* node = static_cast<std::size_t>(part) < Lobby().lobbyRtfListl.size()
                                 ? Lobby().lobbyRtfListl[static_cast<std::size_t>(part)].Get()
                                 : nullptr;
        if (!node) continue;
        std::optional<engine::Vec2>& rest = rest_places_[static_cast<std::size_t>(part)];
        if (!rest) rest = node->AnchoredPosition();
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

void LobbyGameLaunch::SlideBack(float y3) {
    SetLuckyAndLauncher(true);
    const engine::Vec2 goals[4] = {{0, -10}, {0, 0}, {0, 0}, {0, y3}};
    for (int part = 0; part < 4; ++part) {
        engine::Node* node = static_cast<std::size_t>(part) < Lobby().lobbyRtfListl.size()
                                 ? Lobby().lobbyRtfListl[static_cast<std::size_t>(part)].Get()
                                 : nullptr;
        std::optional<engine::Vec2>& rest = rest_places_[static_cast<std::size_t>(part)];
        // Back to where the part stood before it slid away: a panel opened
        // with another height must not leave the game grid lower than before.
        if (node) engine::Tweens::AnchoredPosition(node, rest.value_or(goals[part]), kSlideSeconds);
    }
}

void LobbyGameLaunch::OpenRecharge(bool open) {
    if (!RequireLogin()) return;
    if (open) {
        SlideOut(60, [] { SetShellSlotShown(shell::ShellObject::TopUpPanel, true); });
    } else {
        SlideBack(60);
    }
}

void LobbyGameLaunch::OpenGiftCode() {
    if (!RequireLogin()) return;
    SlideOut(60, [] {
        core::SessionData::OpenGiftCodeTab = true;
        SetShellSlotShown(shell::ShellObject::TopUpPanel, true);
    });
}

void LobbyGameLaunch::OpenExchange(bool) {
    if (!RequireLogin()) return;
    SlideOut(60, [] { SetShellSlotShown(shell::ShellObject::CashOutPanel, true); });
}

void LobbyGameLaunch::OpenMoneyTransfer(bool open) {
    if (!RequireLogin()) return;
    if (open) {
        SlideOut(60, [] { SetShellSlotShown(shell::ShellObject::MoneyTransferPanel, true); });
    } else {
        SlideBack(60);
    }
}

void LobbyGameLaunch::OpenChart(bool open) {
    if (open) {
        SlideOut(0, [] { SetShellSlotShown(shell::ShellObject::LeaderboardPanel, true); });
    } else {
        SlideBack(0);
    }
}

void LobbyGameLaunch::OpenFreeChip(bool open) {
    if (!RequireLogin()) return;
    if (open) {
        engine::Ref<LobbyGameLaunch> self(this);
        SlideOut(0, [self] {
            if (LobbyGameLaunch* lobby = self.Get()) {
                if (engine::Node* panel = lobby->Lobby().Slot(LobbyObject::FreeChipPanel))
                    panel->SetActive(true);
            }
        });
    } else {
        SlideBack(0);
    }
}

}  // namespace lobby
