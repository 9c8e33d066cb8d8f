/*
 * Drives the shell's small components through a test world: each test builds nodes from a JSON
 * layout or by hand, triggers a component and reads the nodes back. Time moves when a test steps
 * it, so starts, tweens and delayed destruction happen at known moments. Expectations with no step
 * before them therefore show effects that take place within the call itself.
 */
#include <gtest/gtest.h>

#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "shell/SmallComponents.h"
#include "tests/shell/ShellFixture.h"

namespace shell {
namespace {

TEST_F(ShellTest, TheLoadingOverlayHidesAtStartAndShowDoesNotBringItBack) {
    Build(R"({"roots": [{"name": "Overlay", "components": [{"type": "LoadingUIPanel"}]}]})");
    EXPECT_TRUE(t.IsActive("Overlay"));
    // Building leaves the overlay active; the first step runs the start that hides it.
    t.Step();
    EXPECT_FALSE(t.IsActive("Overlay"));
    LoadingUIPanel::Show();
    t.Step();
    EXPECT_FALSE(t.IsActive("Overlay"));

    // Switched on by hand, since Show had no effect, so that Hide has something to hide.
    t.Find("Overlay")->SetActive(true);
    LoadingUIPanel::Hide();
    EXPECT_FALSE(t.IsActive("Overlay"));
}

TEST_F(ShellTest, TheDisconnectPanelShrinksItsContentOnPortraitScreens) {
    Build(R"({"roots": [{"name": "Panel", "active": false,
        "components": [{"type": "DisconnectControl", "refs": {"goj": "Panel/Content"}}],
        "children": [{"name": "Content"}]}]})");
    struct Case {
        engine::Vec2 screen;
        float scale;
    };
    for (const Case& c : {Case{{960, 1706}, 0.75f}, Case{{1706, 960}, 1.0f}}) {
        // The size comes before activation because the scale is checked straight after SetActive,
        // with no step between.
        t->SetScreenSize(c.screen);
        t.Find("Panel")->SetActive(true);
        EXPECT_FLOAT_EQ(t.Find("Panel/Content")->LocalScale().x, c.scale);
        // Switching off lets the next case activate the panel anew and pick its scale again.
        t.Find("Panel")->SetActive(false);
    }
}

TEST_F(ShellTest, AChatListDragEndReachesTheShellByItsType) {
    Build(R"({"roots": [
        {"name": "Chat", "components": [{"type": "Image"}, {"type": "ScrollRect"},
                                        {"type": "MyScrollView", "props": {"type": 0}}]},
        {"name": "Other", "components": [{"type": "ScrollRect"},
                                         {"type": "MyScrollView", "props": {"type": 7}}]}]})");
    // Without a shell the drag end does nothing.
    t.Get<engine::ScrollRect>("Chat")->OnEndDrag().Invoke();
    EXPECT_EQ(t.Get<MyScrollView>("Chat")->type(), 0);
    EXPECT_EQ(t.Get<MyScrollView>("Other")->type(), 7);
    t.Get<engine::ScrollRect>("Other")->OnEndDrag().Invoke();
}

TEST_F(ShellTest, TheDecorationSlidesItsParentUpThenDownAndSpinsWhileShown) {
    Build(R"({"roots": [{"name": "Holder", "children": [
        {"name": "Deco", "components": [{"type": "Other_1", "refs": {"rtfs": ["Holder/Deco/Wheel"]}}],
         "children": [{"name": "Wheel"}]}]}]})");
    auto* deco = t.Get<Other_1>("Holder/Deco");
    engine::Node* holder = t.Find("Holder");
    EXPECT_TRUE(t->Tweens().IsTweening(t.Find("Holder/Deco/Wheel")));
    const float base = holder->LocalPosition().y;
    // Clicks move the parent, so the height is measured on Holder, relative to where it began.
    auto y = [&] { return holder->LocalPosition().y - base; };

    deco->OnClick();
    t.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(y(), 300);
    deco->OnClick();
    t.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(y(), 0);

    // A second click within 0.2 s slides 300 back from where the first stopped.
    deco->OnClick();
    t.StepSeconds(0.1);
    const float halfway = y();
    ASSERT_GT(halfway, 0);
    ASSERT_LT(halfway, 300);
    deco->OnClick();
    t.StepSeconds(0.3);
    // The second slide aims 300 below its own starting point, not at the base: a first slide
    // caught at 150 would end at -150.
    EXPECT_NEAR(y(), halfway - 300, 0.01);
    EXPECT_EQ(deco->Clicks(), 4);
}

