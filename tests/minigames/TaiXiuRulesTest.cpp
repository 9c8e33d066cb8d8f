/*
 * Pins the Tai Xiu rules that need no window: what a key does to the bet entry, refunds and result
 * texts, which session a strip entry stands for, the trend chart's geometry, the countdown ring's
 * pace and where the launcher comes to rest. The functions are called with plain values, many of
 * them on both sides of a limit where the outcome changes. A separate test checks that the
 * registered components clone without faults.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/MiniGameControl.h"
#include "minigames/RegisterMiniGames.h"
#include "minigames/TXControl.h"
#include "minigames/TaiXiuRules.h"
#include "tests/engine/CloneSweep.h"

namespace minigames {
namespace {

TEST(MiniGamesClone, EveryMiniGameComponentCopiesWhatItsBindDeclares) {
    EXPECT_EQ(engine::testing::CloneFaultsOf(RegisterMiniGameComponents),
              std::vector<std::string>{});
}

// The keypad from a starting amount: what one key leaves and how it shows.
TEST(TaiXiuKeypad, EachKeyChangesTheEntryAsTheKeypadSays) {
    struct Case {
        std::int64_t amount;
        int door;
        int key;
        KeypadEffect effect;
        std::int64_t after;
        int door_after;
    };
    // Limits go by the length of the shown text, separators included. A digit is taken at 10
    // characters (99,999,999) and ignored at 11; the three zeros are taken at 7 (999,999) and
    // ignored at 9. A chip's value replaces the amount and is not appended, switching the door or
    // the pad sets it to 0, and Close and Confirm leave it as it is.
    const Case cases[] = {
        {0, kTai, 7, KeypadEffect::Changed, 7, kTai},
        {12, kTai, 3, KeypadEffect::Changed, 123, kTai},
        {99999999, kTai, 9, KeypadEffect::Changed, 999999999, kTai},
        {999999999, kTai, 9, KeypadEffect::Ignored, 999999999, kTai},  // "999,999,999" is 11 long
        {999999, kTai, key::kThousand, KeypadEffect::Changed, 999999000, kTai},
        {9999999, kTai, key::kThousand, KeypadEffect::Ignored, 9999999, kTai},  // 9 long
        {5, kTai, key::kBackspace, KeypadEffect::Changed, 0, kTai},
        {12345, kTai, key::kBackspace, KeypadEffect::Changed, 1234, kTai},
        {500, kXiu, key::kDigits, KeypadEffect::ShowDigits, 0, kXiu},
        {500, kTai, key::kChips, KeypadEffect::ShowChips, 0, kTai},
        {500, kTai, key::kChooseXiu, KeypadEffect::ShowDigits, 0, kXiu},
        {500, kXiu, key::kChooseTai, KeypadEffect::ShowDigits, 0, kTai},
        {500, kTai, key::kClose, KeypadEffect::Close, 500, kTai},
        {500, kXiu, key::kConfirm, KeypadEffect::Confirm, 500, kXiu},
        {500, kTai, 50000, KeypadEffect::Changed, 50000, kTai},  // a chip's value
        {500, kTai, -7, KeypadEffect::Ignored, 500, kTai},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("amount " + std::to_string(c.amount) + " key " + std::to_string(c.key));
        BetEntry entry{c.amount, c.door};
        EXPECT_EQ(PressKey(entry, c.key), c.effect);
        EXPECT_EQ(entry.amount, c.after);
        EXPECT_EQ(entry.door, c.door_after);
    }
    EXPECT_EQ(ShownAmount(999999999), "999,999,999");
    EXPECT_EQ(ShownAmount(7), "7") << "plain below 10";
}

TEST(TaiXiuRound, RefundsResultsAndDoorWords) {
    EXPECT_EQ(RefundOf(10000, 3000), 7000);
    EXPECT_EQ(RefundOf(3000, 3000), 0);
    // 0 - 3000 would be negative, so the result stops at 0.
    EXPECT_EQ(RefundOf(0, 3000), 0) << "a refund never takes money away";
    EXPECT_EQ(RoundResultText(50000), "+ 50,000");
    EXPECT_EQ(RoundResultText(-20000), "- 20,000");
    EXPECT_EQ(RoundResultText(0), "- 00");
    EXPECT_EQ(DoorOfSum(10), kXiu);
    EXPECT_EQ(DoorOfSum(11), kTai);
    EXPECT_EQ(DoorWord(kTai), "TÀI");
    EXPECT_EQ(DoorWord(kXiu), "XỈU");
}

TEST(TaiXiuStrip, AnEntryOpensTheMatchingSessionOfTheReport) {
    std::vector<std::int32_t> sessions;
    for (int i = 1; i <= 100; ++i) sessions.push_back(i);
    // The strip shows the last entries of the report: 100 - 20 + 0 = 80, which holds session 81.
    // With two sessions the same sum gives -18 for entry 0, so nothing, and 1 for entry 19,
    // session 6.
    EXPECT_EQ(SessionOfStripEntry(sessions, 20, 0), 81) << "position 80";
    EXPECT_EQ(SessionOfStripEntry(sessions, 20, 19), 100);
    EXPECT_EQ(SessionOfStripEntry(sessions, 20, 20), std::nullopt);
    EXPECT_EQ(SessionOfStripEntry({5, 6}, 20, 0), std::nullopt) << "a report shorter than the strip";
    EXPECT_EQ(SessionOfStripEntry({5, 6}, 20, 19), 6);
    EXPECT_EQ(StripEntryIndex("3 Clone"), 3);
    EXPECT_EQ(StripEntryIndex("12"), 12);
    EXPECT_EQ(StripEntryIndex("Entry"), std::nullopt);
    EXPECT_EQ(StripEntryIndex("-1 Clone"), std::nullopt);
}

TEST(TaiXiuTrend, PointsLinesAndTheLatestLines) {
    // The lowest value of both charts lies at y 14 and the highest at 212, be it a sum of 3 to 18
    // or a die of 1 to 6. Columns are 86.6 apart, so index 2 of the sums has x 2 * 86.6 + 79 =
    // 252.2.
    EXPECT_FLOAT_EQ(SumPointAt(0, 3).y, 14);
    EXPECT_FLOAT_EQ(SumPointAt(0, 18).y, 212);
    EXPECT_FLOAT_EQ(SumPointAt(2, 3).x, 2 * 86.6f + 79);
    EXPECT_FLOAT_EQ(DiePointAt(0, 1).y, 14);
    EXPECT_FLOAT_EQ(DiePointAt(0, 6).y, 212);
    EXPECT_FLOAT_EQ(DiePointAt(1, 1).x, 86.6f + 68.7f);

    // The line is placed at its first point shifted by 16 and 8 (79 + 16 = 95, 14 + 8 = 22), and
    // its length is scaled by a quarter: 86.6 gives 21.65.
    const ChartLine flat = SumLineBetween({79, 14}, {165.6f, 14});
    EXPECT_FLOAT_EQ(flat.position.x, 95);
    EXPECT_FLOAT_EQ(flat.position.y, 22);
    EXPECT_NEAR(flat.length_scale, 86.6f * 0.25f, 1e-4);
    EXPECT_NEAR(flat.degrees, 0, 1e-4);
    const ChartLine rising = DieLineBetween({0, 0}, {10, 10});
    EXPECT_FLOAT_EQ(rising.position.y, 12);
    EXPECT_NEAR(rising.degrees, 45, 1e-4);

    ReportEntry latest;
    latest.session = 81;
    latest.dice[0] = 3;
    latest.dice[1] = 4;
    latest.dice[2] = 5;
    latest.sum = 12;
    EXPECT_EQ(LatestSessionLine(latest), "Phiên gần nhất (#81)");
    EXPECT_EQ(LatestResultLine(latest), "Tài12 (3, 4, 5)");
    // The dice still add up to 12, so the word follows the sum field and not the dice.
    latest.sum = 10;
    EXPECT_EQ(LatestResultLine(latest), "Xỉu10 (3, 4, 5)");
}

TEST(TaiXiuRing, ThePaceFollowsTheSecondsLeft) {
    struct Case {
        int seconds;
        bool betting;
        std::optional<float> speed;
        int colour;
    };
    // The cases stand at the edges: above 20 s slow, 20 to 11 faster, at 10 fastest while betting
    // and no pace at all otherwise.
    for (const Case& c : {Case{45, true, 700, 0}, Case{21, true, 700, 0}, Case{20, true, 1500, 1},
                          Case{11, false, 1500, 1}, Case{10, true, 2500, 2},
                          Case{10, false, std::nullopt, 0}}) {
        SCOPED_TRACE(c.seconds);
        const std::optional<RingPace> pace = RingPaceFor(c.seconds, c.betting);
        ASSERT_EQ(pace.has_value(), c.speed.has_value());
        if (!pace) continue;
        EXPECT_FLOAT_EQ(pace->speed, *c.speed);
        EXPECT_EQ(pace->colour, c.colour);
    }
}

TEST(FloatingDrag, TheLauncherSnapsToTheNearerSide) {
    const engine::Vec2 screen{1706, 960};
    struct Case {
        engine::Vec2 drop;
        engine::Vec2 rest;
        bool on_left;
    };
    // Rest positions keep half the width of 100 inside the screen: x is 50 or 1706 - 50 = 1656,
    // and y is held between 50 and 910. The side changes at (1706 - 50) / 2 = 828, which still
    // counts as left.
    for (const Case& c : {Case{{829, 400}, {1656, 400}, false}, Case{{828, 400}, {50, 400}, true},  // exactly (W - w/2) / 2
                         
                          Case{{1200, 950}, {1656, 910}, false}, Case{{300, 20}, {50, 50}, true}}) {
        SCOPED_TRACE(std::to_string(c.drop.x) + "," + std::to_string(c.drop.y));
        const LauncherRest rest = SnapLauncher(c.drop, screen, 100);
        EXPECT_FLOAT_EQ(rest.position.x, c.rest.x);
        EXPECT_FLOAT_EQ(rest.position.y, c.rest.y);
        EXPECT_EQ(rest.on_left, c.on_left);
    }
}

}  // namespace
}  // namespace minigames
