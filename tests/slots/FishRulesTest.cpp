// The Fish slot's pure rules: the balloon drop's peg board and its bounded
// path search over every start peg and every prize slot, the slot a prize
// lands in, the cells a winning line lights, and the Fish presentation times.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "slots/fish/BalloonBoard.h"
#include "slots/fish/FishGameControllUI.h"
#include "slots/framework/Paylines.h"
#include "slots/framework/Presentation.h"

namespace slots::test {
namespace {

using fish::Peg;

// Checks pure functions on fixed values, with no scene, socket or clock. KeptPeg and ChildPegs
// define which pegs exist and where a balloon may go next; FindPathToColumn walks those pegs to a
// wanted slot, and SlotForPrize picks the slot for an amount. The path search receives its random
// source as a function, so the tests can seed it, count its calls or feed it bad values. The last
// two tests turn a spin outcome into lit cells and a timed plan.
TEST(FishBoardTest, OnlyPegsWithAnEvenRowPlusColumnStayAndEachPassesDownOneColumnAside) {
    EXPECT_FALSE(fish::KeptPeg({0, 1}));   // child 1
    EXPECT_FALSE(fish::KeptPeg({1, 0}));   // child 15
    EXPECT_TRUE(fish::KeptPeg({1, 1}));    // child 16
    EXPECT_TRUE(fish::KeptPeg({17, 13}));
    EXPECT_FALSE(fish::KeptPeg({18, 0}));
    EXPECT_FALSE(fish::KeptPeg({0, -2}));

    EXPECT_EQ(fish::ChildPegs({0, 6}), (std::vector<Peg>{{2, 6}})) << "a start peg skips row 1";
    EXPECT_TRUE(fish::ChildPegs({1, 1}).empty());
    EXPECT_EQ(fish::ChildPegs({2, 6}), (std::vector<Peg>{{3, 5}, {3, 7}}));
    EXPECT_EQ(fish::ChildPegs({2, 0}), (std::vector<Peg>{{3, 1}})) << "the edge has one child";
    EXPECT_EQ(fish::ChildPegs({4, 14}), (std::vector<Peg>{{5, 13}}));
    EXPECT_TRUE(fish::ChildPegs({17, 7}).empty());
}

// Every start peg of row 0 (the six ports and the edges) into every slot, with
// several seeds: the walk always ends in the wanted column in one peg a row,
// and asks the random source at most once a row.
TEST(FishBoardTest, EveryStartPegReachesEverySlotInOnePegARow) {
    // Steps of 2 because row 0 is even and so keeps its pegs in even columns alone.
    for (int start = 0; start < fish::kBoardColumns; start += 2) {
        for (const int column : fish::kOutPortColumns) {
            for (std::uint32_t seed = 1; seed <= 8; ++seed) {
                // The start and the column are mixed into the seed, so the combinations do not all
                // walk through the same series of draws.
                std::mt19937 random(seed * 7919u + static_cast<std::uint32_t>(start * 31 + column));
                int draws = 0;
                const auto draw = [&](int n) {
                    ++draws;
                    return std::uniform_int_distribution<int>(0, n - 1)(random);
                };
                const auto path = fish::FindPathToColumn({0, start}, column, draw);
                ASSERT_TRUE(path) << "from column " << start << " to " << column;
                // A path has one peg in row 0 and one in each of the rows 2 to 17, since row 1 is
                // skipped: 17 pegs.
                ASSERT_EQ(path->size(), fish::kMaxPathPegs);
                EXPECT_EQ(path->front(), (Peg{0, start}));
                EXPECT_EQ((*path)[1], (Peg{2, start}));
                EXPECT_EQ(path->back(), (Peg{fish::kLastRow, column}));
                // Starts at the third peg because the first step falls two rows in the same
                // column. From there each step goes down one row and one column aside.
                for (std::size_t i = 2; i < path->size(); ++i) {
                    const Peg from = (*path)[i - 1];
                    const Peg to = (*path)[i];
                    EXPECT_EQ(to.row, from.row + 1);
                    EXPECT_EQ(std::abs(to.column - from.column), 1);
                    EXPECT_TRUE(fish::KeptPeg(to));
                }
                // The bound shows that the search never starts over or tries branches at random: a
                // draw is made at most once for each row.
                EXPECT_LE(draws, fish::kBoardRows);
            }
        }
    }
}

TEST(FishBoardTest, ThePathIsRandomWhereTheBoardLeavesRoom) {
    std::mt19937 random(2026);
    const auto draw = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    std::set<std::vector<int>> seen;
    for (int i = 0; i < 40; ++i) {
        const auto path = fish::FindPathToColumn({0, 6}, 7, draw);
        ASSERT_TRUE(path);
        std::vector<int> columns;
        for (const Peg peg : *path) columns.push_back(peg.column);
        seen.insert(columns);
    }
    // The walk must end in column 7, so its last rows leave little choice, but the rows above do.
    // Forty walks with a fixed seed have to give more than ten different paths.
    EXPECT_GT(seen.size(), 10u);
}

TEST(FishBoardTest, AStartOrSlotOffTheBoardFindsNoPath) {
    const auto first = [](int) { return 0; };
    EXPECT_FALSE(fish::FindPathToColumn({0, 1}, 7, first)) << "not a kept peg";
    EXPECT_FALSE(fish::FindPathToColumn({2, 6}, 7, first)) << "not in row 0";
    // Row 17 is odd, so its pegs stand in odd columns and column 8 can never be reached. Column 15
    // is odd but lies beyond the last column, 14.
    EXPECT_FALSE(fish::FindPathToColumn({0, 6}, 8, first)) << "no slot under column 8";
    EXPECT_FALSE(fish::FindPathToColumn({0, 6}, 15, first));
    // A draw outside its range is held to the choices there are.
    EXPECT_TRUE(fish::FindPathToColumn({0, 6}, 13, [](int) { return 99; }));
}

TEST(FishBoardTest, APrizeLandsInItsFirstSlotOrTheNearestOne) {
    const std::vector<std::int64_t> values = {2000, 500, 200, 100, 200, 500, 2000};
    struct Case {
        std::int64_t prize;
        std::size_t slot;
        bool exact;
    };
    // 300 is 100 away from 200 and 200 away from 500, so it takes slot 2. 350 is 150 away from
    // both, and the tie goes to the earlier slot, 1. An exact value that occurs twice, such as
    // 500, also takes the first. The two extreme prizes would overflow a plain 64-bit subtraction:
    // the smallest value minus 100 does not fit.
    for (const Case& c : {Case{500, 1, true}, Case{2000, 0, true}, Case{100, 3, true},
                          Case{300, 2, false}, Case{350, 1, false}, Case{0, 3, false},
                          Case{std::numeric_limits<std::int64_t>::max(), 0, false},
                          Case{std::numeric_limits<std::int64_t>::min(), 3, false}}) {
        const auto slot = fish::SlotForPrize(values, c.prize);
        ASSERT_TRUE(slot) << c.prize;
        EXPECT_EQ(slot->slot, c.slot) << c.prize;
        EXPECT_EQ(slot->exact, c.exact) << c.prize;
    }
    EXPECT_FALSE(fish::SlotForPrize({}, 500));
}

TEST(FishRulesTest, AWinningLineLightsEveryCellOfItsSymbolOnTheLine) {
    std::vector<int> symbols(15, 5);
    symbols[1] = symbols[4] = symbols[7] = 1;  // the middle row of reels 1 to 3
    // Cells are numbered down each reel, three to a reel, so 13 is the middle of reel 5. Cell 10
    // on reel 4 holds another symbol and ends the run at three, yet cell 13 is lit because it lies
    // on the line and shows the symbol. Cell 0 shows it too but is off the line.
    symbols[13] = 1;                           // reel 5, beyond the run
    symbols[0] = 1;                            // off the line
    const auto lit = kit::LitCells(kit::kTwentyPaylines[0], symbols, 1);
    for (std::size_t cell = 0; cell < lit.size(); ++cell) {
        const bool expected = cell == 1 || cell == 4 || cell == 7 || cell == 13;
        EXPECT_EQ(lit[cell], expected) << "cell " << cell + 1;
    }
}

TEST(FishRulesTest, ThePlanUsesTheFishTimesAndBonusBallsAlwaysOpenTheDrop) {
    // Each outcome is a copy of an earlier one with a field or two changed, so a difference
    // between two plans comes from that change alone.
    kit::SpinOutcome miss;
    miss.symbols.assign(15, 5);
    kit::SpinOutcome win = miss;
    win.lines = {{0, 1, 3}, {3, 1, 3}};
    win.won = 3600;
    kit::SpinOutcome big = win;
    big.bigWin = true;
    kit::SpinOutcome balls_only = miss;
    balls_only.bonusMultiplier = 2;
    kit::SpinOutcome balls_and_line = win;
    balls_and_line.bonusMultiplier = 3;

    const kit::PresentationStyle& fish = FishPresentation();
    EXPECT_EQ(kit::PlanPresentation(win, false, true, fish).sound, "win_3");
    // In auto-spin the next spin follows after 2.4 s for a win, 5.4 s for a big win and 0.5 s for
    // a miss.
    EXPECT_EQ(kit::PlanPresentation(win, true, true, fish).nextAutoSpin, 2.4f);
    EXPECT_EQ(kit::PlanPresentation(big, true, true, fish).nextAutoSpin, 5.4f);
    EXPECT_EQ(kit::PlanPresentation(miss, true, true, fish).nextAutoSpin, 0.5f);
    EXPECT_EQ(kit::PlanPresentation(big, false, true, fish).controlsBack, 0.5f);
    EXPECT_EQ(kit::PlanPresentation(win, false, true, fish).controlsBack, fish.flyWinControls);

    // With no line to show, the drop opens at 0.5 s; with winning lines it waits until 2.2 s so
    // that they are seen first. In auto-spin the plan then holds no time for the next spin.
    const kit::PresentationPlan without = kit::PlanPresentation(balls_only, false, true, fish);
    EXPECT_TRUE(without.bonus) << "bonus balls without a winning line still open the drop";
    EXPECT_EQ(without.bonusAt, 0.5f);
    const kit::PresentationPlan with = kit::PlanPresentation(balls_and_line, true, true, fish);
    EXPECT_TRUE(with.bonus);
    EXPECT_EQ(with.bonusAt, 2.2f);
    EXPECT_FALSE(with.nextAutoSpin) << "auto-spin waits for the bonus";
}

}  // namespace
}  // namespace slots::test
