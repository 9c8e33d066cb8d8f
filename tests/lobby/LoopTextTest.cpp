// The headline ticker and the line between two points.

#include "lobby/LoopText.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/SessionData.h"
#include "engine/Random.h"
#include "engine/TestWorld.h"
#include "engine/ui/Text.h"

namespace lobby {
namespace {

TEST(LoopTextTest, ANewHeadlineComesFromEveryLine) {
    engine::TestWorld t;
    // A fixed seed makes the draws the same on each run, so the test cannot fail by chance.
    engine::Random::Seed(3);
    auto* ticker = t->CreateNode("Ticker")->AddComponent<LoopText>();
    auto* text = t->CreateNode("Item")->AddComponent<engine::Text>();
    ticker->OnLoginSuccess({"A", "B", "C"});
    std::set<std::string> shown;
    // Lines are drawn at random, so a single draw proves little. Two hundred draws from three
    // lines are enough for the set to hold all of them.
    for (int i = 0; i < 200; ++i) {
        ticker->changeTextContent(text);
        shown.insert(text->GetText());
    }
    EXPECT_EQ(shown, (std::set<std::string>{"A", "B", "C"}));
    // A second call replaces the earlier lines: with one line left, the draw can only give "only".
    ticker->OnLoginSuccess({"only"});
    ticker->changeTextContent(text);
    EXPECT_EQ(text->GetText(), "only");
    ticker->OnLoginSuccess({"<b>X</b>"});
    ticker->changeTextContent(text);
    EXPECT_EQ(text->VisibleText(), "X") << "a server headline shows without its tags";
}

TEST(LoopTextTest, AnItemThatLeavesTheWindowMovesBehindTheLastOne) {
    engine::TestWorld t;
    // This flag is static and outlives the test world, so it is set back to false on the last
    // line. The checks between are EXPECTs, which do not leave the test early.
    core::SessionData::LoggedIn = true;
    engine::Node* canvas = t->CreateNode("Canvas");
    canvas->SetAnchors({0, 0}, {1, 1});
    canvas->SetSizeDelta({0, 0});
    engine::Node* mask = t->CreateNode("Mask", canvas);
    mask->SetSize({400, 40});
    engine::Node* items = t->CreateNode("Items", canvas);
    engine::Node* first = t->CreateNode("First", items);
    first->SetSize({300, 40});
    first->SetLocalPosition({-150, 0, 0});
    first->AddComponent<engine::Text>("old");
    engine::Node* second = t->CreateNode("Second", items);
    second->SetSize({300, 40});
    second->SetLocalPosition({250, 0, 0});
    second->AddComponent<engine::Text>("kept");
    auto* ticker = items->AddComponent<LoopText>();
    // Stands in for the scene's stored layout and fills just three fields by name, so the ticker's
    // other fields keep what they had.
    struct Layout : engine::Binder {
        engine::Node* mask;
        void BindRef(std::string_view name, engine::RefSlot slot) override {
            if (name == "maskPanel") slot.assign(mask);
        }
        void BindValue(std::string_view name, engine::ValueRef value) override {
            if (name == "direction") *std::get<engine::Vec2*>(value) = {-1, 0};
            if (name == "speed") *std::get<engine::Vec2*>(value) = {600, 0};
        }
    } layout;
    // Has to come before Bind, because the pointer has no value until then and BindRef hands it
    // on.
    layout.mask = mask;
    ticker->Bind(layout);
    // The only line to draw is "fresh", so an item showing it must have been given a new text, and
    // one still showing "kept" was not recycled.
    ticker->OnLoginSuccess({"fresh"});
    t.Step();
    t.StepSeconds(0.2);  // the first item passes the window's left edge
    EXPECT_GT(first->LocalPosition().x, second->LocalPosition().x) << "recycled behind";
    // 400 is also the distance at the start, from -150 to 250, so the recycled item keeps the
    // spacing. Both items scroll together, which takes the distance scrolled out of the
    // comparison; the tolerance of 12 leaves room for the step in which the move happens.
    EXPECT_NEAR(first->LocalPosition().x - second->LocalPosition().x, 400, 12);
    EXPECT_EQ(first->GetComponent<engine::Text>()->GetText(), "fresh");
    EXPECT_EQ(second->GetComponent<engine::Text>()->GetText(), "kept");
    core::SessionData::LoggedIn = false;
}

TEST(SparkLineTest, TurnsAndStretchesTheTemplateBetweenThePoints) {
    engine::TestWorld t;
    struct Case {
        engine::Vec3 to;
        float scale_before;
        float angle;
        float scale_after;
    };
    // The x scale is multiplied by the distance: 0.5 times 2 gives 1, 1 times 3 gives 3, and the
    // diagonal of 3 by 3 is 4.2426 long. The angle is the direction of the end point, so straight
    // down is -90 and straight left is 180.
    for (const Case& c : {Case{{0, -2, 0}, 0.5f, -90, 1}, Case{{-3, 0, 0}, 1, 180, 3},
                          Case{{3, 3, 0}, 1, 45, 4.2426f}}) {
        engine::Node* line = t->CreateNode("Line");
        line->SetLocalScale({c.scale_before, 2, 1});
        line->SetLocalEulerAngles({10, 20, 0});
        line->AddComponent<SparkLine>()->Draw({0, 0, 0}, c.to);
        EXPECT_NEAR(line->LocalEulerAngles().z, c.angle, 1e-3);
        // Only the z angle and the x scale may change. The template's other angles and its
        // thickness have to come through as they were.
        EXPECT_EQ(line->LocalEulerAngles().x, 10);
        EXPECT_EQ(line->LocalEulerAngles().y, 20);
        EXPECT_NEAR(line->LocalScale().x, c.scale_after, 1e-3);
        EXPECT_EQ(line->LocalScale().y, 2);
    }
}

}  // namespace
}  // namespace lobby
