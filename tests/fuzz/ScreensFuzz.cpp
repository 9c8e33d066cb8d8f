// Opens one screen of a family from the lobby, as a player would, and then
// plays a fuzzed server and player against it (FuzzSteps.h): replies and
// pushes through the fake socket and the connection's routing, time, taps,
// drags and typing. Whatever the server answers and wherever the player
// taps, the screens must show, log or refuse it, never read out of bounds,
// leak or crash. Taps go on from the opened screen to whatever it leads to.
//
// The family is given at build time (VELKORA_FUZZ_SCREENS): each is a list
// of lobby buttons and whether the player signs in first.
//
// Input: byte 0 picks the button (modulo the family's number of buttons);
// the rest are steps.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "tests/fuzz/ClientSession.h"
#include "tests/fuzz/FuzzSteps.h"

namespace {

struct Family {
    std::string_view name;
    bool signed_in;
    std::vector<const char*> buttons;
};

const Family& ThisFamily() {
    static const std::vector<Family> families = {
        // The lobby's own panels and the screens they open: the mailbox, the
        // leaderboard, the events, the profile with its history and password
        // form, the settings, the world chat, the side's events and jackpot
        // board, and the table list with its chat box and create panel.
        {"lobby_panels",
         true,
         {"Lobby/Top/TopBar/Mail", "Lobby/Top/TopBar/Chart", "Lobby/Top/TopBar/Events",
          "Lobby/Top/TopBar/ProfileBox/AvatarFrame", "Lobby/Top/TopBar/Settings",
          "Lobby/Bottom/BottomBar/Chat", "Lobby/Right/Side/EventsTab", "Lobby/Right/Side/BoardTab",
          "Lobby/Center/Games/TLMN", "Lobby/Center/Games/Phom"}},
        // Every panel of the cashier.
        {"cashier",
         true,
         {"Lobby/Bottom/BottomBar/TopUp", "Lobby/Bottom/BottomBar/GiftCode",
          "Lobby/Bottom/BottomBar/FreeChip", "Lobby/Bottom/BottomBar/CashOut",
          "Lobby/Bottom/BottomBar/MoneyTransfer", "Lobby/Bottom/BottomBar/Verify"}},
        // A guest's forms: login, register, play now, and the login form a
        // gated button opens.
        {"sign_in",
         false,
         {"Lobby/Top/TopBar/GuestButtons/Login", "Lobby/Top/TopBar/GuestButtons/Register",
          "Lobby/Top/TopBar/GuestButtons/PlayNow", "Lobby/Top/TopBar/Mail"}},
    };
    for (const Family& family : families) {
        if (family.name == VELKORA_FUZZ_SCREENS) return family;
    }
    std::abort();  // the build names a family this file does not have
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Family& family = (fuzz::ClientSession::RegisterComponents(), ThisFamily());
    if (size == 0) return 0;
    fuzz::ClientSession session;
    session.AnswerStartUp();
    if (family.signed_in && !session.SignIn()) {
        std::fprintf(stderr, "fuzz harness: the sign-in did not take:\n%s\n",
                     session.World().Logs().Text().c_str());
        std::abort();
    }
    session.World().Click(family.buttons[data[0] % family.buttons.size()]);
    session.World().Step(2);
    fuzz::PlaySteps(session.World(), session.Net(), data + 1, size - 1);
    session.World().StepSeconds(0.25);
    return 0;
}
