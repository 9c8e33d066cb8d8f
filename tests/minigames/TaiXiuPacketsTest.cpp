/*
 * Checks the Tai Xiu wire format from both ends. Frames are built by the request, reply and push
 * writers, AfterStatus or AfterId moves the packet to where its reader starts, and the reader must
 * give back the written values or throw a PacketError. Picking the wrong one of the two helpers
 * shifts the read by one byte.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "core/PacketError.h"
#include "minigames/TaiXiuPackets.h"

namespace minigames {
namespace {

// A reply or push frame as the client reads it: after the id and the status
// byte for a reply, after the id alone for a push (whose leading byte the
// reader takes).
core::IncomingPacket AfterStatus(const std::vector<std::uint8_t>& frame) {
    core::IncomingPacket packet(frame);
    packet.ReadByte();
    return packet;
}
core::IncomingPacket AfterId(const std::vector<std::uint8_t>& frame) {
    return core::IncomingPacket(frame);
}

TEST(TaiXiuPackets, TheBetFrameIsElevenBytes) {
    // 2 bytes of id, 8 of amount and 1 of door: 0x2710 is 10,000 and the last byte is kXiu. The
    // match request below carries its session in four bytes, 6 in total.
    const std::vector<std::uint8_t> bytes = TaiXiuBetRequest(10000, kXiu).ToBytes();
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x03, 0x8C, 0, 0, 0, 0, 0, 0, 0x27, 0x10, 1}));
    EXPECT_EQ(TaiXiuMatchInfoRequest(81).ToBytes(),
              (std::vector<std::uint8_t>{0x03, 0x93, 0, 0, 0, 81}));
}

TEST(TaiXiuPackets, EveryMessageReadsBackWhatTheServerWrote) {
    TaiXiuState state;
    state.phase = "showResult";
    state.seconds = 12;
    state.players = {1234, 5};
    // Larger than 2,147,483,647, the top of an Int32, so a pot narrowed on the way would not come
    // back equal.
    state.pots = {3000000000LL, 7};
    state.own_bets = {10000, 0};
    state.marks = {0, 1, 1};
    state.session = 12345;
    core::IncomingPacket enter = AfterStatus(TaiXiuEnterReply(state));
    const TaiXiuState read = ReadTaiXiuEnter(enter);
    EXPECT_EQ(read.phase, "showResult");
    EXPECT_EQ(read.pots[kTai], 3000000000LL) << "pots are Int64";
    EXPECT_EQ(read.own_bets[kTai], 10000);
    EXPECT_EQ(read.marks, (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(read.session, 12345);

    core::IncomingPacket result = AfterId(TaiXiuResultPush({{3, 5, 6}, kTai, 15}));
    const TaiXiuResult shown = ReadTaiXiuResult(result);
    EXPECT_EQ(shown.dice, (std::array<int, 3>{3, 5, 6}));
    EXPECT_EQ(shown.seconds, 15);

    core::IncomingPacket report =
        AfterStatus(TaiXiuReportReply({{80, {1, 2, 3}, 6}, {81, {3, 4, 5}, 12}}));
    const std::vector<ReportEntry> entries = ReadTaiXiuReport(report);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].session, 81);
    EXPECT_EQ(entries[1].sum, 12);

    // Eight different cells, and the last is checked, so a cell lost or read twice on the way
    // would show.
    core::IncomingPacket history = AfterStatus(TaiXiuHistoryReply({{"a", "b", "c", "d", "e", "f", "g", "h"}}));
    EXPECT_EQ(ReadTaiXiuHistory(history).at(0)[7], "h");
}

// What selects a door, a die face or a list is checked, and a broken frame
// is refused whole.
TEST(TaiXiuPackets, AFrameWhoseValuesSelectNothingIsRefused) {
    struct Case {
        const char* what;
        std::function<void()> read;
    };
    // A lambda builds one frame with a single thing wrong and reads it; the rest is valid, so the
    // throw can be tied to that one fault.
    const Case cases[] = {
        {"refund on door 2",
         [] {
             core::IncomingPacket p = AfterId(TaiXiuRefundPush({3000, 2}));
             ReadTaiXiuRefund(p);
         }},
        {"a die of 7",
         [] {
             core::IncomingPacket p = AfterId(TaiXiuResultPush({{1, 7, 2}, kTai, 10}));
             ReadTaiXiuResult(p);
         }},
        {"a die of 0 in the details",
         [] {
             core::IncomingPacket p = AfterStatus(TaiXiuSessionDetailsReply({{0, 1, 1}, kTai}));
             ReadTaiXiuSessionDetails(p);
         }},
        {"a report count past the frame",
         [] {
             core::OutgoingPacket packet("TAIXIU.REPORT");
             packet.WriteCommand();
             packet.WriteByte(0);
             // A million entries are announced but a single Int32 follows, so the frame cannot
             // hold them.
             packet.WriteInt32(1000000);
             packet.WriteInt32(1);
             core::IncomingPacket p = AfterStatus(packet.ToBytes());
             ReadTaiXiuReport(p);
         }},
        {"a report sum of 2",
         [] {
             // Three dice sum to at least 3; the dice themselves are valid, so the sum alone has
             // to cause the refusal.
             core::IncomingPacket p = AfterStatus(TaiXiuReportReply({{80, {1, 1, 1}, 2}}));
             ReadTaiXiuReport(p);
         }},
        {"a strip cut short",
         [] {
             // The count still says three marks while the last byte is gone.
             std::vector<std::uint8_t> frame = TaiXiuGameOverPush({0, 1, 1});
             frame.pop_back();
             core::IncomingPacket p = AfterId(frame);
             ReadTaiXiuGameOver(p);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(c.read(), core::PacketError);
    }
    // A negative mark count is an empty strip.
    core::OutgoingPacket packet("TAIXIU.GAMEOVER");
    packet.WriteCommand();
    // The byte a push carries before its body, which ReadTaiXiuGameOver takes itself; the mark
    // count of -3 comes after it.
    packet.WriteByte(0);
    packet.WriteByte(-3);
    core::IncomingPacket p = AfterId(packet.ToBytes());
    EXPECT_TRUE(ReadTaiXiuGameOver(p).empty());
}

}  // namespace
}  // namespace minigames
