#pragma once

// LobbyGameLaunch: game launch from the lobby (card and chess zones,
// downloadable slot games, the floating games of the shell), each by its row
// of the game catalogue (core/GameCatalogue.h), and the openers
// of the cashier's panels and the leaderboard, which slide the lobby's four
// parts out of the way first, and bring the lobby back when a panel says it
// has closed (cashier::CashierHost, shell::ChartControl::OpenChart). A guest
// gets the login panel instead, except for the leaderboard, which is open to
// everyone.

#include <functional>
#include <optional>
#include <array>
#include <string>

#include "cashier/CashierKit.h"
#include "core/GameCatalogue.h"
#include "engine/Math.h"
#include "lobby/LobbyPart.h"

namespace lobby {

class LobbyGameLaunch final : public LobbyPart, public cashier::CashierHost {
    ENGINE_COMPONENT(LobbyGameLaunch)
  public:
    LobbyGameLaunch() = default;

    void enterZone(const std::string& zone);
    void EnterGame(const std::string& game);
    // A game of the catalogue by its code, as its row says (see LobbyControl).
    void OpenGame(const std::string& game_code);

    void OpenRecharge(bool open);
    void OpenGiftCode();
    void OpenExchange(bool unused);
    void OpenMoneyTransfer(bool open);
    void OpenFreeChip(bool open);
    void OpenChart(bool open);
    void OnCashierClosed(cashier::CashierPanel panel) override;

  private:
    // False, with the login form shown, for a guest at a game that needs a sign-in.
    bool PassesSignInGate(const core::GameRow& game) const;
    void EnterZoneRow(const core::GameRow& game);
    void EnterBundleRow(const core::GameRow& game);
    void SlideOut(float y3, std::function<void()> at_end);
    void SlideBack(float y3);
    void SetLuckyAndLauncher(bool shown);

    // Where each of the four sliding parts stands at rest, taken before the
    // lobby first slides away (a later slide may start while one is still
    // under way), so that sliding back returns every part to its own place.
    std::array<std::optional<engine::Vec2>, 4> rest_places_;
};

}  // namespace lobby
