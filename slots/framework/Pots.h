#pragma once

// The pots ("hũ") of a slot, one per bet level. The server sends them as a
// pot list (the MINIGAME.GET_POT_ALL reply and every MINIGAME.POT_CHANGED
// push): Byte game count, then per game a Unicode game code, a Byte pair
// count and that many pairs (Int32 bet, Int32 pot). A slot reads the list
// game by game up to its own game and stops there; what follows is never
// read. The pots are kept per bet level, so changing the bet shows the
// level's own pot at once instead of the last level's.

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "core/IncomingPacket.h"

namespace slots::kit {

struct PotPair {
    std::int64_t bet = 0;
    std::int64_t pot = 0;
    bool operator==(const PotPair&) const = default;
};

// The pairs of game `code` in a pot list: empty when the list does not name
// it; nothing, with a log line naming `what`, when the list is broken before
// the game's pairs are read (a negative count, a cut-short pair).
std::optional<std::vector<PotPair>> ReadGamePots(core::IncomingPacket& list, std::string_view code,
                                                 std::string_view what);

class PotByLevel {
  public:
    // Stores each pair (the first of a level named twice); true when the pot
    // of `current_bet` was among them.
    bool Store(const std::vector<PotPair>& pairs, std::int64_t current_bet);
    std::optional<std::int64_t> Find(std::int64_t bet) const;
    // Stores the pairs of game `code` in a pot push and gives the pot of
    // `current_bet`; nothing when there is no push, it cannot be read (logged
    // with `what`) or it does not name that pot. The push is read from a copy:
    // every listener of the push reads it from its start.
    std::optional<std::int64_t> TakePush(const std::optional<core::IncomingPacket>& push,
                                         std::string_view code, std::string_view what,
                                         std::int64_t current_bet);

  private:
    std::map<std::int64_t, std::int64_t> pots_;
};

}  // namespace slots::kit
