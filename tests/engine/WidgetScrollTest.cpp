#include <gtest/gtest.h>

#include <vector>

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

// A 300 x 200 view at (100, 100) over a 300 x 800 list whose top starts at the view's top.
class ScrollTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Node* canvas = world.CreateNode("Canvas");
        canvas->SetAnchors({0, 0}, {0, 0});
        canvas->SetPivot({0, 0});
        canvas->SetSizeDelta({kReferenceWidth, kReferenceHeight});
        view = canvas->CreateChild("View");
        view->SetAnchors({0, 0}, {0, 0});
        view->SetPivot({0, 0});
        view->SetSizeDelta({300, 200});
        view->SetAnchoredPosition({100, 100});
        view->AddComponent<Image>();
        view->AddComponent<Mask>();
        content = view->CreateChild("Content");
        content->SetAnchors({0, 1}, {0, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta({300, 800});
        scroll = view->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->OnValueChanged().AddListener([this](Vec2 p) { changes.push_back(p.y); });
        scroll->OnEndDrag().AddListener([this] { ++end_drags; });
        world.StepFrames(1);
    }

    World world;
    Node* view = nullptr;
    Node* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<float> changes;
    int end_drags = 0;
};

TEST_F(ScrollTest, NormalisedPositionIsZeroAtTheBottomAndOneAtTheTop) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    scroll->SetNormalizedPosition({0, 0});
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 600.0f);  // the list's bottom end shows
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0.0f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 300.0f);
    scroll->SetVerticalNormalizedPosition(7.0f);  // clamped to the top
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0.0f);
    scroll->SetVerticalNormalizedPosition(1.0f);  // unchanged: no event
    EXPECT_EQ(changes, (std::vector<float>{0.0f, 0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.0f);  // nothing to scroll sideways

    // Content moved by other code is reported at the end of the frame.
    content->SetAnchoredPosition({0, 150});
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(changes.back(), 0.75f);
}

TEST_F(ScrollTest, DraggingMovesTheContentAndAnElasticViewSettlesInRange) {
    scroll->SetVerticalNormalizedPosition(0.5f);
    changes.clear();
    // Dragging up by 100 and sideways: only the vertical axis moves.
    world.Input().DragOnCanvas({250, 150}, {330, 250}, 4);
    world.StepFrames(1);
    EXPECT_EQ(content->AnchoredPosition(), (Vec2{0, 400}));
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f / 3.0f, 1e-5f);
    EXPECT_EQ(end_drags, 1);
    EXPECT_FALSE(changes.empty());

    // Past the bottom end during the drag, back at the end when it ends.
    world.Input().PressAtCanvas({250, 150});
    world.Input().MoveAtCanvas({250, 500});
    world.StepFrames(1);
    EXPECT_TRUE(scroll->IsDragging());
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 0.0f);
    world.Input().ReleaseAtCanvas({250, 500});
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
    EXPECT_EQ(end_drags, 2);

    // A clamped view never leaves its range.
    scroll->SetMovementType(MovementType::Clamped);
    world.Input().PressAtCanvas({250, 250});
    world.Input().MoveAtCanvas({250, 100});
    world.Input().MoveAtCanvas({250, -900});
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    world.Input().ReleaseAtCanvas({250, -900});
    world.StepFrames(1);
}

TEST_F(ScrollTest, ADragThatStartsOnAButtonScrollsAndDoesNotClick) {
    Node* row = content->CreateChild("Row");
    row->SetAnchors({0, 1}, {0, 1});
    row->SetPivot({0, 1});
    row->SetSizeDelta({300, 100});
    row->AddComponent<Image>();
    auto* button = row->AddComponent<Button>();
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });

    world.Input().DragOnCanvas({200, 250}, {200, 290}, 2);
    world.StepFrames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(end_drags, 1);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 40.0f);

    world.Input().Click(row);
    world.StepFrames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, AShortListHasNothingToScroll) {
    content->SetSizeDelta({300, 100});
    world.StepFrames(1);
    const Vec2 before = content->AnchoredPosition();
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_EQ(content->AnchoredPosition(), before);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
}

}  // namespace
}  // namespace engine
