// The BxB slot's board and frames: the twenty 3x3 paylines, the spin
// request's line bytes, and the replies read and checked (counts, symbols,
// paylines, flags, glory entries).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "core/PacketError.h"
#include "slots/bxb/BxbLines.h"
#include "slots/bxb/BxbPackets.h"
#include "tests/core/WireFields.h"

namespace slots::bxb {
namespace {

using core::test::Fields;

// Runs the packet readers, the spin request's writer and the payline functions directly, with no
// window or socket. Body makes a packet from a list of fields: its two zero bytes take the
// command's place, so the first read gives the first field. SpinBody builds spin replies without
// checking them, which lets one helper make good and broken ones. A packet is consumed from front
// to back, so fields must be written in the order in which the reader takes them.
core::IncomingPacket Body(const Fields& fields) {
    std::vector<std::uint8_t> frame = {0, 0};
    frame.insert(frame.end(), fields.Bytes().begin(), fields.Bytes().end());
    return core::IncomingPacket(frame);
}

TEST(BxbRulesTest, EveryPaylineCrossesTheReelsOneCellEachInTheTablesRows) {
    // Rows of the three reels, as the player's table gives them.
    const std::vector<std::array<int, 3>> rows = {
        {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 2, 0}, {2, 0, 2}, {0, 1, 0}, {0, 1, 2},
        {2, 1, 0}, {1, 2, 1}, {1, 0, 1}, {2, 1, 2}, {0, 0, 1}, {1, 1, 2}, {1, 1, 0},
        {2, 2, 1}, {1, 0, 0}, {2, 1, 1}, {0, 1, 1}, {1, 2, 2}, {0, 2, 1}};
    // The loop indexes rows by line number, so a table of another size has to stop the test here.
    ASSERT_EQ(rows.size(), kLineCount);
    for (int line = 0; line < static_cast<int>(kLineCount); ++line) {
        const auto cells = BxbPaylineCells(line);
        ASSERT_TRUE(cells) << line;
        for (std::size_t reel = 0; reel < kReels; ++reel) {
            const auto place = PlaceOfBxbCell((*cells)[reel]);
            ASSERT_TRUE(place) << line;
            EXPECT_EQ(place->reel, reel) << "line " << line + 1;
            EXPECT_EQ(place->row, static_cast<std::size_t>(rows[line][reel])) << "line " << line + 1;
        }
    }
    // Indexes run from 0, so 20, 9 and 3 are the first values past the lines, cells and bet
    // levels; they give an empty result, not an exception.
    EXPECT_FALSE(BxbPaylineCells(-1));
    EXPECT_FALSE(BxbPaylineCells(20));
    EXPECT_FALSE(PlaceOfBxbCell(9));
    EXPECT_EQ(BxbBetOfLevel(0), 100);
    EXPECT_EQ(BxbBetOfLevel(2), 10000);
    EXPECT_FALSE(BxbBetOfLevel(3));
}

TEST(BxbRulesTest, TheSpinRequestCountsTheLinesItWrites) {
    struct Case {
        std::int32_t bet;
        std::vector<int> lines;
    };
    for (const Case& c : {Case{100, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
                          Case{1000, {1, 3, 5}}, Case{10000, {0, 5, 7}}}) {
        core::OutgoingPacket packet("PIGS.START");
        packet.WriteCommand();
        // The payload follows the command, which the reading packet has already passed when
        // ReadInt32 returns the bet. Line indexes go out zero-based, one byte each, after their
        // count.
        WriteSpinPayload(packet, c.bet, c.lines);
        core::IncomingPacket sent(packet.ToBytes());
        EXPECT_EQ(sent.ReadInt32(), c.bet);
        ASSERT_EQ(sent.ReadByte(), static_cast<std::int32_t>(c.lines.size()));
        for (const int line : c.lines) EXPECT_EQ(sent.ReadByte(), line);
        EXPECT_EQ(sent.ReadUnicodeString(), "hurong");
        EXPECT_EQ(sent.Remaining(), 0u);
    }
}

// Both counts come from the vectors' sizes, so ten cells really announce ten. A line record is the
// payline index, the symbol and a third byte; the win follows, then a zero byte, then the two
// flags.
Fields SpinBody(std::vector<int> cells, std::vector<std::array<int, 3>> lines, std::int32_t win,
                int big, int jackpot) {
    Fields fields;
    fields.Byte(static_cast<std::int32_t>(cells.size()));
    for (const int cell : cells) fields.Byte(cell);
    fields.Byte(static_cast<std::int32_t>(lines.size()));
    for (const auto& line : lines) fields.Byte(line[0]).Byte(line[1]).Byte(line[2]);
    fields.Int32(win).Byte(0).Byte(big).Byte(jackpot);
    return fields;
}

TEST(BxbRulesTest, ASpinReplyBringsNineCellsItsLinesTheWinAndOnlyOneMeansAFlag) {
    core::IncomingPacket reply =
        Body(SpinBody({1, 2, 3, 4, 5, 6, 1, 2, 3}, {{0, 2, 3}, {0, 2, 3}, {19, 6, 3}}, 7500, 2, 1));
    const BxbSpinResult result = ReadSpinReply(reply);
    EXPECT_EQ(result.cells, (std::array<int, 9>{1, 2, 3, 4, 5, 6, 1, 2, 3}));
    // Records are neither merged nor reordered, so the one for payline 19 stays at position 2; the
    // size is asserted before that position is read.
    ASSERT_EQ(result.lines.size(), 3u) << "the same line twice is two records";
    EXPECT_EQ(result.lines[2].line, 19);
    EXPECT_EQ(result.lines[2].symbol, 6);
    EXPECT_EQ(result.win, 7500);
    EXPECT_FALSE(result.bigWin) << "2 is not a big win";
    EXPECT_TRUE(result.jackpot);
}

TEST(BxbRulesTest, ABrokenSpinReplyIsRefusedWholeNeverReadPastTheBoard) {
    const std::vector<int> nine(9, 2);
    struct Case {
        const char* what;
        Fields body;
    };
    // Most bodies are valid but for one value just outside its range: symbols run from 1 to 6,
    // paylines from 0 to 19, and 20 winning lines are the limit. The last body ends after the win,
    // so the missing bytes must raise the same PacketError as a bad value.
    const std::vector<Case> cases = {
        {"ten cells", SpinBody(std::vector<int>(10, 2), {}, 0, 0, 0)},
        {"eight cells", SpinBody(std::vector<int>(8, 2), {}, 0, 0, 0)},
        {"a negative cell count", Fields().Byte(-9)},
        {"symbol 0", SpinBody({0, 2, 2, 2, 2, 2, 2, 2, 2}, {}, 0, 0, 0)},
        {"symbol 7", SpinBody({2, 2, 2, 2, 2, 2, 2, 2, 7}, {}, 0, 0, 0)},
        {"payline 20", SpinBody(nine, {{20, 2, 3}}, 0, 0, 0)},
        {"payline -1", SpinBody(nine, {{-1, 2, 3}}, 0, 0, 0)},
        {"a line of symbol 0", SpinBody(nine, {{4, 0, 3}}, 0, 0, 0)},
        {"21 winning lines",
         SpinBody(nine, std::vector<std::array<int, 3>>(21, std::array<int, 3>{0, 2, 3}), 0, 0, 0)},
        {"cut short after the lines", Fields().Byte(9).Byte(2).Byte(2).Byte(2).Byte(2).Byte(2).Byte(2)
                                          .Byte(2).Byte(2).Byte(2).Byte(0).Int32(5)},
    };
    for (const Case& c : cases) {
        core::IncomingPacket reply = Body(c.body);
        EXPECT_THROW(ReadSpinReply(reply), core::PacketError) << c.what;
    }
}

TEST(BxbRulesTest, TheJoinReplyBringsThePaytableWithinTheBoardsSymbolsAndIcons) {
    Fields info;
    // A byte and three Int32 come before the row count; the reader has to pass them, or the rows
    // would start at the wrong byte.
    info.Byte(1).Int32(7).Int32(8).Int32(9).Byte(2);
    info.Byte(1).Byte(3).Unicode("Nổ hũ").Byte(6).Byte(2).Unicode("x2");
    core::IncomingPacket reply = Body(info);
    const auto rows = ReadInfoReply(reply);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Symbol, 1);
    EXPECT_EQ(rows[0].Count, 3);
    EXPECT_EQ(rows[0].Prize, "Nổ hũ");
    EXPECT_EQ(rows[1].Symbol, 6);

    // The row count of 1 is right in these bodies, so only the symbol or the icon count can cause
    // the refusal.
    for (const auto& [symbol, count] : std::vector<std::pair<int, int>>{{7, 3}, {0, 3}, {2, 4}, {2, -1}}) {
        Fields bad;
        bad.Byte(0).Int32(0).Int32(0).Int32(0).Byte(1).Byte(symbol).Byte(count).Unicode("x");
        core::IncomingPacket broken = Body(bad);
        EXPECT_THROW(ReadInfoReply(broken), core::PacketError) << symbol << " x" << count;
    }
}

TEST(BxbRulesTest, GloryEntriesReadTheirFlagsAsTheWordTrueAndShortOnesAreSkipped) {
    struct Case {
        const char* entry;
        bool jackpot;
        bool bigWin;
    };
    // The word is matched without regard to case or surrounding spaces, so " TRUE " sets a flag
    // while "1" and "yes" leave it off.
    const std::vector<Case> cases = {{"12:00|an|100|9,000|True|false", true, false},
                                     {"12:00|an|100|9,000| TRUE |FALSE", true, false},
                                     {"12:00|an|100|9,000|1|yes", false, false},
                                     {"12:00|an|100|9,000|false|true", false, true}};
    Fields board;
    // The count includes the five-part entry added below: five are announced and four rows come
    // back.
    board.Byte(static_cast<std::int32_t>(cases.size() + 1));
    for (const Case& c : cases) board.Unicode(c.entry);
    board.Unicode("12:00|an|100|9,000|true");  // five parts
    core::IncomingPacket reply = Body(board);
    const auto rows = ReadGloryReply(reply);
    ASSERT_EQ(rows.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(rows[i].Account, "an");
        EXPECT_EQ(rows[i].Time, "12:00");
        EXPECT_EQ(rows[i].Bet, "100");
        EXPECT_EQ(rows[i].Won, "9,000");
        EXPECT_EQ(rows[i].Jackpot, cases[i].jackpot) << cases[i].entry;
        EXPECT_EQ(rows[i].BigWin, cases[i].bigWin) << cases[i].entry;
    }
}

TEST(BxbRulesTest, HistoryRecordsComeInReplyOrderAndAShortListIsRefused) {
    Fields history;
    // A record is an Int32 and four texts; the number comes back as text in Account, so 41 reads
    // "41".
    history.Byte(2).Int32(41).Unicode("25/12 10:00").Unicode("100").Unicode("+900").Unicode("")
        .Int32(40).Unicode("25/12 09:59").Unicode("1k").Unicode("0").Unicode("Thắng lớn");
    core::IncomingPacket reply = Body(history);
    const auto rows = ReadHistoryReply(reply);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Account, "41");
    EXPECT_EQ(rows[1].BigWin, "Thắng lớn");

    core::IncomingPacket empty = Body(Fields().Byte(0));
    EXPECT_TRUE(ReadHistoryReply(empty).empty());
    // Three records are announced and one is present. The complete first record is not returned
    // either: the whole reply throws.
    core::IncomingPacket short_list = Body(Fields().Byte(3).Int32(1).Unicode("a").Unicode("b")
                                               .Unicode("c").Unicode("d"));
    EXPECT_THROW(ReadHistoryReply(short_list), core::PacketError);
}

}  // namespace
}  // namespace slots::bxb
