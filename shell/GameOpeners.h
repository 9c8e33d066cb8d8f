#pragma once

// The shell's openers of the top-up screen and of the floating game windows.
// A floating game's window, and how it opens, is its row of the game
// catalogue (core/GameCatalogue.h); the named openers are those rows'.
// The top-up screen of the cashier and the windows of the floating mini games
// and small slots are objects of the shell's layout (LoadingControl's
// loadingGojList), so they open over any scene. An opener checks the sign-in
// where it must, hides what the new panel covers, shows the object and puts a
// floating window in front of the others; what a window does once shown
// (joining its game, asking for its data) is the window's own business.
//
// The objects are the shell's named slots (shell/ShellSlots.h): the top-up
// panel and its fade image, the floating game launcher, the lucky-event
// button and the windows.
//
// The lobby checks the sign-in before it calls a game opener; the game
// openers themselves do not. Main thread only; every opener does nothing
// while no shell exists.

#include <string_view>

#include "core/GameCatalogue.h"
#include "engine/Hook.h"

namespace shell {

class GameOpeners {
  public:
    GameOpeners() = delete;

    // Signed out: the login panel instead. open: hides the launcher (and the
    // lucky-event button while the event is open) and shows the top-up
    // panel. Closed: shows them again; the panel hides itself.
    static void OpenRecharge(bool open);
    static void showRechargeScene(bool open) { OpenRecharge(open); }
    // The top-up panel behind a black fade, without a sign-in check.
    static void showRecharge(bool unused);

    // Shows the floating window of a game's catalogue row as the row says
    // (core::GameWindow); false, with a log line, for a row without a
    // window or whose window is no object of the shell.
    static bool OpenWindow(const core::GameRow& game);
    // The same by game code ("taixiu").
    static bool OpenWindow(std::string_view game_code);

    static void OpenTaiXiu();
    static void OpenMiniPocker();
    static void OpenUpDown();
    static void OpenEggBreak();
    static void OpenLuckyWheel();
    static void OpenZombieSlot();
    static void OpenMiniGame3X3();
    static void OpenSlotOneLine();
    static void OpenFeast();

    // Scrolls the Bau Cua window's list to the top (FeastControl's
    // ControllScrollRect); registered by that window while it exists.
    static inline engine::Hook<> FeastScrollToTop;
};

}  // namespace shell
