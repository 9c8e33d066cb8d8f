/*
 * Tests the tween system: factories that animate a node or widget property, plus loops, delays,
 * clocks, ids, handles and sequences. A factory returns a handle whose chained calls configure the
 * tween; the world advances it on each step and writes the property until the goal is reached.
 * Timing tests step in exact eighths of a second, mostly with linear easing, so expected values
 * can be worked out by hand. Tweens hold their targets weakly, so the tests also destroy targets,
 * owners and worlds midway and expect silence. Sequences place tweens on one timeline and then
 * steer them as a unit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Widgets as the tween templates expect them; the real ones live in engine/ui.
class FakeImage : public Component {
    ENGINE_COMPONENT(FakeImage)
public:
    // The type is written engine::Color because the method named Color hides it inside the class.
    // In Color::White() below the plain name still works, since lookup before :: ignores
    // functions.
    engine::Color Color() const { return color_; }
    void SetColor(engine::Color color) { color_ = color; }

private:
    engine::Color color_ = Color::White();
};

class FakeGroup : public Component {
    ENGINE_COMPONENT(FakeGroup)
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }

private:
    float alpha_ = 1;
};

class FakeScroll : public Component {
    ENGINE_COMPONENT(FakeScroll)
public:
    float NormalizedPosition() const { return position_; }
    void SetNormalizedPosition(float position) { position_ = position; }

private:
    float position_ = 1;
};

// Starts a tween from its Update, as screens do.
class Starter : public Behaviour {
    ENGINE_COMPONENT(Starter)
public:
    // Assigned by a test and run in the next Update, once.
    std::function<void()> on_update;
    void Update() override {
        // The slot is emptied before the call, so the function runs a single time, and one it
        // stores while running is kept for the following frame.
        if (on_update) std::exchange(on_update, nullptr)();
    }
};

class TweenTest : public ::testing::Test {
protected:
    TweenTest() { node = world.CreateNode("panel"); }

    // Frames of exactly 1/8 s, so times add up without rounding.
    void Run(double seconds) {
        // Run(1) takes 8 frames and Run(0.5) takes 4. The small slack prevents an extra frame; a
        // length that is not a multiple of 1/8 s is rounded up to whole frames.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) world.Step(kFrame);
    }

    static constexpr float kFrame = 0.125f;
    World world;
    Node* node = nullptr;
    // Declared after world, because it is bound to a system that world owns.
    TweenSystem& tweens = world.Tweens();
};

// ---- values and factories ----------------------------------------------------

struct FactoryCase {
    const char* name;
    std::function<TweenHandle(Node*)> start;  // to the goal in 1 s
    std::function<float(const Node&)> read;   // the tweened coordinate
    float goal;
};

TEST_F(TweenTest, EveryNodeFactoryMovesItsPropertyToTheGoal) {
    // Each case names a factory, starts it with a 1 s duration and reads back one coordinate.
    // Where a goal has several components, a single telling one is compared.
    const std::vector<FactoryCase> cases = {
        {"AnchoredPosition",
         [](Node* n) {
             return Tweens::AnchoredPosition(n, {100, 40}, 1);
         },
         [](const Node& n) { return n.AnchoredPosition().x; }, 100},
        {"AnchoredPositionX", [](Node* n) { return Tweens::AnchoredPositionX(n, 80, 1); },
         [](const Node& n) { return n.AnchoredPosition().x; }, 80},
        {"AnchoredPositionY", [](Node* n) { return Tweens::AnchoredPositionY(n, -60, 1); },
         [](const Node& n) { return n.AnchoredPosition().y; }, -60},
        {"LocalPosition",
         [](Node* n) {
             return Tweens::LocalPosition(n, {0, 0, 10}, 1);
         },
         [](const Node& n) { return n.LocalPosition().z; }, 10},
        {"LocalMoveX", [](Node* n) { return Tweens::LocalMoveX(n, 30, 1); },
         [](const Node& n) { return n.LocalPosition().x; }, 30},
        {"LocalMoveY", [](Node* n) { return Tweens::LocalMoveY(n, 300, 1); },
         [](const Node& n) { return n.LocalPosition().y; }, 300},
        {"Position",
         [](Node* n) {
             return Tweens::Position(n, {1000, 600, 0}, 1);
         },
         [](const Node& n) { return n.WorldPosition().x; }, 1000},
        {"Scale uniform", [](Node* n) { return Tweens::Scale(n, 3.0f, 1); },
         [](const Node& n) { return n.LocalScale().z; }, 3},
        {"Scale per axis",
         [](Node* n) {
             return Tweens::Scale(n, {-1, 1, 1}, 1);
         },
         [](const Node& n) { return n.LocalScale().x; }, -1},
        {"ScaleX", [](Node* n) { return Tweens::ScaleX(n, 0.5f, 1); },
         [](const Node& n) { return n.LocalScale().x; }, 0.5f},
        {"ScaleY", [](Node* n) { return Tweens::ScaleY(n, 2, 1); },
         [](const Node& n) { return n.LocalScale().y; }, 2},
        {"LocalRotate",
         [](Node* n) {
             return Tweens::LocalRotate(n, {0, 90, 0}, 1);
         },
         [](const Node& n) { return n.LocalEulerAngles().y; }, 90},
        {"Pivot",
         [](Node* n) {
             return Tweens::Pivot(n, {0, 0}, 1);
         },
         [](const Node& n) { return n.Pivot().x; }, 0},
        {"AnchorMin",
         [](Node* n) {
             return Tweens::AnchorMin(n, {0, 0}, 1);
         },
         [](const Node& n) { return n.AnchorMin().y; }, 0},
        {"AnchorMax",
         [](Node* n) {
             return Tweens::AnchorMax(n, {1, 1}, 1);
         },
         [](const Node& n) { return n.AnchorMax().x; }, 1},
        {"SizeDelta",
         [](Node* n) {
             return Tweens::SizeDelta(n, {300, 100}, 1);
         },
         [](const Node& n) { return n.SizeDelta().x; }, 300},
    };
    for (const FactoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world and parent per case keep a property changed by one factory from affecting
        // the next.
        World local;
        Node* parent = local.CreateNode("Canvas");
        parent->SetSize({kReferenceWidth, kReferenceHeight});
        Node* target = local.CreateNode("n", parent);
        // Read before the tween is made, so the halfway value rests on the property's real default
        // and not on an assumed one.
        const float start = c.read(*target);
        TweenHandle handle = c.start(target).SetEase(Ease::Linear);
        EXPECT_TRUE(handle.IsActive());
        for (int i = 0; i < 4; ++i) local.Step(kFrame);
        // Four frames of 1/8 s make half the duration, so a linear tween is midway: ScaleY from 1
        // to 2 reads 1.5.
        EXPECT_NEAR(c.read(*target), (start + c.goal) / 2, 1e-3f);
        for (int i = 0; i < 4; ++i) local.Step(kFrame);
        EXPECT_NEAR(c.read(*target), c.goal, 1e-4f);
        EXPECT_FALSE(handle.IsActive());
        // A finished tween must leave the system as well; otherwise the target would still count
        // as tweening.
        EXPECT_FALSE(local.Tweens().IsTweening(target));
    }
}

TEST_F(TweenTest, PopInOvershootsWithOutBackAndLandsExactly) {
    node->SetLocalScale({0, 0, 0});
    float peak = 0;
    int completions = 0;
    // At 1/80 s a frame, the 20 frames below add up to the 0.25 s duration.
    Tweens::Scale(node, 1.0f, 0.25f).SetEase(Ease::OutBack).OnComplete([&] { ++completions; });
    for (int i = 0; i < 20; ++i) {
        world.Step(1.0f / 80);
        peak = std::max(peak, node->LocalScale().x);
    }
    // OutBack runs past its goal before settling, so the peak must exceed 1, while the final scale
    // has to equal 1 exactly and not merely come close.
    EXPECT_GT(peak, 1.05f);
    EXPECT_EQ(node->LocalScale(), Vec3(1, 1, 1));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Tweens::AnchoredPositionX(node, 100, 1);
    Run(0.5);
    // OutQuad is 1 - (1 - t)^2, which at t = 0.5 gives 0.75 and so 75 of 100. Linear easing would
    // give 50.
    EXPECT_NEAR(node->AnchoredPosition().x, 75, 1e-4f);
}

TEST_F(TweenTest, Int64CountUpIsExactAndSaturatesOnOvershoot) {
    std::vector<std::int64_t> shown;
    const std::int64_t win = 9'007'199'254'740'993;  // above 2^53: needs more than a double
    Tweens::Value<std::int64_t>(node, 0, win, 1, [&](std::int64_t v) {
        shown.push_back(v);
    }).SetId(node, "count");
    Run(1);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), win);
    // Equal neighbours are allowed, but the shown amount must never step back while counting up.
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]);

    std::int64_t last = 0;
    const std::int64_t top = std::numeric_limits<std::int64_t>::max();
    Tweens::Value<std::int64_t>(node, 0, top, 1, [&](std::int64_t v) {
        last = v;
    }).SetEase(Ease::OutBack);
    Run(0.75);
    // At 0.75 s OutBack is past its goal, a value no int64 can hold. Converting such a
    // floating-point number without a limit is undefined behaviour, so the tween has to clamp
    // first.
    EXPECT_EQ(last, top);  // the overshoot past the largest value stays at it
    Run(0.25);
    EXPECT_EQ(last, top);
}

TEST_F(TweenTest, SnappingAndRelativeGoals) {
    Tweens::AnchoredPosition(node, {10, 0}, 1).SetEase(Ease::Linear).SnapToWholeNumbers();
    Node* chat = world.CreateNode("chat");
    const float start = chat->LocalPosition().y;
    // With SetRelative the 300 is a distance from the start, so the goal is start + 300 and not
    // 300.
    Tweens::LocalMoveY(chat, 300, 1).SetEase(Ease::Linear).SetRelative();
    // A third of the way the plain value would be 3.3; snapping brings it to a whole number on the
    // way, not just at the end.
    world.Step(0.33f);
    EXPECT_EQ(node->AnchoredPosition().x, 3);  // 3, not 3.3
    Run(1);
    EXPECT_EQ(node->AnchoredPosition().x, 10);
    EXPECT_EQ(chat->LocalPosition().y, start + 300);
}

// ---- time ----------------------------------------------------------------------

TEST_F(TweenTest, TimeBeginsInTheFrameTheTweenIsMade) {
    auto* starter = node->AddComponent<Starter>();
    world.Step(kFrame);  // Start runs
    starter->on_update = [&] {
        Tweens::AnchoredPositionX(node, 100, 1).SetEase(Ease::Linear);
        // Placing the node after making the tween still moves it from there:
        // the start is read when the tween first plays.
        node->SetAnchoredPosition({20, 0});
    };
    world.Step(kFrame);
    // The tween has read its start of 20 but has not moved yet, although it was made during this
    // frame's Update.
    EXPECT_EQ(node->AnchoredPosition().x, 20);
    world.Step(kFrame);
    // One frame covers an eighth of the way from 20 to 100: 20 + 80 x 0.125 = 30.
    EXPECT_NEAR(node->AnchoredPosition().x, 30, 1e-4f);
}

TEST_F(TweenTest, TweensMadeByACallbackStartNextFrame) {
    Node* other = world.CreateNode("other");
    // The duration equals one frame, so this tween completes, and makes the other one, while the
    // system is in the middle of advancing tweens.
    Tweens::ScaleX(node, 2, kFrame).OnComplete([&] {
        Tweens::ScaleX(other, 2, 1).SetEase(Ease::Linear);
    });
    world.Step(kFrame);  // the first tween completes here
    EXPECT_EQ(other->LocalScale().x, 1);
    world.Step(kFrame);
    // One frame of a 1 s tween from 1 to 2 gives 1.125. Had the new tween also advanced in the
    // frame that made it, this would read 1.25.
    EXPECT_NEAR(other->LocalScale().x, 1.125f, 1e-5f);
}

TEST_F(TweenTest, DelayWaitsThenReadsTheStart) {
    Tweens::AnchoredPositionX(node, 100, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    Run(0.25);
    // Moved during the delay. Since the start is read when the delay ends, the tween begins at 60
    // and not at 0.
    node->SetAnchoredPosition({60, 0});
    Run(0.25);
    EXPECT_EQ(node->AnchoredPosition().x, 60);
    Run(0.5);
    // Half of the remaining 40 units added to 60 gives 80.
    EXPECT_NEAR(node->AnchoredPosition().x, 80, 1e-4f);
}

TEST_F(TweenTest, GameClockStopsAtTimeScaleZeroAndRealClockRuns) {
    Node* other = world.CreateNode("other");
    Tweens::ScaleX(node, 2, 1).SetEase(Ease::Linear);
    Tweens::ScaleX(other, 2, 1).SetEase(Ease::Linear).SetClock(TweenClock::Real);
    world.GetTime().SetTimeScale(0);
    Run(0.5);
    EXPECT_EQ(node->LocalScale().x, 1);
    EXPECT_NEAR(other->LocalScale().x, 1.5f, 1e-5f);
    world.GetTime().SetTimeScale(2);
    Run(0.25);
    // At time scale 2, a quarter second of steps is half a second of game time. The tween gained
    // nothing while the scale was 0, so it is now exactly midway.
    EXPECT_NEAR(node->LocalScale().x, 1.5f, 1e-5f);
}

TEST_F(TweenTest, SameStepsGiveTheSameValues) {
    auto sample = [] {
        World w;
        Node* n = w.CreateNode("n");
        // Shaking draws from the shared random source, so the seed is set inside the lambda to
        // give both runs the same draws.
        Random::Seed(7);
        Tweens::ShakePosition(n, 1, 30.0f, 10, 90);
        Tweens::Jump(n, {200, 0, 0}, 100, 2, 1).SetDelay(0.1f);
        std::vector<float> xs;
        for (int i = 0; i < 10; ++i) {
            w.StepFrames(6);
            xs.push_back(n->WorldPosition().x);
            xs.push_back(n->WorldPosition().y);
        }
        return xs;
    };
    // Exact comparison of floats is intended: the same seed and the same steps must repeat bit for
    // bit.
    EXPECT_EQ(sample(), sample());
}

// ---- loops ---------------------------------------------------------------------

struct LoopCase {
    LoopType type;
    int loops;
    // A new pass begins in the frame that ends the previous one, so Restart reads 0 and not 100 at
    // 1.0 s. Only the final pass stays on its end value.
    std::vector<float> at_each_half_second;  // x after 0.5, 1.0, 1.5, ... s
    int steps;
};

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    const std::vector<LoopCase> cases = {
        {LoopType::Restart, 2, {50, 0, 50, 100}, 2},
        {LoopType::Yoyo, 2, {50, 100, 50, 0}, 2},
        {LoopType::Yoyo, 3, {50, 100, 50, 0, 50, 100}, 3},
        {LoopType::Incremental, 3, {50, 100, 150, 200, 250, 300}, 3},
    };
    for (const LoopCase& c : cases) {
        // Packs loop type and count into one number, so a failure shows which case it came from.
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
        World local;
        Node* n = local.CreateNode("n");
        int steps = 0;
        int completions = 0;
        TweenHandle handle = Tweens::AnchoredPositionX(n, 100, 1)
                                 .SetEase(Ease::Linear)
                                 .SetLoops(c.loops, c.type)
                                 .OnStepComplete([&] { ++steps; })
                                 .OnComplete([&] { ++completions; });
        for (float expected : c.at_each_half_second) {
            for (int i = 0; i < 4; ++i) local.Step(kFrame);
            EXPECT_NEAR(n->AnchoredPosition().x, expected, 1e-3f);
        }
        // The last pass counts as a step too, so steps equals the number of loops, while
        // OnComplete runs once for the whole tween.
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(handle.IsActive());
    }
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteAndYoyoMirrorsTheCurve) {
    int completions = 0;
    int steps = 0;
    Tweens::AnchoredPositionX(node, 100, 1)
        .SetEase(Ease::OutQuad)
        .SetLoops(kEndlessLoops, LoopType::Yoyo)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completions; });
    Run(1.25);
    // On the way back the path is the forward path reversed: at 0.25 s into
    // the backward pass it is where the forward pass was at 0.75 s.
    EXPECT_NEAR(node->AnchoredPosition().x, 100 * EaseValue(Ease::OutQuad, 0.75f), 1e-3f);
    Run(60);
    EXPECT_EQ(completions, 0);
    // The total is 61.25 s with passes of 1 s, so 61 have ended and the next is under way.
    EXPECT_EQ(steps, 61);
    EXPECT_TRUE(tweens.IsTweening(node));
}

TEST_F(TweenTest, TinyPassesCannotStallAFrame) {
    int steps = 0;
    Tweens::ScaleX(node, 2, 1e-7f).SetLoops(kEndlessLoops).OnStepComplete([&] { ++steps; });
    world.Step(kFrame);
    // A 0.125 s frame holds over a million passes of 1e-7 s. The cap bounds the work and the
    // number of callbacks in one frame.
    EXPECT_EQ(steps, kMaxPassesPerFrame);
    // Dividing the frame by a zero duration would give no usable pass count, so this needs a rule
    // of its own.
    Tweens::ScaleY(node, 2, 0).SetLoops(kEndlessLoops);
    world.Step(kFrame);  // a pass without length completes once per frame
    EXPECT_EQ(node->LocalScale().y, 2);
}

// ---- ids, targets, control ---------------------------------------------------------

TEST_F(TweenTest, KillStopsQuietlyAndKillWithCompleteJumpsToTheEnd) {
    int completions = 0;
    Tweens::AnchoredPositionX(node, 100, 1).SetEase(Ease::Linear).SetId(node, "slide").OnComplete([&] {
        ++completions;
    });
    Run(0.5);
    EXPECT_TRUE(tweens.IsTweening(node, "slide"));
    // Kill returns how many tweens it ended.
    EXPECT_EQ(tweens.Kill(node, "slide"), 1);
    EXPECT_FALSE(tweens.IsTweening(node, "slide"));
    Run(1);
    // A plain kill leaves the property where it was, halfway, and does not call OnComplete.
    EXPECT_NEAR(node->AnchoredPosition().x, 50, 1e-4f);
    EXPECT_EQ(completions, 0);

    // Starts from 50, where the killed tween left the node. Three Yoyo passes are an odd number,
    // so the finished state is the goal, 0.
    Tweens::AnchoredPositionX(node, 0, 1)
        .SetLoops(3, LoopType::Yoyo)
        .SetId(node, "slide")
        .OnComplete([&] { ++completions; });
    Tweens::ScaleX(node, 4, 1).SetDelay(5).SetId(node, "slide");  // still in its delay
    Run(0.25);
    // Both tweens count, including the one that had not yet begun to play. Completing it must
    // still apply its goal of 4.
    EXPECT_EQ(tweens.Kill(node, "slide", true), 2);
    EXPECT_EQ(node->AnchoredPosition().x, 0);  // the end of the last (forward) pass
    EXPECT_EQ(node->LocalScale().x, 4);
    // The scale tween has no callback, so the single call comes from the position tween, once
    // despite its remaining passes.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, TargetsAnswerForTheirTweensAndANodeForItsComponents) {
    auto* image = node->AddComponent<FakeImage>();
    Tweens::Scale(node, 2.0f, 1);
    Tweens::Color(image, Color::Clear(), 1);
    Node* other = world.CreateNode("other");
    Tweens::Scale(other, 2.0f, 1);

    EXPECT_TRUE(tweens.IsTweening(node));
    EXPECT_TRUE(tweens.IsTweening(image));
    EXPECT_EQ(tweens.Kill(image), 1);  // a component answers for its own only
    EXPECT_TRUE(tweens.IsTweening(node));
    // Made again because the kill above removed it; the node should now answer for two tweens, its
    // own scale and the image's colour.
    Tweens::Color(image, Color::Clear(), 1);
    EXPECT_EQ(tweens.Kill(node), 2);  // a node for its own and its components'
    EXPECT_FALSE(tweens.IsTweening(image));
    EXPECT_TRUE(tweens.IsTweening(other));
    EXPECT_EQ(tweens.KillAll(), 1);
    // Asking about no target finds nothing and does not fail.
    EXPECT_FALSE(tweens.IsTweening(nullptr));
}

TEST_F(TweenTest, AnIdBelongsToItsOwnerSoOneScreensIdNeverReachesAnothers) {
    Node* lobby = world.CreateNode("lobby");
    Node* table = world.CreateNode("table");
    Node* label = world.CreateNode("label");
    // All three tweens move the same label, and the id text is shared as well. The owner passed to
    // SetId is what keeps them apart.
    Tweens::ScaleX(label, 2, 1).SetId(lobby, "scaleText");
    Tweens::ScaleY(label, 2, 1).SetId(table, "scaleText");
    Tweens::AnchoredPositionX(label, 50, 1).SetId(table, "scaleText");

    EXPECT_TRUE(tweens.IsTweening(lobby, "scaleText"));
    EXPECT_FALSE(tweens.IsTweening(label, "scaleText")) << "the target is not the owner";
    EXPECT_EQ(tweens.Kill(lobby, "scaleText"), 1);
    EXPECT_FALSE(tweens.IsTweening(lobby, "scaleText"));
    EXPECT_TRUE(tweens.IsTweening(table, "scaleText"));
    // The lobby's tween was killed, so there is nothing left to restart. The table's tweens with
    // the same id text must not be touched.
    EXPECT_EQ(tweens.Restart(lobby, "scaleText"), 0);
    EXPECT_EQ(tweens.Complete(table, "scaleText"), 2);
    EXPECT_EQ(label->LocalScale().y, 2.0f);
    EXPECT_EQ(label->LocalScale().x, 1.0f) << "killed, not completed";

    // An id given without an owner is refused with a hint.
    LogCapture log;
    TweenHandle orphan = Tweens::ScaleX(label, 3, 1).SetId(nullptr, "scaleText");
    // The id is dropped altogether, so the tween cannot be found by a name that nobody owns.
    EXPECT_EQ(orphan.Id(), "");
    EXPECT_TRUE(log.Contains("SetId(this, ...)"));
}

TEST_F(TweenTest, RestartReplaysFromTheStartWithItsDelay) {
    int completions = 0;
    Tweens::AnchoredPositionX(node, 100, 1)
        .SetEase(Ease::Linear)
        .SetDelay(0.25f)
        .SetId(node, "pulse")
        .OnComplete([&] { ++completions; });
    Run(0.75);
    // Of the 0.75 s, the first 0.25 s was the delay, so half the duration has been played.
    EXPECT_NEAR(node->AnchoredPosition().x, 50, 1e-4f);
    EXPECT_EQ(tweens.Restart(node), 1);
    // Restart puts the property back to the start at once, without waiting for a step.
    EXPECT_EQ(node->AnchoredPosition().x, 0);
    Run(0.25);
    // The delay counts again after a restart, so a quarter second later nothing has moved.
    EXPECT_EQ(node->AnchoredPosition().x, 0);
    Run(0.5);
    EXPECT_NEAR(node->AnchoredPosition().x, 50, 1e-4f);
    EXPECT_EQ(tweens.Restart(node, "pulse"), 1);
    // The delay of 0.25 s and the 1 s duration add up to exactly one full play.
    Run(1.25);
    EXPECT_EQ(node->AnchoredPosition().x, 100);
    // Begun three times but finished once: a restart does not count as a completion.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.Restart(node, "pulse"), 0);  // an ended tween stays ended
}

TEST_F(TweenTest, PauseAllAndResumeAll) {
    TweenHandle a = Tweens::ScaleX(node, 2, 1).SetEase(Ease::Linear);
    Run(0.25);
    tweens.PauseAll();
    EXPECT_FALSE(a.IsPlaying());
    // A paused tween is still active; only IsPlaying changes, so ids and targets keep finding it.
    EXPECT_TRUE(a.IsActive());
    Node* later = world.CreateNode("later");
    Tweens::ScaleX(later, 2, 1).SetEase(Ease::Linear);  // made after the pause: plays
    Run(0.5);
    // The half second under PauseAll added nothing to the quarter played before it.
    EXPECT_NEAR(node->LocalScale().x, 1.25f, 1e-5f);
    EXPECT_NEAR(later->LocalScale().x, 1.5f, 1e-5f);
    tweens.ResumeAll();
    Run(0.25);
    EXPECT_NEAR(node->LocalScale().x, 1.5f, 1e-5f);
    a.Pause();
    Run(0.25);
    a.Play();
    Run(0.25);
    // Played time is 0.25 + 0.25 + 0.25 s, which makes 1.75. The quarter second between Pause and
    // Play is left out.
    EXPECT_NEAR(node->LocalScale().x, 1.75f, 1e-5f);
}

// ---- weak targets and callbacks ------------------------------------------------------

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEndsQuietly) {
    // The second tween targets the component, not the node, so it has to end when its owning node
    // is destroyed.
    auto* group = node->AddComponent<FakeGroup>();
    int calls = 0;
    TweenHandle handle =
        Tweens::Scale(node, 2.0f, 1).OnComplete([&] { ++calls; }).OnUpdate([&] { ++calls; });
    // A setter that trusts its raw pointer: the tween must never call it again.
    Tweens::Value<float>(group, 0, 1, 1, [group](float v) { group->SetAlpha(v); });
    Run(0.25);
    Destroy(node);
    world.Step(kFrame);  // destroyed at the end of this frame
    // Callbacks may still run up to the frame in which the node goes, so counting starts again
    // after it.
    calls = 0;
    Run(1);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    handle.SetEase(Ease::InBack).SetLoops(3).Complete();  // harmless
}

TEST_F(TweenTest, CallbacksMayDestroyKillAndThrow) {
    Node* doomed = world.CreateNode("doomed");
    // The callback destroys the target of its own tween after the first of four passes, so the
    // system must not touch the node for the remaining three.
    Tweens::ScaleX(doomed, 2, 0.25f).SetLoops(4).OnStepComplete([&] {
        world.DestroyImmediate(doomed);
    });
    // Declared before it is assigned, because the callback captures it by reference and by the
    // time it runs the handle is filled in.
    TweenHandle self;
    self = Tweens::ScaleX(node, 2, 0.25f).SetLoops(4).OnStepComplete([&] { self.Kill(); });
    LogCapture log;
    Node* thrower = world.CreateNode("thrower");
    int after = 0;
    Tweens::ScaleX(thrower, 2, 0.25f)
        .SetId(node, "bad")
        .OnUpdate([] { throw std::runtime_error("boom"); })
        .OnComplete([&] { ++after; });
    Run(1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(log.Contains("tween \"bad\"")) << log.Text();
    EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(TweenTest, HandlesStayQuietAfterTheWorldIsGone) {
    // Lives outside the inner scope, so it outlasts the world that owns its tween.
    TweenHandle handle;
    {
        World inner;
        handle = Tweens::ScaleX(inner.CreateNode("n"), 2, 1);
        EXPECT_TRUE(handle.IsActive());
    }
    EXPECT_FALSE(handle.IsActive());
    // Calls on a handle without a tween do nothing and return the handle, so a chain needs no
    // check in between. The id is not stored either.
    handle.SetId(node, "late").SetEase(Ease::Linear).Kill();
    EXPECT_EQ(handle.Id(), "");
}

TEST_F(TweenTest, AMissingTargetGivesAnEmptyHandleAndALogLine) {
    LogCapture log;
    TweenHandle handle = Tweens::Scale(nullptr, 1.0f, 0.25f).SetEase(Ease::OutBack);
    // Alpha is a template on the widget type, which a bare nullptr could not supply, so a typed
    // null pointer is passed.
    FakeImage* no_image = nullptr;
    Tweens::Alpha(no_image, 0, 1);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_TRUE(log.Contains("Scale tween of a missing target"));
    EXPECT_TRUE(log.Contains("Alpha tween of a missing target"));
}

// ---- rotation, jump, shake ----------------------------------------------------------

TEST_F(TweenTest, RotationModes) {
    // Shortest: 350 -> 10 turns +20 through 360 and lands on 10.
    node->SetLocalEulerAngles({0, 0, 350});
    Tweens::LocalRotate(node, {0, 0, 10}, 1).SetEase(Ease::Linear);
    Run(0.5);
    // Halfway from 350 by +20 is 360, so the angle runs on past a full turn and is not wrapped on
    // the way. The end value is still the 10 that was asked for.
    EXPECT_NEAR(node->LocalEulerAngles().z, 360, 1e-3f);
    Run(0.5);
    EXPECT_EQ(node->LocalEulerAngles().z, 10);

    // Beyond360: 0 -> -360 is a full turn (the jackpot lights).
    Node* light = world.CreateNode("light");
    Tweens::LocalRotate(light, {0, 0, -360}, 5, RotateMode::Beyond360).SetEase(Ease::Linear);
    Run(2.5);
    // With the shortest turn, 0 to -360 would be no movement at all; here half the time gives half
    // a turn.
    EXPECT_NEAR(light->LocalEulerAngles().z, -180, 1e-3f);

    // The start is read wrapped into [0, 360), so a second spin turns too.
    Node* wheel = world.CreateNode("wheel");
    // Adding six full turns, 2160, to -1830 gives 330, which lies within [0, 360).
    wheel->SetLocalEulerAngles({0, 0, -1830});  // where the last spin stopped: 330
    Tweens::LocalRotate(wheel, {0, 0, -1770}, 1, RotateMode::Beyond360).SetEase(Ease::Linear);
    Run(0.5);
    // From 330 to -1770 the wheel turns -2100 degrees, so the midpoint is -720. Without wrapping
    // the start, it would turn just 60.
    EXPECT_NEAR(wheel->LocalEulerAngles().z, (330 - 1770) / 2.0f, 1e-2f);
    Run(0.5);
    // The end angle is kept as given and not wrapped, which is why the next spin has to wrap its
    // start.
    EXPECT_EQ(wheel->LocalEulerAngles().z, -1770);
}

TEST_F(TweenTest, JumpHopsAboveTheStraightPath) {
    node->SetWorldPosition({0, 0, 0});
    Tweens::Jump(node, {400, 100, 0}, 400, 1, 1).SetEase(Ease::Linear);
    Run(0.5);
    EXPECT_NEAR(node->WorldPosition().x, 200, 1e-3f);
    // The straight path is at 50 after half the time, and the hop adds its full height of 400
    // there, giving 450.
    EXPECT_NEAR(node->WorldPosition().y, 50 + 400, 1e-3f);  // the top of the only hop
    Run(0.5);
    EXPECT_EQ(node->WorldPosition(), Vec3(400, 100, 0));

    Node* hopper = world.CreateNode("hopper");
    // Start and goal are the same, so the height seen comes from the hops alone. Two hops in 1 s
    // last 0.5 s each, with tops at 0.25 s and 0.75 s.
    Tweens::AnchoredJump(hopper, {0, 0}, 10, 2, 1).SetEase(Ease::Linear);
    Run(0.25);
    EXPECT_NEAR(hopper->AnchoredPosition().y, 10, 1e-4f);  // top of the first of two hops
    Run(0.25);
    EXPECT_NEAR(hopper->AnchoredPosition().y, 0, 1e-4f);
}

TEST_F(TweenTest, ShakeStaysWithinStrengthFadesAndReturnsExactly) {
    Random::Seed(42);
    node->SetWorldPosition({500, 300, 0});
    Tweens::ShakePosition(node, 2, 50.0f, 20, 90);
    std::vector<float> distances;
    // 120 frames cover the 2 s shake, at 60 frames a second.
    for (int i = 0; i < 2 * 60; ++i) {
        world.StepFrames(1);
        Vec3 p = node->WorldPosition();
        // Measured from the resting place, so it is the size of the offset whatever its direction.
        distances.push_back(Vec2(p.x - 500, p.y - 300).Length());
    }
    float early = 0;  // the farthest in the first half second
    float late = 0;   // and in the last
    for (std::size_t i = 0; i < distances.size(); ++i) {
        EXPECT_LE(distances[i], 50 + 1e-3f);
        if (i < 30) early = std::max(early, distances[i]);
        if (i >= 90) late = std::max(late, distances[i]);
    }
    EXPECT_GT(early, 20);
    // The last 30 frames are compared with the first 30, because single random offsets may be
    // small at any time.
    EXPECT_LT(late, early / 2);  // fading out
    // Exact equality shows that the shake finishes on the stored start and does not leave a last
    // offset behind.
    EXPECT_EQ(node->WorldPosition(), Vec3(500, 300, 0));

    // ShakeScale with the usual button settings leaves the scale as it was.
    node->SetLocalScale({1, 1, 1});
    Tweens::ShakeScale(node, 0.25f, 1.0f, 10, 90);
    // The shake lasts 15 frames: after 8 it is still running, and after 16 it has ended.
    world.StepFrames(8);
    EXPECT_NE(node->LocalScale(), Vec3(1, 1, 1));
    world.StepFrames(8);
    EXPECT_EQ(node->LocalScale(), Vec3(1, 1, 1));
}

// ---- widgets -------------------------------------------------------------------

TEST_F(TweenTest, WidgetTemplatesUseTheWidgetsOwnAccessors) {
    auto* image = node->AddComponent<FakeImage>();
    auto* group = node->AddComponent<FakeGroup>();
    auto* scroll = node->AddComponent<FakeScroll>();
    Tweens::Color(image, Color{1, 0, 0, 1}, 1).SetEase(Ease::Linear);
    Tweens::Alpha(group, 0, 1).SetEase(Ease::Linear);
    // Lasts 0.25 s, so it is already at its goal when the others are checked halfway.
    Tweens::NormalizedPosition(scroll, 0, 0.25f).SetId(node, "scroll");
    Run(0.5);
    // Green goes from 1 in white to 0 in red, so it reads 0.5 midway; red is 1 at both ends and
    // would show nothing.
    EXPECT_NEAR(image->Color().g, 0.5f, 1e-5f);
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-5f);
    EXPECT_EQ(scroll->NormalizedPosition(), 0);
    Run(0.5);
    EXPECT_EQ(image->Color(), (Color{1, 0, 0, 1}));

    // An image has no alpha of its own: Alpha fades the colour's.
    Tweens::Alpha(image, 0, 1).SetEase(Ease::Linear);
    Run(0.5);
    // Fading must change alpha alone and leave the red from the earlier tween in place.
    EXPECT_EQ(image->Color().r, 1);
    EXPECT_NEAR(image->Color().a, 0.5f, 1e-5f);
}

TEST_F(TweenTest, TheEnginesWidgetsFitTheTemplates) {
    auto* image = node->AddComponent<Image>();
    auto* group = node->AddComponent<CanvasGroup>();
    Node* label = world.CreateNode("label", node);
    auto* text = label->AddComponent<Text>();
    Tweens::Color(image, Color::Black(), 1).SetEase(Ease::Linear);
    Tweens::Alpha(text, 0, 1).SetEase(Ease::Linear);
    Tweens::Alpha(group, 0.5f, 1).SetEase(Ease::Linear);

    // A chat list three times the height of its view, shown at the top,
    // scrolled to the bottom.
    Node* view = world.CreateNode("chat");
    view->SetSize({100, 100});
    auto* scroll = view->AddComponent<ScrollRect>();
    Node* content = view->CreateChild("content");
    content->SetSize({100, 300});
    // Measured from the centres, the content's top edge is at -100 + 150 = 50, level with the
    // view's top edge at 100 / 2. The assertion confirms position 1 before the tween starts.
    content->SetAnchoredPosition({0, -100});
    scroll->SetContent(content);
    ASSERT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4f);
    Tweens::VerticalNormalizedPosition(scroll, 0, 1).SetEase(Ease::Linear).SetId(node, "scroll");

    Run(0.5);
    EXPECT_NEAR(image->Color().r, 0.5f, 1e-5f);
    EXPECT_NEAR(text->Color().a, 0.5f, 1e-5f);
    // The goal is 0.5 and not 0, so halfway from 1 is 0.75.
    EXPECT_NEAR(group->Alpha(), 0.75f, 1e-5f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 1e-4f);
    // The tween's target is the scroll view, but its id belongs to node, so node is the owner to
    // ask for.
    EXPECT_EQ(world.Tweens().Complete(node, "scroll"), 1);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4f);
    Run(0.5);
    EXPECT_EQ(image->Color(), Color::Black());
    EXPECT_EQ(text->Color().a, 0);
}

// ---- sequences -----------------------------------------------------------------

TEST_F(TweenTest, SequencePlaysItsPartsInTimelineOrder) {
    std::vector<std::string> events;
    SequenceHandle sequence = Tweens::Sequence(node);
    sequence.Append(Tweens::AnchoredPositionX(node, 100, 1).SetEase(Ease::Linear).OnComplete([&] {
        events.push_back("moved");
    }));
    // Takes no time on the timeline: it sits at 1 s, between the two moves.
    sequence.AppendCallback([&] { events.push_back("call"); });
    sequence.Append(Tweens::AnchoredPositionX(node, 200, 1).SetEase(Ease::Linear));
    // Join starts together with the part appended before it, so move and scale share the span from
    // 1 s to 2 s.
    sequence.Join(Tweens::Scale(node, 2.0f, 1).SetEase(Ease::Linear));
    sequence.AppendInterval(0.5f);
    // Placed by absolute time, so it runs during the first move although it was added last.
    sequence.InsertCallback(0.25f, [&] { events.push_back("early"); });
    sequence.SetId(node, "combo").OnComplete([&] { events.push_back("done"); });
    // Two moves of 1 s each plus the 0.5 s interval; the joined scale adds no length.
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);

    Run(0.5);
    EXPECT_NEAR(node->AnchoredPosition().x, 50, 1e-3f);
    // The timeline is now at 1.5 s, midway through the second move and the scale.
    Run(1);
    EXPECT_NEAR(node->AnchoredPosition().x, 150, 1e-3f);  // the second move read 100 as its start
    EXPECT_NEAR(node->LocalScale().x, 1.5f, 1e-4f);
    EXPECT_EQ(events, (std::vector<std::string>{"early", "moved", "call"}));
    EXPECT_TRUE(tweens.IsTweening(node, "combo"));
    Run(1);
    EXPECT_EQ(node->AnchoredPosition().x, 200);
    EXPECT_EQ(events.back(), "done");
    EXPECT_FALSE(tweens.IsTweening(node));
}

TEST_F(TweenTest, SequenceLoopsRewindTheirParts) {
    int calls = 0;
    SequenceHandle sequence = Tweens::Sequence(node);
    sequence.Append(Tweens::AnchoredPositionX(node, 100, 1).SetEase(Ease::Linear));
    sequence.Append(Tweens::AnchoredPositionX(node, 200, 1).SetEase(Ease::Linear));
    sequence.AppendCallback([&] { ++calls; });
    sequence.SetLoops(2, LoopType::Restart);
    Run(2.25);
    // The second pass is 0.25 s old. Its first move must run from the original 0 again, which
    // gives 25, and not from the 200 where the first pass ended.
    EXPECT_NEAR(node->AnchoredPosition().x, 25, 1e-3f);
    Run(1.75);
    EXPECT_EQ(node->AnchoredPosition().x, 200);
    // The callback sits at the end of the timeline and runs once for each of the two passes.
    EXPECT_EQ(calls, 2);

    Node* other = world.CreateNode("other");
    SequenceHandle yoyo = Tweens::Sequence(other);
    yoyo.Append(Tweens::AnchoredPositionX(other, 100, 1).SetEase(Ease::Linear));
    yoyo.Append(Tweens::AnchoredPositionY(other, 100, 1).SetEase(Ease::Linear));
    yoyo.SetLoops(2, LoopType::Yoyo);
    // Half a second into the way back, the last part is undone first: y is down to 50 while x has
    // not started to return.
    Run(2.5);
    EXPECT_EQ(other->AnchoredPosition().x, 100);
    EXPECT_NEAR(other->AnchoredPosition().y, 50, 1e-3f);
    Run(1.5);
    EXPECT_EQ(other->AnchoredPosition(), Vec2(0, 0));
}

TEST_F(TweenTest, SequencePartsAreSteeredThroughTheSequence) {
    Node* coin = world.CreateNode("coin");
    int landed = 0;
    SequenceHandle flight = Tweens::Sequence();
    flight.Append(Tweens::AnchoredPositionX(coin, 100, 1).SetId(node, "part"));
    // Follows the coin's part, so it runs from 1 s to 2 s, and the callback falls at 2 s.
    flight.Append(Tweens::Scale(node, 0.25f, 1));
    flight.AppendCallback([&] { ++landed; }).SetId(node, "flight");
    EXPECT_FALSE(tweens.IsTweening(node, "part"));  // parts belong to the sequence
    EXPECT_EQ(tweens.Kill(node, "part"), 0);
    EXPECT_TRUE(tweens.IsTweening(node, "flight"));

    // A part whose target goes is skipped; the sequence plays on.
    Run(0.5);
    // The coin goes halfway through its own part. The rest of that second still passes, so later
    // parts keep their times.
    Destroy(coin);
    Run(1.5);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(node->LocalScale().x, 0.25f);

    // The timeline keeps its length when its last part's target goes.
    Node* last = world.CreateNode("last");
    int done = 0;
    SequenceHandle trail = Tweens::Sequence();
    trail.Append(Tweens::ScaleY(node, 2, 1)).Append(Tweens::ScaleY(last, 2, 1));
    trail.OnComplete([&] { ++done; });
    Run(0.5);
    Destroy(last);
    Run(1);
    // The clock of this sequence is at 1.5 s, inside the part whose target is gone. It must not
    // finish early.
    EXPECT_EQ(done, 0);
    EXPECT_FLOAT_EQ(trail.Duration(), 2);
    Run(0.5);
    EXPECT_EQ(done, 1);

    // A tween that already plays cannot join; the sequence refuses it.
    LogCapture log;
    // Steps run before it is offered to the sequence, so it is no longer fresh.
    TweenHandle running = Tweens::ScaleX(node, 3, 1);
    Run(0.25);
    SequenceHandle late = Tweens::Sequence(node);
    late.Append(running);
    EXPECT_TRUE(log.Contains("Only a fresh tween"));
    EXPECT_FLOAT_EQ(late.Duration(), 0);
    // The refused tween goes on playing by itself, and the sequence stays empty with length 0.
    EXPECT_TRUE(running.IsActive());
}

TEST_F(TweenTest, CompletingASequenceFinishesItsPartsAndCalls) {
    std::vector<std::string> events;
    SequenceHandle sequence = Tweens::Sequence(node);
    sequence.SetId(node, "seq");
    sequence
        .Append(Tweens::AnchoredPositionX(node, 100, 1).OnComplete([&] { events.push_back("a"); }))
        .AppendCallback([&] { events.push_back("call"); })
        .Append(Tweens::ScaleX(node, 3, 1).OnComplete([&] { events.push_back("b"); }));
    sequence.OnComplete([&] { events.push_back("done"); });
    // Stops inside the first part, so the callback and the second part have not been reached when
    // Complete is called.
    Run(0.25);
    // The sequence counts as one tween, whatever number of parts it holds.
    EXPECT_EQ(tweens.Complete(node, "seq"), 1);
    EXPECT_EQ(node->AnchoredPosition().x, 100);
    EXPECT_EQ(node->LocalScale().x, 3);
    // Completing goes through the rest of the timeline in order, so callbacks run as in normal
    // play, with the sequence's own last.
    EXPECT_EQ(events, (std::vector<std::string>{"a", "call", "b", "done"}));
}

}  // namespace
}  // namespace engine