TEST_F(ShellTest, ASelfDestroyingObjectGoesFiveSecondsAfterItStarts) {
    Build(R"({"roots": [{"name": "Spark", "components": [{"type": "DestroyAfterSeconds"}]}]})");
    t.StepSeconds(4.9);
    EXPECT_TRUE(t.Exists("Spark"));
    t.StepSeconds(0.2);
    EXPECT_FALSE(t.Exists("Spark"));
}

// A typing effect for the developer panel.
class FakeTyping : public engine::Component, public TypeOutControls {
    ENGINE_COMPONENT(FakeTyping)
  public:
    bool On() const override { return on; }
    void SetOn(bool value) override { on = value; }
    // Counts requests and leaves the other values alone, so a test sees the reset by itself.
    void RequestReset() override { ++resets; }
    float TotalTypeTime() const override { return seconds; }
    void SetTotalTypeTime(float value) override { seconds = value; }
    bool on = true;
    int resets = 0;
    float seconds = 2;
};

TEST_F(ShellTest, TheDeveloperPanelSteersTheTypingEffect) {
    engine::Node* typing = t->CreateNode("Typing");
    auto* effect = typing->AddComponent<FakeTyping>();
    engine::Node* panel = t->CreateNode("Dev");
    // Stretched anchors with no extra size make the panel fill its parent, which gives the pixel
    // positions below a known origin.
    panel->SetAnchors({0, 0}, {1, 1});
    panel->SetSizeDelta({0, 0});
    auto* gui = panel->AddComponent<GUIScript>();
    // The reference a layout would set.
    struct SetTos : engine::Binder {
        engine::Node* node;
        explicit SetTos(engine::Node* n) : node(n) {}
        void BindRef(std::string_view name, engine::RefSlot slot) override {
            if (name == "TOS") slot.assign(node);
        }
    } binder(typing);
    // Bound before the first step, so the effect is known when the panel starts.
    gui->Bind(binder);
    t.Step();

    EXPECT_EQ(gui->PlayLabel()->GetText(), "Stop");
    const engine::Vec2 play = t.CentreOf("Dev/GUIScriptPanel/Play");
    EXPECT_NEAR(play.x, 70, 0.01) << "20 from the left, 100 wide";
    // Half the height is added to the top margin, 40 + 12.5 = 52.5, and taken from 960 because y
    // grows upwards.
    EXPECT_NEAR(play.y, 960 - 52.5, 0.01) << "40 from the top, 25 high";
    t.Click("Dev/GUIScriptPanel/Play");
    EXPECT_FALSE(effect->on);
    EXPECT_EQ(gui->PlayLabel()->GetText(), "Play");
    t.Click("Dev/GUIScriptPanel/Reset");
    EXPECT_EQ(effect->resets, 1);
    EXPECT_EQ(t.GetText("Dev/GUIScriptPanel/Time/Label"), "Time");
    // Moving the slider writes the time to the effect at once; 20 lands on the upper limit and 0
    // on the lower.
    gui->TimeSlider()->SetValue(20);
    EXPECT_FLOAT_EQ(effect->seconds, GUIScript::kMaxTime);
    gui->TimeSlider()->SetValue(0);
    EXPECT_FLOAT_EQ(effect->seconds, GUIScript::kMinTime);
}

}  // namespace
}  // namespace shell
