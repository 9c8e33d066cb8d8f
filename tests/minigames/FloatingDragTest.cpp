/*
 * Drives the floating windows and both launchers with simulated presses, moves and releases and
 * checks where they come to rest. The Tai Xiu tests turn on LoadingControl::isDragging, one static
 * flag shared by the draggable windows, which the tests both read and set by hand. The launcher
 * tests follow a cycle of drag, snap to a side, open the panel and close it again. Positions are
 * read through At after a step or a release, and the panel's opening and closing need time stepped
 * before they can be checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/FloatingDrag.h"
#include "minigames/MiniGameControl.h"
#include "minigames/MiniGameController.h"
#include "engine/Layout.h"
#include "engine/ui/Image.h"
#include "shell/LoadingControl.h"
#include "tests/minigames/MiniGameFixture.h"

namespace minigames::test {
namespace {

class FloatingDragTest : public MiniGameTest {
  protected:
    // Drops z, since the drags here move in the plane. The path must exist, because the found node
    // is used without a null check.
    engine::Vec2 At(const std::string& path) {
        const engine::Vec3 at = t.Find(path)->WorldPosition();
        return {at.x, at.y};
    }
};

// Only one window is carried at a time, and one hidden while it is carried
// lets the next one go.
TEST_F(FloatingDragTest, OneWindowIsCarriedAtATimeAndAHiddenOneLetsGo) {
    StartSignedIn();
    OpenTaiXiu(BettingRound());
    const engine::Vec2 before = At(kTaiXiu);
    // The press goes on the header, but the position is measured on the window's root, which has
    // to follow by the same distance.
    t.Drag(TaiXiu("Header"), {-200, -100}, 8);
    t.Step();
    const engine::Vec2 after = At(kTaiXiu);
    EXPECT_NEAR(after.x - before.x, -200, 1);
    EXPECT_NEAR(after.y - before.y, -100, 1);
    EXPECT_FALSE(shell::LoadingControl::isDragging);
    EXPECT_EQ(t.Find(kTaiXiu)->SiblingIndex(),
              static_cast<int>(t.Find(kTaiXiu)->Parent()->ChildCount()) - 1)
        << "dropped in front of the other windows";

    // Another window is being carried: the Tai Xiu window stays put.
    shell::LoadingControl::isDragging = true;
    // With the flag set by hand, this window has to refuse the drag although the press lands on
    // its header.
    t.Drag(TaiXiu("Header"), {300, 0}, 8);
    t.Step();
    EXPECT_NEAR(At(kTaiXiu).x, after.x, 1);
    // Cleared by hand because the refused window does not own the flag. Left set, it would block
    // the drag below too.
    shell::LoadingControl::isDragging = false;

    // Hidden in the middle of a drag, it lets go.
    const engine::Vec2 press = t.CentreOf(TaiXiu("Header"));
    // Pressed and moved by hand instead of through Drag, because the test has to stop while the
    // pointer is still down.
    t.PressAt(press);
    t.MoveTo({press.x + 30, press.y});
    t.MoveTo({press.x + 60, press.y});
    t.Step();
    ASSERT_TRUE(shell::LoadingControl::isDragging);
    // The flag is checked straight after SetActive with no frame between, so letting go must
    // happen as part of being hidden. Waiting for the release would keep the other windows locked.
    t.Find(kTaiXiu)->SetActive(false);
    EXPECT_FALSE(shell::LoadingControl::isDragging);
    t.ReleaseAt({press.x + 60, press.y});
    t.Step();
}

TEST_F(FloatingDragTest, WithTheTrendChartOpenOnlyItsBodyCarriesTheWindow) {
    StartSignedIn();
    OpenTaiXiu(BettingRound());
    TXControl::instance->OpenTrack(true);
    t.Step();
    const engine::Vec2 before = At(kTaiXiu);
    // Starts on a button inside the panel. It must neither move the window nor count as a click,
    // which would have closed the chart.
    t.Drag(TaiXiu("TrendPanel/Close"), {-150, 0}, 8);
    t.Step();
    EXPECT_NEAR(At(kTaiXiu).x, before.x, 1) << "the close button is no body element";
    EXPECT_TRUE(t.IsActive(TaiXiu("TrendPanel"))) << "and a drag is no tap";
    t.Drag(TaiXiu("TrendPanel/Body Top"), {-150, 0}, 8);
    t.Step();
    EXPECT_NEAR(At(kTaiXiu).x, before.x - 150, 1);
}

// The launcher: a tap opens its games panel, a drag snaps it to a side, and
// closing the panel puts it back on that side.
TEST_F(FloatingDragTest, TheLauncherOpensItsPanelAndKeepsTheSideItWasSnappedTo) {
    StartSignedIn();
    t.Find(kLauncher)->SetActive(true);
    t.Step();
    MiniGameControl* launcher = MiniGameControl::instance.Get();
    ASSERT_NE(launcher, nullptr);

    // Far enough to the left for the launcher to choose that side; the y it was dropped at is kept
    // and compared again after the panel closes.
    t.Drag(kLauncher, {-1200, 100}, 8);
    t.Step();
    EXPECT_TRUE(launcher->onLeft());
    const engine::Vec2 rest = At(kLauncher);
    EXPECT_FLOAT_EQ(rest.x, 55) << "half the button's width from the left edge";

    t.Click(kLauncher);
    t.StepSeconds(0.6);
    EXPECT_TRUE(launcher->isOpen());
    EXPECT_TRUE(t.IsActive(std::string(kLauncher) + "/GamesPanel"));
    t.Click(kLauncher);
    // Closing takes time as well, so the panel's state and the resting place are checked only
    // after this wait.
    t.StepSeconds(0.3);
    EXPECT_FALSE(launcher->isOpen());
    EXPECT_FALSE(t.IsActive(std::string(kLauncher) + "/GamesPanel"));
    EXPECT_FLOAT_EQ(At(kLauncher).x, rest.x) << "back on the left, where it was dropped";
    EXPECT_FLOAT_EQ(At(kLauncher).y, rest.y);

    // A game's button opens its window and closes the panel.
    t.Click(kLauncher);
    t.StepSeconds(0.6);
    t.Click(std::string(kLauncher) + "/GamesPanel/Game_taixiu");
    t.StepSeconds(0.5);
    EXPECT_TRUE(t.IsActive(kTaiXiu));
    EXPECT_FALSE(launcher->isOpen());
}

TEST_F(FloatingDragTest, SignedOutTheLauncherWatchesNothing) {
    StartSignedIn();
    // Cleared before the launcher is activated, so that its first frame already finds the session
    // signed out and sends no TAIXIU.ENTER.
    core::SessionData::LoggedIn = false;
    t.Find(kLauncher)->SetActive(true);
    t.Step();
    EXPECT_FALSE(MiniGameControl::instance->Watching());
    EXPECT_EQ(CountSent("TAIXIU.ENTER"), 0);
    EXPECT_FALSE(t.IsActive(std::string(kLauncher) + "/CountDown"));
}


// The second launcher, in a layout of its own.
constexpr const char* kSecondLauncher = R"({"roots": [
  {"name": "Layer", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
   "children": [
     {"name": "Dim", "active": false, "rect": {"size": [1706, 960]}},
     {"name": "Panel", "active": false, "rect": {"size": [300, 300]},
      "children": [{"name": "Label", "rect": {"size": [100, 30]}}]},
     {"name": "Button", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pos": [1646, 480],
                                 "size": [110, 110]},
      "components": [{"type": "Image"},
                     {"type": "MiniGameController",
                      "props": {"spriteList": ["mg_launcher"], "colorList": ["#FFFFFF", "#FFFFFF80"]},
                      "refs": {"blackPanel": "Layer/Dim", "gamesPanel": "Layer/Panel",
                               "graphics": "Layer/Button", "minList": ["Layer/Panel/Label"]}}]}]}]})";

TEST_F(FloatingDragTest, TheSecondLauncherMirrorsItsPanelOnTheLeftAndSnapsWhenDraggedOpen) {
    StartSignedIn();
    engine::LayoutLoader loader(t.GetWorld(), t.Loader().AssetsFolder() / "prefabs");
    std::vector<std::unique_ptr<engine::Node>> roots;
    ASSERT_TRUE(loader.BuildSceneFromText(kSecondLauncher, "second launcher", roots));
    // Hands each tree over to the world; the pointers left in roots are null afterwards.
    for (auto& root : roots) t->Attach(std::move(root));
    // The frame lets the new component start before its static instance is read.
    t.Step();
    MiniGameController* launcher = MiniGameController::instance.Get();
    ASSERT_NE(launcher, nullptr);
    auto* image = t.Get<engine::Image>("Layer/Button");

    const engine::Vec2 press = t.CentreOf("Layer/Button");
    t.PressAt(press);
    t.MoveTo({300, 500});
    EXPECT_TRUE(launcher->dragging());
    // The second colour of colorList is #FFFFFF80, and hex 80 is 128, hence an alpha of 128 / 255.
    EXPECT_FLOAT_EQ(image->Color().a, 128.0f / 255) << "the dragged tint";
    launcher->show();
    EXPECT_FALSE(launcher->panelOpen()) << "a tap during a drag does nothing";
    // Released at x = 300, well left of the middle of the 1706 wide layout (853), so it snaps
    // left. The button is 110 wide and rests with its centre at 55.
    t.ReleaseAt({300, 500});
    EXPECT_TRUE(launcher->onLeftSide());
    EXPECT_FLOAT_EQ(At("Layer/Button").x, 55);
    EXPECT_FLOAT_EQ(image->Color().a, 1);

    launcher->show();
    t.StepSeconds(0.6);
    EXPECT_TRUE(t.IsActive("Layer/Dim"));
    // A scale of -1 flips the panel to the other side and would mirror its text. The label, listed
    // in minList, is flipped as well, and -1 * -1 = 1 makes it readable again.
    EXPECT_FLOAT_EQ(t.Find("Layer/Panel")->LocalScale().x, -1) << "opens towards the screen";
    EXPECT_FLOAT_EQ(t.Find("Layer/Panel/Label")->LocalScale().x, -1) << "and reads the right way";
    EXPECT_FLOAT_EQ(At("Layer/Panel").x, 55);

    // Dragged while open: snapped at once, the panel stays.
    const engine::Vec2 left = t.CentreOf("Layer/Button");
    t.PressAt(left);
    // The pointer crosses to the right half, yet with the panel open the button stays at 55 and no
    // drag begins. Following the pointer would part the button from its panel.
    t.MoveTo({1400, 500});
    EXPECT_FALSE(launcher->dragging());
    EXPECT_FLOAT_EQ(At("Layer/Button").x, 55);
    EXPECT_TRUE(launcher->panelOpen());
    t.ReleaseAt({1400, 500});

    // The same call that opened the panel now closes it. The dimmed background has to go with it,
    // or it would stay over the scene.
    launcher->show();
    t.StepSeconds(0.3);
    EXPECT_FALSE(launcher->panelOpen());
    EXPECT_FALSE(t.IsActive("Layer/Panel"));
    EXPECT_FALSE(t.IsActive("Layer/Dim"));
}

}  // namespace
}  // namespace minigames::test
