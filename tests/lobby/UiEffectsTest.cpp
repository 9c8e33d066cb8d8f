// The typewriter, the slot game's first-play guide and the self-hiding
// highlight.

#include "lobby/UiEffects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Layout.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/TestWorld.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyControl.h"
#include "lobby/TopJarViews.h"
#include "engine/ui/Image.h"

namespace lobby {
namespace {

// Builds a layout into the test world, as a scene would place the effect.
engine::Node* Place(engine::TestWorld& t, const std::string& layout) {
    // The layouts name their components by type string, so the types are registered before the
    // loader reads one. This runs on each call to Place, so registering the same types again has
    // to be harmless.
    RegisterLobbyComponents(engine::ComponentRegistry::Global());
    std::vector<std::unique_ptr<engine::Node>> roots;
    engine::LayoutLoader loader(t.GetWorld(), "");
    EXPECT_TRUE(loader.BuildSceneFromText(layout, "test", roots));
    // Each root is moved into the world, which owns it from then on. The pointer returned is the
    // first root's and owns nothing; a layout without roots gives null.
    engine::Node* first = nullptr;
    for (auto& root : roots) {
        engine::Node* attached = t->Attach(std::move(root));
        if (!first) first = attached;
    }
    return first;
}

// Builds one typewriter on one label and records what the label shows frame by frame. Make has to
// run before TypedSteps, because label is null until then.
class TypeOutTest : public ::testing::Test {
  protected:
    // The text is pasted into the JSON as it stands, so a quote or a backslash in it would break
    // the layout. A total of -1 is passed on like any other value.
    TypeOutScript* Make(const std::string& text, float rate, float total = -1) {
        engine::Node* node = Place(t, R"({"roots": [{"name": "Typed", "components": [{"type": "Text"},
            {"type": "TypeOutScript", "props": {"FinalText": ")" + text + R"(", "TypeRate": )" +
                                              std::to_string(rate) + R"(, "TotalTypeTime": )" +
                                              std::to_string(total) + "}}]}]}");
        label = node->GetComponent<engine::Text>();
        return node->GetComponent<TypeOutScript>();
    }
    // The texts shown, each once, with the random character taken off.
    std::vector<std::string> TypedSteps(TypeOutScript& typer, int frames) {
        std::vector<std::string> steps;
        // Ends when the typewriter turns itself off. The frame limit keeps one that never finishes
        // from hanging the test.
        for (int i = 0; i < frames && typer.On(); ++i) {
            t.Step();
            std::string shown = label->VisibleText();
            // While typing goes on, the last character shown is a random one. Once the typewriter
            // is off the text is complete, and cutting it would lose a real letter.
            if (typer.On() && !shown.empty()) {
                // The label holds mark-up: a random < > or & shows as its entity.
                std::size_t random_length = 1;
                // An entity is several characters long, so taking off a single one would leave
                // part of it in the recorded step.
                for (const char c : {'<', '>', '&'}) {
                    const std::string entity = engine::EscapeRichText(std::string(1, c));
                    if (shown.size() >= entity.size() &&
                        shown.compare(shown.size() - entity.size(), entity.size(), entity) == 0) {
                        random_length = entity.size();
                    }
                }
                // An entity is left out of the range check, since its last character is not the
                // random one. The range 33 to 126 is printable ASCII without the blank, and the
                // cast keeps a high byte from turning negative where char is signed.
                if (random_length == 1) {
                    const unsigned char random = static_cast<unsigned char>(shown.back());
                    EXPECT_GE(random, 33);
                    EXPECT_LE(random, 126);
                }
                shown.resize(shown.size() - random_length);
            }
            // Several frames pass per letter while the random character changes. With that
            // character removed they give equal text, so comparing with the last step is enough to
            // keep one of each.
            if (steps.empty() || steps.back() != shown) steps.push_back(shown);
        }
        return steps;
    }
    engine::TestWorld t;
    engine::Text* label = nullptr;
};

TEST_F(TypeOutTest, TypesCharacterByCharacterWithBlanksTakenAlong) {
    TypeOutScript* typer = Make("ab c", 0.1f);
    // The blank comes together with the b before it, so "ab" without a blank is no step of its
    // own.
    EXPECT_EQ(TypedSteps(*typer, 120), (std::vector<std::string>{"", "a", "ab ", "ab c"}));
    EXPECT_FALSE(typer->On());
    EXPECT_EQ(label->VisibleText(), "ab c");

    // The reset is looked at after a step, not right after the request. Typing needs SetOn(true)
    // again, because TypedSteps runs no frame while the typewriter is off.
    typer->RequestReset();
    t.Step();
    EXPECT_EQ(typer->Typed(), 0);
    EXPECT_EQ(label->VisibleText(), "");
    typer->SetOn(true);
    const std::vector<std::string> again = TypedSteps(*typer, 120);
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(again.back(), "ab c");
}

TEST_F(TypeOutTest, ATotalTimeSetsTheRateAndSkipShowsEverythingAtOnce) {
    TypeOutScript* typer = Make("Xin chào!!", 1.0f, 2.0f);
    t.Step();
    // The total replaces the given rate of 1.0: 2.0 s / 10 characters = 0.2 s each. The à takes
    // more than one byte in UTF-8, so counting bytes would give a smaller rate.
    EXPECT_FLOAT_EQ(typer->TypeRate(), 0.2f) << "ten characters in two seconds";
    // Half a second is a quarter of the total, so Skip meets a text that is still being typed.
    t.StepSeconds(0.5);
    EXPECT_TRUE(typer->On());
    typer->Skip();
    EXPECT_EQ(label->VisibleText(), "Xin chào!!");
    EXPECT_FALSE(typer->On());
    // Further frames must not type over the text that Skip has shown.
    t.Step(5);
    EXPECT_EQ(label->VisibleText(), "Xin chào!!");
}

TEST(GuideTest, FiveStepsThenTheGuideIsDoneForGood) {
    engine::TestPlatform platform;
    engine::TestWorld t;
    engine::Node* guide = Place(t, R"({"roots": [{"name": "Guide",
        "components": [{"type": "GuidSlotControl", "refs": {"gojs":
            ["Guide/S0", "Guide/S1", "Guide/S2", "Guide/S3", "Guide/S4"]}}],
        "children": [{"name": "S0"}, {"name": "S1"}, {"name": "S2"}, {"name": "S3"}, {"name": "S4"}]}]})");
    auto* control = guide->GetComponent<GuidSlotControl>();
    std::vector<engine::Node*> steps;
    for (int i = 0; i < 5; ++i) steps.push_back(guide->Find("S" + std::to_string(i)));
    // Collects the indexes of the active steps, so one comparison shows both that the right step
    // is on and that the others are off.
    auto shown = [&] {
        std::vector<int> out;
        for (int i = 0; i < 5; ++i) {
            if (steps[static_cast<std::size_t>(i)]->ActiveSelf()) out.push_back(i);
        }
        return out;
    };
    EXPECT_EQ(shown(), std::vector<int>{0});
    // Four player actions in the guide's order, each moving it one step on, from S0 to S4. The
    // steps between are not checked one by one.
    control->OpenChangeBet();
    control->ChangeBet();
    control->OpenLineSellect();
    control->SellectAllLines();
    EXPECT_EQ(shown(), std::vector<int>{4});
    control->Spin();
    EXPECT_TRUE(shown().empty());
    EXPECT_FALSE(guide->ActiveSelf());
    // The last action also stores 2 under the key, which outlasts the guide node.
    EXPECT_EQ(engine::Prefs::Default().GetInt(GuidSlotControl::kNeedGuideKey), 2);
}

