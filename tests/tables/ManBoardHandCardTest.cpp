// The Man board's hand card: a tap raises or lowers it at rest, a held drag
// reorders the hand (the card and its id), a quick swipe is a tap.

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "tables/manboard/BoardManager.h"
#include "tables/manboard/CardControl.h"
#include "tables/manboard/ManBoardRules.h"
#include "tests/tables/TableFixture.h"

namespace tables {
namespace {

using manboard::BoardManager;
using manboard::CardControl;
using manboard::ManBoardRules;
using test::Fields;
using test::Snapshot;

// Each id equals its slot in the dealt hand, so an expected order reads directly as which card
// moved where: {0, 2, 3, 4, 1} means card 1 went to slot 4.
const std::vector<std::int32_t> kManBoardHand = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

class ManBoardHandCardTest : public test::TableTest {
  protected:
    BoardManager* Table() { return BoardManager::instance.Get(); }
    engine::Node* CardNode(std::size_t i) { return Table()->myCardList.at(i).Get(); }
    CardControl* Card(std::size_t i) { return Table()->CardAt(i); }
    // World position of the card's middle at the moment of the call. A raised, dragged or
    // reordered card has another centre, so the tests ask again before each tap instead of keeping
    // the value.
    engine::Vec2 Centre(std::size_t i) {
        engine::Node* card = CardNode(i);
        return card->LocalToWorld(card->LocalRect().Center());
    }

    void SetUp() override {
        OpenTable("ManBoard");
        Snapshot snap;
        snap.Me(0).Playing().Player(0, "demo", 100000, true, 0, true).Player(1, "lan", 90000, false, 0, true);
        // One slot entry: slot 0 with one line, at position 1. The marker -1 means that a card
        // list follows.
        snap.board.Byte(1).Byte(0).Byte(1).Byte(1).Byte(-1).Cards(kManBoardHand);
        Reply(snap.Frame());
        t.StepSeconds(0.2);
    }

