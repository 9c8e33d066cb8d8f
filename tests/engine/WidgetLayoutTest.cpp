#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"

namespace engine {
namespace {

class LayoutGroupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        canvas = world.CreateNode("Canvas");
        canvas->SetAnchors({0, 0}, {0, 0});
        canvas->SetPivot({0, 0});
        canvas->SetSizeDelta({kReferenceWidth, kReferenceHeight});
    }

    Node* Box(Node* parent, std::string name, Vec2 size) {
        Node* node = parent->CreateChild(std::move(name));
        node->SetAnchors({0, 0}, {0, 0});
        node->SetPivot({0, 0});
        node->SetSizeDelta(size);
        return node;
    }

    // Where a node's rectangle starts on the canvas (bottom-left corner).
    static Vec2 Origin(const Node* node) { return WorldRect(*node).min; }
    static Vec2 SizeOf(const Node* node) { return WorldRect(*node).size; }

    World world;
    Node* canvas = nullptr;
};

TEST_F(LayoutGroupTest, AVerticalGroupStacksActiveChildrenFromTheTopInsideThePadding) {
    Node* list = Box(canvas, "List", {300, 400});
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    group->SetPadding({10, 0, 20, 0});
    group->SetSpacing(5);
    Node* a = Box(list, "a", {100, 50});
    Node* hidden = Box(list, "hidden", {100, 50});
    hidden->SetActive(false);
    Node* b = Box(list, "b", {120, 60});
    b->SetPivot({0.5f, 0.5f});  // pivots do not move the rectangle
    Node* free = Box(list, "free", {10, 10});
    free->AddComponent<LayoutElement>()->SetIgnoreLayout(true);

    group->Rebuild();
    EXPECT_EQ(Origin(a), (Vec2{10, 330}));
    EXPECT_EQ(Origin(b), (Vec2{10, 265}));
    EXPECT_EQ(Origin(free), (Vec2{0, 0}));
    EXPECT_FLOAT_EQ(group->PreferredSize(Axis::Vertical), 20 + 50 + 5 + 60);

    group->SetChildAlignment(TextAnchor::LowerCenter);
    group->Rebuild();
    EXPECT_EQ(Origin(a), (Vec2{105, 65}));
    EXPECT_EQ(Origin(b), (Vec2{95, 0}));
}

TEST_F(LayoutGroupTest,
       AHorizontalGroupGivesControlledChildrenTheirSizesAndExtraRoomToFlexibleOnes) {
    Node* row = Box(canvas, "Row", {400, 100});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->SetSpacing(10);
    group->SetChildControlWidth(true);
    group->SetChildAlignment(TextAnchor::MiddleLeft);
    Node* a = Box(row, "a", {1, 40});
    a->AddComponent<LayoutElement>()->SetPreferredWidth(50);
    Node* b = Box(row, "b", {1, 40});
    auto* b_element = b->AddComponent<LayoutElement>();
    b_element->SetPreferredWidth(100);
    b_element->SetFlexibleWidth(1);
    Node* c = Box(row, "c", {1, 20});
    c->AddComponent<Text>("abc")->SetFontSize(20);  // preferred width 3 x 11

    group->Rebuild();
    EXPECT_EQ(Origin(a), (Vec2{0, 30}));
    EXPECT_EQ(SizeOf(a), (Vec2{50, 40}));
    EXPECT_EQ(Origin(b).x, 60);
    EXPECT_FLOAT_EQ(SizeOf(b).x, 100 + (400 - 203));
    EXPECT_FLOAT_EQ(Origin(c).x, 367);
    EXPECT_EQ(Origin(c).y, 40);

    // Short of room, every child shrinks towards its minimum alike: half-way
    // between the minimums (0, plus spacing 20) and the preferred 203.
    row->SetSizeDelta({20 + 183 * 0.5f, 100});
    group->Rebuild();
    EXPECT_FLOAT_EQ(SizeOf(a).x, 25);
    EXPECT_FLOAT_EQ(SizeOf(b).x, 50);
}

// Five cells of 100 x 50 in three columns, spacing (10, 5): the block is 320 x 105.
struct GridCase {
    Corner corner;
    std::vector<Vec2> origins;
};

