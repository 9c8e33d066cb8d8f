// The slot kit's pure parts: the reels' stop sequence, payline geometry, the
// presentation plan (win-line order, popups, when controls and auto-spin come
// back), count-ups, pots per level, and what a spin bets on.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "slots/framework/Betting.h"
#include "slots/framework/CountUp.h"
#include "slots/framework/Paylines.h"
#include "slots/framework/Pots.h"
#include "slots/framework/Presentation.h"
#include "slots/framework/Reels.h"
#include "tests/core/WireFields.h"

namespace slots::kit {
namespace {

using core::test::Fields;

// The tests drive the kit by hand in steps of this length, so the results do not depend on real
// time.
constexpr float kFrame = 1.0f / 60.0f;

// Changes only the rest position and keeps every other default, so the stop times are the same for
// both themes.
ReelTiming Theme(float rest_base) {
    ReelTiming timing;
    timing.restBase = rest_base;
    return timing;
}

// ---- reels ----

struct StopCase {
    float restBase;
    float spinSeconds;  // how long the reels scroll before the answer
};

// Each case runs the same stop sequence from a different starting point: another theme, or another
// scrolling time before the answer.
class ReelStopTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(ReelStopTest, ReelsStopOneByOneAndRestOnTheirRowsBeforeTheEnd) {
    const StopCase c = GetParam();
    ReelSet reels(Theme(c.restBase));
    reels.Spin();
    // Step returns true only when a stop sequence has ended, so it must stay false here however
    // long the reels scroll.
    for (float t = 0; t < c.spinSeconds; t += kFrame) EXPECT_FALSE(reels.Step(kFrame));
    EXPECT_EQ(reels.CurrentPhase(), ReelSet::Phase::Spinning) << "no stop before the answer";
    reels.Stop();
    const ReelTiming& timing = reels.Timing();
    float since = 0;
    bool ended = false;
    // The loop ends only when Step reports the end. `since` adds up the same steps that the reels
    // receive, so it can be compared directly with the times in `timing`.
    while (!ended) {
        ended = reels.Step(kFrame);
        since += kFrame;
        // The frame that ends the sequence is left out of the per-reel checks, which describe
        // reels that are still stopping.
        if (ended) break;
        for (std::size_t n = 0; n < reels.ReelCount(); ++n) {
            // Checks both directions: a reel may not start to stop before its own time, nor miss
            // the first frame that reaches it.
            EXPECT_EQ(reels.Stopping(n), since >= timing.stopAt[n])
                << "reel " << n << " at " << since;
        }
        // Every reel stands still on its rows shortly before the sequence ends,
        // whatever the speeds left it.
        if (since >= timing.settledAt - 3 * kFrame) {
            for (std::size_t n = 0; n < reels.ReelCount(); ++n) {
                EXPECT_TRUE(reels.Reel(n).AtRest())
                    << "reel " << n << " after " << c.spinSeconds << " s";
            }
        }
    }
    EXPECT_NEAR(since, timing.settledAt, 2 * kFrame);
    EXPECT_EQ(reels.CurrentPhase(), ReelSet::Phase::AtRest);
}

// The scrolling times are uneven on purpose for this check: they leave the rings at different
// heights when the stop begins, and each must still come to rest on its rows.
INSTANTIATE_TEST_SUITE_P(BothThemes, ReelStopTest,
                         ::testing::Values(StopCase{-240, 0.5f}, StopCase{-240, 0.73f},
                                           StopCase{-240, 3.0f}, StopCase{-224, 0.5f},
                                           StopCase{-224, 1.11f}, StopCase{-224, 2.37f}));

TEST(ReelRingTest, ACellCloseBelowItsRowSettlesUpwardsAndOneFurtherGoesRoundTheRing) {
    const ReelTiming timing = Theme(-240);
    struct Case {
        // How far under its rest row the cell starts, in the units of the ring's heights.
        float below;
        bool upwards;
    };
    // The limit lies between 5 and 6: up to 5 below, the cell goes back up; from 6 on, it carries
    // on downwards. The case 0 starts exactly on the row.
    for (const Case c : {Case{5, true}, Case{6, false}, Case{0, true}}) {
        ReelRing ring(timing, 0);
        ring.SetHeight(3, timing.RestRow(3) - c.below);
        ring.Settle(1);
        if (c.upwards) {
            // Not strictly greater, because a cell that starts on its row may simply stay there.
            EXPECT_GE(ring.Heights()[3], timing.RestRow(3) - c.below) << c.below;
        } else {
            EXPECT_LT(ring.Heights()[3], timing.RestRow(3) - c.below) << c.below;
        }
    }
}

TEST(ReelRingTest, ACellAtTheWrapLineMovesOnTopOfTheCellBeforeIt) {
    const ReelTiming timing = Theme(-240);
    ReelRing ring(timing, 0);
    ring.SetHeight(0, timing.wrapY);  // exactly on the line: it wraps
    ring.SetHeight(4, timing.wrapY + 1);
    ring.Wrap();
    // Cells follow each other in a ring, so the one before cell 0 is the last, cell 7. Placing the
    // wrapped cell one pitch above it keeps the spacing even.
    EXPECT_FLOAT_EQ(ring.Heights()[0], ring.Heights()[7] + timing.pitch);
    // One unit above the line is not yet far enough, so this cell keeps its height.
    EXPECT_FLOAT_EQ(ring.Heights()[4], timing.wrapY + 1);
}

TEST(ReelSetTest, AStopWhileAtRestOrStoppingChangesNothing) {
    ReelSet reels(Theme(-240));
    // Reels that never started have nothing to stop. Reporting Stopping here would begin a
    // sequence without a spin.
    reels.Stop();
    EXPECT_EQ(reels.CurrentPhase(), ReelSet::Phase::AtRest);
    reels.Spin();
    reels.Step(kFrame);
    reels.Stop();
    reels.Step(0.5f);
    reels.Stop();  // a second answer does not restart the sequence
    reels.Spin();  // nor does a spin while the reels settle
    EXPECT_EQ(reels.CurrentPhase(), ReelSet::Phase::Stopping);
    // 0.5 + 1.6 = 2.1 s after the first Stop the sequence is over. The time counts from that call,
    // as the Stop and Spin in between were ignored.
    EXPECT_TRUE(reels.Step(1.6f));
}

// ---- paylines ----

TEST(PaylinesTest, EveryPaylineCrossesEachReelOnceAndStartsOrEndsAtItsLabel) {
    for (int number = 1; number <= 20; ++number) {
        const auto segments = PaylineSegments(kTwentyPaylines, number);
        ASSERT_TRUE(segments) << number;
        // Paylines are numbered from 1 and stored from 0, so number 20 is entry 19.
        const Payline& cells = kTwentyPaylines[static_cast<std::size_t>(number - 1)];
        for (std::size_t reel = 0; reel < kReelCount; ++reel) {
            // A payline lists its cells in reel order, and cells are numbered 1 to 15. Going from
            // cell to place and back with CellAt must give the same number, so the two functions
            // are each other's inverse.
            const auto place = PlaceOfCell(cells[reel]);
            ASSERT_TRUE(place) << number;
            EXPECT_EQ(place->reel, reel) << "payline " << number;
            EXPECT_EQ(CellAt(place->reel, place->row), cells[reel]);
        }
        std::set<int> touched;
        for (const Segment& segment : *segments) {
            for (const Anchor& end : {segment.from, segment.to}) {
                // Label ends carry no cell, only a placeholder 0, and would add a false sixth
                // entry to the set.
                if (!end.label) touched.insert(end.cell);
            }
        }
        // The set drops cells shared by neighbouring segments, so five entries mean that the
        // drawing reaches one cell on every reel.
        EXPECT_EQ(touched.size(), kReelCount) << "payline " << number;
        if (number <= 10) {
            EXPECT_EQ((*segments)[0], (Segment{{true, 0}, {false, cells[0]}}));
        } else {
            EXPECT_EQ((*segments)[0], (Segment{{false, cells[4]}, {true, 0}}));
        }
    }
    // Numbers just outside 1 to 20, and cells just outside 1 to 15, give an empty result and not a
    // neighbouring entry.
    EXPECT_FALSE(PaylineSegments(kTwentyPaylines, 0));
    EXPECT_FALSE(PaylineSegments(kTwentyPaylines, 21));
    EXPECT_FALSE(PlaceOfCell(0));
    EXPECT_FALSE(PlaceOfCell(16));
}

TEST(PaylinesTest, TheThirdPaylineIsTheBottomRowAndTheFirstTheMiddleOne) {
    for (std::size_t reel = 0; reel < kReelCount; ++reel) {
        // Rows count from 0 at the top, so the middle row is 1 and the bottom row 2.
        EXPECT_EQ(PlaceOfCell(kTwentyPaylines[0][reel])->row, 1u);
        EXPECT_EQ(PlaceOfCell(kTwentyPaylines[2][reel])->row, 2u);
    }
}

// ---- the presentation plan ----

struct PlanCase {
    const char* name;
    SpinOutcome outcome;
    bool autoSpin;
    bool realPlay;
    Popup popup;
    // Whether the win flies to its field. In the cases below it does so when there are lines and
    // no popup.
    bool fly;
    // How many winning lines are shown one after another; 0 when auto-spin is about to move on.
    std::size_t cycle;
    bool bonus;
    // Seconds until the player gets the controls back. Empty means the plan sets no time, because
    // auto-spin goes on or a bonus takes over.
    std::optional<float> controlsBack;
    // Seconds until auto-spin sends the next spin. In the cases below it is never set together
    // with `controlsBack`, and a bonus sets neither.
    std::optional<float> nextAutoSpin;
};

SpinOutcome Outcome(std::vector<WinLine> lines, std::int64_t won, bool big = false,
                    bool jackpot = false, int bonus = 0, int free_left = 0) {
    SpinOutcome outcome;
    // The symbols are the same for every outcome, so differences between plans can come only from
    // the lines, the amount and the flags.
    outcome.symbols.assign(15, 5);
    outcome.lines = std::move(lines);
    outcome.won = won;
    outcome.bigWin = big;
    outcome.jackpot = jackpot;
    outcome.bonusMultiplier = bonus;
    outcome.freeSpinsLeft = free_left;
    return outcome;
}

// Each entry is line index, symbol and count.
const std::vector<WinLine> kThree = {{0, 1, 3}, {4, 2, 3}, {15, 1, 3}};

TEST(PresentationTest, ThePlanFollowsTheOutcome) {
    // The cases come in pairs that differ in one input. Auto-spin turns three lines from a cycle
    // of 3 with controls at 1.05 s into no cycle and a next spin at 2.2 s. Free spins left or
    // trial play bring the controls back at once instead of after 1.05 s. With both flags set, the
    // jackpot popup replaces the big-win one and holds the controls for 7 s, not 5.
    const std::vector<PlanCase> cases = {
        {"miss", Outcome({}, 0), false, true, Popup::None, false, 0, false, 0.0f, std::nullopt},
        {"miss in auto-spin", Outcome({}, 0), true, true, Popup::None, false, 0, false,
         std::nullopt, 0.5f},
        {"three lines", Outcome(kThree, 3500), false, true, Popup::None, true, 3, false, 1.05f,
         std::nullopt},
        {"three lines in auto-spin", Outcome(kThree, 3500), true, true, Popup::None, true, 0, false,
         std::nullopt, 2.2f},
        {"big win", Outcome(kThree, 250000, true), false, true, Popup::BigWin, false, 3, false,
         5.0f, std::nullopt},
        {"big win in auto-spin", Outcome(kThree, 250000, true), true, true, Popup::BigWin, false, 0,
         false, std::nullopt, 5.2f},
        {"big win and jackpot", Outcome(kThree, 900000, true, true), false, true, Popup::Jackpot,
         false, 3, false, 7.0f, std::nullopt},
        {"lines with free spins left", Outcome(kThree, 800, false, false, 0, 2), false, true,
         Popup::None, true, 3, false, 0.0f, std::nullopt},
        {"lines in trial play", Outcome(kThree, 800), false, false, Popup::None, true, 3, false,
         0.0f, std::nullopt},
        {"bonus with lines", Outcome({{0, 2, 5}}, 1500, false, false, 3), true, true, Popup::None,
         true, 0, true, std::nullopt, std::nullopt},
        {"bonus without a line", Outcome({}, 0, false, false, 2), false, true, Popup::None, false,
         0, true, std::nullopt, std::nullopt},
    };
    for (const PlanCase& c : cases) {
        const PresentationPlan plan = PlanPresentation(c.outcome, c.autoSpin, c.realPlay);
        EXPECT_EQ(plan.popup, c.popup) << c.name;
        EXPECT_EQ(plan.flyWin, c.fly) << c.name;
        EXPECT_EQ(plan.cycle.size(), c.cycle) << c.name;
        EXPECT_EQ(plan.bonus, c.bonus) << c.name;
        EXPECT_EQ(plan.controlsBack, c.controlsBack) << c.name;
        EXPECT_EQ(plan.nextAutoSpin, c.nextAutoSpin) << c.name;
        // The sound depends on the lines alone, so a bonus won without a line still plays the one
        // for a miss.
        EXPECT_EQ(plan.sound, c.outcome.lines.empty() ? "missed" : "win_1") << c.name;
    }
}

TEST(PresentationTest, LinesCycleInReplyOrder) {
    const PresentationPlan plan =
        PlanPresentation(Outcome({{15, 1, 3}, {0, 1, 3}, {4, 2, 3}}, 10), false, true);
    ASSERT_EQ(plan.cycle.size(), 3u);
    EXPECT_EQ(plan.cycle[0].line, 15);
    EXPECT_EQ(plan.cycle[1].line, 0);
    EXPECT_EQ(plan.cycle[2].line, 4);
}

// ---- count-ups ----

TEST(CountUpTest, ACountIsTimedAndAlwaysEndsOnItsGoal) {
    struct Case {
        std::int64_t from, to;
        double elapsed, seconds;
        std::int64_t shown;
    };
    // The value moves evenly from start to goal: 0.25 of 0.5 s is half the way, so 500 down to 100
    // shows 500 - 200 = 300. From the end of the time on, the goal itself is shown, and a count of
    // zero seconds goes straight to it.
    const std::vector<Case> cases = {
        {0, 1000, 0, 0.5, 0},
        {0, 1000, 0.25, 0.5, 500},
        {0, 1000, 0.5, 0.5, 1000},
        {0, 1000, 2.0, 0.5, 1000},  // a frame longer than the count
        {500, 100, 0.25, 0.5, 300},
        {0, 1000, 0.1, 0, 1000},                                  // no time at all
        {0, 3'000'000'000'000LL, 0.5, 1.0, 1'500'000'000'000LL},  // beyond 32 bits
        {7, 7, 0.1, 1.0, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CountUpValue(c.from, c.to, c.elapsed, c.seconds), c.shown)
            << c.from << " to " << c.to << " at " << c.elapsed << " of " << c.seconds;
    }
}

// ---- pots ----

TEST(PotsTest, APotListIsReadUpToTheGameItNames) {
    struct Case {
        const char* name;
        Fields list;
        // Three outcomes are kept apart: pairs for a game that is named, an empty list for a sound
        // message without that game, and no value for one that cannot be read.
        std::optional<std::vector<PotPair>> pairs;
    };
    // A list holds a game count, then for each game its name, a pair count and the pairs. Games
    // before the wanted one must be read through to find where the next begins, so a negative
    // count there spoils the whole list. When a second pair is announced but absent, the first is
    // not returned either.
    const std::vector<Case> cases = {
        {"own game first, a broken rest never read",
         Fields()
             .Byte(2)
             .Unicode("thor_lightning")
             .Byte(2)
             .Int32(100)
             .Int32(5000)
             .Int32(250)
             .Int32(9000)
             .Byte(-3),
         std::vector<PotPair>{{100, 5000}, {250, 9000}}},
        {"another game skipped",
         Fields()
             .Byte(2)
             .Unicode("wild")
             .Byte(1)
             .Int32(100)
             .Int32(7)
             .Unicode("thor_lightning")
             .Byte(1)
             .Int32(500)
             .Int32(8),
         std::vector<PotPair>{{500, 8}}},
        {"not named", Fields().Byte(1).Unicode("wild").Byte(1).Int32(100).Int32(7),
         std::vector<PotPair>{}},
        {"a negative count", Fields().Byte(1).Unicode("wild").Byte(-1), std::nullopt},
        {"cut short", Fields().Byte(1).Unicode("thor_lightning").Byte(2).Int32(100).Int32(5000),
         std::nullopt},
    };
    for (const Case& c : cases) {
        core::IncomingPacket reader = c.list.Reader();
        EXPECT_EQ(ReadGamePots(reader, "thor_lightning", "pots"), c.pairs) << c.name;
    }
}

TEST(PotsTest, EachLevelKeepsItsOwnPot) {
    PotByLevel pots;
    // The second argument is the current bet. Store tells whether this list brought a pot for it,
    // so the caller knows if the shown value has to change.
    EXPECT_TRUE(pots.Store({{100, 5000}, {250, 9000}}, 100));
    EXPECT_FALSE(pots.Store({{500, 7000}}, 100)) << "another level's pot is only kept";
    EXPECT_EQ(pots.Find(500), 7000);
    // The second list did not mention level 100, and its earlier pot is still there: storing adds
    // or replaces levels and does not clear the others.
    EXPECT_EQ(pots.Find(100), 5000);
    EXPECT_EQ(pots.Find(1000), std::nullopt);
    EXPECT_TRUE(pots.Store({{100, 6000}, {100, 1}}, 100));
    EXPECT_EQ(pots.Find(100), 6000) << "a level named twice: its first pair counts";
}

TEST(PotsTest, EveryListenerOfAPotPushReadsItWhole) {
    // The push is const and shared by both listeners, so each has to read from the start without
    // moving it on for the other.
    const std::optional<core::IncomingPacket> push =
        Fields().Byte(1).Unicode("thor_lightning").Byte(1).Int32(100).Int32(5000).Reader();
    PotByLevel first, second;
    EXPECT_EQ(first.TakePush(push, "thor_lightning", "pots", 100), 5000);
    EXPECT_EQ(second.TakePush(push, "thor_lightning", "pots", 100), 5000)
        << "the first listener must not use the push up";
    EXPECT_EQ(first.TakePush(push, "thor_lightning", "pots", 250), std::nullopt) << "no pot of that bet";
    // `first` already holds 5000 for bet 100, yet without a push there is no result: TakePush
    // reports only what the push brings, not what was stored before.
    EXPECT_EQ(first.TakePush(std::nullopt, "thor_lightning", "pots", 100), std::nullopt);
}

// ---- what a spin bets on ----

TEST(BettingTest, LinePresetsAndTogglesChooseTheLinesInIndexOrder) {
    LineChoice lines;
    EXPECT_EQ(lines.Count(), 20);
    lines.Choose(LineChoice::Preset::Even);
    EXPECT_EQ(lines.Indexes(), (std::vector<int>{1, 3, 5, 7, 9, 11, 13, 15, 17, 19}));
    lines.Choose(LineChoice::Preset::Odd);
    EXPECT_EQ(lines.Count(), 10);
    EXPECT_TRUE(lines.Chosen(0));
    lines.Choose(LineChoice::Preset::None);
    EXPECT_TRUE(lines.Toggle(9));
    EXPECT_TRUE(lines.Toggle(2));
    // Indexes run from 0 to 19. The values on either side are refused and leave the choice as it
    // was, which the final list confirms.
    EXPECT_FALSE(lines.Toggle(20));
    EXPECT_FALSE(lines.Toggle(-1));
    EXPECT_EQ(lines.Indexes(), (std::vector<int>{2, 9}));
}

TEST(BettingTest, FreeSpinsBetOnTheirOwnLinesUntilTheyRunOut) {
    LineChoice lines;
    // Ten lines of the player's own, a number that cannot be confused with the three lines of the
    // free spins.
    lines.Choose(LineChoice::Preset::Odd);
    FreeSpins free;
    free.SetLeft(3);
    free.SetLines({0, 4, 9});
    EXPECT_EQ(SpinLines(free, lines), (std::vector<int>{0, 4, 9}));
    free.SetLeft(0);
    EXPECT_TRUE(free.Lines().empty()) << "spent free spins forget their lines";
    EXPECT_EQ(SpinLines(free, lines).size(), 10u);
    free.SetLeft(2);  // a later reply grants free spins: no stale lines come back
    // Free spins are active again but have no lines of their own, so the spin falls back to the
    // player's ten.
    EXPECT_EQ(SpinLines(free, lines).size(), 10u);
    free.SetLines({1});
    // Forget ends the free spins even though two were left and a line was set.
    free.Forget();
    EXPECT_FALSE(free.Active());
}

TEST(BettingTest, TotalsAre64BitAndSaturate) {
    // The bet alone is already beyond 32 bits, so both the argument and the product have to be
    // 64-bit.
    EXPECT_EQ(TotalBet(3'000'000'000LL, 20), 60'000'000'000LL);
    // Half the maximum times 20 does not fit. The total stops at the largest value instead of
    // wrapping round to a wrong or negative one.
    EXPECT_EQ(TotalBet(std::numeric_limits<std::int64_t>::max() / 2, 20),
              std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(TotalBet(100, 0), 0);
}

TEST(BettingTest, BetLevelsAreCheckedByIndex) {
    BetLevels levels;
    // Until Set is called there is no level, not even at index 0, which is what keeps a spin from
    // going out without a bet.
    EXPECT_FALSE(levels.Ready());
    EXPECT_EQ(levels.Level(0), std::nullopt);
    levels.Set({100, 500, 1000, 10000});
    EXPECT_EQ(levels.Level(3), 10000);
    // Four levels have indexes 0 to 3. The index just past the end and a negative one give no
    // value, so callers can pass an index without checking it first.
    EXPECT_EQ(levels.Level(4), std::nullopt);
    EXPECT_EQ(levels.Level(-1), std::nullopt);
}

}  // namespace
}  // namespace slots::kit
