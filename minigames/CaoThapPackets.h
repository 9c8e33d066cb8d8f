#pragma once

// Cao Thap's commands: the window's requests and readers, with the
// server's side of each (for the tests and the local peer). Every card id
// and count read from a frame is checked here: a reply that breaks them
// throws core::PacketError before the window shows any of it.

#include <cstdint>
#include <vector>

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"

namespace minigames {

// GET_INFO's reply: the bet levels as sent (the window shows three), the jackpot and, at the opening, the session that runs.
struct CaoThapInfo {
    std::vector<std::int32_t> levels;
    std::int32_t jackpot = 0;
    bool running = false;
    std::int32_t card = 0;
    std::int32_t prize = 0, prize_a = 0, prize_b = 0;
    std::int32_t bet = 0;
    std::int32_t seconds = 0;
};
// START's reply: the card drawn, the prizes, the collected cards, the
// cards the draw flips through, whether the pick lost, the next deadline.
struct CaoThapPick {
    std::int32_t card = 0;
    std::int32_t prize = 0, prize_a = 0, prize_b = 0;
    std::vector<std::int32_t> collected;
    std::vector<std::int32_t> draw;
    bool lost = false;
    std::int32_t seconds = 0;
};
// END_GAME's reply and push: the prize, the jackpot and big-win flags and
// the number of the session that ended.
struct CaoThapEnd {
    std::int32_t prize = 0;
    bool jackpot = false;
    std::int64_t session = 0;
    bool big_win = false;
};

core::OutgoingPacket CaoThapInfoRequest(std::int32_t bet);
core::OutgoingPacket CaoThapPickRequest(std::int32_t bet, int choice);
core::OutgoingPacket CaoThapEndRequest();

// `opening`: the reply at the window's opening, which also tells of a
// running session; after a level change the rest of the reply is not read.
CaoThapInfo ReadCaoThapInfo(core::IncomingPacket& reply, bool opening);
CaoThapPick ReadCaoThapPick(core::IncomingPacket& reply);
CaoThapEnd ReadCaoThapEnd(core::IncomingPacket& frame);

std::vector<std::uint8_t> CaoThapInfoReply(const CaoThapInfo& info);
std::vector<std::uint8_t> CaoThapPickReply(const CaoThapPick& pick);
std::vector<std::uint8_t> CaoThapEndReply(const CaoThapEnd& end);
// The server's own end of a session (its leading byte, then the reply's fields).
std::vector<std::uint8_t> CaoThapEndPush(const CaoThapEnd& end);

}  // namespace minigames