    // Holds the card for `hold` seconds, drags it to `to` and lets go.
    void HoldAndDrag(std::size_t card, engine::Vec2 to, double hold = 0.3) {
        // Read before the press, because the card leaves this point once it is dragged.
        const engine::Vec2 from = Centre(card);
        t.PressAt(from);
        t.StepSeconds(hold);
        // Five even moves, at 0.2, 0.4, 0.6, 0.8 and 1.0 of the way, so the last one already
        // stands on the release point. The cast matters: in whole numbers step / 5 would be 0
        // until the last step.
        for (int step = 1; step <= 5; ++step) t.MoveTo(from + (to - from) * (static_cast<float>(step) / 5));
        t.ReleaseAt(to);
    }
    // Reads the order from the card objects' sprites and not from myCardIds, so a test can catch
    // the two lists drifting apart. Sprites are numbered from 1: sprite "7" is id 6.
    std::vector<std::int32_t> ShownOrder() {
        std::vector<std::int32_t> ids;
        for (const auto& card : Table()->myCardList) ids.push_back(std::stoi(card->GetComponent<engine::Image>()->Sprite()) - 1);
        return ids;
    }
};

TEST_F(ManBoardHandCardTest, ATapRaisesOrLowersACardOnlyAtRest) {
    t.ClickAt(Centre(4));
    EXPECT_TRUE(Card(4)->realSelected) << "selected at once";
    t.ClickAt(Centre(4));
    EXPECT_TRUE(Card(4)->realSelected) << "still rising: the second tap does nothing";
    t.StepSeconds(0.1);
    EXPECT_EQ(CardNode(4)->AnchoredPosition().y, ManBoardRules::kRaisedY);
    // The card now stands at its raised height, so its centre is taken anew.
    t.ClickAt(Centre(4));
    EXPECT_FALSE(Card(4)->realSelected);
    t.StepSeconds(0.1);
    EXPECT_EQ(CardNode(4)->AnchoredPosition().y, ManBoardRules::kLoweredY);
}

TEST_F(ManBoardHandCardTest, AHeldDragMovesTheCardAndItsIdAndEndsLoweredAndUnselected) {
    t.ClickAt(Centre(2));
    t.ClickAt(Centre(9));
    t.StepSeconds(0.1);
    // Card 2 (raised) between the cards at 6 and 7.
    const engine::Vec2 between = (Centre(6) + Centre(7)) * 0.5f;
    // The x halfway between two cards decides the new slot; the y stays at the height of the
    // lowered cards.
    HoldAndDrag(2, {between.x, Centre(6).y});
    t.StepSeconds(0.4);
    // Card 2 leaves slot 2, cards 3 to 6 each move one slot left, and card 2 takes the freed slot
    // 6. Slots 7 to 12 keep their cards, which is why card 9 is still found at index 9 below.
    const std::vector<std::int32_t> order = {0, 1, 3, 4, 5, 6, 2, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(Table()->myCardIds, order);
    EXPECT_EQ(ShownOrder(), order) << "the card objects follow their ids";
    EXPECT_FALSE(Card(6)->realSelected) << "a moved card ends unselected";
    EXPECT_EQ(CardNode(6)->AnchoredPosition().y, ManBoardRules::kLoweredY);
    EXPECT_TRUE(Card(9)->realSelected) << "the other raised card stays up";
    EXPECT_EQ(CardNode(9)->AnchoredPosition().y, ManBoardRules::kRaisedY);
    for (std::size_t i = 0; i < 13; ++i) {
        EXPECT_EQ(CardNode(i)->AnchoredPosition().x, ManBoardRules::SlotPosition(i).x) << i;
        EXPECT_EQ(CardNode(i)->SiblingIndex(), static_cast<int>(i)) << i;
    }
    // The fire request takes its ids from the cards still selected, so the moved card 2 must not
    // appear in it.
    t.Click("ManBoard/Buttons/Fire");
    EXPECT_EQ(SentTexts("FIRE_CARD"), (std::vector<std::string>{"FIRE_CARD [9]"}));
}

TEST_F(ManBoardHandCardTest, DroppedRightOfEveryCardItBecomesTheLast) {
    HoldAndDrag(0, {Centre(12).x + 150, Centre(12).y});
    t.StepSeconds(0.4);
    EXPECT_EQ(Table()->myCardIds.back(), 0);
    EXPECT_EQ(Table()->myCardIds.front(), 1);
}

TEST_F(ManBoardHandCardTest, WhileTheDealFillsTheIdsADropStopsAtTheLastDealtId) {
    // Only the id list is cut, to {0, 1, 2, 3, 4}; all thirteen card objects remain, so an index
    // valid for the cards can lie past the end of the ids.
    Table()->myCardIds.resize(5);  // the deal has turned five cards so far
    // Target 12 is limited to the last id's index, 4: id 1 is taken out and put back behind 4.
    BoardManager::changeCardInMyCardList(1, 12);
    EXPECT_EQ(Table()->myCardIds, (std::vector<std::int32_t>{0, 2, 3, 4, 1}));
    EXPECT_EQ(ShownOrder()[4], 1) << "the card goes where its id went";
    // Source 9 has no id among the five, so the whole move is refused rather than limited.
    BoardManager::changeCardInMyCardList(9, 2);
    EXPECT_EQ(Table()->myCardIds, (std::vector<std::int32_t>{0, 2, 3, 4, 1})) << "an id not dealt yet";
    t.StepSeconds(0.1);
    for (std::size_t i = 0; i < 13; ++i) {
        EXPECT_EQ(CardNode(i)->SiblingIndex(), static_cast<int>(i)) << i;
        EXPECT_EQ(CardNode(i)->AnchoredPosition().x, ManBoardRules::SlotPosition(i).x) << i;
    }
}

TEST_F(ManBoardHandCardTest, AQuickSwipeLeavesTheCardInPlaceAndCountsAsATap) {
    // With no hold before the first move the drag never takes the card, although the pointer
    // travels five slots.
    HoldAndDrag(3, {Centre(8).x, Centre(8).y}, /*hold=*/0.0);
    EXPECT_FALSE(Card(3)->realSelected) << "the tap comes 0.2 s after the release";
    t.StepSeconds(0.3);
    EXPECT_EQ(Table()->myCardIds, kManBoardHand);
    EXPECT_TRUE(Card(3)->realSelected);
    EXPECT_EQ(CardNode(3)->AnchoredPosition().x, ManBoardRules::SlotPosition(3).x);
}

}  // namespace
}  // namespace tables
