#pragma once

// The Phom table's MOVE push, read into its record. The reader reads the
// whole message before it returns (a message cut short throws
// core::PacketError); card ids that are no card are logged and dropped, and
// a move whose slots name nothing is logged and refused, so the table only
// ever sees source slots 0 to 3 or the deck and target slots 0 to 3.

#include <cstdint>
#include <optional>
#include <vector>

#include "tables/phom/PhomRules.h"

namespace core {
class IncomingPacket;
}

namespace tables::phom {

// MOVE: the ids, source slot, source line, target slot, target line, target index.
std::optional<MoveFields> ReadMove(core::IncomingPacket& packet, std::int32_t seat_count);

// SET_CARDS: slot and line (not used), a marker, and when the marker is
// negative the new own hand; null when no card list follows.
std::optional<std::vector<std::int32_t>> ReadSetCards(core::IncomingPacket& packet);

// Where a drawn card goes in a hand of `hand_size` cards: the server's
// index, kept to 0 .. hand_size (hand_size appends it).
constexpr std::int32_t TakeIndexInHand(std::int32_t target_index, std::int32_t hand_size) {
    if (hand_size < 0) return 0;
    if (target_index < 0) return 0;
    return target_index > hand_size ? hand_size : target_index;
}

}  // namespace tables::phom
