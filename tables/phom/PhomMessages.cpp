/*
 * Turns two Phom pushes into checked values, one a move between card lines and the other the cards
 * of a new own hand; both give nullopt when the table has nothing to act on.
 */
#include "tables/phom/PhomMessages.h"

#include <string>

#include "core/IncomingPacket.h"
#include "engine/Log.h"
#include "tables/TableReaders.h"

namespace tables::phom {

std::optional<MoveFields> ReadMove(core::IncomingPacket& packet, std::int32_t seat_count) {
    MoveFields move = ReadLineMove(packet);
    // kDeckSlot is let through only as a source; the target has to pass IsSlot.
    const bool source_ok = move.sourceSlot == kDeckSlot || IsSlot(move.sourceSlot, seat_count);
    if (!source_ok || !IsSlot(move.targetSlot, seat_count)) {
        engine::Log::Warning("MOVE: from slot " + std::to_string(move.sourceSlot) + " to slot " +
                             std::to_string(move.targetSlot) +
                             " names no seat of the table; the move is not drawn");
        return std::nullopt;
    }
    return move;
}

std::optional<std::vector<std::int32_t>> ReadSetCards(core::IncomingPacket& packet) {
    packet.ReadByte();
    packet.ReadByte();
    if (packet.ReadByte() >= 0) return std::nullopt;
    return ValidCardIds(packet.ReadByteList(), "SET_CARDS");
}

}  // namespace tables::phom
