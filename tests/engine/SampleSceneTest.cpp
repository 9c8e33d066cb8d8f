/*
 * Loads a complete sample scene and uses it as a player would, through clicks, toggles, typing and
 * drags addressed by node path. TestWorld turns a path into pointer or keyboard input and throws
 * TestFailure when a path is wrong, hidden or covered. The tests read the results back from the
 * node tree, the recorded sounds and animator calls, and the log. Others check those failure
 * messages, since a misspelt path should explain itself. The scene is loaded afresh for each test,
 * so rows added in one do not show up in another.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Audio.h"
#include "engine/ComponentRegistry.h"
#include "engine/Input.h"
#include "engine/SampleControl.h"
#include "engine/TestWorld.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

constexpr const char* kPanel = "Canvas/Panel";
constexpr const char* kAdd = "Canvas/Panel/AddButton";
constexpr const char* kToggle = "Canvas/Panel/OptionToggle";
constexpr const char* kStatus = "Canvas/Panel/Status";
constexpr const char* kInput = "Canvas/Panel/NameInput";
constexpr const char* kList = "Canvas/Panel/List";

// Records the drag it receives, to check what TestWorld's drag delivers.
class DragProbe : public Component,
                  public PointerDownHandler,
                  public BeginDragHandler,
                  public DragHandler,
                  public EndDragHandler {
    ENGINE_COMPONENT(DragProbe)
  public:
    void OnPointerDown(const PointerEvent& event) override { pressed_at = event.canvas_position; }
    void OnBeginDrag(const PointerEvent&) override { ++begins; }
    // Adds up the movement over all drag events, so the total does not depend on how many steps a
    // drag is split into.
    void OnDrag(const PointerEvent& event) override { moved += event.canvas_delta; }
    void OnEndDrag(const PointerEvent& event) override {
        ++ends;
        released_at = event.canvas_position;
    }
    Vec2 pressed_at, released_at, moved;
    int begins = 0, ends = 0;
};

class SampleSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Registration comes before loading, so that the scene's own component types are known
        // when its nodes are built.
        RegisterSampleComponents(ComponentRegistry::Global());
        t.LoadScene("Sample");
    }

    SampleControl* Control() { return t.Get<SampleControl>("Canvas"); }

    TestWorld t;
};

TEST_F(SampleSceneTest, LoadsWithEveryBindingInPlace) {
    EXPECT_EQ(t->ActiveSceneName(), "Sample");
    EXPECT_EQ(t.GetText(kStatus), "Option on");
    EXPECT_TRUE(t.IsOn(kToggle));
    EXPECT_TRUE(t.GetToggle(kToggle)->CheckGraphic()->Enabled());
    // Comparing pointers shows that the field is bound to the text node inside this scene and not
    // to another with equal content.
    EXPECT_EQ(t.GetInputField(kInput)->TextComponent(),
              t.GetTextComponent(std::string(kInput) + "/Text"));
    // No test code has added a handler, so the one counted here was wired by loading the scene.
    EXPECT_EQ(t.GetButton(kAdd)->OnClick().PersistentCount(), 1u);
    // The list holds only its hidden template row, placed from the prefab.
    Node* list = t.Find(kList);
    ASSERT_EQ(list->ChildCount(), 1u);
    EXPECT_EQ(list->Child(0)->Name(), "RowTemplate");
    EXPECT_FALSE(list->Child(0)->ActiveSelf());
    EXPECT_EQ(t.GetText(std::string(kList) + "/RowTemplate/Label"), "Row");
    // A clean load logs nothing; streaming the log text shows the message if something was
    // written.
    EXPECT_TRUE(t.Logs().Text().empty()) << t.Logs().Text();
}

TEST_F(SampleSceneTest, ClickingThroughAddsNamedRowsAndFlipsTheLabel) {
    t.Click(kAdd);
    EXPECT_EQ(Control()->RowCount(), 1);
    EXPECT_TRUE(t.IsActive(std::string(kList) + "/Row 1"));
    // With no name typed, the row is named by its number.
    EXPECT_EQ(t.GetText(std::string(kList) + "/Row 1/Label"), "Row 1");

    t.Toggle(kToggle);
    EXPECT_FALSE(t.IsOn(kToggle));
    EXPECT_EQ(t.GetText(kStatus), "Option off");
    t.Toggle(kToggle);
    EXPECT_EQ(t.GetText(kStatus), "Option on");

    t.Type(kInput, "Lan");
    EXPECT_EQ(t.GetInputText(kInput), "Lan");
    t.Click(kAdd);
    EXPECT_EQ(t.GetText(std::string(kList) + "/Lan/Label"), "Lan");
    EXPECT_EQ(t.GetInputText(kInput), "") << "the field is cleared for the next name";

    Node* list = t.Find(kList);
    // Three children: the template at index 0, followed by the two rows in the order they were
    // added.
    ASSERT_EQ(list->ChildCount(), 3u);
    EXPECT_EQ(list->Child(1)->Name(), "Row 1");
    EXPECT_EQ(list->Child(2)->Name(), "Lan");
    EXPECT_FALSE(list->Child(0)->ActiveSelf()) << "the template stays hidden";
}

TEST_F(SampleSceneTest, ATypedNameShowsAsTypedNotAsMarkUp) {
    // An opening tag alone is typed, because a closing tag would bring a slash into the node path
    // looked up next.
    t.Type(kInput, "<b>Mai");
    t.Click(kAdd);
    Text* label = t.GetTextComponent(std::string(kList) + "/<b>Mai/Label");
    EXPECT_EQ(label->VisibleText(), "<b>Mai");
}

TEST_F(SampleSceneTest, TestWorldSaysWhatIsThereWhenAPathIsWrong) {
    try {
        // Misspelt on purpose. The message should name the deepest part of the path that exists
        // and list its children, so the right name can be seen.
        t.Find("Canvas/Panel/AddButon");
        // Reached only when Find returns normally; without it a missing exception would let the
        // test pass unnoticed.
        ADD_FAILURE() << "Find should have thrown";
    } catch (const TestFailure& failure) {
        EXPECT_NE(std::string(failure.what())
                      .find("\"Canvas/Panel\" exists and its children: "
                            "Title, NameInput, AddButton"),
                  std::string::npos)
            << failure.what();
    }
    EXPECT_THROW(t.Click(std::string(kList) + "/RowTemplate"), TestFailure) << "hidden";
    EXPECT_THROW(t.GetToggle(kAdd), TestFailure);
    EXPECT_THROW(t.LoadScene("NoSuchScene"), TestFailure);
    // A failed load must leave the current scene active and its nodes reachable, as the next line
    // checks.
    EXPECT_EQ(t->ActiveSceneName(), "Sample");
    EXPECT_NE(t.Find(kPanel), nullptr);
}

TEST_F(SampleSceneTest, TestWorldDragsAndReadsTheRecords) {
    // A draggable square on top of everything, at the centre of the canvas.
    Node* square = t->CreateNode("Square", t.Find("Canvas"));
    square->AddComponent<Image>();
    auto* probe = square->AddComponent<DragProbe>();
    auto* animator = square->AddComponent<Animator>();
    const Vec2 centre = t.CentreOf("Canvas/Square");
    EXPECT_EQ(centre, Vec2(853, 480));

    t.Drag("Canvas/Square", {200, -50});
    EXPECT_EQ(probe->begins, 1);
    EXPECT_EQ(probe->ends, 1);
    EXPECT_EQ(probe->pressed_at, centre);
    // The offset given to Drag is relative to the node's centre, so the release lands 200 and -50
    // away from the press.
    EXPECT_EQ(probe->released_at, centre + Vec2(200, -50));

    // This point is 13 and 10 units off the centre, still on the square. Press, move and release
    // by hand must count as a second drag.
    t.PressAt({840, 470});
    EXPECT_EQ(probe->pressed_at, Vec2(840, 470));
    t.MoveTo({900, 470});
    t.ReleaseAt({900, 470});
    EXPECT_EQ(probe->ends, 2);

    animator->Play("Open");
    t.Audio().PlayOneShot("coin");
    t.Step();
    EXPECT_EQ(t.AnimatorCalls("Canvas/Square"), (std::vector<std::string>{"Play:Open"}));
    EXPECT_EQ(t.PlayedSounds(), (std::vector<std::string>{"coin"}));
    EXPECT_TRUE(t.WasPlayed("coin"));
    EXPECT_FALSE(t.WasPlayed("button_click"));

    // The square now covers the panel's centre; a click there would hit it.
    square->SetSize({2000, 2000});
    try {
        t.Click(kAdd);
        ADD_FAILURE() << "Click should have thrown";
    } catch (const TestFailure& failure) {
        // The click is refused instead of going to the covering node, and the message names that
        // node.
        EXPECT_NE(std::string(failure.what()).find("\"Canvas/Square\" lies on top"),
                  std::string::npos)
            << failure.what();
    }
}

}  // namespace
}  // namespace engine
