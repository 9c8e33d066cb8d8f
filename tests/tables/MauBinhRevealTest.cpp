// What the reveal shows, worked out from DROP: whose side it follows, what
// each stage turns and scores, the viewer's stage results, the summary's
// totals and the sweep titles; and the texts of points and of a game over.

#include <gtest/gtest.h>

#include "tables/maubinh/MauBinhReveal.h"

namespace tables::maubinh {
namespace {

MauBinhSlotResult Side(std::int32_t slot, std::vector<std::int32_t> points, std::int32_t point = 0,
                       const std::string& title = "") {
    MauBinhSlotResult side;
    side.slot = slot;
    side.title = title;
    side.total = point;
    for (std::size_t r = 0; r < points.size(); ++r) {
        side.rows.push_back({static_cast<std::int32_t>(r), "row" + std::to_string(slot) + std::to_string(r),
                             points[r], slot});
        side.total += points[r];
    }
    return side;
}

TEST(MauBinhRevealTest, PointsAndGameOverTexts) {
    const struct {
        std::int32_t points;
        ToneText shown;
    } points[] = {{3, {"+ 3 Chi", Tone::Gain}}, {1, {"+ 1 Chi", Tone::Gain}}, {0, {"\nHòa", Tone::Draw}},
                  {-2, {"-2 Chi", Tone::Loss}}};
    for (const auto& row : points) EXPECT_EQ(pointText(row.points), row.shown) << row.points;
    EXPECT_EQ(gameOverText("NHẤT", 15000), (ToneText{"NHẤT\n+15,000", Tone::Gain}));
    EXPECT_EQ(gameOverText("BÉT", -1234567), (ToneText{"BÉT\n-1,234,567", Tone::Loss}));
    EXPECT_EQ(gameOverText("NHÌ", 0), (ToneText{"HÒA", Tone::Draw}));
    EXPECT_EQ(gameOverText("", 50), (ToneText{"\n+50", Tone::Gain})) << "a place outside 1 to 4 is empty";
}

TEST(MauBinhRevealTest, TwoPlayersEachStageShowsTheOpponentAndThePlayersResult) {
    const DropResults drop{{Side(1, {2, -1, 0}, 1, "x")}, {Side(0, {-2, 1, 0})}};
    const RevealPlan plan = planReveal(drop, 0, true);
    EXPECT_EQ(plan.viewerSlot, 0);
    for (std::size_t stage = 0; stage < kRowCount; ++stage) {
        ASSERT_EQ(plan.stages[stage].turns.size(), 1u);
        const RevealTurn& turn = plan.stages[stage].turns[0];
        EXPECT_EQ(turn.opponentSlot, 1);
        EXPECT_EQ(turn.viewerRow, "row0" + std::to_string(stage));
        EXPECT_EQ(plan.stages[stage].viewerResult, -turn.points);
    }
    EXPECT_EQ(plan.totals, (std::map<std::int32_t, std::int32_t>{{0, -1}, {1, 2}}));
    EXPECT_EQ(plan.titles, (std::map<std::int32_t, std::string>{{1, "x"}}));
}

TEST(MauBinhRevealTest, AWatcherFollowsTheFirstListedPlayer) {
    // Three players: 2 against 1, 2 against 3, 1 against 3.
    const DropResults drop{{Side(2, {1, 1, 1}), Side(2, {-1, 0, 1}), Side(1, {1, 1, 1})},
                           {Side(1, {-1, -1, -1}, 0, "lost3band"), Side(3, {1, 0, -1}), Side(3, {-1, -1, -1})}};
    const RevealPlan plan = planReveal(drop, -1, false);
    EXPECT_EQ(plan.viewerSlot, 2);
    const RevealStage& first = plan.stages[0];
    ASSERT_EQ(first.turns.size(), 2u);
    EXPECT_EQ(first.turns[0].opponentSlot, 1);
    EXPECT_TRUE(first.turns[0].viewerRow.has_value());
    EXPECT_FALSE(first.turns[1].viewerRow.has_value()) << "the viewer's row is named once a stage";
    EXPECT_EQ(first.viewerResult, 0) << "-(-1 + 1)";
    // The comparison without the viewer counts in the totals only.
    EXPECT_EQ(plan.totals, (std::map<std::int32_t, std::int32_t>{{1, 0}, {2, 3}, {3, -3}}));
    EXPECT_EQ(plan.titles.at(1), "lost3band");
    EXPECT_FALSE(planReveal(drop, 3, false).viewerSlot == 3) << "without rows the player only watches";
}

TEST(MauBinhRevealTest, ShortOrEmptyDropsShowWhatTheyHave) {
    EXPECT_EQ(planReveal({}, 0, true).viewerSlot, -1);
    // Two opponents expected, one comparison per stage: no result for the viewer.
    const DropResults short_drop{{Side(0, {1, 1, 1}), Side(1, {1, 1, 1}), Side(1, {0, 0, 0})},
                                 {Side(1, {-1, -1}), Side(2, {-1, -1, -1}), Side(2, {0, 0, 0})}};
    const RevealPlan plan = planReveal(short_drop, 0, true);
    EXPECT_EQ(plan.stages[2].turns.size(), 1u);
    EXPECT_EQ(plan.stages[2].turns[0].points, 0) << "a row the side lacks scores nothing";
    EXPECT_FALSE(plan.stages[0].viewerResult.has_value());
    // A side outside the table is not shown.
    const DropResults outside{{Side(0, {1, 1, 1})}, {Side(-1, {-1, -1, -1})}};
    EXPECT_TRUE(planReveal(outside, 0, true).stages[0].turns.empty());
}

}  // namespace
}  // namespace tables::maubinh
