// The hand row on its own: the tap, drag and exit rules of the hand-card
// control, the selection band, and the lists kept parallel.

#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "tables/HandRow.h"

namespace tables {
namespace {

// A card that taps and drags by the other table's rules.
class RaisedFlagCard : public HandCardCtrl {
    ENGINE_COMPONENT(RaisedFlagCard)
  public:
    RaisedFlagCard() {
        tapRule = TapRule::ByRaisedFlag;
        dragRule = DragRule::OnceOffset;
    }
};

class HandRowTest : public ::testing::Test {
  protected:
    HandRowTest() {
        engine::Node* area = world.CreateNode("HandArea");
        hand = area->AddComponent<HandRow>();
        hand->row = area->CreateChild("Row");
    }
    template <typename Control>
    Control* Deal(std::int32_t id, float y = 0) {
        engine::Node* card = hand->row->CreateChild("Card" + std::to_string(id));
        card->AddComponent<engine::Image>(std::to_string(id + 1));
        card->CreateChild("Border");
        auto* control = card->AddComponent<Control>();
        EXPECT_TRUE(hand->Add(card, id + 1));
        card->SetAnchoredPosition({hand->RestPosition(hand->Size() - 1).x, y});
        return control;
    }
    static float Y(HandCardCtrl* card) { return card->GetNode().AnchoredPosition().y; }

    engine::World world;
    HandRow* hand = nullptr;
};

TEST_F(HandRowTest, ATapGoesByHeightOrByTheCardsOwnFlag) {
    struct Case {
        float start;
        float after_tap;
    };
    // By height: inside the band (50, 80) down to 0, anywhere else up by 65.
    for (const Case& c : std::vector<Case>{{0, 65}, {65, 0}, {30, 95}, {50, 115}, {79, 0}, {80, 145}}) {
        auto* card = Deal<TLMNCardCtrl>(static_cast<std::int32_t>(hand->Size()), c.start);
        card->OnPointerClick({});
        EXPECT_EQ(Y(card), c.after_tap) << "from " << c.start;
    }
    // By the raised flag: up 65, then down 65, wherever the card is.
    auto* card = Deal<RaisedFlagCard>(40, 30);
    card->OnPointerClick({});
    EXPECT_EQ(Y(card), 95.0f);
    card->OnPointerClick({});
    EXPECT_EQ(Y(card), 30.0f);
}

TEST_F(HandRowTest, SelectionFollowsTheHeightAndTheDragRuleTheOffset) {
    Deal<TLMNCardCtrl>(0, 65);
    Deal<TLMNCardCtrl>(1, 0);
    Deal<TLMNCardCtrl>(2, 51);
    EXPECT_EQ(hand->SelectedIds(), (std::vector<std::int32_t>{0, 2}));
    hand->LowerSelected();
    EXPECT_TRUE(hand->SelectedIds().empty());

    engine::PointerEvent move;
    move.canvas_position = {500, 400};
    auto* twice = Deal<TLMNCardCtrl>(3);
    auto* once = Deal<RaisedFlagCard>(4);
    auto drag_to = [&](HandCardCtrl* card) {
        card->OnPointerDown(move);
        card->OnBeginDrag(move);
        card->OnDrag(move);
        const engine::Vec2 at = card->GetNode().AnchoredPosition();
        card->EndProcess();  // released over no card: back to its place
        return at;
    };
    EXPECT_EQ(drag_to(twice), (engine::Vec2{390, 250}));
    EXPECT_EQ(drag_to(once), (engine::Vec2{445, 325}));
    EXPECT_EQ(once->GetNode().AnchoredPosition(), hand->RestPosition(4));
    EXPECT_FALSE(hand->isDragging);
}

TEST_F(HandRowTest, ASwapWhoseCardLeftTheHandIsCalledOffAndTheListsStayParallel) {
    auto* a = Deal<TLMNCardCtrl>(7);
    auto* b = Deal<TLMNCardCtrl>(8);
    Deal<TLMNCardCtrl>(9);
    int ran = 0;
    hand->pendingAction.Add([&] { ++ran; });
    hand->addCardPrepare(a->Prepared(0));
    hand->addCardPrepare(b->Prepared(1));
    hand->RemoveAt(1);  // card 8 left the hand (an own move that could not wait)
    hand->swapPrepareCard();
    EXPECT_EQ(hand->myIdCardList, (std::vector<std::int32_t>{8, 10}));
    EXPECT_EQ(hand->playerCardList.size(), hand->myIdCardList.size());
    EXPECT_EQ(hand->playerCardList[0].card.Get(), &a->GetNode()) << "the pressed card stays in place";
    EXPECT_TRUE(hand->IsPlayActionFinished());
    EXPECT_TRUE(hand->cardPrepareList.empty());
    EXPECT_EQ(ran, 1) << "the held-back action still runs";

    EXPECT_FALSE(hand->Add(world.CreateNode("NotACard"), 53));
    EXPECT_EQ(hand->Size(), 2u);
}

TEST_F(HandRowTest, TheMauBinhCardOnlyDragsOnTheCanvasAndForgetsTheCardItLeaves) {
    auto* pressed = Deal<MauBinhCardCtrl>(0);
    pressed->OnPointerClick({});
    EXPECT_EQ(Y(pressed), 0.0f) << "a tap does nothing";
    engine::PointerEvent move;
    move.canvas_position = {500, 400};
    pressed->OnPointerDown(move);
    pressed->OnBeginDrag(move);
    pressed->OnDrag(move);
    EXPECT_EQ(pressed->GetNode().WorldPosition().XY(), (engine::Vec2{450, 250}));
    // Over overlapping cards the pointer enters one, then the next, then
    // leaves the second: the card still under it is the one dropped on.
    auto* under = Deal<MauBinhCardCtrl>(1);
    auto* left = Deal<MauBinhCardCtrl>(2);
    under->OnPointerEnter(move);
    left->OnPointerEnter(move);
    left->OnPointerExit(move);
    ASSERT_EQ(hand->cardPrepareList.size(), 2u);
    EXPECT_EQ(hand->cardPrepareList[1].card.Get(), &under->GetNode());
    pressed->EndProcess();
    EXPECT_EQ(hand->myIdCardList, (std::vector<std::int32_t>{2, 1, 3}));
}

}  // namespace
}  // namespace tables
