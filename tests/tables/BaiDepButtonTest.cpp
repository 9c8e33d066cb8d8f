// The beautiful-hand event button: its edge snap, its requests and the rules text.

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "tables/BaiDepButton.h"
#include "tests/tables/TableFixture.h"

namespace tables {
namespace {

using test::Fields;

TEST(BaiDepSnapTest, AButtonLetGoSticksToTheNearerSideInsideTheScreen) {
    const engine::Vec2 screen{1706, 960};
    const float w = 88;
    struct Case {
        engine::Vec2 at;
        engine::Vec2 rest;
    };
    const std::vector<Case> cases = {
        {{853, 500}, {44, 500}},     // exactly half the width: the left side
        {{854, 500}, {1662, 500}},   // just right of it: the right side
        {{300, 2000}, {44, 916}},    // below the bottom... above the top: w/2 inside
        {{1500, -40}, {1662, 44}},
        {{10, 44}, {44, 44}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VuaBaiDepController::SnapToEdge(c.at, w, screen), c.rest) << c.at.x << "," << c.at.y;
    }
}

class BaiDepButtonTest : public test::TableTest {};

TEST_F(BaiDepButtonTest, TheButtonDragsToAnEdgeAndItsCommandsNeedTheCommandTable) {
    OpenTable();
    VuaBaiDepController* button = VuaBaiDepController::instance.Get();
    ASSERT_NE(button, nullptr);
    t.Drag("TLMN/BaiDep", {-700, 300}, 6);
    EXPECT_EQ(t.Find("TLMN/BaiDep")->WorldPosition().x, 1706 - 44.0f);
    EXPECT_EQ(t.Find("TLMN/BaiDep")->WorldPosition().y, 640.0f);
    EXPECT_EQ(VuaBaiDepController::itemBeginDragged.Get(), nullptr);
    t.Drag("TLMN/BaiDep", {-900, 0}, 6);
    EXPECT_EQ(t.Find("TLMN/BaiDep")->WorldPosition().x, 44.0f);

    // The claim and rules commands are not in the command table: nothing goes out.
    ClearSent();
    t.Click("TLMN/BaiDep");
    button->showRule();
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(t.Logs().Contains("Unknown command name \"TLMN.BAIDEP\""));
    EXPECT_TRUE(t.Logs().Contains("Unknown command name \"BAIDEP.THELE\""));
    EXPECT_FALSE(button->canSent);

    core::IncomingPacket rules = Fields().Int32(2).Unicode("Bài đẹp: ").Unicode("tứ quý.").Reader();
    button->onRules(rules);
    EXPECT_EQ(t.GetText("TLMN/HelpPanel/Body"), "Bài đẹp: tứ quý.");
    core::IncomingPacket none = Fields().Int32(0).Reader();
    button->onRules(none);
    EXPECT_EQ(t.GetText("TLMN/HelpPanel/Body"), "");

    button->PlayCanSentAnim();
    EXPECT_EQ(t.AnimatorCalls("TLMN/BaiDep").back(), "SetBool:canSent=false");
}

}  // namespace
}  // namespace tables
