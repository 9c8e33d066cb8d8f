// The Man board's pure rules: reordering, what fire sends, where a dragged
// card drops, and the fan of a revealed hand.

#include <gtest/gtest.h>

#include "tables/TableSeat.h"
#include "tables/manboard/ManBoardRules.h"

namespace tables::manboard {
namespace {

TEST(ManBoardRulesTest, AReorderMovesOneEntryAndIgnoresPlacesOutsideTheList) {
    struct Case {
        int from;
        int to;
        bool moved;
        std::vector<int> after;
    };
    const std::vector<Case> cases = {
        {2, 6, true, {0, 1, 3, 4, 5, 6, 2, 7}},
        {6, 2, true, {0, 1, 6, 2, 3, 4, 5, 7}},
        {3, 3, true, {0, 1, 2, 3, 4, 5, 6, 7}},
        {0, 99, true, {1, 2, 3, 4, 5, 6, 7, 0}},  // a drop beyond the end is the last place
        {-1, 2, false, {0, 1, 2, 3, 4, 5, 6, 7}},
        {8, 2, false, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        std::vector<int> list = {0, 1, 2, 3, 4, 5, 6, 7};
        EXPECT_EQ(ManBoardRules::MoveEntry(list, c.from, c.to), c.moved) << c.from << "->" << c.to;
        EXPECT_EQ(list, c.after) << c.from << "->" << c.to;
    }
}

TEST(ManBoardRulesTest, FireSendsTheRaisedIdsInHandOrderAndNothingBeyondTheDealtIds) {
    const std::vector<std::int32_t> ids = {2, 15, 28, 41, 3, 16, 29, 42, 4, 17};
    std::vector<bool> raised(13, false);
    raised[9] = raised[2] = raised[5] = true;
    EXPECT_EQ(ManBoardRules::RaisedIds(raised, ids), (std::vector<std::int32_t>{28, 16, 17}));
    raised[12] = true;  // a card whose id is not dealt yet
    EXPECT_EQ(ManBoardRules::RaisedIds(raised, ids), (std::vector<std::int32_t>{28, 16, 17}));
    EXPECT_TRUE(ManBoardRules::RaisedIds(std::vector<bool>(13, false), ids).empty());
}

TEST(ManBoardRulesTest, ThePlaceholderGoesBeforeTheFirstCardRightOfTheDraggedOne) {
    // Twelve cards and the placeholder (at place 2) laid out 108 apart.
    std::vector<float> xs;
    for (int i = 0; i < 13; ++i) xs.push_back(64.0f + 108.0f * static_cast<float>(i));
    struct Case {
        int placeholder;
        float card_x;
        int place;
    };
    const std::vector<Case> cases = {
        {2, 64 + 108 * 6 + 50, 6},  // between the cards at 6 and 7
        {2, 0, 0},                  // left of every card
        {2, 5000, 12},              // right of every card: the last place
        {8, 64 + 108 * 3 + 50, 4},  // the placeholder after the drop point keeps i
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ManBoardRules::PlaceholderPlace(xs, c.placeholder, c.card_x), c.place) << c.card_x;
    }
}

TEST(ManBoardRulesTest, ARevealedHandFansOutFromItsFirstCard) {
    struct Case {
        std::int32_t seat;
        std::size_t count;
        std::size_t index;
        engine::Vec2 start;
        engine::Vec2 end;
    };
    const std::vector<Case> cases = {
        {0, 13, 0, {360, 0}, {360, 0}},
        {0, 13, 12, {360, 0}, {-360, 0}},
        {1, 4, 0, {0, -120}, {0, -120}},
        {1, 4, 3, {0, -120}, {0, 60}},
        {2, 1, 0, {0, 0}, {0, 0}},
        {3, 5, 4, {0, -120}, {0, 120}},
    };
    for (const Case& c : cases) {
        const ManBoardRules::Fan fan = ManBoardRules::RevealPoint(TableSeat::FourSeatSide(c.seat), c.count, c.index);
        EXPECT_EQ(fan.start.x, c.start.x);
        EXPECT_EQ(fan.start.y, c.start.y);
        EXPECT_EQ(fan.end.x, c.end.x) << c.seat << " " << c.index;
        EXPECT_EQ(fan.end.y, c.end.y) << c.seat << " " << c.index;
    }
}

}  // namespace
}  // namespace tables::manboard