class GridCorners : public LayoutGroupTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridCorners, FillRowsFromTheStartCorner) {
    Node* grid_node = Box(canvas, "Grid", {320, 105});
    auto* grid = grid_node->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 5});
    grid->SetConstraint(GridConstraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    grid->SetStartCorner(GetParam().corner);
    std::vector<Node*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Box(grid_node, "cell" + std::to_string(i), {7, 7}));
    grid->Rebuild();
    EXPECT_EQ(grid->ColumnCount(), 3);
    EXPECT_EQ(grid->RowCount(), 2);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(Origin(cells[i]), GetParam().origins[i]) << "cell " << i;
        EXPECT_EQ(SizeOf(cells[i]), (Vec2{100, 50}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, GridCorners,
    ::testing::Values(
        GridCase{Corner::UpperLeft, {{0, 55}, {110, 55}, {220, 55}, {0, 0}, {110, 0}}},
        GridCase{Corner::LowerLeft, {{0, 0}, {110, 0}, {220, 0}, {0, 55}, {110, 55}}},
        GridCase{Corner::UpperRight, {{220, 55}, {110, 55}, {0, 55}, {220, 0}, {110, 0}}},
        GridCase{Corner::LowerRight, {{220, 0}, {110, 0}, {0, 0}, {220, 55}, {110, 55}}}));

TEST_F(LayoutGroupTest, AChessBoardGridPutsTheFirstSquareAtItsStartCorner) {
    Node* board = Box(canvas, "Board", {800, 800});
    auto* grid = board->AddComponent<GridLayoutGroup>();
    grid->SetConstraint(GridConstraint::FixedColumnCount);
    grid->SetConstraintCount(8);
    std::vector<Node*> squares;
    for (int i = 0; i < 64; ++i) squares.push_back(Box(board, "sq" + std::to_string(i), {1, 1}));

    grid->SetStartCorner(Corner::LowerLeft);
    grid->Rebuild();
    EXPECT_EQ(Origin(squares[0]), (Vec2{0, 0}));       // a1 bottom left
    EXPECT_EQ(Origin(squares[63]), (Vec2{700, 700}));  // h8 top right

    grid->SetStartCorner(Corner::UpperRight);
    grid->Rebuild();
    EXPECT_EQ(Origin(squares[0]), (Vec2{700, 700}));
    EXPECT_EQ(Origin(squares[63]), (Vec2{0, 0}));

    // Switched off, the grid leaves the squares where they are.
    grid->SetEnabled(false);
    squares[0]->SetAnchoredPosition({5, 5});
    world.StepFrames(1);
    EXPECT_EQ(squares[0]->AnchoredPosition(), (Vec2{5, 5}));
}

TEST_F(LayoutGroupTest, AFittedListGrowsWithWrappedLinesAndMinimumHeightsEveryFrame) {
    Node* content = Box(canvas, "Content", {300, 10});
    content->SetPivot({0, 1});
    content->SetAnchoredPosition({0, 900});
    auto* group = content->AddComponent<VerticalLayoutGroup>();
    group->SetChildControlWidth(true);
    group->SetChildControlHeight(true);
    group->SetChildForceExpandWidth(true);
    content->AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);

    auto add_line = [&](const std::string& text, float min_height) {
        Node* line = Box(content, "line", {1, 1});
        auto* label = line->AddComponent<Text>(text);
        label->SetFontSize(20);  // 27 characters per 300 units, 24 per line
        if (min_height > 0) line->AddComponent<LayoutElement>()->SetMinHeight(min_height);
        return line;
    };
    Node* first = add_line("Lan: chào", 50);
    Node* second = add_line(std::string(60, 'x'), 0);
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(content->Size().y, 50 + 3 * 24);
    EXPECT_EQ(SizeOf(second), (Vec2{300, 72}));
    EXPECT_EQ(Origin(first), (Vec2{0, 850}));
    EXPECT_EQ(Origin(second), (Vec2{0, 778}));

    add_line("Bình: ok", 50);
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(content->Size().y, 50 + 72 + 50);
    EXPECT_EQ(content->AnchoredPosition(), (Vec2{0, 900}));  // it grows downwards from its top
}

}  // namespace
}  // namespace engine
