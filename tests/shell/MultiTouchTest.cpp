/*
 * Presses, moves and releases fingers over two windows and checks which finger each window
 * follows. The windows' events put them in the manager's list of held windows, and a window's
 * touchID is its place in that list, or -1 once released. On a step, a held window moves to the
 * touch with that number.
 */
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/World.h"
#include "shell/MultiTouch.h"
#include "tests/shell/ShellFixture.h"

namespace shell {
namespace {

// Both windows are 200 wide and centred 800 apart, so they do not overlap and a press at one
// centre reaches just that window.
constexpr const char* kWindows = R"({"roots": [
  {"name": "Layer", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
   "components": [{"type": "MultipleManager",
                   "refs": {"draggableMiniGameList": ["Layer/A", "Layer/B"]}}],
   "children": [
     {"name": "A", "rect": {"pos": [-400, 0], "size": [200, 200]},
      "components": [{"type": "Image"}, {"type": "Touchable"}]},
     {"name": "B", "rect": {"pos": [400, 0], "size": [200, 200]},
      "components": [{"type": "Image"}, {"type": "Touchable"}]}]}]})";

class MultiTouchTest : public ShellTest {
  protected:
    void SetUp() override {
        Build(kWindows);
        t.Step();
        manager = t.Get<MultipleManager>("Layer");
        a = t.Get<Touchable>("Layer/A");
        b = t.Get<Touchable>("Layer/B");
    }
    engine::Vec2 Where(Touchable* window) { return window->GetNode().WorldPosition().XY(); }

    MultipleManager* manager = nullptr;
    Touchable* a = nullptr;
    Touchable* b = nullptr;
};

TEST_F(MultiTouchTest, EachHeldWindowFollowsItsFingerAndReleaseRenumbers) {
    const engine::Vec2 a_centre = t.CentreOf("Layer/A");
    const engine::Vec2 b_centre = t.CentreOf("Layer/B");
    t.PressAt(a_centre, 0);
    t.PressAt(b_centre, 1);
    EXPECT_EQ(a->touchID, 0);
    EXPECT_EQ(b->touchID, 1);

    t.MoveTo({300, 300}, 0);
    t.MoveTo({1200, 700}, 1);
    t.Step();
    EXPECT_EQ(Where(a), (engine::Vec2{300, 300}));
    EXPECT_EQ(Where(b), (engine::Vec2{1200, 700}));

    t.ReleaseAt({300, 300}, 0);
    EXPECT_EQ(a->touchID, -1);
    // Finger 1 is now the first of the touches still down, so B's number falls from 1 to 0 and B
    // goes on following the same finger. The number is a place among current touches and not the
    // finger's own id.
    EXPECT_EQ(b->touchID, 0) << "B now follows touch 0";
    t.MoveTo({1000, 600}, 1);
    t.Step();
    EXPECT_EQ(Where(a), (engine::Vec2{300, 300})) << "a released window stays where it was";
    EXPECT_EQ(Where(b), (engine::Vec2{1000, 600}));
}

// The list does not filter repeats. Two adds leave two entries and the later place, 1, as the id;
// one removal takes away one entry, and the window is still held as 0.
TEST_F(MultiTouchTest, PressingAWindowTwiceHoldsItTwice) {
    manager->AddTouchingGO(a);
    manager->AddTouchingGO(a);
    EXPECT_EQ(manager->touchingGO().size(), 2u);
    EXPECT_EQ(a->touchID, 1);
    manager->RemoveTouchingGO(a);
    EXPECT_EQ(manager->touchingGO().size(), 1u);
    EXPECT_EQ(a->touchID, 0);
}

TEST_F(MultiTouchTest, AWindowWithoutItsTouchStaysPut) {
    const engine::Vec2 before = Where(a);
    // The window has id 0 while there is no touch 0 to look up, so the step must leave it alone.
    manager->AddTouchingGO(a);  // held, but no finger is down
    t.Step();
    EXPECT_EQ(Where(a), before);
}

TEST_F(MultiTouchTest, TheManagerLetsGoOfItsWindowsWhenItIsDestroyed) {
    // The cast picks the component, so the manager goes while its node and both windows stay.
    // Handlers left on the windows' events would call into the destroyed manager.
    engine::Destroy(static_cast<engine::Component*>(manager));
    t.Step();
    EXPECT_FALSE(a->addTouchingEvent.HasHandlers());
    EXPECT_FALSE(b->removeTouchingEvent.HasHandlers());
}

}  // namespace
}  // namespace shell