TEST(HighlightTest, HidesItsObjectThreeSecondsAfterEachShowing) {
    engine::TestWorld t;
    engine::Node* node = Place(t, R"({"roots": [{"name": "Highlight",
        "components": [{"type": "HighlightSmt", "refs": {"gojs": ["Highlight/Glow"]}}],
        "children": [{"name": "Glow"}]}]})");
    engine::Node* glow = node->Find("Glow");
    t.StepSeconds(2.0);
    // Hiding and showing again after 2 s must start the time anew. A timer left from the first
    // showing would fire at 3 s, before the check at 4 s; the second one is due at 5 s, and the
    // last check comes at 5.1 s.
    node->SetActive(false);
    node->SetActive(true);
    t.StepSeconds(2.0);
    EXPECT_TRUE(glow->ActiveSelf()) << "the second showing has its own three seconds";
    t.StepSeconds(1.1);
    EXPECT_FALSE(glow->ActiveSelf());
}

TEST(TopJarItemTest, ShowsTheNameIconAndAmountAsGiven) {
    engine::TestWorld t;
    engine::Node* item = Place(t, R"({"roots": [{"name": "Item",
        "components": [{"type": "TopJarUIItem", "refs": {"gameNameTxt": "Item/Name",
            "jarIconImg": "Item/Icon", "currentJarTxt": "Item/Amount"}}],
        "children": [{"name": "Name", "components": [{"type": "Text"}]},
                     {"name": "Icon", "components": [{"type": "Image"}]},
                     {"name": "Amount", "components": [{"type": "Text"}]}]}]})");
    // The name goes through the label's mark-up, so the bold tags do not show. The amount is a
    // finished string and keeps its commas, and the icon name ends up as the image's override
    // sprite.
    item->GetComponent<TopJarUIItem>()->UpdateInfo("<b>WILD</b>", "jackpot_wild", "118,250,000");
    EXPECT_EQ(item->Find("Name")->GetComponent<engine::Text>()->VisibleText(), "WILD");
    EXPECT_EQ(item->Find("Icon")->GetComponent<engine::Image>()->OverrideSprite(), "jackpot_wild");
    EXPECT_EQ(item->Find("Amount")->GetComponent<engine::Text>()->VisibleText(), "118,250,000");
}

}  // namespace
}  // namespace lobby
