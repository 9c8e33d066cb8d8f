// The card views written once: a card from a template, its flip, a flying
// back, and the hand row's layout functions (one row, or rows as Mau Binh
// lays out its thirteen cards).

#include <gtest/gtest.h>

#include "engine/Node.h"
#include "engine/TestWorld.h"
#include "engine/ui/Image.h"
#include "tables/CardViews.h"
#include "tables/HandRow.h"

namespace tables {
namespace {

// Sprites are numbered from 1 and card ids from 0, so id 12 shows "13" and id 40 shows "41". The
// template stays inactive; its copies have to be switched on.
TEST(CardViewsTest, ACardFromItsTemplateFlipsToItsFaceAndABackFliesAndGoes) {
    engine::TestWorld t;
    engine::Node* line = t->CreateNode("Line");
    engine::Node* templ = t->CreateNode("Card", line);
    templ->AddComponent<engine::Image>("card_back");
    templ->SetActive(false);
    engine::Node* card = CardFromTemplate(*templ, line, 12);
    EXPECT_TRUE(card->ActiveSelf());
    EXPECT_EQ(card->GetComponent<engine::Image>()->Sprite(), "13");
    EXPECT_EQ(CardFromTemplate(*templ, line, 77)->GetComponent<engine::Image>()->Sprite(), "card_back")
        << "an id that is no card shows the back";

    bool turned = false;
    // The flip has two halves of 0.125 s. At 0.1 s the old face still shows, at 0.2 s the new one
    // does, and the callback waits for the end at 0.25 s.
    FlipCard(card, 40, 0.125f, 0.125f, [&] { turned = true; });
    t.StepSeconds(0.1);
    EXPECT_EQ(card->GetComponent<engine::Image>()->Sprite(), "13") << "the face changes at the quarter turn";
    t.StepSeconds(0.1);
    EXPECT_EQ(card->GetComponent<engine::Image>()->Sprite(), "41");
    EXPECT_FALSE(turned);
    t.StepSeconds(0.2);
    EXPECT_TRUE(turned);

    engine::Node* stack = t->CreateNode("Stack", line);
    stack->SetWorldPosition({300, 200, 0});
    // The flying back destroys itself, so it is held by a Ref, which turns empty then; a plain
    // pointer would dangle.
    const engine::Ref<engine::Node> back(FlyBack(*templ, *stack, 0.25f));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->ActiveSelf());
    t.StepSeconds(0.1);
    EXPECT_TRUE(back) << "still flying";
    t.StepSeconds(0.3);
    EXPECT_FALSE(back) << "the back goes on arrival";
}

TEST(CardViewsTest, TheHandRowLaysItsCardsOutByItsLayoutFunction) {
    struct Case {
        const char* what;
        HandRow::Layout layout;
        std::size_t index;
        engine::Vec2 at;
    };
    // Rows fill in order and step down by 120, with the index counted afresh in each. Index 12 is
    // past 3 + 5 cards, so it is number 4 of the last row: 4 * 80 = 320 across and -240 down.
    // Index 14 is number 6 there and runs on to 480 instead of failing.
    const std::vector<Case> cases = {
        {"one row", HandRow::SpacedRow(90), 4, {360, 0}},
        {"three rows: the back row", HandRow::Rows({3, 5, 5}, 80, 120), 2, {160, 0}},
        {"three rows: the middle row's first", HandRow::Rows({3, 5, 5}, 80, 120), 3, {0, -120}},
        {"three rows: the front row's last", HandRow::Rows({3, 5, 5}, 80, 120), 12, {320, -240}},
        {"beyond the rows: on in the last", HandRow::Rows({3, 5, 5}, 80, 120), 14, {480, -240}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.layout(c.index), c.at) << c.what;

    engine::TestWorld t;
    auto* hand = t->CreateNode("Hand")->AddComponent<HandRow>();
    EXPECT_EQ(hand->RestPosition(2), (engine::Vec2{180, 0})) << "a row of 90 unless the game says otherwise";
    // A new layout applies to the next position asked for; the row of 90 would have put index 3 at
    // 270, 0.
    hand->layout = HandRow::Rows({3, 5, 5}, 80, 120);
    EXPECT_EQ(hand->RestPosition(3), (engine::Vec2{0, -120}));
}

}  // namespace
}  // namespace tables
