// The Zombie slot's rules without a screen: its win lines and their colours,
// the bet labels, the spin clock's phases, and the reading of its replies.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/PacketError.h"
#include "engine/Random.h"
#include "slots/framework/SlotViews.h"
#include "slots/zombie/ZombiePackets.h"
#include "slots/zombie/ZombieRules.h"
#include "tests/core/WireFields.h"

namespace slots::zombie {
namespace {

using core::test::Fields;

// The nine big cells are numbered down the columns: 1 to 3, 4 to 6, 7 to 9. A line takes one cell
// from each in that order, so "1-7-7" fails because 7 is not in the middle column. Spaces, doubled
// dashes and a fourth number are refused rather than skipped.
TEST(ZombieRulesTest, AWinLineIsOneCellOfEachBigColumn) {
    struct Case {
        const char* text;
        std::optional<WinLine> line;
    };
    const Case cases[] = {
        {"1-4-7", WinLine{{1, 4, 7}}}, {"3-5-9", WinLine{{3, 5, 9}}}, {"2-6-8", WinLine{{2, 6, 8}}},
        {"4-4-7", std::nullopt},  // column 1's cells are 1 to 3
        {"1-7-7", std::nullopt},  {"1-4-10", std::nullopt}, {"0-4-7", std::nullopt},
        {"1-4", std::nullopt},    {"1-4-7-8", std::nullopt}, {"1--4-7", std::nullopt},
        {"a-4-7", std::nullopt},  {"1-4-7 ", std::nullopt},  {"", std::nullopt},
    };
    // A refused text gives an empty optional, which compares equal to std::nullopt, so good and
    // bad texts share one check.
    for (const Case& c : cases) EXPECT_EQ(ParseWinLine(c.text), c.line) << c.text;
}

// Passing 0 as the last colour is what bars red from the first line: the next index must differ
// from the last one, and index 0 is red.
TEST(ZombieRulesTest, NoTwoConsecutiveLinesShareAColourAndTheFirstIsNeverRed) {
    // A fixed seed repeats the same sequence on every run, so the count of colours seen at the end
    // cannot pass or fail by chance.
    engine::Random::Seed(11);
    int last = 0;  // as a new window starts
    std::vector<int> seen(kLineColorCount, 0);
    for (int line = 0; line < 2000; ++line) {
        const int next = NextLineColor(last);
        ASSERT_GE(next, 0);
        ASSERT_LT(next, kLineColorCount);
        ASSERT_NE(next, last) << "line " << line;
        ++seen[static_cast<std::size_t>(next)];
        last = next;
    }
    // Index 0 must turn up as well: red is barred for the first line, not for the later ones.
    for (int index = 0; index < kLineColorCount; ++index) EXPECT_GT(seen[static_cast<std::size_t>(index)], 0);
}

// Index 7 still lies in the table, while 8 and -1 lie just past its two ends; both fall back to
// entry 0 instead of reading outside it.
TEST(ZombieRulesTest, LineColoursComeFromTheTableAndOutsideItIsRed) {
    EXPECT_EQ(LineColor(0), (engine::Color{1.0f, 30 / 255.0f, 30 / 255.0f, 1.0f}));
    EXPECT_EQ(LineColor(7), engine::Color::White());
    EXPECT_EQ(LineColor(8), LineColor(0));
    EXPECT_EQ(LineColor(-1), LineColor(0));
}

// Whole thousands get a K with no space. 1500 is rounded up and written with a space, and amounts
// under 1000 stay plain numbers.
TEST(ZombieRulesTest, BetLabelsShowWholeThousandsInK) {
    EXPECT_EQ(BetLabel(100), "100");
    EXPECT_EQ(BetLabel(1000), "1K");
    EXPECT_EQ(BetLabel(10000), "10K");
    EXPECT_EQ(BetLabel(1500), "2 K");
    EXPECT_EQ(BetLabel(500), "500");
}

// The seconds at which each column stops, stepping at `frame` seconds, with
// the reply read at `reply_at`.
std::vector<float> StopTimes(bool super_speed, float reply_at, float frame = 1.0f / 60.0f) {
    SpinClock clock;
    clock.Start(super_speed);
    // A column that does not stop keeps -1, which lies far from every expected time and so fails
    // the comparison.
    std::vector<float> stops(kColumns, -1.0f);
    bool requested = false;
    // The step limit ends the loop even if the clock would spin on, as it does when no reply is
    // given.
    for (int step = 0; step < 100000 && clock.Spinning(); ++step) {
        const SpinClock::Events events = clock.Step(frame);
        if (events.sendRequest) requested = true;
        // The reply is handed over once, after the request has been seen, and after this frame's
        // step. A column it releases can therefore stop in the next frame at the earliest.
        if (requested && !clock.HasReply() && clock.Elapsed() >= reply_at) clock.ReplyArrived(false);
        for (std::size_t n = 0; n < kColumns; ++n) {
            if (events.stopped[n]) stops[n] = clock.Elapsed();
        }
    }
    return stops;
}

// A column stops at its own time or ten sixtieths of a second after the reply, whichever is later.
// With the reply at 1.7 s that is 1.867 s: columns 1 to 3, due at 1.3, 1.55 and 1.8 s, are held
// until then, while columns 4 and 5 keep their 2.05 and 2.3 s.
TEST(ZombieRulesTest, ColumnsStopOnTheirOwnTimeButNeverBeforeTheReply) {
    struct Case {
        const char* what;
        bool super_speed;
        float reply_at;
        float frame;
        std::vector<float> stops;
    };
    // The hold after the reply is a time, not a count of frames: ten frames of 0.5 s would put the
    // last case at 7.5 s, but it expects 3.0 s.
    const float after = 10.0f / 60.0f;
    const Case cases[] = {
        {"a fast reply: left to right, 0.25 s apart", false, 1.05f, 1 / 60.0f,
         {1.3f, 1.55f, 1.8f, 2.05f, 2.3f}},
        {"super speed: together", true, 0.15f, 1 / 60.0f, {0.4f, 0.4f, 0.4f, 0.4f, 0.4f}},
        {"a reply 3 s after the request holds every column", false, 4.0f, 1 / 60.0f,
         {4.0f + after, 4.0f + after, 4.0f + after, 4.0f + after, 4.0f + after}},
        {"a reply between the stops holds the first three", false, 1.7f, 1 / 60.0f,
         {1.7f + after, 1.7f + after, 1.7f + after, 2.05f, 2.3f}},
        {"a long first frame never stops a column without the reply", false, 2.5f, 0.5f,
         {3.0f, 3.0f, 3.0f, 3.0f, 3.0f}},
    };
    for (const Case& c : cases) {
        const std::vector<float> stops = StopTimes(c.super_speed, c.reply_at, c.frame);
        for (std::size_t n = 0; n < kColumns; ++n) {
            // The tolerance grows with the frame, since a stop can be noticed only at a step:
            // about 0.034 s at sixty frames a second and about 1 s with frames of 0.5 s.
            EXPECT_NEAR(stops[n], c.stops[n], 2 * c.frame + 1e-3f) << c.what << ", column " << n + 1;
        }
    }
}

// No reply is given here, so the clock runs well past every column's own stop time. This also
// shows that the request event is raised in a single step and not repeated while the columns wait.
TEST(ZombieRulesTest, TheRequestLeavesWhenColumnOneStartsToWait) {
    for (const bool super_speed : {false, true}) {
        SpinClock clock;
        clock.Start(super_speed);
        float sent_at = -1;
        int sends = 0;
        while (clock.Elapsed() < 3.0f) {
            if (clock.Step(1.0f / 60.0f).sendRequest) {
                sent_at = clock.Elapsed();
                ++sends;
            }
        }
        EXPECT_EQ(sends, 1);
        EXPECT_NEAR(sent_at, super_speed ? 0.1f : 1.0f, 1.0f / 60.0f);
        EXPECT_TRUE(clock.Spinning()) << "no reply: the columns turn on";
    }
}

// The flag given to ReplyArrived picks the rest after column 5 has stopped: one second, or five
// when it is true.
TEST(ZombieRulesTest, ThePauseAfterTheLastColumnIsLongerAfterABigWin) {
    for (const bool long_pause : {false, true}) {
        SpinClock clock;
        clock.Start(false);
        float last_stop = -1, ended = -1;
        while (clock.Spinning()) {
            const SpinClock::Events events = clock.Step(1.0f / 60.0f);
            // The reply is given in the very step that asks for it, so no column is held back.
            // Without it the loop would not end, because the clock spins until a reply or a
            // failure.
            if (events.sendRequest) clock.ReplyArrived(long_pause);
            if (events.stopped[kColumns - 1]) last_stop = clock.Elapsed();
            if (events.ended) ended = clock.Elapsed();
        }
        EXPECT_NEAR(ended - last_stop, long_pause ? 5.0f : 1.0f, 1.0f / 60.0f);
    }
}

// At 0.2 s with super speed the request has gone out at 0.1 s and the columns are not due until
// 0.4 s, so all five are still turning when the spin fails.
TEST(ZombieRulesTest, AFailedSpinStopsTheColumnsStillTurning) {
    SpinClock clock;
    clock.Start(true);
    while (clock.Elapsed() < 0.2f) clock.Step(1.0f / 60.0f);
    // Fail reports the stopped columns in its return value, and no ended event follows in a later
    // step. A caller has to finish the spin from this result.
    const std::array<bool, kColumns> stopped = clock.Fail();
    for (bool column : stopped) EXPECT_TRUE(column);
    EXPECT_FALSE(clock.Spinning());
    EXPECT_FALSE(clock.Step(0.1f).ended) << "a failed spin ends once";
}

// ---- the frames ----

Fields SpinReply(int symbols, std::int32_t lines_count, const std::vector<std::string>& lines) {
    // The frame holds the symbol count and names, the start and win amounts, the line count and
    // lines, then the big win and jackpot bytes. The counts are separate arguments, so a case can
    // state a count that does not match what follows.
    Fields fields;
    fields.Int32(symbols);
    for (int i = 0; i < symbols; ++i) fields.Unicode(i % 2 ? "skull" : "zombie");
    fields.Int32(100).Int32(2500).Int32(lines_count);
    for (const std::string& line : lines) fields.Unicode(line);
    return fields.Byte(1).Byte(0);
}

// SpinReply appends both flag bytes, so the frame that ends right after its line count is built by
// hand. Its fifteen symbols and zero lines are valid, which leaves the missing flags as the one
// fault.
Fields WithoutFlags() {
    Fields fields;
    fields.Int32(15);
    for (int i = 0; i < 15; ++i) fields.Unicode("gem");
    return fields.Int32(0).Int32(0).Int32(0);
}

TEST(ZombiePacketsTest, TheSpinRequestCarriesTheBetAndTheGameCode) {
    core::IncomingPacket sent(SpinRequest(1000).ToBytes());
    // The expected id comes from a packet built with the command's name, so no number has to be
    // kept here.
    EXPECT_EQ(sent.CommandId(), core::OutgoingPacket("KEOHOLO.START").CommandId());
    EXPECT_EQ(sent.ReadInt32(), 1000);
    EXPECT_EQ(sent.ReadUnicodeString(), "timkhobau");
    EXPECT_EQ(sent.Remaining(), 0u);
}

TEST(ZombiePacketsTest, AGoodSpinReplyIsReadWhole) {
    core::IncomingPacket reader = SpinReply(15, 2, {"1-4-7", "3-5-7"}).Reader();
    const SpinResult result = ReadSpinReply(reader);
    ASSERT_EQ(result.symbols.size(), kSymbols);
    EXPECT_EQ(result.symbols[0], "zombie");
    EXPECT_EQ(result.symbols[1], "skull");
    EXPECT_EQ(result.start, 100);
    EXPECT_EQ(result.win, 2500);
    EXPECT_EQ(result.lines, (std::vector<WinLine>{{{1, 4, 7}}, {{3, 5, 7}}}));
    EXPECT_TRUE(result.bigWin);
    EXPECT_FALSE(result.jackpot);
    // Nothing may be left over: a field skipped by the reader would show up here.
    EXPECT_EQ(reader.Remaining(), 0u);
}

TEST(ZombiePacketsTest, BrokenSpinRepliesAreRefused) {
    struct Case {
        const char* what;
        Fields reply;
    };
    // Three cells in each of three columns give 27 lines, so a count of 28 is one too many.
    const Case cases[] = {
        {"fourteen symbols", SpinReply(14, 0, {})},
        {"sixteen symbols", SpinReply(16, 0, {})},
        {"a huge symbol count", Fields().Int32(0x7FFFFFFF)},
        {"a negative line count", SpinReply(15, -1, {})},
        {"more lines than the grid has", SpinReply(15, 28, {})},
        {"a line outside the grid", SpinReply(15, 1, {"1-4-10"})},
        {"a line that is no line", SpinReply(15, 1, {"chest"})},
        {"fewer lines than counted", SpinReply(15, 3, {"1-4-7"})},
        {"no flags", WithoutFlags()},
    };
    for (const Case& c : cases) {
        core::IncomingPacket reader = c.reply.Reader();
        EXPECT_THROW(ReadSpinReply(reader), core::PacketError) << c.what;
    }
}

// A level of 0 is refused even in a complete frame, and so is a count with fewer amounts behind it
// than it promises.
TEST(ZombiePacketsTest, BetLevelsAreCheckedAndKeptInOrder) {
    core::IncomingPacket good = Fields().Byte(3).Int32(100).Int32(1000).Int32(10000).Reader();
    EXPECT_EQ(ReadBetLevels(good), (std::vector<std::int64_t>{100, 1000, 10000}));
    const Fields broken[] = {Fields().Byte(0), Fields().Byte(-1), Fields().Byte(17),
                             Fields().Byte(2).Int32(100).Int32(0), Fields().Byte(2).Int32(100)};
    for (const Fields& reply : broken) {
        core::IncomingPacket reader = reply.Reader();
        EXPECT_THROW(ReadBetLevels(reader), core::PacketError);
    }
}

// The fifth part of a record decides its tab: "true" means the jackpot, while "false" and "no"
// both mean a big win. Parts after the fifth are ignored.
TEST(ZombiePacketsTest, GloryRecordsGoToTheirTabInReplyOrder) {
    core::IncomingPacket reader = Fields()
                                      .Byte(3)
                                      .Unicode("20:12|minh|100|60,000|false")
                                      .Unicode("21:05|lan|10,000|52,400,000|true|extra")
                                      .Unicode("20:41|an|1,000|250,000|no")
                                      .Reader();
    const std::vector<core::SlotGloryRow> rows = ReadGloryBoard(reader);
    ASSERT_EQ(rows.size(), 3u);
    const auto fields = [](const core::SlotGloryRow& row) {
        return std::vector<std::string>{row.Time, row.Account, row.Bet, row.Won};
    };
    EXPECT_EQ(fields(rows[0]), (std::vector<std::string>{"20:12", "minh", "100", "60,000"}));
    EXPECT_EQ(fields(rows[1]), (std::vector<std::string>{"21:05", "lan", "10,000", "52,400,000"}));
    EXPECT_TRUE(kit::OnGloryTab(rows[1], kit::GloryTab::Jackpot));
    EXPECT_FALSE(kit::OnGloryTab(rows[1], kit::GloryTab::BigWin));
    for (const std::size_t big : {0u, 2u}) {
        EXPECT_TRUE(kit::OnGloryTab(rows[big], kit::GloryTab::BigWin)) << big;
        EXPECT_FALSE(kit::OnGloryTab(rows[big], kit::GloryTab::Jackpot)) << big;
    }
    // Four parts leave out the jackpot mark, and the whole reply is refused rather than the record
    // being put on a tab by default.
    core::IncomingPacket short_record = Fields().Byte(1).Unicode("20:12|minh|100|60,000").Reader();
    EXPECT_THROW(ReadGloryBoard(short_record), core::PacketError);
}

}  // namespace
}  // namespace slots::zombie
