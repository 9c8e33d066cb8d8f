/*
 * Parses the Chan table's packets through the shared line-move and board readers, handing both
 * KeptCardIds as the id filter so that each list keeps its length and order. KindOf then sorts a
 * parsed move by its slots and lines alone, without looking at the ids. The Skip functions consume
 * their fields in wire order and return nothing.
 */
#include "tables/chan/ChanMessages.h"

#include <string>

#include "core/IncomingPacket.h"
#include "engine/Log.h"
#include "tables/chan/ChanCards.h"

namespace tables::chan {

std::vector<std::int32_t> KeptCardIds(const std::vector<std::int32_t>& ids, std::string_view what) {
    for (std::int32_t id : ids) {
        if (!IsChanCardId(id)) {
            engine::Log::Warning(std::string(what) + ": card id " + std::to_string(id) +
                                 " is no Chan card (0 to 119); it is shown face down");
        }
    }
    return ids;
}

LineMove ReadMove(core::IncomingPacket& packet) {
    return ReadLineMove(packet, &KeptCardIds);
}

MoveKind KindOf(const LineMove& move) {
    if (move.targetLine == kWirePlayedLine) {
        if (move.sourceSlot == move.targetSlot) return MoveKind::Played;
        if (move.sourceSlot == kDeckSlot) return MoveKind::Drawn;
    }
    const bool from_another_seat = move.sourceSlot != kDeckSlot && move.sourceSlot != move.targetSlot;
    if (move.sourceLine == kWirePlayedLine && move.targetLine == kWirePairLine && from_another_seat) {
        return MoveKind::Eat;
    }
    return MoveKind::Other;
}

std::vector<BoardEntry> ReadChanBoard(core::IncomingPacket& packet, std::int32_t seat_count) {
    return ReadBoardData(packet, seat_count, /*has_centre=*/false, &KeptCardIds);
}

void SkipSpread(core::IncomingPacket& packet) {
    packet.ReadByte();
    const std::int32_t pairs = packet.ReadByte();
    // Each pair is two bytes: a count of 3 consumes six before the strings.
    for (std::int32_t i = 0; i < pairs; ++i) {
        packet.ReadByte();
        packet.ReadByte();
    }
    packet.ReadUnicodeString();
    packet.ReadUnicodeString();
}

void SkipShownHand(core::IncomingPacket& packet) {
    packet.ReadByte();
    packet.ReadByteList();
}

void SkipGameover(core::IncomingPacket& packet) {
    const std::int32_t count = packet.ReadByte();
    for (std::int32_t i = 0; i < count; ++i) {
        packet.ReadByte();
        packet.ReadByte();
        packet.ReadInt64();
    }
    packet.ReadUnicodeString();
}

}  // namespace tables::chan
