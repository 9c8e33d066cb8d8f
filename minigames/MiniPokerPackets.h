#pragma once

// Mini Poker's commands: the window's requests and readers, with the
// server's side of each (for the tests and the local peer). A spin reply
// is read whole when it arrives (the reels then stop on its cards and the
// verdict shows after them): fewer than five cards or an id outside the
// deck throws core::PacketError before anything is shown.

#include <cstdint>
#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "minigames/MiniPokerRules.h"

namespace minigames {

struct MiniPokerSpin {
    PokerHand cards{};
    std::string hand;  // the hand's name, as the server writes it
    bool jackpot = false;
    bool big_win = false;
    std::int32_t win = 0;
};

core::OutgoingPacket MiniPokerInfoRequest();
core::OutgoingPacket MiniPokerSpinRequest(std::int32_t bet);

// GET_INFO's bet levels as sent (the rest of the reply is not used).
std::vector<std::int32_t> ReadMiniPokerInfo(core::IncomingPacket& reply);
MiniPokerSpin ReadMiniPokerSpin(core::IncomingPacket& reply);

std::vector<std::uint8_t> MiniPokerInfoReply(const std::vector<std::int32_t>& levels);
std::vector<std::uint8_t> MiniPokerSpinReply(const MiniPokerSpin& spin);

}  // namespace minigames
