#pragma once

// The player card the shell opens over any screen (a table seat, a list
// row): who it shows and what it offers.
//
//   shell::PlayerCard card{.nick = "lan", .chip = 5000, .userId = 42, .mode = "kick"};
//   shell::LoadingControl::instance->showPlayerInfo(card);
//
// Mode "me" is the player's own card (no buttons); "kick" also offers the
// table owner's kick; any other mode is a plain card of another player.

#include <cstdint>
#include <string>

namespace shell {

struct PlayerCard {
    std::string nick;
    std::int64_t chip = 0;
    std::int64_t man = 0;
    std::int64_t userId = 0;
    bool isFriend = false;
    std::string picture;
    std::string mode;
};

}  // namespace shell
