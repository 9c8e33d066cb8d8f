/*
 * Appends the bodies of the table messages to an OutgoingPacket, field by field, in the order the
 * readers of TableReaders.cpp take them back. No field names are written, so order and width alone
 * tie a writer to its reader, and a change on one side needs the same change on the other. Lists
 * of records go out as a one-byte count followed by the entries. Larger sections are built from
 * the smaller writers, as the board data is from the groups of each slot.
 */
#include "tables/TableFrames.h"

#include "core/OutgoingPacket.h"

namespace tables {

// The button list is nested inside each state, so a state without buttons still writes a count of
// 0. Labels go through WriteUnicodeString while names and commands use WriteString; the reading
// side has to pair the calls the same way.
void WriteStates(core::OutgoingPacket& packet, const std::vector<TableState>& states, std::int32_t server_state) {
    packet.WriteByte(static_cast<std::int32_t>(states.size()));
    for (const TableState& state : states) {
        packet.WriteByte(state.id);
        packet.WriteString(state.name);
        packet.WriteByte(state.kind);
        packet.WriteByte(static_cast<std::int32_t>(state.buttons.size()));
        for (const StateButton& button : state.buttons) {
            packet.WriteByte(button.group);
            packet.WriteString(button.command);
            packet.WriteUnicodeString(button.label);
            packet.WriteByte(button.flagA ? 1 : 0);
            packet.WriteByte(button.flagB ? 1 : 0);
        }
    }
    packet.WriteByte(server_state);
}

// The flag must match the one given to the reader. If only the writer has it set, the reader takes
// the first bytes of thirdAmount for extraByte and owner, and every later entry is shifted.
void WriteTableEntry(core::OutgoingPacket& packet, const PlayerEntry& entry, bool third_amount) {
    packet.WriteByte(entry.slot);
    packet.WriteInt64(entry.userId);
    packet.WriteString(entry.nick);
    packet.WriteInt16(entry.avatarNumber);
    packet.WriteString(entry.avatar);
    packet.WriteByte(entry.statusFlag ? 1 : 0);
    packet.WriteInt64(entry.chip);
    packet.WriteInt64(entry.man);
    if (third_amount) packet.WriteInt64(entry.thirdAmount);
    packet.WriteByte(entry.extraByte);
    packet.WriteByte(entry.owner ? 1 : 0);
}

void WriteTableData(core::OutgoingPacket& packet, const TableData& data, bool third_amount) {
    packet.WriteByte(data.mySlot);
    packet.WriteByte(data.playing ? 1 : 0);
    packet.WriteByte(static_cast<std::int32_t>(data.players.size()));
    for (const PlayerEntry& entry : data.players) WriteTableEntry(packet, entry, third_amount);
    // These are the fields of WriteSetTurn, with elapsed present for every slot, because
    // ReadTableData reads it without a condition.
    packet.WriteByte(data.turn.slot);
    packet.WriteInt16(data.turn.duration);
    packet.WriteInt16(data.turn.elapsed);
    packet.WriteByte(data.stateId);
}

void WriteMatchPoints(core::OutgoingPacket& packet,
                      const std::vector<std::pair<std::int32_t, std::int32_t>>& points) {
    packet.WriteByte(static_cast<std::int32_t>(points.size()));
    for (const auto& [slot, value] : points) {
        packet.WriteByte(slot);
        packet.WriteInt32(value);
    }
}

// Carries the fields of WriteTableEntry in a different order, nick first, and with thirdAmount in
// every message, so neither body can be read by the other's reader.
void WriteSlotChange(core::OutgoingPacket& packet, const PlayerEntry& entry) {
    packet.WriteString(entry.nick);
    packet.WriteByte(entry.slot);
    packet.WriteInt64(entry.chip);
    packet.WriteInt64(entry.thirdAmount);
    packet.WriteByte(entry.extraByte);
    packet.WriteInt16(entry.avatarNumber);
    packet.WriteString(entry.avatar);
    packet.WriteByte(entry.statusFlag ? 1 : 0);
    packet.WriteByte(entry.owner ? 1 : 0);
    packet.WriteInt64(entry.userId);
    packet.WriteInt64(entry.man);
}

void WriteSetTurn(core::OutgoingPacket& packet, const TurnFields& turn) {
    packet.WriteByte(turn.slot);
    packet.WriteInt16(turn.duration);
    packet.WriteInt16(turn.elapsed);
}

void WriteOwnerChanged(core::OutgoingPacket& packet, std::int32_t slot) {
    packet.WriteByte(slot);
}

void WriteKick(core::OutgoingPacket& packet, const KickNotice& kick) {
    packet.WriteByte(kick.status);
    packet.WriteUnicodeString(kick.content);
}

void WriteGameover(core::OutgoingPacket& packet, const std::vector<Result>& results) {
    packet.WriteByte(static_cast<std::int32_t>(results.size()));
    for (const Result& result : results) {
        packet.WriteByte(result.slot);
        packet.WriteByte(result.rank);
        packet.WriteInt64(result.amount);
    }
}

void WriteShownHand(core::OutgoingPacket& packet, const ShownHand& shown) {
    packet.WriteByte(shown.slot);
    packet.WriteByteList(shown.ids);
}

void WriteBoardGroups(core::OutgoingPacket& packet, const std::vector<BoardGroup>& groups) {
    packet.WriteByte(static_cast<std::int32_t>(groups.size()));
    for (const BoardGroup& group : groups) {
        packet.WriteByte(group.kind);
        // One byte tells the two forms apart: zero or more is a number of hidden cards, -1
        // announces a list of ids. Five hidden cards are written as kind, 5; the open cards 7 and
        // 9 as kind, -1, then the list. A face-down count must therefore never be negative.
        if (group.faceDown) {
            packet.WriteByte(group.count);
        } else {
            packet.WriteByte(-1);
            packet.WriteByteList(group.ids);
        }
    }
}

void WriteBoardData(core::OutgoingPacket& packet, const std::vector<BoardEntry>& entries) {
    packet.WriteByte(static_cast<std::int32_t>(entries.size()));
    for (const BoardEntry& entry : entries) {
        packet.WriteByte(entry.slot);
        WriteBoardGroups(packet, entry.groups);
    }
}

void WriteStartMatch(core::OutgoingPacket& packet,
                     const std::vector<std::pair<std::int32_t, std::int32_t>>& points,
                     const std::vector<BoardEntry>& entries) {
    // Nothing marks the border between the two sections, so the reader finds the board data only
    // by consuming every match point first.
    WriteMatchPoints(packet, points);
    WriteBoardData(packet, entries);
}

void WriteLineMove(core::OutgoingPacket& packet, const LineMove& move) {
    packet.WriteByteList(move.ids);
    packet.WriteByte(move.sourceSlot);
    packet.WriteByte(move.sourceLine);
    packet.WriteByte(move.targetSlot);
    packet.WriteByte(move.targetLine);
    packet.WriteByte(move.targetIndex);
}

void WritePlayerAttr(core::OutgoingPacket& packet, const PlayerAttr& attr) {
    packet.WriteByte(attr.slot);
    packet.WriteString(attr.icon);
    packet.WriteString(attr.content);
    packet.WriteByte(attr.action);
}

}  // namespace tables
