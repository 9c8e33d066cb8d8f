/*
 * Checks that redrawing just the changed parts of a frame gives the same pixels as drawing all of
 * it. The first tests take the area arithmetic alone: two lists of footprints go in and the
 * rectangles to redraw come out. The fixture then builds one scene with two headless renderers.
 * One is attached to the world and draws as frames are stepped, while the other is asked to render
 * the same state in full, after which both pixel buffers are compared.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/render/DirtyRegions.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Polyline.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

TEST(ChangedAreasTest, OnlyTheChangedCommandsOldAndNewRectanglesAreRedrawn) {
    // Footprints: fingerprint, bounds, clip sensitivity, identity.
    const Footprint a{1, {0, 0, 10, 10}}, b{2, {20, 0, 30, 10}}, c{3, {40, 0, 50, 10}};
    // A move keeps the fingerprint and changes the bounds, while a new colour does the opposite;
    // either has to count as a change. The moved one needs x 20 to 32 redrawn, its old place 20 to
    // 30 joined with its new place 22 to 32.
    const Footprint b_moved{2, {22, 0, 32, 10}}, b_recoloured{9, {20, 0, 30, 10}};
    const Footprint a_changed{7, {0, 0, 10, 10}}, c_changed{8, {40, 0, 50, 10}};
    // The same commands with their nodes' identities.
    const Footprint a1{1, {0, 0, 10, 10}, false, 1}, b2{2, {20, 0, 30, 10}, false, 2},
        c3{3, {40, 0, 50, 10}, false, 3}, d4{4, {60, 0, 70, 10}, false, 4},
        b2_recoloured{9, {20, 0, 30, 10}, false, 2}, x5{5, {80, 0, 90, 10}, false, 5};
    // List the expected areas from left to right, since the results are sorted that way before the
    // comparison.
    struct Case {
        const char* what;
        std::vector<Footprint> before, now;
        std::vector<PixelRect> areas;
    };
    const Case cases[] = {
        {"nothing changed", {a, b, c}, {a, b, c}, {}},
        {"one moved", {a, b, c}, {a, b_moved, c}, {{20, 0, 32, 10}}},
        {"one recoloured", {a, b, c}, {a, b_recoloured, c}, {{20, 0, 30, 10}}},
        {"the first and the last change, not what lies between",
         {a, b, c},
         {a_changed, b, c_changed},
         {{0, 0, 10, 10}, {40, 0, 50, 10}}},
        {"one added", {a, c}, {a, b, c}, {{20, 0, 30, 10}}},
        {"one removed", {a, b, c}, {a, c}, {{20, 0, 30, 10}}},
        {"two swapped", {a, b, c}, {b, a, c}, {{0, 0, 10, 10}, {20, 0, 30, 10}}},
        {"all gone", {a, b}, {}, {{0, 0, 10, 10}, {20, 0, 30, 10}}},
        {"one added in front: the rest pair by identity", {b2, c3}, {a1, b2, c3}, {{0, 0, 10, 10}}},
        {"one changes while another is added",
         {a1, b2, c3},
         {a1, b2_recoloured, x5, c3},
         {{20, 0, 30, 10}, {80, 0, 90, 10}}},
        {"a pair out of order in a longer list: one of the two is redrawn",
         {a1, b2, c3},
         {b2, a1, c3, d4},
         {{20, 0, 30, 10}, {60, 0, 70, 10}}},
    };
    for (const Case& test : cases) {
        auto areas = ChangedAreas(test.before, test.now);
        // The order in which areas come back is not part of what is tested, so sorting by the left
        // edge makes the lists comparable.
        std::sort(areas.begin(), areas.end(),
                  [](const PixelRect& l, const PixelRect& r) { return l.x0 < r.x0; });
        EXPECT_EQ(areas, test.areas) << test.what;
    }
}

// Square 0 spans x 0 to 12 and square 1 spans 7 to 19, so each square overlaps the next. They have
// to be merged as they are added, with 4 as the limit on the number of areas.
TEST(ChangedAreasTest, AreasNeverOverlapAndStayFew) {
    std::vector<PixelRect> areas;
    for (int i = 0; i < 40; ++i) AddArea(areas, {i * 7, i * 3, i * 7 + 12, i * 3 + 12}, 4);
    EXPECT_LE(areas.size(), 4u);
    // Each pair is compared once. Areas that overlapped would have the shared pixels drawn twice.
    for (std::size_t i = 0; i < areas.size(); ++i) {
        for (std::size_t j = i + 1; j < areas.size(); ++j)
            EXPECT_FALSE(areas[i].Overlaps(areas[j]));
    }
    // Merging may grow an area but never lose part of one: each square added must still lie whole
    // inside a single area.
    for (int i = 0; i < 40; ++i) {
        const PixelRect added{i * 7, i * 3, i * 7 + 12, i * 3 + 12};
        bool inside = false;
        for (const PixelRect& area : areas) inside = inside || area.Contains(added);
        EXPECT_TRUE(inside) << i;
    }
}

// A lobby-like screen: a background, panels, placeholders, cards, texts, a
// mask, a line and a round avatar. Each step changes something, and the
// partially redrawn picture must equal a full redraw of the same frame.
class PartialRedrawTest : public ::testing::Test {
  protected:
    // Opens both renderers and builds the scene. Later siblings draw on top, so the order of
    // creation here decides what covers what.
    void SetUp() override {
        ASSERT_TRUE(partial.Open()) << partial.Problem();
        ASSERT_TRUE(full.Open()) << full.Problem();
        // Makes this renderer the reference. It is never attached to the world and draws only when
        // Render is called.
        full.SetPartialRedraw(false);
        partial.Attach(world);

        Node* root = world.CreateNode("Root");
        // Anchors at opposite corners with no extra size stretch the node over its parent, here
        // the canvas.
        root->SetAnchors({0, 0}, {1, 1});
        root->SetSizeDelta({0, 0});
        root->AddComponent<Image>()->SetColor({0.07f, 0.12f, 0.18f, 1});
        panel = Box("Panel", root, {-500, 100}, {500, 400}, {0.2f, 0.3f, 0.4f, 1});
        panel->AddComponent<Mask>();
        for (int i = 0; i < 6; ++i) {
            // The rows are centred at 170, 100 and so on down to -180. Row5 spans -210 to -150 and
            // crosses the panel's edge at -200, so the mask already cuts it in the first frame.
            Node* row = Box("Row" + std::to_string(i), panel, {0, 170 - i * 70.0f}, {460, 60},
                            {0.3f, 0.35f, 0.5f, 0.8f});
            Label(row, "Bàn " + std::to_string(i + 1), 22);
        }
        placeholder = world.CreateNode("Placeholder", root);
        placeholder->SetAnchoredPosition({300, 250});
        placeholder->SetSizeDelta({220, 120});
        placeholder->AddComponent<Image>("button_play_now");
        for (int i = 0; i < 5; ++i) {
            Node* card = world.CreateNode("Card" + std::to_string(i), root);
            // Cards are 90 wide and 60 apart, so neighbours overlap by 30 and changing one
            // involves those drawn above and below it.
            card->SetAnchoredPosition({100 + i * 60.0f, -250});
            card->SetSizeDelta({90, 126});
            card->AddComponent<Image>(std::to_string(1 + i * 11));
            cards.push_back(card);
        }
        balance =
            Label(Box("Balance", root, {600, 420}, {300, 50}, {0, 0, 0, 0.4f}), "12.345.678", 28);
        // A text drawn scaled from its rendered size, under a box that
        // changes over part of it.
        Node* title = world.CreateNode("Title", root);
        title->SetAnchoredPosition({-100, 420});
        title->SetSizeDelta({500, 60});
        title->SetLocalScale({1.37f, 1.37f, 1});
        title->AddComponent<Text>("Velkora Sòng Bài")->SetFontSize(31);
        // The scaled title is 500 * 1.37 = 685 wide, from about -442 to 242. The badge covers only
        // -140 to -100, so its changes cut through the middle of the text.
        badge = Box("Badge", root, {-120, 420}, {40, 40}, {0.1f, 0.8f, 0.3f, 1});
        avatar = Box("Avatar", root, {-760, 400}, {90, 90}, {0.9f, 0.7f, 0.2f, 1});
        avatar->GetComponent<Image>()->SetMaterial("round");
        Node* line = world.CreateNode("Line", root);
        line->SetSizeDelta({400, 100});
        line->SetAnchoredPosition({-200, -350});
        auto* polyline = line->AddComponent<Polyline>();
        polyline->SetPoints({{-200, 0}, {0, 40}, {200, -20}});
        polyline->SetWidth(4);
    }

    Node* Box(const std::string& name, Node* parent, Vec2 position, Vec2 size, Color color) {
        Node* node = world.CreateNode(name, parent);
        node->SetAnchoredPosition(position);
        node->SetSizeDelta(size);
        node->AddComponent<Image>()->SetColor(color);
        return node;
    }

    // Stretches the text over its parent and returns the component, not the node, so that a step
    // can change the string.
    Text* Label(Node* parent, const std::string& text, int size) {
        Node* node = world.CreateNode("Label", parent);
        node->SetAnchors({0, 0}, {1, 1});
        node->SetSizeDelta({0, 0});
        Text* label = node->AddComponent<Text>(text);
        label->SetFontSize(size);
        return label;
    }

    // Steps a frame (drawn partially) and compares it with a full redraw.
    void ExpectSameAsFullRedraw(const std::string& step) {
        // The step has to come first: it applies the change and lets the attached renderer draw.
        // The full render then sees the same state without advancing the world.
        world.StepFrames(1);
        full.Render(world);
        const auto drawn = partial.Pixels();
        const auto expected = full.Pixels();
        // Leaves this helper before the loop could read past the shorter buffer. The calling test
        // itself goes on.
        ASSERT_EQ(drawn.size(), expected.size());
        std::size_t differing = 0;
        // Each comparison adds 0 or 1, so the sum is the number of differing pixels and a failure
        // shows how far off the picture is.
        for (std::size_t i = 0; i < drawn.size(); ++i) differing += drawn[i] != expected[i];
        EXPECT_EQ(differing, 0u) << step << ": pixels differ from a full redraw";
    }

    World world;
    SdlRenderer partial{{.headless = true}};
    SdlRenderer full{{.headless = true}};
    // Filled in by SetUp so that the steps can reach the parts of the scene they change.
    Node* panel = nullptr;
    Node* placeholder = nullptr;
    Node* avatar = nullptr;
    Node* badge = nullptr;
    Text* balance = nullptr;
    std::vector<Node*> cards;
};

TEST_F(PartialRedrawTest, EveryChangedFrameIsTheSameAsAFullRedraw) {
    // The canvas size in pixels, 1,637,760, as the count to expect from a frame drawn whole.
    const long long whole = 1706LL * 960;
    ExpectSameAsFullRedraw("the first frame");
    // With no earlier frame to compare against, everything counts as changed.
    EXPECT_EQ(partial.LastRedrawnPixels(), whole) << "the first frame is drawn whole";
    ExpectSameAsFullRedraw("a still frame");
    EXPECT_EQ(partial.LastRedrawnPixels(), 0) << "a still frame redraws nothing";

    // The steps build on each other, as each leaves its changes in the scene for the next. Moving
    // or removing one can change what later ones cover.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"a card moves over its neighbour",
         [&] {
             // Card 2 goes from x 220 to 150. Its old place, 175 to 265, must show the background
             // and neighbours again, and its new one is 105 to 195.
             cards[2]->SetAnchoredPosition({150, -230});
         }},
        {"a badge changes over part of a scaled title",
         [&] {
             badge->GetComponent<Image>()->SetColor({0.8f, 0.1f, 0.3f, 1});
         }},
        {"the balance changes", [&] { balance->SetText("12.400.000"); }},
        {"a row turns translucent",
         [&] {
             // A see-through row has to be blended over a freshly drawn panel. Blending it over
             // the pixels of the last frame would mix in its old colour.
             panel->Find("Row2")->GetComponent<Image>()->SetColor({1, 0, 0, 0.5f});
         }},
        {"a row scrolls partly out of its mask",
         [&] {
             panel->Find("Row0")->SetAnchoredPosition({0, 230});
         }},
        {"the avatar early in the draw order and the balance late change together",
         [&] {
             // Avatar ends at x -715 and Balance begins at 450, so one frame has two changes far
             // apart.
             avatar->GetComponent<Image>()->SetColor({0.2f, 0.7f, 0.9f, 1});
             balance->SetText("12.500.000");
         }},
        {"a card is brought over the others", [&] { cards[1]->SetSiblingIndex(100); }},
        {"a card under the others changes while a row is hidden",
         [&] {
             cards[3]->GetComponent<Image>()->SetColor({0.9f, 0.9f, 1, 1});
             panel->Find("Row5")->SetActive(false);
         }},
        {"an opaque sheet covers the cards, and one changes under it",
         [&] {
             // The sheet spans x 40 to 460 and y -350 to -150, which covers all five cards. Card 2
             // moves beneath it in the same frame, where the opaque sheet hides the move.
             Box("Sheet", nullptr, {250, -250}, {420, 200}, {0.15f, 0.2f, 0.25f, 1});
             cards[2]->SetAnchoredPosition({160, -240});
         }},
        {"the sheet slides half off the cards",
         [&] {
             // The sheet now starts at x 240 and uncovers 40 to 240. Card 2 has to appear at the
             // place it took while hidden, x 115 to 205.
             world.FindNode("Sheet")->SetAnchoredPosition({450, -250});
         }},
        {"the placeholder is hidden", [&] { placeholder->SetActive(false); }},
        {"the placeholder is shown again", [&] { placeholder->SetActive(true); }},
        {"a card turns and grows",
         [&] {
             // A turned and scaled card reaches beyond its upright rectangle, so the area to
             // redraw must come from its transformed bounds.
             cards[0]->SetLocalEulerAngles({0, 0, 25});
             cards[0]->SetLocalScale({1.3f, 1.3f, 1});
         }},
        {"a card flies off the screen",
         [&] {
             // The card now spans x 855 to 945, past the canvas edge at 853. Only its old place is
             // left to redraw.
             cards[4]->SetAnchoredPosition({900, -250});
         }},
        {"the avatar fades", [&] { avatar->AddComponent<CanvasGroup>()->SetAlpha(0.4f); }},
        {"a new box appears on top",
         [&] {
             Box("Toast", nullptr, {0, 0}, {600, 80}, {0, 0, 0, 0.7f});
         }},
        {"the panel moves",
         [&] {
             // Moving the panel shifts its rows, their labels and the clip of its mask together.
             panel->SetAnchoredPosition({-480, 90});
         }},
    };
    // A screenshot (written from the surface itself) leaves the picture as
    // it was for the frames after it.
    const auto before = partial.Pixels();
    const std::filesystem::path shot = std::filesystem::temp_directory_path() /
                                       ("velkora-partial-" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(partial.SaveScreenshot(shot)) << partial.Problem();
    std::filesystem::remove(shot);
    // Comparing inside EXPECT_TRUE keeps a failure from printing the pixel lists.
    EXPECT_TRUE(partial.Pixels() == before) << "the screenshot changed the picture";

    for (const auto& [what, change] : steps) {
        change();
        ExpectSameAsFullRedraw(what);
        // Equal pixels alone would also pass if each frame were drawn whole. The two bounds make
        // sure that something was redrawn, but less than the canvas.
        EXPECT_GT(partial.LastRedrawnPixels(), 0) << what;
        EXPECT_LT(partial.LastRedrawnPixels(), whole) << what << ": drawn whole";
    }
}

TEST_F(PartialRedrawTest, OnDemandOnlyTheFramesWhosePixelsAreAskedForAreDrawn) {
    partial.SetDrawOnDemand(true);
    ExpectSameAsFullRedraw("the first frame, asked for");
    // Frames nobody looks at build their draw lists and draw nothing.
    cards[2]->SetAnchoredPosition({150, -230});
    world.StepFrames(1);
    // The frame was stepped but its pixels were not asked for, so the count is 0 although a card
    // moved.
    EXPECT_EQ(partial.LastRedrawnPixels(), 0);
    balance->SetText("12.400.000");
    placeholder->SetActive(false);
    world.StepFrames(1);
    cards[0]->SetLocalEulerAngles({0, 0, 25});
    world.StepFrames(2);
    EXPECT_EQ(partial.LastRedrawnPixels(), 0);
    // Stepped frames count even if nothing was drawn for them: one in the first comparison, then 1
    // + 1 + 2.
    EXPECT_EQ(partial.FramesRendered(), 5);
    // The pixels asked for are the last frame's, as if every frame had been drawn.
    ExpectSameAsFullRedraw("the pixels after frames nobody looked at");
    const std::filesystem::path shot = std::filesystem::temp_directory_path() /
                                       ("velkora-on-demand-" + std::to_string(getpid()) + ".png");
    panel->SetAnchoredPosition({-480, 90});
    world.StepFrames(1);
    ASSERT_TRUE(partial.SaveScreenshot(shot)) << partial.Problem();
    std::filesystem::remove(shot);
    EXPECT_EQ(partial.LastRedrawnPixels(), 1706LL * 960) << "a screenshot draws its frame whole";
    // No frame is stepped after the screenshot, so both renderers show the same state of the
    // world.
    full.Render(world);
    EXPECT_TRUE(partial.Pixels() == full.Pixels()) << "the screenshot's frame";
}

}  // namespace
}  // namespace engine
