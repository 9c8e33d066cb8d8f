/*
 * Checks how windows and items are dragged about the screen, first as bare arithmetic and then
 * with simulated fingers. The rule tests call free functions that limit positions, scale drag
 * thresholds and match element names. The fixture tests build a small layer of draggable nodes,
 * press and move pointers by number, and compare world positions before and after. The floating
 * windows share one static flag, LoadingControl::isDragging, which lets a single window be carried
 * at a time.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Input.h"
#include "engine/World.h"
#include "shell/FloatingDrag.h"
#include "shell/LoadingControl.h"
#include "tests/shell/ShellFixture.h"

namespace shell {
namespace {

const engine::Vec2 kScreen{1706, 960};

TEST(FloatingDragRules, TheCarriedPointKeepsTheCarriersWidthSidewaysAndItsHeightUpAndDown) {
    const engine::Vec2 carrier{60, 30};
    struct Case {
        engine::Vec2 pointer, kept;
    };
    // The carrier is 60 wide and 30 high. Past the right edge x becomes 1706 - 60 = 1646, past the
    // left edge 60; at or past the top y becomes 960 - 30 = 930, at or below the bottom 30. The
    // edges differ: x = 1706 still counts as inside, while y = 960 and y = 0 are already pulled
    // in.
    for (const Case& c : {Case{{500, 300}, {500, 300}},    // inside: unchanged
                          Case{{500, 960}, {500, 930}},    // at the top edge
                          Case{{500, 1200}, {500, 930}},   // past it
                          Case{{500, 0}, {500, 30}},       // at the bottom edge
                          Case{{500, -40}, {500, 30}},     //
                          Case{{1706, 300}, {1706, 300}},  // on the right edge: still inside
                          Case{{1707, 300}, {1646, 300}},  // past it
                          Case{{-1, 300}, {60, 300}},      // past the left edge
                          Case{{-5, 2000}, {60, 930}}}) {  // a corner: both
        SCOPED_TRACE(std::to_string(c.pointer.x) + "," + std::to_string(c.pointer.y));
        const engine::Vec2 kept = KeepCarrierOnScreen(c.pointer, kScreen, carrier);
        EXPECT_FLOAT_EQ(kept.x, c.kept.x);
        EXPECT_FLOAT_EQ(kept.y, c.kept.y);
    }
}

TEST(FloatingDragRules, ADroppedItemIsPulledInsideByOnePercentOfItsSize) {
    const engine::Vec2 size{200, 100};
    struct Case {
        engine::Vec2 drop, kept;
    };
    // One percent of 200 x 100 is 2 sideways and 1 up and down, so x = 1800 becomes 1706 - 2 =
    // 1704 and y = -3 becomes 1. A drop at y = 0 stays, but one at y = 960 moves to 959.
    for (const Case& c : {Case{{800, 400}, {800, 400}}, Case{{800, 960}, {800, 959}},
                          Case{{800, -3}, {800, 1}}, Case{{800, 0}, {800, 0}},
                          Case{{1800, 400}, {1704, 400}}, Case{{-10, 400}, {2, 400}}}) {
        SCOPED_TRACE(std::to_string(c.drop.x) + "," + std::to_string(c.drop.y));
        const engine::Vec2 kept = KeepItemOnScreen(c.drop, kScreen, size);
        EXPECT_FLOAT_EQ(kept.x, c.kept.x);
        EXPECT_FLOAT_EQ(kept.y, c.kept.y);
    }
}

TEST(FloatingDragRules, TheDragThresholdFollowsTheScreenDensity) {
    struct Corrected {
        int base, dpi, base_ppi, threshold;
    };
    // The product is taken before the division: 6 x 300 / 210 is 1800 / 210, cut to 8, where
    // dividing first would give 6 x 1 = 6. A base density of 0 has to be caught before the
    // division.
    for (const Corrected& c : {Corrected{6, 420, 210, 12}, Corrected{6, 210, 210, 6},
                               Corrected{6, 300, 210, 8},  // whole-number division
                               Corrected{6, 420, 0, 6}}) {  // no base density: left alone
        SCOPED_TRACE(c.dpi);
        EXPECT_EQ(CorrectedDragThreshold(c.base, c.dpi, c.base_ppi), c.threshold);
    }
    struct Density {
        int threshold;
        float dpi;
        int result;
    };
    // Scales by dpi / 160 but does not go below the given threshold: 5 x 480 / 160 = 15, while 5 x
    // 100 / 160 would be 3 and stays 5. Fractions are cut, so 7 x 250.5 / 160 = 10.96 gives 10.
    for (const Density& c : {Density{5, 480, 15}, Density{5, 100, 5}, Density{5, 160, 5},
                             Density{7, 250.5f, 10}}) {
        SCOPED_TRACE(c.dpi);
        EXPECT_EQ(DensityDragThreshold(c.threshold, c.dpi), c.result);
    }
}

TEST(FloatingDragRules, BodyElementsAreNamedWithBodyAndABlankOrTheEnd) {
    for (const char* name : {"Body Top", "Chart Body Left", "WindowBody", "Body"})
        EXPECT_TRUE(IsBodyElement(name)) << name;
    // "Bodyguard" fails because a letter follows the word, and "body top" because case counts.
    for (const char* name : {"Bodyguard", "Chart", "", "body top"})
        EXPECT_FALSE(IsBodyElement(name)) << name;
}

// Two floating windows in one layer, as the shell holds them: a mini game
// with MainDrag and a slot with MainDragZombie and its carrier (60 x 30).
constexpr const char* kWindows = R"({"roots": [
  {"name": "Layer", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
   "children": [
     {"name": "Game", "rect": {"pos": [-400, 0], "size": [300, 200]},
      "components": [{"type": "Image"}, {"type": "MainDrag"}],
      "children": [
        {"name": "Close", "rect": {"pos": [100, 60], "size": [40, 40]},
         "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "Points", "rect": {"pos": [0, 0], "size": [300, 200]},
         "children": [
           {"name": "TopLeft", "rect": {"pos": [-100, 50], "size": [30, 30]},
            "components": [{"type": "Image"}, {"type": "GetPointDragTopLeft"}]}]}]},
     {"name": "Slot", "rect": {"pos": [300, 0], "size": [300, 200]},
      "components": [{"type": "Image"},
                     {"type": "MainDragZombie", "refs": {"fatherDrag": "Layer/Carrier"}}]},
     {"name": "Token", "rect": {"pos": [0, -300], "size": [100, 50]},
      "components": [{"type": "Image"}, {"type": "MinigameDrag"}]},
     {"name": "Area", "rect": {"pos": [-400, -300], "size": [200, 100]}},
     {"name": "Tile", "rect": {"pos": [-400, -300], "size": [40, 40]},
      "components": [{"type": "Image"},
                     {"type": "Utility.UIDrag", "refs": {"controlAreaRect": "Layer/Area"}}]},
     {"name": "Carrier", "active": false, "rect": {"size": [60, 30]},
      "components": [{"type": "FatherDragZombie"}]}]}]})";

class FloatingDragTest : public ShellTest {
  protected:
    void SetUp() override {
        // The flag is static and outlives each test, so a drag left open by one would block the
        // windows of the next; it is cleared again in TearDown.
        LoadingControl::isDragging = false;
        Build(kWindows);
        t.Step();
    }
    void TearDown() override { LoadingControl::isDragging = false; }

    engine::Vec2 Where(const std::string& path) { return t.Find(path)->WorldPosition().XY(); }
    // Allows 0.01 of rounding, since positions pass through several transforms.
    void ExpectAt(const std::string& path, engine::Vec2 expected) {
        const engine::Vec2 at = Where(path);
        EXPECT_NEAR(at.x, expected.x, 0.01) << path;
        EXPECT_NEAR(at.y, expected.y, 0.01) << path;
    }
    // Siblings are drawn in order, so the one in front has the last index: 2 among three children.
    bool InFront(const std::string& path) {
        engine::Node* node = t.Find(path);
        return node->SiblingIndex() == static_cast<int>(node->Parent()->ChildCount()) - 1;
    }
};

TEST_F(FloatingDragTest, OneWindowIsCarriedAtATimeAndOnlyItsOwnFingerDropsIt) {
    // Starting positions are noted before any press, because later checks are offsets from them.
    const engine::Vec2 game = Where("Layer/Game");
    const engine::Vec2 slot = Where("Layer/Slot");
    const engine::Vec2 press = t.CentreOf("Layer/Game");
    t.PressAt(press, 0);
    t.MoveTo(press + engine::Vec2{-100, 50}, 0);
    EXPECT_TRUE(LoadingControl::isDragging);
    ExpectAt("Layer/Game", game + engine::Vec2{-100, 50});
    EXPECT_TRUE(InFront("Layer/Game")) << "a carried window is drawn over the others";

    // A second finger on the slot window: no second drag, and its release
    // leaves the first drag alone.
    const engine::Vec2 other = t.CentreOf("Layer/Slot");
    t.PressAt(other, 1);
    t.MoveTo(other + engine::Vec2{0, 200}, 1);
    ExpectAt("Layer/Slot", slot);
    EXPECT_FALSE(t.IsActive("Layer/Carrier"));
    t.ReleaseAt(other + engine::Vec2{0, 200}, 1);
    EXPECT_TRUE(LoadingControl::isDragging);
    EXPECT_TRUE(t.Get<MainDrag>("Layer/Game")->holding());

    t.MoveTo(press + engine::Vec2{-200, 50}, 0);
    // The release is 10 higher than the last move, so the window matches only if the drop applies
    // its own position too.
    t.ReleaseAt(press + engine::Vec2{-200, 60}, 0);
    EXPECT_FALSE(LoadingControl::isDragging);
    ExpectAt("Layer/Game", game + engine::Vec2{-200, 60});  // where the finger left it

    // Now the slot window drags, and ends in front of the game window.
    t.Drag("Layer/Slot", {-100, 0}, 6);
    ExpectAt("Layer/Slot", slot + engine::Vec2{-100, 0});
    EXPECT_TRUE(InFront("Layer/Slot"));
    EXPECT_FALSE(t.IsActive("Layer/Carrier")) << "the carrier shows only while it carries";
    EXPECT_FALSE(LoadingControl::isDragging);
}

TEST_F(FloatingDragTest, AWindowHiddenMidDragLetsGoAndTheNextOneDrags) {
    const engine::Vec2 press = t.CentreOf("Layer/Slot");
    t.PressAt(press);
    t.MoveTo(press + engine::Vec2{0, 100});
    ASSERT_TRUE(LoadingControl::isDragging);
    EXPECT_TRUE(t.IsActive("Layer/Carrier"));
    // Hiding the window has to end its drag, or the shared flag would stay set and no other window
    // could be picked up.
    t.Find("Layer/Slot")->SetActive(false);
    EXPECT_FALSE(LoadingControl::isDragging);
    EXPECT_FALSE(t.IsActive("Layer/Carrier"));
    // Lifts the finger that was still down, so that the next drag starts with a free pointer.
    t.ReleaseAt(press + engine::Vec2{0, 100});

    const engine::Vec2 game = Where("Layer/Game");
    t.Drag("Layer/Game", {50, 50}, 6);
    ExpectAt("Layer/Game", game + engine::Vec2{50, 50});
    EXPECT_FALSE(LoadingControl::isDragging);
}

TEST_F(FloatingDragTest, TheCarrierStopsItsHeightBelowTheTopAndTheWindowKeepsItsOffset) {
    const engine::Vec2 slot = Where("Layer/Slot");
    // Grabs the window off its centre, so that its offset from the pointer can be seen to survive
    // the limit.
    const engine::Vec2 press = t.CentreOf("Layer/Slot") + engine::Vec2{40, 20};
    t.PressAt(press);
    t.MoveTo({press.x, 2000});
    EXPECT_FLOAT_EQ(t.Find("Layer/Carrier")->WorldPosition().y, 930);
    // The window moves by the carrier's limited travel, not the finger's: for a press at height
    // 500 it rises 930 - 500 = 430, although the pointer went to 2000.
    EXPECT_FLOAT_EQ(Where("Layer/Slot").y, slot.y + (930 - press.y));
    t.ReleaseAt({press.x, 2000});
    EXPECT_FLOAT_EQ(Where("Layer/Slot").y, slot.y + (930 - press.y));
}

TEST_F(FloatingDragTest, AButtonInsideTheWindowKeepsItsPress) {
    const engine::Vec2 game = Where("Layer/Game");
    // The button takes the press, so the drag never reaches the window's own handler and the
    // position can be compared exactly.
    t.Drag("Layer/Game/Close", {200, 0}, 6);
    EXPECT_EQ(Where("Layer/Game"), game);
    EXPECT_FALSE(LoadingControl::isDragging);
}

TEST_F(FloatingDragTest, AGrabPointSetsTheWindowsPivotInPlaceAndHidesItsGroup) {
    engine::Node* game = t.Find("Layer/Game");
    // The local rectangle is measured from the pivot, so changing the pivot alone would shift the
    // window. Its lower corner in world space is noted here and has to be the same after the
    // click.
    const engine::Vec2 corner = game->LocalToWorld(game->LocalRect().min);
    t.Click("Layer/Game/Points/TopLeft");
    EXPECT_FLOAT_EQ(game->Pivot().x, 0.1431724f);
    EXPECT_FLOAT_EQ(game->Pivot().y, 0.7316888f);
    const engine::Vec2 after = game->LocalToWorld(game->LocalRect().min);
    EXPECT_NEAR(after.x, corner.x, 0.01);
    EXPECT_NEAR(after.y, corner.y, 0.01);
    EXPECT_FALSE(t.IsActive("Layer/Game/Points"));
}

TEST_F(FloatingDragTest, ADragToMoveItemFollowsTheFingerAndComesBackOnScreen) {
    // The drop at y = -50 is below the screen and comes back to 0.5, one percent of the 50 high
    // token; x = 900 is inside and is kept.
    t.DragOnCanvas(t.CentreOf("Layer/Token"), {900, -50}, 6);
    EXPECT_FLOAT_EQ(Where("Layer/Token").x, 900);
    EXPECT_FLOAT_EQ(Where("Layer/Token").y, 0.5f) << "1 % of its height above the bottom";
}

// The plain drag-to-move keeps the offset of the grab, takes no part in the
// floating windows' guard, and only logs a pointer that leaves its area.
TEST_F(FloatingDragTest, APlainDragToMoveKeepsItsGrabOffsetAndStandsOutsideItsArea) {
    const engine::Vec2 start = Where("Layer/Tile");
    const engine::Vec2 grab = t.CentreOf("Layer/Tile") + engine::Vec2{10, 5};
    // Pressed 10 and 5 off the centre and moved by 30 and 20, the tile has to travel by the
    // movement, not jump to the finger.
    t.DragOnCanvas(grab, grab + engine::Vec2{30, 20}, 4);
    ExpectAt("Layer/Tile", start + engine::Vec2{30, 20});
    EXPECT_FALSE(LoadingControl::isDragging);
    EXPECT_FALSE(t.Logs().Contains("Keo ra ngoai roi"));

    const engine::Vec2 from = t.CentreOf("Layer/Tile");
    // The area is 200 wide, so a move of 400 ends outside it; the tile follows all the same, 30 +
    // 400 = 430 from its start.
    t.DragOnCanvas(from, from + engine::Vec2{400, 0}, 4);
    ExpectAt("Layer/Tile", start + engine::Vec2{430, 20});
    EXPECT_TRUE(t.Logs().Contains("=========== Keo ra ngoai roi !!!!!!!!!!!"));
}

TEST_F(FloatingDragTest, TheCorrectorSetsTheThresholdFromTheScreensDensity) {
    // The density has to be set before the components are built and stepped, as their thresholds
    // follow from it.
    t->Input().SetScreenDpi(420);
    Build(R"({"roots": [{"name": "Fix", "components": [{"type": "DragCorrector"}]}]})");
    t.Step();
    EXPECT_EQ(t.Get<DragCorrector>("Fix")->dragTH(), 12);
    EXPECT_FLOAT_EQ(t->Input().DragThreshold(), 12);
    Build(R"({"roots": [{"name": "Util", "components": [{"type": "DragThresholdUtil"}]}]})");
    t.Step();
    // The second component starts from the 12 the corrector left behind, so the order of the two
    // builds matters: 12 x 420 / 160 = 31.5.
    EXPECT_FLOAT_EQ(t->Input().DragThreshold(), 31) << "12 x 420 / 160, cut";
}

}  // namespace
}  // namespace shell
