/*
 * Translates Cao Thap's three commands between typed structs and packets, in both directions. The
 * wire carries no field names, so each reader and the reply builder for the same command must keep
 * one order and one set of widths; a change on one side needs the same change on the other. Card
 * ids read from a reply pass through CheckedCard and list lengths through CheckedCount. A reader
 * hands its struct back only at the end, so an exception leaves the caller without a half-filled
 * one.
 */
#include "minigames/CaoThapPackets.h"

#include <string>

#include "core/PacketError.h"
#include "minigames/CaoThapRules.h"
#include "minigames/MiniGameFrames.h"

namespace minigames {
namespace {

// Returns the id unchanged, so a read can be checked inside the expression that stores it: 0 to 51
// pass, -1 or 52 throws with the command and the field named in the message.
std::int32_t CheckedCard(std::int32_t card, const char* command, const char* what) {
    if (!IsCaoThapCard(card)) {
        throw core::PacketError(std::string(command) + ": " + what + " " + std::to_string(card) +
                                " is no card");
    }
    return card;
}

// Field for field the mirror of ReadCaoThapEnd: int32, flag byte, int64, flag byte.
void WriteEnd(core::OutgoingPacket& p, const CaoThapEnd& end) {
    p.WriteInt32(end.prize);
    p.WriteByte(end.jackpot ? 1 : 0);
    p.WriteInt64(end.session);
    p.WriteByte(end.big_win ? 1 : 0);
}

}  // namespace

core::OutgoingPacket CaoThapInfoRequest(std::int32_t bet) {
    core::OutgoingPacket packet = MiniGameRequest("CAOTHAP.GET_INFO");
    packet.WriteInt32(bet);
    return packet;
}

core::OutgoingPacket CaoThapPickRequest(std::int32_t bet, int choice) {
    core::OutgoingPacket packet = MiniGameRequest("CAOTHAP.START");
    packet.WriteInt32(bet);
    packet.WriteByte(choice);
    return packet;
}

core::OutgoingPacket CaoThapEndRequest() { return MiniGameRequest("CAOTHAP.END_GAME"); }

CaoThapInfo ReadCaoThapInfo(core::IncomingPacket& reply, bool opening) {
    CaoThapInfo info;
    // The 4 matches the width of one entry on the wire, an int32; the draw list in ReadCaoThapPick
    // passes 1 because its cards are bytes.
    const int count = CheckedCount(reply.ReadByte(), 4, reply, "CAOTHAP.GET_INFO", "bet levels");
    for (int i = 0; i < count; ++i) info.levels.push_back(reply.ReadInt32());
    info.jackpot = reply.ReadInt32();
    // After a level change `running` stays false because it was not read, which does not mean that
    // no session runs.
    if (!opening) return info;
    info.running = reply.ReadByte() == 1;
    // CaoThapInfoReply writes nothing after a zero flag, so reading on here would run past the
    // reply's last field.
    if (!info.running) return info;
    info.card = CheckedCard(reply.ReadByte(), "CAOTHAP.GET_INFO", "the current card");
    info.prize = reply.ReadInt32();
    info.prize_a = reply.ReadInt32();
    info.prize_b = reply.ReadInt32();
    // Read and dropped to keep the bet that follows in its place; CaoThapInfoReply writes a 0
    // here.
    reply.ReadByte();
    info.bet = reply.ReadInt32();
    info.seconds = reply.ReadInt32();
    return info;
}

CaoThapPick ReadCaoThapPick(core::IncomingPacket& reply) {
    constexpr const char* kCommand = "CAOTHAP.START";
    CaoThapPick pick;
    pick.card = CheckedCard(reply.ReadByte(), kCommand, "the new card");
    pick.prize = reply.ReadInt32();
    pick.prize_a = reply.ReadInt32();
    pick.prize_b = reply.ReadInt32();
    const int collected = CheckedCount(reply.ReadByte(), 4, reply, kCommand, "collected cards");
    // The slot limit is a check of its own: 3 cards pass, 4 throw before the first of them is
    // read.
    if (collected > kCaoThapCollectedSlots) {
        throw core::PacketError(std::string(kCommand) + ": " + std::to_string(collected) +
                                " collected cards for three slots");
    }
    for (int i = 0; i < collected; ++i) {
        // Widths differ within this one reply: collected cards are int32 under a byte count, draw
        // cards are bytes under an int16 count.
        pick.collected.push_back(CheckedCard(reply.ReadInt32(), kCommand, "collected card"));
    }
    const int drawn = CheckedCount(reply.ReadInt16(), 1, reply, kCommand, "draw cards");
    for (int i = 0; i < drawn; ++i) pick.draw.push_back(CheckedCard(reply.ReadByte(), kCommand, "draw card"));
    // Only the value 1 means lost; any other byte reads as false.
    pick.lost = reply.ReadByte() == 1;
    pick.seconds = reply.ReadInt32();
    return pick;
}

CaoThapEnd ReadCaoThapEnd(core::IncomingPacket& frame) {
    CaoThapEnd end;
    end.prize = frame.ReadInt32();
    end.jackpot = frame.ReadByte() == 1;
    end.session = frame.ReadInt64();
    end.big_win = frame.ReadByte() == 1;
    return end;
}

std::vector<std::uint8_t> CaoThapInfoReply(const CaoThapInfo& info) {
    return MiniGameFrame("CAOTHAP.GET_INFO", [&](core::OutgoingPacket& p) {
        p.WriteByte(static_cast<std::int32_t>(info.levels.size()));
        for (std::int32_t level : info.levels) p.WriteInt32(level);
        p.WriteInt32(info.jackpot);
        p.WriteByte(info.running ? 1 : 0);
        // Leaves only the writer, not CaoThapInfoReply: the frame is still built, and it ends at
        // the flag where ReadCaoThapInfo stops too.
        if (!info.running) return;
        p.WriteByte(info.card);
        p.WriteInt32(info.prize);
        p.WriteInt32(info.prize_a);
        p.WriteInt32(info.prize_b);
        p.WriteByte(0);
        p.WriteInt32(info.bet);
        p.WriteInt32(info.seconds);
    });
}

std::vector<std::uint8_t> CaoThapPickReply(const CaoThapPick& pick) {
    return MiniGameFrame("CAOTHAP.START", [&](core::OutgoingPacket& p) {
        // Ids are written unchecked, so a struct with card 60 still gives a frame, and it is
        // ReadCaoThapPick that throws on it.
        p.WriteByte(pick.card);
        p.WriteInt32(pick.prize);
        p.WriteInt32(pick.prize_a);
        p.WriteInt32(pick.prize_b);
        p.WriteByte(static_cast<std::int32_t>(pick.collected.size()));
        for (std::int32_t card : pick.collected) p.WriteInt32(card);
        p.WriteInt16(static_cast<std::int32_t>(pick.draw.size()));
        for (std::int32_t card : pick.draw) p.WriteByte(card);
        p.WriteByte(pick.lost ? 1 : 0);
        p.WriteInt32(pick.seconds);
    });
}

std::vector<std::uint8_t> CaoThapEndReply(const CaoThapEnd& end) {
    return MiniGameFrame("CAOTHAP.END_GAME", [&](core::OutgoingPacket& p) { WriteEnd(p, end); });
}

std::vector<std::uint8_t> CaoThapEndPush(const CaoThapEnd& end) {
    // A push's leading byte stands where a reply's status does: the frames are alike.
    return CaoThapEndReply(end);
}

}  // namespace minigames
