// The twenty-line slots' frames: the spin request's line count always matches
// its lines, and every reply is checked before the screen sees it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PacketError.h"
#include "slots/framework/TwentyLinePackets.h"
#include "slots/twentyline/TwentyLineSlot.h"
#include "tests/core/WireFields.h"

namespace slots {
namespace {

using core::test::Fields;

// Builds the slots' replies field by field and hands them straight to the packet readers, with no
// scene or socket. Symbols writes the head of a spin reply, a count byte and that many symbols,
// and Tail writes what follows the winning lines. Each broken reply departs from a good one in one
// place, and the readers must answer it with a PacketError instead of a half-filled result. The
// spin request is checked the other way round, by reading back the bytes it wrote.
Fields Symbols(int count, int symbol = 3) {
    Fields fields;
    fields.Byte(count);
    for (int i = 0; i < count; ++i) fields.Byte(symbol);
    return fields;
}

// The fields after the winning lines: the amount won, a byte, the bonus, the big-win flag, the
// jackpot flag, the free spins left and a last byte. The jackpot byte is 2 on purpose, so a reader
// that took any non-zero value for a jackpot would be caught.
Fields Tail(std::int32_t won = 0) {
    return Fields().Int32(won).Byte(0).Byte(0).Byte(1).Byte(2).Int32(0).Byte(0);
}

TEST(TwentyLinePacketsTest, TheSpinRequestCountsTheLinesItWrites) {
    const core::OutgoingPacket packet =
        SpinRequest(EgyptTheme().commands, 500, {0, 4, 9}, true, "thor_lightning");
    // The request is read back in wire order: bet, line count, the lines, trial flag, game code
    // and a closing 1. Three lines must give a count of 3, or the reader would take line bytes for
    // the fields behind them.
    core::IncomingPacket sent(packet.ToBytes());
    EXPECT_EQ(sent.CommandId(), core::OutgoingPacket("EGYPT.START").CommandId());
    EXPECT_EQ(sent.ReadInt32(), 500);
    EXPECT_EQ(sent.ReadByte(), 3);
    EXPECT_EQ(sent.ReadByte(), 0);
    EXPECT_EQ(sent.ReadByte(), 4);
    EXPECT_EQ(sent.ReadByte(), 9);
    EXPECT_EQ(sent.ReadByte(), 1) << "trial";
    EXPECT_EQ(sent.ReadUnicodeString(), "thor_lightning");
    EXPECT_EQ(sent.ReadByte(), 1);
    // Nothing may be left over: a stray byte would mean that the count and the lines disagree.
    EXPECT_EQ(sent.Remaining(), 0u);
}

TEST(TwentyLinePacketsTest, AGoodSpinReplyIsReadWhole) {
    const Fields reply = Fields()
                             .Append(Symbols(15, 2))
                             .Byte(2)
                             .Byte(0)
                             .Byte(2)
                             .Byte(7)
                             .Byte(19)
                             .Byte(2)
                             .Byte(0)
                             .Append(Tail(3500));
    core::IncomingPacket reader = reply.Reader();
    // The 8 is the highest symbol the theme has; symbols run from 1 to it.
    const kit::SpinOutcome outcome = ReadSpinReply(reader, 8);
    EXPECT_EQ(outcome.symbols, std::vector<int>(15, 2));
    ASSERT_EQ(outcome.lines.size(), 2u);
    EXPECT_EQ(outcome.lines[1], (kit::WinLine{19, 2, 0}));
    EXPECT_EQ(outcome.won, 3500);
    EXPECT_TRUE(outcome.bigWin);
    EXPECT_FALSE(outcome.jackpot) << "only a byte of 1 is a jackpot";
}

TEST(TwentyLinePacketsTest, ABrokenSpinReplyIsRefused) {
    // The count byte agrees with the symbols written, so 14 and 16 fail for the number of cells
    // and not for running out of bytes. The symbol and payline cases sit just outside their
    // ranges, 1 to 8 and 0 to 19. The last reply ends right after the amount won.
    const std::vector<std::pair<const char*, Fields>> cases = {
        {"fourteen symbols", Fields().Append(Symbols(14)).Byte(0).Append(Tail())},
        {"sixteen symbols", Fields().Append(Symbols(16)).Byte(0).Append(Tail())},
        {"symbol 0", Fields().Append(Symbols(15, 0)).Byte(0).Append(Tail())},
        {"symbol 9 of 8", Fields().Append(Symbols(15, 9)).Byte(0).Append(Tail())},
        {"payline index 20",
         Fields().Append(Symbols(15)).Byte(1).Byte(20).Byte(3).Byte(0).Append(Tail())},
        {"a negative payline",
         Fields().Append(Symbols(15)).Byte(1).Byte(-1).Byte(3).Byte(0).Append(Tail())},
        {"21 winning lines", Fields().Append(Symbols(15)).Byte(21).Append(Tail())},
        {"cut short", Fields().Append(Symbols(15)).Byte(0).Int32(5)},
    };
    for (const auto& [name, reply] : cases) {
        core::IncomingPacket reader = reply.Reader();
        // Only PacketError passes; another exception type, or none, fails the case.
        EXPECT_THROW(ReadSpinReply(reader, 8), core::PacketError) << name;
    }
}

TEST(TwentyLinePacketsTest, TheGameInfoNeedsSensibleLevels) {
    // Four levels, then a second list with one entry made of two bytes and a text.
    core::IncomingPacket good = Fields()
                                    .Byte(4)
                                    .Int32(100)
                                    .Int32(500)
                                    .Int32(1000)
                                    .Int32(10000)
                                    .Byte(1)
                                    .Byte(1)
                                    .Byte(5)
                                    .Unicode("x5")
                                    .Reader();
    EXPECT_EQ(ReadInfo(good).levels, (std::vector<std::int64_t>{100, 500, 1000, 10000}));
    // In order: no levels at all, a level below zero, a count of 17 with no levels behind it, and
    // a second list that promises two entries but ends inside the first.
    for (const Fields& bad :
         {Fields().Byte(0).Byte(0), Fields().Byte(2).Int32(100).Int32(-5).Byte(0),
          Fields().Byte(17), Fields().Byte(1).Int32(100).Byte(2).Byte(1).Byte(1)}) {
        core::IncomingPacket reader = bad.Reader();
        EXPECT_THROW(ReadInfo(reader), core::PacketError);
    }
}

TEST(TwentyLinePacketsTest, FreeSpinLinesAreCheckedPaylineNumbers) {
    struct Case {
        std::int32_t free;
        std::string lines;
        bool good;
        std::vector<int> read;
    };
    // The text is parsed only while free spins are left, so "garbage" passes with 0 of them and
    // gives no lines. With some left, each part between dashes must be a number from 0 to 19:
    // "0--4" fails on its empty part and "20" on its range. A wholly empty text is allowed and
    // gives no lines.
    const std::vector<Case> cases = {
        {3, "0-4-9", true, {0, 4, 9}},
        {1, "19", true, {19}},
        {0, "garbage", true, {}},
        {2, "0-x", false, {}},
        {2, "0--4", false, {}},
        {1, "20", false, {}},
        {1, "", true, {}},
    };
    for (const Case& c : cases) {
        // The frame holds the free-spin count, a number, the line text and another number.
        core::IncomingPacket reader =
            Fields().Int32(c.free).Int32(0).Unicode(c.lines).Int32(0).Reader();
        if (!c.good) {
            EXPECT_THROW(ReadInfoDetail(reader), core::PacketError) << c.lines;
            continue;
        }
        const TwentyLineDetail detail = ReadInfoDetail(reader);
        EXPECT_EQ(detail.freeLines, c.read) << c.lines;
    }
}

}  // namespace
}  // namespace slots
