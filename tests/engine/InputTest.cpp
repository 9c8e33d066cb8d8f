/*
 * Drives a world's input with made-up presses, moves, releases, clicks and typing, and checks
 * which components hear of them and in what order. The fixture lays out boxes on a canvas whose
 * coordinates are the test's own numbers; recorder components on those boxes write to one shared
 * log. Input waits in a queue, so a test sends its events, steps a frame, and then reads the log.
 * Hit queries need no frame and are asked directly.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using Strings = std::vector<std::string>;

// One log for all recorders, so that the order of events across different nodes can be compared.
// It outlives a test, which is why SetUp clears it.
std::vector<std::string>& EventLog() {
    static std::vector<std::string> log;
    return log;
}

// Records every pointer event it receives as "<label>.<Event>".
class PointerRecorder : public Component,
                        public PointerEnterHandler,
                        public PointerExitHandler,
                        public PointerDownHandler,
                        public PointerUpHandler,
                        public PointerClickHandler,
                        public BeginDragHandler,
                        public DragHandler,
                        public EndDragHandler,
                        public DropHandler {
    ENGINE_COMPONENT(PointerRecorder)
  public:
    explicit PointerRecorder(std::string label = "") : label_(std::move(label)) {}
    void OnPointerEnter(const PointerEvent&) override { Add("Enter"); }
    void OnPointerExit(const PointerEvent&) override { Add("Exit"); }
    void OnPointerDown(const PointerEvent&) override { Add("Down"); }
    void OnPointerUp(const PointerEvent&) override { Add("Up"); }
    void OnPointerClick(const PointerEvent&) override { Add("Click"); }
    void OnBeginDrag(const PointerEvent&) override { Add("BeginDrag"); }
    void OnDrag(const PointerEvent& e) override {
        Add("Drag");
        // Kept in canvas units, so a test with a smaller screen can see the conversion from
        // pixels.
        last_drag = e.canvas_position;
    }
    void OnEndDrag(const PointerEvent&) override { Add("EndDrag"); }
    void OnDrop(const PointerEvent&) override { Add("Drop"); }
    Vec2 last_drag;

  private:
    void Add(const char* what) { EventLog().push_back(label_ + "." + what); }
    std::string label_;
};

// Follows one pointer by dragging its node, the way a floating window does.
class Follower : public Component,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler {
    ENGINE_COMPONENT(Follower)
  public:
    void OnBeginDrag(const PointerEvent& e) override {
        // Measured from where the press began, not from where the drag was noticed, so the node
        // doesn't lag by the distance moved before the threshold. A press at (50, 50) on a node at
        // (0, 0) gives a grab of (50, 50); a move to (50, 250) then puts the node at (0, 200).
        grab_ = e.press_canvas_position - GetNode().AnchoredPosition();
        pointer = e.pointer_id;
    }
    void OnDrag(const PointerEvent& e) override {
        GetNode().SetAnchoredPosition(e.canvas_position - grab_);
    }
    void OnEndDrag(const PointerEvent&) override { pointer = -99; }
    // The id of the pointer dragging this node, or -99 while there is no drag. The tests use ids 0
    // and 1, so -99 can't be mistaken for one of them.
    int pointer = -99;

  private:
    Vec2 grab_;
};

// A dragged card that lets the pointer through to what lies under it.
class PassThroughCard : public Component,
                        public BeginDragHandler,
                        public DragHandler,
                        public EndDragHandler {
    ENGINE_COMPONENT(PassThroughCard)
  public:
    void OnBeginDrag(const PointerEvent&) override {
        // The node must carry a CanvasGroup as well, since the result is used without a check.
        GetComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    }
    void OnDrag(const PointerEvent& e) override {
        // Half of the 50 by 50 card, whose pivot is its bottom-left corner: the card stays centred
        // under the pointer.
        GetNode().SetAnchoredPosition(e.canvas_position - Vec2{25, 25});
        // Asked after the move, when the card does lie under the pointer, so a count of 1 means
        // that the card itself was passed over.
        hits_under = GetWorld().Input().HitsAtCanvas(e.canvas_position).size();
    }
    void OnEndDrag(const PointerEvent&) override {
        GetComponent<CanvasGroup>()->SetBlocksRaycasts(true);
    }
    std::size_t hits_under = 0;
};

// Handles clicks and nothing else, so a press, release or hover on its node raises no error.
class Thrower : public Component, public PointerClickHandler {
    ENGINE_COMPONENT(Thrower)
  public:
    void OnPointerClick(const PointerEvent&) override { throw std::runtime_error("boom"); }
};

class InputTest : public ::testing::Test {
  protected:
    // Anchors and pivot at the bottom-left corner and the full reference size make a direct
    // child's position equal to its canvas coordinates, which the points in the tests rely on.
    void SetUp() override {
        EventLog().clear();
        canvas = world.CreateNode("Canvas");
        canvas->SetAnchors({0, 0}, {0, 0});
        canvas->SetPivot({0, 0});
        canvas->SetSizeDelta({kReferenceWidth, kReferenceHeight});
    }

    // A node whose rectangle starts at `origin` (bottom-left, in its parent's
    // rectangle) with an image that catches the pointer.
    Node* Box(Node* parent, std::string name, Vec2 origin, Vec2 size, bool image = true) {
        Node* node = parent->CreateChild(std::move(name));
        // With anchors and pivot all at the corner, the size delta is the plain size and the
        // anchored position is the bottom-left corner. Other anchors would make both depend on the
        // parent's size.
        node->SetAnchors({0, 0}, {0, 0});
        node->SetPivot({0, 0});
        node->SetSizeDelta(size);
        node->SetAnchoredPosition(origin);
        if (image) node->AddComponent<Image>();
        return node;
    }

    // Keeps the order of the hits, topmost first, so a comparison checks the draw order too.
    std::vector<std::string> Names(const std::vector<Node*>& nodes) {
        std::vector<std::string> out;
        for (Node* n : nodes) out.push_back(n->Name());
        return out;
    }

    InputSystem& Input() { return world.Input(); }
    // Steps the world once so that queued input is delivered. Checks on the log come after this
    // call.
    void Frame() { world.StepFrames(1); }

    World world;
    Node* canvas = nullptr;
};

TEST_F(InputTest, HitsFollowDrawOrderAndHonourTargetsGroupsAndMasks) {
    Box(canvas, "back", {0, 0}, {400, 400});
    Node* panel = Box(canvas, "panel", {50, 50}, {200, 200});
    Box(panel, "child", {0, 0}, {50, 50});
    // Covers 150 to 200 on both axes of the canvas, as its origin counts from the panel at (50,
    // 50).
    Node* label = Box(panel, "label", {100, 100}, {50, 50}, false);
    label->AddComponent<Text>("x")->SetRaycastTarget(false);
    Node* ghost = Box(canvas, "ghost", {0, 0}, {400, 400});
    ghost->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    // Sits in a group that lets hits through, so it can be hit just because it ignores the groups
    // above it.
    Node* solid = Box(ghost, "solid", {300, 300}, {50, 50});
    solid->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
    Node* clip = Box(canvas, "clip", {500, 0}, {100, 100});
    clip->AddComponent<Mask>();
    // Reaches from x = 500 to 800 while the mask ends at 600: x = 550 hits it and x = 700 is cut
    // off.
    Box(clip, "inside", {0, 0}, {300, 300});
    // Drawn over the nodes above and sized to cover every point in the table, so if a zero scale
    // still caught hits, it would show in each case.
    Node* collapsed = Box(canvas, "collapsed", {0, 0}, {1706, 960});
    collapsed->SetLocalScale({0, 0, 1});  // tweened shut but still shown
    Box(collapsed, "collapsedChild", {0, 0}, {1706, 960});
    // Covers the first four points and would top their lists if inactive nodes were hit.
    Node* hidden = Box(canvas, "hidden", {0, 0}, {400, 400});
    hidden->SetActive(false);

    struct Case {
        Vec2 point;
        Strings hits;
    };
    const Case cases[] = {
        {{60, 60}, {"child", "panel", "back"}},  // later siblings and children on top
        {{120, 120}, {"panel", "back"}},         // a plain image below the child
        {{160, 160}, {"panel", "back"}},         // the label's raycast target is off
        {{320, 320}, {"solid", "back"}},         // ghost passes hits; solid ignores its group
        {{550, 50}, {"inside", "clip"}},         // inside the mask
        {{700, 50}, {}},                         // the child reaches here but the mask clips it
        {{1000, 800}, {}},                       // nothing but the collapsed window is here
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Names(Input().HitsAtCanvas(c.point)), c.hits) << c.point.x << "," << c.point.y;
    }
}

TEST_F(InputTest, EventsGoToTheNearestHandlerAndEveryHandlerOnIt) {
    Node* row = Box(canvas, "row", {0, 0}, {200, 100});
    row->AddComponent<PointerRecorder>("a");
    row->AddComponent<PointerRecorder>("b");
    // The icon catches the pointer, but its one handler is disabled, so the search goes on up to
    // the row.
    Node* icon = Box(row, "icon", {10, 10}, {20, 20});
    auto* disabled = icon->AddComponent<PointerRecorder>("off");
    disabled->SetEnabled(false);

    ASSERT_TRUE(Input().Click(icon));
    Frame();
    // Both recorders get an event before the next event is sent, in the order they were added.
    // Exit comes last because nothing hovers once the finger has lifted.
    EXPECT_EQ(EventLog(), (Strings{"a.Enter", "b.Enter", "a.Down", "b.Down", "a.Up", "b.Up",
                                   "a.Click", "b.Click", "a.Exit", "b.Exit"}));
}

TEST_F(InputTest, ClickNeedsReleaseOnThePressedObjectWithoutADrag) {
    Node* a = Box(canvas, "a", {0, 0}, {100, 100});
    a->AddComponent<PointerRecorder>("a");
    Node* b = Box(canvas, "b", {200, 0}, {100, 100});
    b->AddComponent<PointerRecorder>("b");

    // A wobble under the drag threshold is still a tap.
    Input().PressAtCanvas({50, 50});
    // This move is 5 units on each axis, about 7 in all. The 12 units along x further down are
    // enough to start a drag.
    Input().MoveAtCanvas({55, 55});
    Input().ReleaseAtCanvas({55, 55});
    Frame();
    EXPECT_EQ(EventLog(), (Strings{"a.Enter", "a.Down", "a.Up", "a.Click", "a.Exit"}));

    // Beyond the threshold a drag begins and the release is no click, even back on the object.
    EventLog().clear();
    Input().PressAtCanvas({50, 50});
    Input().MoveAtCanvas({62, 50});
    Input().MoveAtCanvas({50, 50});
    Input().ReleaseAtCanvas({50, 50});
    Frame();
    // One Drag for each of the two moves, the first right after BeginDrag. The object under the
    // release is `a` itself, so it gets its own drop.
    EXPECT_EQ(EventLog(), (Strings{"a.Enter", "a.Down", "a.BeginDrag", "a.Drag", "a.Drag", "a.Up",
                                   "a.Drop", "a.EndDrag", "a.Exit"}));

    // Released over another object: that one gets the drop, no one a click.
    EventLog().clear();
    // Two steps pass through (150, 50), which lies in the gap between the boxes. That is why `a`
    // is left on the first step and `b` is entered on the second.
    Input().DragOnCanvas({50, 50}, {250, 50}, 2);
    Frame();
    EXPECT_EQ(EventLog(), (Strings{"a.Enter", "a.Down", "a.Exit", "a.BeginDrag", "a.Drag",
                                   "b.Enter", "a.Drag", "a.Up", "b.Drop", "a.EndDrag", "b.Exit"}));

    // Released elsewhere without a drag: no click either.
    EventLog().clear();
    // Larger than the 200 units moved below, so no drag can begin.
    Input().SetDragThreshold(1000);
    Input().DragOnCanvas({50, 50}, {250, 50}, 1);
    Frame();
    // Up goes to the pressed object even though the pointer is now over `b`, and without a drag
    // there is no drop.
    EXPECT_EQ(EventLog(), (Strings{"a.Enter", "a.Down", "a.Exit", "b.Enter", "a.Up", "b.Exit"}));
}

TEST_F(InputTest, ADraggedObjectThatStopsBlockingLetsTheObjectsBelowSeeThePointer) {
    Node* target = Box(canvas, "target", {300, 0}, {100, 100});
    target->AddComponent<PointerRecorder>("target");
    Node* card = Box(canvas, "card", {0, 0}, {50, 50});  // drawn above the target
    card->AddComponent<CanvasGroup>();
    auto* dragged = card->AddComponent<PassThroughCard>();

    Input().PressAtCanvas({25, 25});
    // Far enough to begin the drag, which turns the card's blocking off, but still short of the
    // target at x = 300.
    Input().MoveAtCanvas({200, 25});
    Input().MoveAtCanvas({350, 50});
    Frame();
    // The card sits under the pointer, yet the target below it is what the pointer is over.
    EXPECT_TRUE(card->ContainsWorldPoint({350, 50}));
    EXPECT_EQ(EventLog(), (Strings{"target.Enter"}));
    EXPECT_EQ(dragged->hits_under, 1u);
    EXPECT_EQ(Names(Input().HitsAtCanvas({350, 50})), (Strings{"target"}));

    // The drop is sent before the drag ends, while the card still lets the pointer through to the
    // target. OnEndDrag then turns its blocking back on.
    Input().ReleaseAtCanvas({350, 50});
    Frame();
    EXPECT_EQ(EventLog(), (Strings{"target.Enter", "target.Drop", "target.Exit"}));
    EXPECT_TRUE(card->GetComponent<CanvasGroup>()->BlocksRaycasts());
}

TEST_F(InputTest, SeveralTouchesDragSeveralObjectsAtOnce) {
    Node* a = Box(canvas, "a", {0, 0}, {100, 100});
    auto* fa = a->AddComponent<Follower>();
    Node* b = Box(canvas, "b", {500, 0}, {100, 100});
    auto* fb = b->AddComponent<Follower>();

    Input().PressAtCanvas({50, 50}, 0);
    Input().PressAtCanvas({550, 50}, 1);
    Input().MoveAtCanvas({50, 250}, 0);
    Input().MoveAtCanvas({550, 450}, 1);
    Frame();
    // Both boxes were grabbed at an offset of (50, 50), so (50, 250) gives (0, 200) and (550, 450)
    // gives (500, 400). A mix-up of the two pointers would show in either position.
    EXPECT_EQ(a->AnchoredPosition(), (Vec2{0, 200}));
    EXPECT_EQ(b->AnchoredPosition(), (Vec2{500, 400}));
    EXPECT_EQ(fa->pointer, 0);
    EXPECT_EQ(fb->pointer, 1);
    ASSERT_EQ(Input().TouchCount(), 2);
    EXPECT_EQ(Input().GetTouch(0)->pointer_id, 0);
    EXPECT_EQ(Input().GetTouch(1)->canvas_position, (Vec2{550, 450}));

    // Lifting the first finger makes the second one touch number 0.
    Input().ReleaseAtCanvas({50, 250}, 0);
    Frame();
    ASSERT_EQ(Input().TouchCount(), 1);
    // GetTouch takes a place in the list of current touches, not a pointer id: here place 0 holds
    // pointer 1.
    EXPECT_EQ(Input().GetTouch(0)->pointer_id, 1);
    EXPECT_FALSE(Input().GetTouch(1).has_value());
    EXPECT_EQ(fa->pointer, -99);
    Input().ReleaseAtCanvas({550, 450}, 1);
    Frame();
    EXPECT_EQ(Input().TouchCount(), 0);

    // With multi-touch off a second finger is ignored until the first lifts.
    Input().SetMultiTouchEnabled(false);
    // The boxes stay where the drags left them, so both presses do land on one. Had the second
    // finger counted, its move to (550, 700) would have put `b` at (500, 650).
    Input().PressAtCanvas({50, 250}, 0);
    Input().PressAtCanvas({550, 450}, 1);
    Input().MoveAtCanvas({550, 700}, 1);
    Input().ReleaseAtCanvas({550, 700}, 1);
    Input().ReleaseAtCanvas({50, 250}, 0);
    Frame();
    EXPECT_EQ(b->AnchoredPosition(), (Vec2{500, 400}));
    EXPECT_EQ(Input().TouchCount(), 0);
}

TEST_F(InputTest, EventsQueueUntilTheNextFrameAndUseScreenPixels) {
    world.SetScreenSize({853, 480});  // half the canvas: one pixel is two canvas units
    Node* a = Box(canvas, "a", {0, 0}, {100, 100});
    auto* recorder = a->AddComponent<PointerRecorder>("a");
    Input().Press({25, 25});
    // A move of 20 pixels is 40 canvas units, enough for a drag, and x = 90 is still inside the
    // box, so there is no Exit.
    Input().Move({45, 25});
    EXPECT_TRUE(EventLog().empty());
    Frame();
    EXPECT_EQ(EventLog(), (Strings{"a.Enter", "a.Down", "a.BeginDrag", "a.Drag"}));
    EXPECT_EQ(recorder->last_drag, (Vec2{90, 50}));
    // The pointer's position stays in pixels, while the event carries canvas units: (45, 25)
    // against (90, 50).
    EXPECT_EQ(Input().PointerPosition(), (Vec2{45, 25}));
}

TEST_F(InputTest, DisabledOrGroupLockedButtonsIgnoreTaps) {
    Node* node = Box(canvas, "button", {0, 0}, {100, 100});
    auto* button = node->AddComponent<Button>();
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });
    // Sits on the canvas, not on the button, so locking it must reach the button from above.
    auto* group = canvas->AddComponent<CanvasGroup>();

    Input().Click(node);
    Frame();
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    Input().Click(node);
    Frame();
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(true);
    group->SetInteractable(false);
    Input().Click(node);
    Frame();
    EXPECT_EQ(clicks, 1);
    // The button's own flag is on again here, so the Disabled state comes from the group alone.
    EXPECT_EQ(button->State(), SelectionState::Disabled);
    group->SetInteractable(true);
    Input().Click(node);
    Frame();
    EXPECT_EQ(clicks, 2);
}

TEST_F(InputTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    LogCapture logs;
    Node* node = Box(canvas, "node", {0, 0}, {100, 100});
    // Added before the recorder, so it throws first and the recorder's click shows that the error
    // was contained.
    node->AddComponent<Thrower>();
    node->AddComponent<PointerRecorder>("r");
    Input().Click(node);
    Frame();
    EXPECT_TRUE(logs.Contains("OnPointerClick of Thrower on \"Canvas/node\" failed: boom"));
    // Enter, Down and Up take places 0 to 2, as the thrower doesn't handle them.
    EXPECT_EQ(EventLog()[3], "r.Click");
}

TEST_F(InputTest, ClickingAnInputFieldFocusesItAndTappingElsewhereEndsTheEdit) {
    LogCapture logs;
    Node* node = Box(canvas, "field", {0, 0}, {300, 60});
    auto* field = node->AddComponent<InputField>();
    std::vector<std::string> ended;
    field->OnEndEdit().AddListener([&](const std::string& text) { ended.push_back(text); });
    Node* elsewhere = Box(canvas, "backdrop", {500, 500}, {100, 100});

    Input().Click(node);
    // Queued behind the click, so the field already has the focus when the text arrives, though
    // both are handled in the same frame.
    Input().Type("Lan");
    Frame();
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(field->GetText(), "Lan");
    EXPECT_EQ(Input().Selected(), field);

    // The backdrop has an image and no handler of its own: a tap that nothing handles still ends
    // the edit. The text typed after it finds no field and leaves a log line.
    Input().Click(elsewhere);
    Input().Type("ignored");
    Frame();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (Strings{"Lan"}));
    EXPECT_EQ(field->GetText(), "Lan");
    EXPECT_EQ(Input().Selected(), nullptr);
    EXPECT_TRUE(logs.Contains("Typed text went nowhere"));
}

TEST_F(InputTest, ClickingAHiddenOrMissingNodeIsRefusedWithALogLine) {
    LogCapture logs;
    Node* node = Box(canvas, "gone", {0, 0}, {10, 10});
    node->SetActive(false);
    // The refusal comes back from the call itself, so no frame is stepped here.
    EXPECT_FALSE(Input().Click(node));
    EXPECT_FALSE(Input().Click(nullptr));
    EXPECT_TRUE(logs.Contains("Cannot click \"Canvas/gone\": it is hidden"));
}

}  // namespace
}  // namespace engine
