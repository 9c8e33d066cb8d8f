/*
 * Checks the list of draw commands that a world's nodes turn into each frame: their order,
 * clipping, colour, kind and shape. A test builds a small tree, steps the world one frame and
 * looks up a node's command in the list the recording renderer kept, so no pixels are drawn. The
 * fixture's world and recorder are shared by the helpers, and a later frame replaces what an
 * earlier lookup showed. The tests on card names and round materials need no world and call the
 * name rules directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/render/CardSprite.h"
#include "engine/render/DirtyRegions.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteFiles.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A world whose frames are recorded, and a helper that places images.
class DrawListTest : public ::testing::Test {
  protected:
    // The folder does not exist, so no sprite name finds a picture unless a test brings its own
    // SpriteFiles.
    DrawListTest() : sprites(fs::path("/nonexistent-velkora-sprites")), recorder(sprites) {
        world.SetRenderer(&recorder);
    }

    // Positions count from the parent's centre, or from the canvas centre for a null parent. The
    // image gets no sprite, so it draws as a plain fill until a test changes it.
    Node* Box(const std::string& name, Node* parent, Vec2 pos, Vec2 size) {
        Node* node = world.CreateNode(name, parent);
        node->SetAnchoredPosition(pos);
        node->SetSizeDelta(size);
        node->AddComponent<Image>();
        return node;
    }

    // Returns a reference into the recorder, not a snapshot. Read everything needed from one frame
    // before calling this again.
    const DrawList& Frame() {
        world.StepFrames(1);
        return recorder.LastFrame();
    }

    // Has to stay above recorder, which is constructed from it: members are built in the order
    // they are declared.
    SpriteFiles sprites;
    World world;
    RecordingRenderer recorder;
};

// Sums the cross products of neighbouring corners, with the modulo joining the last corner to the
// first. A 200 by 20 rectangle from the origin gives 0 + 4000 + 4000 + 0, halved to 4000. The
// absolute value makes the winding direction irrelevant, and an empty list gives 0.
float PolygonArea(const std::vector<Vec2>& points) {
    float area = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 a = points[i], b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return std::fabs(area) * 0.5f;
}

TEST_F(DrawListTest, DrawsDepthFirstWithParentsBeforeChildrenAndEarlierSiblingsFirst) {
    Node* a = Box("A", nullptr, {0, 0}, {400, 400});
    Node* a1 = Box("A1", a, {0, 0}, {50, 50});
    Node* a2 = Box("A2", a, {10, 0}, {50, 50});
    Node* a2x = Box("A2x", a2, {0, 0}, {10, 10});
    Node* b = Box("B", nullptr, {0, 0}, {10, 10});
    a2->SetAsFirstSibling();  // sibling order, not creation order, decides

    const DrawList& frame = Frame();
    std::vector<const Node*> order;
    for (const DrawCommand& c : frame.commands) order.push_back(c.node);
    // A2 was moved before A1, and its whole subtree comes out before A1 does, so A2x is third
    // although it was created after A1.
    EXPECT_EQ(order, (std::vector<const Node*>{a, a2, a2x, a1, b}));
}

TEST_F(DrawListTest, SkipsInactiveNodesWithTheirChildrenAndDisabledGraphics) {
    Node* root = Box("Root", nullptr, {0, 0}, {400, 400});
    Node* hidden = Box("Hidden", root, {0, 0}, {50, 50});
    Node* below_hidden = Box("BelowHidden", hidden, {0, 0}, {10, 10});
    Node* disabled = Box("Disabled", root, {0, 0}, {50, 50});
    Node* shown_below_disabled = Box("Shown", disabled, {0, 0}, {10, 10});
    hidden->SetActive(false);
    // Disabling the image removes just this node's own command. Making a node inactive, as above,
    // removes its subtree too.
    disabled->GetComponent<Image>()->SetEnabled(false);

    const DrawList& frame = Frame();
    EXPECT_EQ(frame.IndexOf(hidden), -1);
    EXPECT_EQ(frame.IndexOf(below_hidden), -1);
    EXPECT_EQ(frame.IndexOf(disabled), -1);
    EXPECT_NE(frame.IndexOf(shown_below_disabled), -1);
    // Root and Shown are what remains of the five nodes.
    EXPECT_EQ(frame.Size(), 2u);

    hidden->SetActive(true);
    // The child's own active state was never touched, so it returns together with its parent.
    EXPECT_NE(Frame().IndexOf(below_hidden), -1);
}

TEST_F(DrawListTest, MasksClipTheirDescendantsIntersectedButNotThemselves) {
    // Canvas centre is (853, 480); children of a root are placed from it.
    Node* outer = Box("Outer", nullptr, {0, 0}, {200, 200});  // x 753..953, y 380..580
    outer->AddComponent<Mask>();
    Node* inner = Box("Inner", outer, {50, 50}, {200, 200});  // x 803..1003, y 430..630
    inner->AddComponent<Mask>();
    Node* leaf = Box("Leaf", inner, {0, 0}, {20, 20});
    // Its centre is at x 903 + 600 = 1503, far to the right of the clip that ends at 953.
    Node* far_away = Box("FarAway", inner, {600, 0}, {20, 20});

    const DrawList& frame = Frame();
    ASSERT_NE(frame.Find(outer), nullptr);
    EXPECT_FALSE(frame.Find(outer)->clip.has_value());
    ASSERT_TRUE(frame.Find(inner)->clip.has_value());
    // A mask's own graphic is clipped by the masks above it, so Inner carries Outer's rectangle
    // and not yet its own.
    EXPECT_EQ(*frame.Find(inner)->clip, (Rect{{753, 380}, {200, 200}}));
    ASSERT_NE(frame.Find(leaf), nullptr);
    // The overlap of both masks: x from max(753, 803) to min(953, 1003) and y from max(380, 430)
    // to min(580, 630), which leaves 150 by 150.
    EXPECT_EQ(*frame.Find(leaf)->clip, (Rect{{803, 430}, {150, 150}}));
    // Wholly outside its clip: not drawn at all.
    EXPECT_EQ(frame.Find(far_away), nullptr);

    // A mask that hides its own graphic still clips.
    outer->GetComponent<Mask>()->SetShowMaskGraphic(false);
    const DrawList& again = Frame();
    EXPECT_EQ(again.Find(outer), nullptr);
    EXPECT_EQ(*again.Find(inner)->clip, (Rect{{753, 380}, {200, 200}}));
}

TEST_F(DrawListTest, CanvasGroupAlphaMultipliesDownTheTree) {
    Node* panel = Box("Panel", nullptr, {0, 0}, {400, 400});
    panel->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Node* row = Box("Row", panel, {0, 0}, {100, 40});
    row->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    row->GetComponent<Image>()->SetColor({1, 0, 0, 0.8f});
    Node* label = world.CreateNode("Label", row);
    auto* text = label->AddComponent<Text>();
    // The tag covers part of the text, so the command gets two runs. The first has its own alpha
    // of 0x80, or 128 of 255, and the second the text's default.
    text->SetText("<color=#00FF0080>half</color> whole");
    Node* badge = Box("Badge", row, {0, 0}, {10, 10});
    auto* own = badge->AddComponent<CanvasGroup>();
    own->SetAlpha(0.9f);
    // Cuts the chain of factors here: Badge gets 0.9 alone instead of 0.5 * 0.5 * 0.9 = 0.225.
    own->SetIgnoreParentGroups(true);

    const DrawList& frame = Frame();
    EXPECT_FLOAT_EQ(frame.Find(panel)->color.a, 0.5f);
    // The image's own 0.8 times both groups, 0.5 * 0.5 = 0.25, gives 0.2. A group counts for the
    // graphic on its own node as well as for those below.
    EXPECT_FLOAT_EQ(frame.Find(row)->color.a, 0.8f * 0.25f);
    const DrawCommand* label_command = frame.Find(label);
    ASSERT_NE(label_command, nullptr);
    EXPECT_EQ(label_command->text, "half whole");
    ASSERT_EQ(label_command->runs.size(), 2u);
    // 128 / 255 is about 0.502, and a quarter of that is about 0.125.
    EXPECT_NEAR(label_command->runs[0].color.a, (128.0f / 255.0f) * 0.25f, 1e-4);
    EXPECT_FLOAT_EQ(label_command->runs[1].color.a, 0.25f);
    EXPECT_FLOAT_EQ(frame.Find(badge)->color.a, 0.9f);

    // A fully transparent group draws nothing below it.
    panel->GetComponent<CanvasGroup>()->SetAlpha(0);
    EXPECT_EQ(Frame().IndexOf(label), -1);
}

TEST_F(DrawListTest, SpritesBecomePicturesCardsPlaceholdersOrFills) {
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const fs::path folder =
        fs::temp_directory_path() / ("velkora-draw-list-sprites-" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "logo.png") << "a picture";  // only its presence matters here
    SpriteFiles with_logo(folder);
    RecordingRenderer recorder_with_logo(with_logo);
    // Replaces the fixture's recorder, whose sprite folder is missing, by one that can find
    // logo.png.
    world.SetRenderer(&recorder_with_logo);

    struct Case {
        const char* sprite;
        DrawKind kind;
    };
    const Case cases[] = {
        {"", DrawKind::Fill},   {"logo", DrawKind::Sprite},    {"btn_close", DrawKind::Placeholder},
        {"13", DrawKind::Card}, {"card_back", DrawKind::Card}, {"../logo", DrawKind::Placeholder}};
    std::vector<Node*> nodes;
    for (const Case& c : cases) {
        Node* node = Box(c.sprite, nullptr, {0, 0}, {60, 80});
        node->GetComponent<Image>()->SetSprite(c.sprite);
        nodes.push_back(node);
    }
    world.StepFrames(1);
    const DrawList& frame = recorder_with_logo.LastFrame();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const DrawCommand* c = frame.Find(nodes[i]);
        ASSERT_NE(c, nullptr) << cases[i].sprite;
        EXPECT_EQ(c->kind, cases[i].kind) << cases[i].sprite << " drew as " << ToString(c->kind);
    }
    EXPECT_EQ(frame.Find(nodes[2])->text, "btn_close");
    // Names count from 1 and ids from 0, so "13" is id 12.
    EXPECT_EQ(frame.Find(nodes[3])->card, (CardSprite{.back = false, .id = 12}));
    EXPECT_TRUE(frame.Find(nodes[4])->card.back);
    // Goes back to the fixture's recorder while the local one still exists. The world would
    // otherwise keep a pointer to a destroyed object.
    world.SetRenderer(&recorder);
    fs::remove_all(folder);
}

TEST_F(DrawListTest, ASpriteWithoutAPictureIsAWarningOncePerName) {
    LogCapture log;
    // Two images share a missing name; a filled bar misses its picture too;
    // cards and plain fills have nothing to miss.
    for (const char* sprite : {"avatar_7", "avatar_7", "bar", "13", "card_back", "", "../up"}) {
        Node* node = Box("Image", nullptr, {0, 0}, {60, 80});
        node->GetComponent<Image>()->SetSprite(sprite);
        if (std::string(sprite) == "bar") {
            node->GetComponent<Image>()->SetType(ImageType::Filled);
            node->GetComponent<Image>()->SetFillAmount(0.5f);
        }
    }
    // Three frames, so that a warning repeated on each frame would be counted too.
    world.StepFrames(3);

    // Counts how often a text occurs in the captured log. Each search starts one character after
    // the last hit, which also makes the loop end.
    auto count = [&](const std::string& needle) {
        std::size_t n = 0;
        for (std::size_t at = log.Text().find(needle); at != std::string::npos;
             at = log.Text().find(needle, at + 1)) {
            ++n;
        }
        return n;
    };
    EXPECT_EQ(count(std::string("\"avatar_7\" ") + std::string(kMissingPictureWarning)), 1u)
        << log.Text();
    EXPECT_EQ(count(std::string("\"bar\" ") + std::string(kMissingPictureWarning)), 1u)
        << log.Text();
    // One each for avatar_7, which two images share, for bar and for ../up, whose warning leaves
    // the name out.
    EXPECT_EQ(count(std::string(kMissingPictureWarning)), 3u)
        << "cards and fills miss nothing; " << log.Text();
    EXPECT_FALSE(log.Contains("../up")) << "a name that is not a file name is not written out";
    EXPECT_TRUE(log.Contains("make art"));
}

// The id is the number less one; id / 13 picks the suit in the order spades, clubs, diamonds,
// hearts, and id % 13 the rank from ace to king. "37" is id 36, so suit 2 and rank index 10: the
// jack of diamonds. Numbers outside 1 to 52, leading zeros, signs and trailing letters make a name
// no card.
TEST(CardSpriteTest, NamesOneToFiftyTwoAreTheCardsInIdOrder) {
    struct Case {
        const char* name;
        bool card;
        const char* rank;
        const char* suit;
    };
    const Case cases[] = {
        {"1", true, "A", "\u2660"},
        {"10", true, "10", "\u2660"},
        {"14", true, "A", "\u2663"},
        {"37", true, "J", "\u2666"},
        {"card_52", true, "K", "\u2665"},
        {"0", false, "", ""},
        {"53", false, "", ""},
        {"01", false, "", ""},
        {"-1", false, "", ""},
        {"card_", false, "", ""},
        {"ico_emo_1", false, "", ""},
        {"1a", false, "", ""},
    };
    for (const Case& c : cases) {
        const auto card = ParseCardSprite(c.name);
        // Must stop the test on a mismatch, since the label checks dereference the result.
        ASSERT_EQ(card.has_value(), c.card) << c.name;
        if (!c.card) continue;
        EXPECT_EQ(card->RankLabel(), c.rank) << c.name;
        EXPECT_EQ(card->SuitSymbol(), c.suit) << c.name;
    }
    EXPECT_TRUE(ParseCardSprite("37")->IsRed());
    EXPECT_FALSE(ParseCardSprite("14")->IsRed());
}

TEST_F(DrawListTest, FilledImagesDrawOnlyTheirFilledPart) {
    Node* bar = Box("Bar", nullptr, {0, 0}, {200, 20});
    auto* image = bar->GetComponent<Image>();
    image->SetType(ImageType::Filled);
    image->SetFillMethod(FillMethod::Horizontal);
    image->SetFillOrigin(1);  // from the right
    image->SetFillAmount(0.25f);
    const DrawCommand* cut = Frame().Find(bar);
    ASSERT_NE(cut, nullptr);
    // The bar spans x -100 to 100 around its centre. A quarter of 200 is 50, and filling from the
    // right keeps x 50 to 100.
    EXPECT_EQ(cut->rect, (Rect{{50, -10}, {50, 20}}));
    // The picture is cut along with the rectangle, keeping its right quarter; with the full uv
    // range it would be squeezed into 50 units.
    EXPECT_EQ(cut->uv, (Rect{{0.75f, 0}, {0.25f, 1}}));

    image->SetFillMethod(FillMethod::Radial360);
    image->SetFillOrigin(0);
    for (float amount : {0.125f, 0.25f, 0.5f, 0.75f}) {
        image->SetFillAmount(amount);
        const DrawCommand* pie = Frame().Find(bar);
        ASSERT_NE(pie, nullptr);
        // The fan's edge runs along the rectangle; at these amounts it ends in a
        // corner or an edge's middle, where the filled share of the area is exact.
        EXPECT_NEAR(PolygonArea(pie->outline), 200 * 20 * amount, 1.0f) << amount;
    }
    // Nothing filled means no command at all, not one with an empty shape.
    image->SetFillAmount(0);
    EXPECT_EQ(Frame().Find(bar), nullptr);

    // A round material (an avatar's mask) draws the ellipse inside the rect.
    image->SetType(ImageType::Simple);
    image->SetMaterial("round");
    const DrawCommand* round = Frame().Find(bar);
    ASSERT_NE(round, nullptr);
    // The half axes are 100 and 10, so the ellipse covers about 3142. The tolerance of 40 leaves
    // room for an outline made of straight edges.
    EXPECT_NEAR(PolygonArea(round->outline), 3.14159f * 100 * 10, 40.0f);
}

TEST_F(DrawListTest, AListWrittenOverTheLastFramesCommandsEqualsOneBuiltAfresh) {
    // Each frame the commands change kind, lose or gain outlines, runs and
    // labels, and some vanish: nothing of what a command was may be left.
    Node* a = Box("A", nullptr, {0, 0}, {100, 40});
    Node* b = Box("B", nullptr, {0, 60}, {100, 40});
    Node* c = world.CreateNode("C");
    c->SetSizeDelta({200, 30});
    auto* text = c->AddComponent<Text>("<b>bold</b> and a long plain tail of words");
    auto* image_a = a->GetComponent<Image>();
    auto* image_b = b->GetComponent<Image>();
    const std::vector<std::function<void()>> steps = {
        [&] { image_a->SetSprite("7"); },  // a card
        [&] {
            image_a->SetSprite("");
            image_a->SetMaterial("round");  // an outline
            text->SetText("short");
        },
        [&] {
            image_a->SetMaterial("");
            image_a->SetSprite("some_missing_icon");  // a placeholder with a label
            image_b->SetType(ImageType::Filled);
            image_b->SetFillMethod(FillMethod::Radial360);
            image_b->SetFillAmount(0.3f);
            text->SetText("");  // no text command
        },
        [&] {
            image_a->SetSprite("");
            image_b->SetFillAmount(1);
            // B's command sat in slot 1 with a fan as its outline. With B gone and C's text back,
            // the same slot now holds a text with two runs, so a leftover outline would show up
            // here.
            b->SetActive(false);
            text->SetText("<color=#FF0000FF>red</color> again");
        },
        [&] { b->SetActive(true); },
    };
    // Works on the same world and sprites as the recorder, so a difference between the lists can
    // only come from reusing old commands.
    DrawListBuilder fresh_builder(sprites);
    for (std::size_t step = 0; step < steps.size(); ++step) {
        steps[step]();
        const DrawList& reused = Frame();
        // Created anew for each step, so no command in it has held anything before.
        DrawList fresh;
        fresh_builder.Build(world, fresh);
        // Has to stop the test on different sizes, because the loop indexes both lists with one
        // counter.
        ASSERT_EQ(reused.Size(), fresh.Size()) << "step " << step;
        for (std::size_t i = 0; i < fresh.Size(); ++i) {
            const DrawCommand &r = reused.commands[i], &f = fresh.commands[i];
            EXPECT_EQ(r.node, f.node) << "step " << step << ", command " << i;
            // Fingerprints stand in for comparing each field. Both sides get the same transform,
            // so a mismatch comes from the commands themselves.
            EXPECT_EQ(Fingerprint(r, Affine{}), Fingerprint(f, Affine{}))
                << "step " << step << ", command " << i << " (" << ToString(f.kind) << ")";
        }
    }
}

TEST(RoundMaterialTest, OnlyTheMaskMaterialsByTheirExactNamesAreRound) {
    // The lobby's background material contains "round" and was once drawn
    // as an ellipse.
    const std::pair<const char*, bool> cases[] = {
        {"round", true},        {"circle", true}, {"", false},        {"lobby_background", false},
        {"AvatarRound", false}, {"Round", false}, {"circle2", false},
    };
    // The whole name has to match, letter case included: "Round" and "circle2" are both turned
    // down.
    for (const auto& [name, round] : cases) EXPECT_EQ(IsRoundMaterial(name), round) << name;
}

TEST_F(DrawListTest, AnImageWhoseMaterialOnlyContainsRoundDrawsItsWholeRect) {
    Node* background = Box("Background", nullptr, {0, 0}, {1706, 960});
    background->GetComponent<Image>()->SetMaterial("lobby_background");
    const DrawCommand* fill = Frame().Find(background);
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->kind, DrawKind::Fill);
    // An empty outline means the command covers its full rectangle.
    EXPECT_TRUE(fill->outline.empty()) << "drawn as an ellipse";
}

TEST_F(DrawListTest, TransformsCarryScaleRotationAndTheSqueezeOfAYRotation) {
    Node* card = Box("Card", nullptr, {0, 0}, {100, 50});
    card->SetLocalEulerAngles({0, 60, 0});
    Rect bounds = Frame().Find(card)->CanvasBounds();
    // Turning by 60 degrees around the vertical axis scales the width by cos 60 = 0.5, from 100 to
    // 50, and leaves the height alone.
    EXPECT_NEAR(bounds.size.x, 50, 1e-3);
    EXPECT_NEAR(bounds.size.y, 50, 1e-3);

    card->SetLocalEulerAngles({0, 0, 90});
    card->SetLocalScale({2, 2, 1});
    // The new angles replace the old ones, so the squeeze is gone. Scaling makes the card 200 by
    // 100, and the quarter turn swaps that to 100 by 200 around an unmoved centre.
    bounds = Frame().Find(card)->CanvasBounds();
    EXPECT_NEAR(bounds.size.x, 100, 1e-3);
    EXPECT_NEAR(bounds.size.y, 200, 1e-3);
    EXPECT_NEAR(bounds.Center().x, 853, 1e-3);
}

}  // namespace
}  // namespace engine
