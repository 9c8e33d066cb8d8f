/*
 * Turns the table's pushes into plain values and back, and builds the packets of its requests.
 * Each reader takes the fields in the order its writer puts them, so a change to one of a pair has
 * to be made in the other too. The requests start from one helper that writes the command before
 * any field, and the side bet request reuses the push's writer because both share one layout. No
 * state is kept between calls.
 */
#include "xocdia/XocDiaMessages.h"

#include "core/IncomingPacket.h"
#include "engine/Log.h"
#include "tables/TableReaders.h"
#include "xocdia/XocDiaRules.h"

namespace xocdia {

XocDiaBoard ReadXocDiaBoard(core::IncomingPacket& packet) {
    XocDiaBoard board;
    const std::int32_t count = packet.ReadByte();
    for (std::int32_t i = 0; i < count; ++i) {
        BoardBets entry;
        entry.slot = packet.ReadByte();
        entry.bets = packet.ReadUnicodeString();
        entry.playing = packet.ReadByte() == 1;
        // The slot is checked only after the whole entry was read: skipping earlier would leave
        // the bet text in the packet, to be taken for the next entry's slot.
        if (!tables::IsSlot(entry.slot, kSeatCount)) {
            engine::Log::Warning("Xoc Dia board: bets of slot " + std::to_string(entry.slot) +
                                 ", which the table does not have; dropped");
            continue;
        }
        board.entries.push_back(std::move(entry));
    }
    const std::int32_t results = packet.ReadByte();
    // Only the lowest bit is kept, so a 3 on the wire is stored as 1 and a 2 as 0.
    for (std::int32_t i = 0; i < results; ++i) board.history.push_back(packet.ReadByte() & 1);
    return board;
}

void WriteXocDiaBoard(core::OutgoingPacket& packet, const XocDiaBoard& board) {
    packet.WriteByte(static_cast<std::int32_t>(board.entries.size()));
    for (const BoardBets& entry : board.entries) {
        packet.WriteByte(entry.slot);
        packet.WriteUnicodeString(entry.bets);
        packet.WriteByte(entry.playing ? 1 : 0);
    }
    packet.WriteByte(static_cast<std::int32_t>(board.history.size()));
    for (std::int32_t result : board.history) packet.WriteByte(result);
}

DivideChip ReadDivideChip(core::IncomingPacket& packet) {
    DivideChip divide;
    // The face count and both winning doors are handed on as read; WinningDoors later leaves out
    // values that are no door.
    divide.faceCount = packet.ReadByte();
    divide.winGate = packet.ReadByte();
    divide.winSpecial = packet.ReadByte();
    const std::int32_t count = packet.ReadByte();
    for (std::int32_t i = 0; i < count; ++i) {
        RoundResult result;
        result.slot = packet.ReadByte();
        // The amount is 32 bits wide on the wire and is widened here. It is read before the slot
        // check, so a dropped result still uses up its bytes.
        result.amount = packet.ReadInt32();
        if (!tables::IsSlot(result.slot, kSeatCount)) {
            engine::Log::Warning("Xoc Dia DIVIDE_CHIP: a result of slot " + std::to_string(result.slot) +
                                 ", which the table does not have; dropped");
            continue;
        }
        divide.results.push_back(result);
    }
    if (divide.faceCount < 0 || divide.faceCount > 4) {
        engine::Log::Warning("Xoc Dia DIVIDE_CHIP: " + std::to_string(divide.faceCount) +
                             " coins of four show the first face; the coins are drawn by its parity");
    }
    return divide;
}

void WriteDivideChip(core::OutgoingPacket& packet, const DivideChip& divide) {
    packet.WriteByte(divide.faceCount);
    packet.WriteByte(divide.winGate);
    packet.WriteByte(divide.winSpecial);
    packet.WriteByte(static_cast<std::int32_t>(divide.results.size()));
    for (const RoundResult& result : divide.results) {
        packet.WriteByte(result.slot);
        packet.WriteInt32(static_cast<std::int32_t>(result.amount));
    }
}

SideBet ReadSideBet(core::IncomingPacket& packet) {
    SideBet bet;
    bet.type = packet.ReadByte();
    bet.slotID = packet.ReadByte();
    bet.betId = packet.ReadInt16();
    bet.gateId = packet.ReadByte();
    return bet;
}

void WriteSideBet(core::OutgoingPacket& packet, const SideBet& bet) {
    packet.WriteByte(bet.type);
    packet.WriteByte(bet.slotID);
    packet.WriteInt16(bet.betId);
    packet.WriteByte(bet.gateId);
}

namespace {

// WriteCommand has to come before the request's own fields, which the callers append in wire
// order.
core::OutgoingPacket Command(const char* name) {
    core::OutgoingPacket packet(name);
    packet.WriteCommand();
    return packet;
}

}  // namespace

// The units travel as an int16, so the caller keeps them within 32767. They are table bets, not
// money: 5 units at a table bet of 1000 stake 5000.
core::OutgoingPacket BetRequest(std::int32_t units, std::int32_t door) {
    core::OutgoingPacket packet = Command("BET");
    packet.WriteInt16(units);
    packet.WriteByte(door);
    return packet;
}

core::OutgoingPacket UnbetRequest() { return Command("UNBET"); }

core::OutgoingPacket SideBetRequest(const SideBet& bet) {
    core::OutgoingPacket packet = Command("SIDE_BET");
    WriteSideBet(packet, bet);
    return packet;
}

core::OutgoingPacket SellGateRequest(std::int32_t door) {
    core::OutgoingPacket packet = Command("SELL_GATE");
    packet.WriteByte(door);
    return packet;
}

core::OutgoingPacket BuyGateRequest(std::int32_t door) {
    core::OutgoingPacket packet = Command("BUY_GATE");
    packet.WriteByte(door);
    return packet;
}

}  // namespace xocdia
