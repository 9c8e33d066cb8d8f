/*
 * Builds Mini Poker's two requests, reads the replies to them, and writes the same replies from
 * the server's side, so each reader and its writer must agree field by field. Values the window
 * has no use for are still read, because every read moves the packet on to the next field. Counts
 * pass through CheckedCount and card ids through IsMiniPokerCard before they are used.
 */
#include "minigames/MiniPokerPackets.h"

#include "core/PacketError.h"
#include "minigames/MiniGameFrames.h"

namespace minigames {
namespace {

constexpr const char* kInfo = "MINIPOKER.GET_INFO";
constexpr const char* kStart = "MINIPOKER.START";

}  // namespace

core::OutgoingPacket MiniPokerInfoRequest() {
    core::OutgoingPacket packet = MiniGameRequest(kInfo);
    packet.WriteInt32(100);
    return packet;
}

core::OutgoingPacket MiniPokerSpinRequest(std::int32_t bet) {
    core::OutgoingPacket packet = MiniGameRequest(kStart);
    packet.WriteInt32(bet);
    return packet;
}

std::vector<std::int32_t> ReadMiniPokerInfo(core::IncomingPacket& reply) {
    // The 4 is the size in bytes of one level on the wire.
    const int count = CheckedCount(reply.ReadByte(), 4, reply, kInfo, "bet levels");
    std::vector<std::int32_t> levels;
    for (int i = 0; i < count; ++i) levels.push_back(reply.ReadInt32());
    reply.ReadInt32();
    // Records of (int32; UTF-16 text; int32), ten bytes at least each; not used.
    const int records = CheckedCount(reply.ReadInt32(), 10, reply, kInfo, "records");
    for (int i = 0; i < records; ++i) {
        reply.ReadInt32();
        reply.ReadUnicodeString();
        reply.ReadInt32();
    }
    return levels;
}

MiniPokerSpin ReadMiniPokerSpin(core::IncomingPacket& reply) {
    MiniPokerSpin spin;
    const int count = CheckedCount(reply.ReadInt16(), 1, reply, kStart, "cards");
    if (count < kMiniPokerColumns) {
        throw core::PacketError(std::string(kStart) + ": " + std::to_string(count) +
                                " cards for five reels");
    }
    for (int i = 0; i < count; ++i) {
        const std::int32_t card = reply.ReadByte();
        if (!IsMiniPokerCard(card)) {
            throw core::PacketError(std::string(kStart) + ": card " + std::to_string(card) + " is no card");
        }
        // A sixth or later card is still read and checked, so that the fields after it line up,
        // but it has no reel to go to.
        if (i < kMiniPokerColumns) spin.cards[static_cast<std::size_t>(i)] = card;
    }
    reply.ReadInt32();
    spin.hand = reply.ReadUnicodeString();
    // Only the byte 1 sets a flag; any other value reads as false.
    spin.jackpot = reply.ReadByte() == 1;
    spin.big_win = reply.ReadByte() == 1;
    spin.win = reply.ReadInt32();
    reply.ReadInt64();
    return spin;
}

std::vector<std::uint8_t> MiniPokerInfoReply(const std::vector<std::int32_t>& levels) {
    return MiniGameFrame(kInfo, [&](core::OutgoingPacket& p) {
        p.WriteByte(static_cast<std::int32_t>(levels.size()));
        for (std::int32_t level : levels) p.WriteInt32(level);
        p.WriteInt32(0);
        // The record count: at zero the reader's loop over the records does not run.
        p.WriteInt32(0);
    });
}

std::vector<std::uint8_t> MiniPokerSpinReply(const MiniPokerSpin& spin) {
    return MiniGameFrame(kStart, [&](core::OutgoingPacket& p) {
        // A PokerHand holds exactly five cards, so the reader's test for too few passes.
        p.WriteInt16(static_cast<std::int32_t>(spin.cards.size()));
        for (std::int32_t card : spin.cards) p.WriteByte(card);
        p.WriteInt32(0);
        p.WriteUnicodeString(spin.hand);
        p.WriteByte(spin.jackpot ? 1 : 0);
        p.WriteByte(spin.big_win ? 1 : 0);
        p.WriteInt32(spin.win);
        p.WriteInt64(0);
    });
}

}  // namespace minigames
