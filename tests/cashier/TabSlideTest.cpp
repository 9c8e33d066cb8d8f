// The sliding pages of the tabbed cashier panels and the tab label.

#include <gtest/gtest.h>

#include "cashier/TabSlide.h"
#include "cashier/ToggleController.h"
#include "engine/Node.h"
#include "engine/TestWorld.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace cashier {
namespace {

// An empty component that stands in for a panel's controller. The tests need it only as something
// that can own the slide and be destroyed.
class Owner : public engine::Component {
    ENGINE_COMPONENT(Owner)
  public:
    Owner() = default;
};

class TabSlideTest : public ::testing::Test {
  protected:
    // The pages start hidden, so a page found active later was switched on by the slide. The owner
    // is set before any test starts a switch.
    TabSlideTest() {
        root = t->CreateNode("Panel");
        owner = root->AddComponent<Owner>();
        slide.SetOwner(owner);
        for (int i = 0; i < 3; ++i) {
            pages[i] = t->CreateNode("Page" + std::to_string(i), root);
            pages[i]->SetActive(false);
        }
        header = t->CreateNode("Header", root);
    }

    // Declared first and so destroyed last, after the slide that works on its nodes.
    engine::TestWorld t;
    engine::Node* root = nullptr;
    Owner* owner = nullptr;
    engine::Node* pages[3] = {};
    engine::Node* header = nullptr;
    TabSlide slide;
    int arrived = 0;
};

TEST_F(TabSlideTest, TheOldPageLeavesLeftAndTheNewOneArrivesFromTheRight) {
    // The second argument is the position where the page comes to rest, and the callback runs on
    // arrival, not when the switch is asked for.
    slide.SwitchTo(pages[0], {140, 0}, [&] { ++arrived; });
    EXPECT_TRUE(pages[0]->ActiveSelf());
    EXPECT_EQ(slide.Shown(), nullptr) << "not in place until the slide ends";
    t.StepSeconds(0.4);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(slide.Shown(), pages[0]);
    EXPECT_EQ(pages[0]->AnchoredPosition(), (engine::Vec2{140, 0}));

    slide.SwitchTo(pages[1], {0, 0}, [&] { ++arrived; });
    t.StepSeconds(0.4);
    EXPECT_EQ(arrived, 2);
    EXPECT_FALSE(pages[0]->ActiveSelf());
    EXPECT_EQ(pages[0]->AnchoredPosition(), TabSlide::kLeftOut);
    EXPECT_EQ(slide.Shown(), pages[1]);
}

TEST_F(TabSlideTest, ASwitchDuringASwitchTakesTheHalfArrivedPageAway) {
    slide.SwitchTo(pages[0], {0, 0}, [&] { ++arrived; });
    t.StepSeconds(0.1);
    // The callbacks add different amounts so that the total tells who ran: 1 would be the first
    // switch, 10 the second, 11 both.
    slide.SwitchTo(pages[1], {0, 0}, [&] { arrived += 10; });
    t.StepSeconds(0.5);
    EXPECT_EQ(arrived, 10) << "only the last switch completes";
    EXPECT_FALSE(pages[0]->ActiveSelf());
    EXPECT_EQ(slide.Shown(), pages[1]);
}

TEST_F(TabSlideTest, AnEmptyTabLeavesNoPageAndCloseThenSlidesOnlyTheHeaders) {
    slide.SwitchTo(pages[0], {0, 0}, {});
    t.StepSeconds(0.4);
    // Shown() is null at once, while the old page still needs time to slide out and hide.
    slide.ShowEmpty();
    EXPECT_EQ(slide.Shown(), nullptr);
    t.StepSeconds(0.4);
    EXPECT_FALSE(pages[0]->ActiveSelf());

    int closed = 0;
    slide.Close({header}, [&] { ++closed; });
    t.StepSeconds(0.35);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(header->AnchoredPosition(), TabSlide::kHeaderUp);
    EXPECT_EQ(pages[0]->AnchoredPosition(), TabSlide::kLeftOut) << "the hidden page stays put";
}

TEST_F(TabSlideTest, CloseRunsOnceAfterTheLastSlideAndNotAfterTheOwnerIsGone) {
    slide.SwitchTo(pages[2], {0, 0}, {});
    t.StepSeconds(0.4);
    int closed = 0;
    // A null header among the nodes is skipped.
    slide.Close({header, nullptr}, [&] { ++closed; });
    t.StepSeconds(0.2);
    EXPECT_EQ(closed, 0);
    t.StepSeconds(0.2);
    EXPECT_EQ(closed, 1);
    // Closing sends the shown page out to the right, whereas a switch sends the old one to the
    // left.
    EXPECT_EQ(pages[2]->AnchoredPosition(), TabSlide::kRightOut);

    // The owner goes while the headers are still moving, so the callback must not run and the
    // count stays at 1.
    slide.Close({header}, [&] { ++closed; });
    engine::Destroy(owner);
    t.StepSeconds(0.4);
    EXPECT_EQ(closed, 1);
}

TEST(ToggleControllerTest, FollowsItsToggleOnceForEachChange) {
    engine::TestWorld t;
    engine::Node* tab = t->CreateNode("Tab");
    auto* toggle = tab->AddComponent<engine::Toggle>();
    auto* label = t->CreateNode("Label", tab)->AddComponent<engine::Text>();
    auto* controller = tab->AddComponent<ToggleController>();
    controller->tog = toggle;
    controller->text = label;
    // The two lists run in opposite order: the font for "on" is the second entry, but the colour
    // for "on" is the first. #FFD700 is 255, 215, 0, the value expected once the toggle is on.
    controller->fonts = {"Regular", "Bold"};
    controller->colors = {"#FFD700FF", "#FFFFFFFF"};
    label->SetFontSize(20);

    controller->ChangeFont();
    EXPECT_EQ(label->FontSize(), 20) << "off, as already shown: nothing changes";
    toggle->SetIsOn(true);
    controller->ChangeFont();
    EXPECT_EQ(label->Font(), "Bold");
    EXPECT_EQ(label->FontSize(), ToggleController::kOnFontSize);
    EXPECT_EQ(label->Color(), engine::Color::FromRgba8(255, 215, 0));
    // A size set by hand acts as a marker: it would be overwritten if the controller applied its
    // style again without a change.
    label->SetFontSize(99);
    controller->ChangeFont();
    EXPECT_EQ(label->FontSize(), 99) << "a second call with the toggle on changes nothing";
    toggle->SetIsOn(false);
    controller->ChangeFont();
    EXPECT_EQ(label->Font(), "Regular");
    EXPECT_EQ(label->FontSize(), ToggleController::kOffFontSize);
    EXPECT_EQ(label->Color(), engine::Color::White());
}

}  // namespace
}  // namespace cashier
