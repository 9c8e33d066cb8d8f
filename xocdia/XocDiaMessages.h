#pragma once

// The Xoc Dia table's own messages beside the framework's readers
// (tables/TableReaders.h): a reader and a writer for each push, in the same
// field order (the writers serve the tests and the local peer), and the
// requests the table sends. Each reader reads its whole message before it
// returns, so a frame cut short throws core::PacketError before the table
// has changed anything; slots are checked against the seven slots here
// (an entry of another slot is logged and dropped), doors by the rules.
//
//   const DivideChip result = ReadDivideChip(packet);   // coins, doors, each slot's win
//   core::OutgoingPacket bet = BetRequest(5, 1);        // BET 5 units on the odd door

#include <cstdint>
#include <string>
#include <vector>

#include "core/OutgoingPacket.h"

namespace core {
class IncomingPacket;
}

namespace xocdia {

// The board section of the snapshot and of START_MATCH: each slot's bets
// (an "amount-door" list joined by ";") and the result history (0 even,
// 1 odd by the lowest bit), oldest first.
struct BoardBets {
    std::int32_t slot = 0;
    std::string bets;
    bool playing = false;
    bool operator==(const BoardBets&) const = default;
};
struct XocDiaBoard {
    std::vector<BoardBets> entries;
    std::vector<std::int32_t> history;
    bool operator==(const XocDiaBoard&) const = default;
};
XocDiaBoard ReadXocDiaBoard(core::IncomingPacket& packet);
void WriteXocDiaBoard(core::OutgoingPacket& packet, const XocDiaBoard& board);

// DIVIDE_CHIP: how many of the four coins show the first face, the winning
// even/odd door, the winning special door (1 or less: none) and each
// slot's win (positive) or loss for the round.
struct RoundResult {
    std::int32_t slot = 0;
    std::int64_t amount = 0;
    bool operator==(const RoundResult&) const = default;
};
struct DivideChip {
    std::int32_t faceCount = 0;
    std::int32_t winGate = 0;
    std::int32_t winSpecial = 0;
    std::vector<RoundResult> results;
    bool operator==(const DivideChip&) const = default;
};
// A face count outside 0 to 4 is logged and read by its parity.
DivideChip ReadDivideChip(core::IncomingPacket& packet);
void WriteDivideChip(core::OutgoingPacket& packet, const DivideChip& divide);

// SIDE_BET, both ways: 1 an offer, 2 its acceptance; the other player's
// slot, the amount in table bets, and the door (0 even, 1 odd).
struct SideBet {
    static constexpr std::int32_t kOffer = 1;
    static constexpr std::int32_t kAccept = 2;
    std::int32_t type = kOffer;
    std::int32_t slotID = -1;
    std::int32_t betId = 0;
    std::int32_t gateId = 0;
    bool operator==(const SideBet&) const = default;
};
SideBet ReadSideBet(core::IncomingPacket& packet);
void WriteSideBet(core::OutgoingPacket& packet, const SideBet& bet);

// ---- the requests ----
// BET: the units (int16) on the door.
core::OutgoingPacket BetRequest(std::int32_t units, std::int32_t door);
// UNBET: every own bet of the round back.
core::OutgoingPacket UnbetRequest();
core::OutgoingPacket SideBetRequest(const SideBet& bet);
// SELL_GATE (the dealer) and BUY_GATE (a player): the door.
core::OutgoingPacket SellGateRequest(std::int32_t door);
core::OutgoingPacket BuyGateRequest(std::int32_t door);

}  // namespace xocdia
