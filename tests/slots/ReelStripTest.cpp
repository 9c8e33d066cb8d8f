// The small slots' reel strips: the loop counting (when a roll asks for the
// result and when it stops, frozen or not), a strip rolling in a world
// (events, whole loops, items back on their places), and the line segments.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Node.h"
#include "engine/TestWorld.h"
#include "engine/ui/Image.h"
#include "slots/RegisterSlots.h"
#include "slots/framework/LineSegments.h"
#include "slots/framework/ReelStrip.h"

namespace slots {
namespace {

// ---- loop counting ----

struct LoopCase {
    // Also serves as the test's name suffix, so it must be unique and made of letters and digits.
    const char* name;
    int goal, before, request;
    int freezeAfter;  // loops done when the result comes; -1 never
    int endsAfter;    // the loop whose end stops the roll; -1 still rolling after 20
    int requestAt;    // the loop whose end asks for the result; -1 never
};

class StripLoopsTest : public ::testing::TestWithParam<LoopCase> {};

// Drives the counter without a strip, one item wrap at a time. In the cases where a result comes,
// the last loop is goal - before + loops done at the freeze: 3 - 1 + 2 = 4, or 5 - 1 + 2 = 6 for a
// later column.
TEST_P(StripLoopsTest, TheRollAsksAndStopsAtTheRightLoop) {
    const LoopCase c = GetParam();
    StripLoops loops;
    loops.loopTimesGoal = c.goal;
    loops.beforeLoopTimesGoal = c.before;
    loops.loopForSendRequest = c.request;
    // Reset restores the goal from this copy. The working goal cannot stay fixed, since an
    // unfrozen roll with a goal of 3 is still rolling after 20 loops.
    loops.initialLoopTimesGoal = c.goal;
    constexpr std::size_t kItems = 4;
    int ended = -1;
    int requested = -1;
    int requests = 0;
    // The limit is 20 loops of 4 wraps, 80 in all, so a roll that never ends leaves the loop with
    // ended still at -1.
    for (int wraps = 0; wraps < 20 * static_cast<int>(kItems) && ended < 0; ++wraps) {
        // Set before the wrap is counted: with freezeAfter at 2 the freeze holds from the first
        // wrap of the third loop. A value of -1 never matches.
        if (loops.loopTimes == c.freezeAfter) loops.willStopNextLoop = true;
        const StripLoops::Wrap wrap = loops.OnWrap(kItems);
        // With four items a loop is complete on every fourth wrap, at wraps 3, 7, 11 and so on.
        EXPECT_EQ(wrap.loopDone, (wraps + 1) % kItems == 0);
        if (wrap.sendRequest) {
            // loopTimes is read after OnWrap and so already includes the loop just finished. The
            // same wrap can both ask and end the roll, as when a goal of 2 is frozen after one
            // loop.
            requested = loops.loopTimes;
            ++requests;
        }
        if (wrap.endRoll) ended = loops.loopTimes;
    }
    EXPECT_EQ(ended, c.endsAfter);
    EXPECT_EQ(requested, c.requestAt);
    EXPECT_LE(requests, 1) << "one request per roll";
    loops.Reset();
    EXPECT_EQ(loops.loopTimesGoal, c.goal);
    EXPECT_EQ(loops.loopTimes, 0);
    EXPECT_FALSE(loops.willStopNextLoop);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StripLoopsTest,
    ::testing::Values(
        LoopCase{"DefaultsStopAfterTheFirstLoopWithoutAsking", 1, 1, 2, -1, 1, -1},
        LoopCase{"AGoalAheadRollsUntilFrozen", 3, 1, 2, -1, -1, 2},
        LoopCase{"FrozenAfterTwoLoopsStopsTwoLoopsLater", 3, 1, 2, 2, 4, 2},
        LoopCase{"FrozenInTheLastUnfrozenLoopStopsAtItsEnd", 2, 1, 2, 1, 2, 2},
        LoopCase{"FrozenBeforeTheRequestLoopNeverAsks", 2, 1, 2, 0, 1, -1},
        LoopCase{"ALaterColumnStopsLater", 5, 1, 2, 2, 6, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- a strip in a world ----

class ReelStripWorldTest : public ::testing::Test {
  protected:
    static constexpr int kItems = 5;
    static constexpr float kPitch = 100;

    // Builds a strip of five items around a mask of three item heights. The items' homes run from
    // y = -100 for Item0 to y = 300 for Item4.
    ReelStripWorldTest() {
        RegisterSlotComponents(engine::ComponentRegistry::Global());
        engine::Node* root = t->CreateNode("Reel");
        root->SetSize({100, 300});
        engine::Node* mask = t->CreateNode("Mask", root);
        mask->SetSize({100, 300});
        engine::Node* strip_node = t->CreateNode("Strip", root);
        // Written top first: the strip sorts them lowest first.
        for (int i = kItems - 1; i >= 0; --i) {
            engine::Node* item = t->CreateNode("Item" + std::to_string(i), strip_node);
            item->SetSize({100, kPitch});
            item->SetLocalPosition({0, -100 + kPitch * static_cast<float>(i), 0});
            item->AddComponent<engine::Image>();
            item->AddComponent<BXBCharContainer>();
        }
        // The root stays inactive while the strip is added, and is switched on once the mask,
        // speed, goal and handlers are in place, so the strip does not begin work half set up.
        root->SetActive(false);
        strip = strip_node->AddComponent<ItemMoveContainer>();
        strip->maskPanel = mask;
        strip->normalSpeed = {0, 1500};
        // A goal of 3 keeps the strip rolling until a result freezes it. With a goal of 1 the
        // counter ends the roll after the first loop.
        strip->loops.loopTimesGoal = 3;
        strip->StartRollEvent.Add([this] { ++starts; });
        strip->SendRequestEvent.Add([this] { ++requests; });
        strip->EndRollEvent.Add([this] { ++ends; });
        root->SetActive(true);
        t.Step();
    }

    // Checks both position and list order, because wrapping an item moves it within Items() as
    // well as on the screen. The small tolerance allows for float error from the movement.
    bool AtStart() const {
        for (int i = 0; i < kItems; ++i) {
            const engine::Node* item = t.Find("Reel/Strip/Item" + std::to_string(i));
            if (std::fabs(item->LocalPosition().y - (-100 + kPitch * static_cast<float>(i))) >
                0.01f)
                return false;
            if (strip->Items()[static_cast<std::size_t>(i)].Get() != item) return false;
        }
        return true;
    }

    engine::TestWorld t;
    ItemMoveContainer* strip = nullptr;
    int starts = 0, requests = 0, ends = 0;
};

TEST_F(ReelStripWorldTest, ARollAsksOnceRunsUntilFrozenAndStopsWithEveryItemHome) {
    EXPECT_EQ(strip->Offset().y, kPitch);
    // Item0 was created last, yet it is first in the list with index 0, so the order comes from
    // height and not from creation.
    EXPECT_EQ(strip->Items().front()->GetComponent<BXBCharContainer>()->index, 0);
    strip->Spin(false);
    EXPECT_EQ(starts, 1);
    t.StepSeconds(3.0);
    EXPECT_TRUE(strip->IsPlaying()) << "no result: the strip keeps rolling";
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(ends, 0);

    // Stands for the arrival of the server's result. The strip does not stop on the spot but
    // finishes its loops, which is why it is given more time.
    strip->SetWillStopNextLoop(true);
    t.StepSeconds(2.0);
    EXPECT_FALSE(strip->IsPlaying());
    EXPECT_EQ(ends, 1) << "the end condition raises the end once";
    EXPECT_TRUE(AtStart());

    // The strip has already stopped, and the setter still raises the event. Whoever listens to
    // EndRollEvent must cope with more than one end for a single roll.
    strip->SetIsPlaying(false);
    EXPECT_EQ(ends, 2) << "the property raises it again";
}

TEST_F(ReelStripWorldTest, AForceStopMidLoopPutsEveryItemBackOnItsPlace) {
    strip->ForceStop();
    EXPECT_EQ(ends, 1) << "also on an idle strip";
    strip->Spin(false);
    t.Step(7);  // a couple of items have wrapped
    // Makes sure the order has really changed. Without a wrap, the check after the stop would pass
    // even if ForceStop put nothing back.
    ASSERT_NE(strip->Items().front().Get(), t.Find("Reel/Strip/Item0"));
    strip->ForceStop();
    EXPECT_EQ(ends, 2);
    t.Step();
    EXPECT_TRUE(AtStart());
    EXPECT_EQ(strip->loops.loopTimes, 0);
}

// ---- line segments ----

struct SegmentCase {
    // The end point of a segment that starts at the origin. The rotation is in degrees and xScale
    // is the length divided by 100: (-100, -100) lies at -135 degrees, 141.4 long, which gives
    // 1.414.
    engine::Vec3 to;
    float rotation;
    float xScale;
};

class DrawLineTest : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(DrawLineTest, ASegmentTurnsAndStretchesToItsEnd) {
    const SegmentCase c = GetParam();
    engine::TestWorld t;
    engine::Node* node = t->CreateNode("Segment");
    DrawLine* line = node->AddComponent<DrawLine>();
    line->Draw({0, 0, 0}, c.to);
    EXPECT_NEAR(node->LocalEulerAngles().z, c.rotation, 1e-3);
    EXPECT_NEAR(node->LocalScale().x, c.xScale, 1e-4);
    // Only the length is stretched; the line keeps its thickness.
    EXPECT_FLOAT_EQ(node->LocalScale().y, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, DrawLineTest,
                         ::testing::Values(SegmentCase{{0, -100, 0}, -90, 1},
                                           SegmentCase{{0, 100, 0}, 90, 1},
                                           SegmentCase{{250, 0, 0}, 0, 2.5f},
                                           SegmentCase{{-100, -100, 0}, -135, std::sqrt(2.0f)}));

TEST(DrawLineEffectTest, ASegmentBetweenTwoRectanglesIsACopyNamedAfterThem) {
    RegisterSlotComponents(engine::ComponentRegistry::Global());
    engine::TestWorld t;
    engine::Node* root = t->CreateNode("Lines");
    engine::Node* a = t->CreateNode("A", root);
    engine::Node* b = t->CreateNode("B", root);
    b->SetLocalPosition({300, 0, 0});
    engine::Node* panel = t->CreateNode("Panel", root);
    engine::Node* other = t->CreateNode("Other", root);
    engine::Node* segment = t->CreateNode("Segment", root);
    segment->AddComponent<engine::Image>();
    auto* effect = root->AddComponent<DrawLineEffect>();
    effect->Line = segment->AddComponent<DrawLine>();
    effect->Panel = panel;
    // The template is hidden, so each copy has to be switched on by DrawLine itself, as the
    // ActiveSelf check below confirms.
    segment->SetActive(false);

    // Without a parent given, the copy goes under Panel. A and B are 300 apart, so its scale is
    // 300 / 100 = 3.
    engine::Node* plain = effect->DrawLine(a, b);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Name(), "AB");
    EXPECT_EQ(plain->Parent(), panel);
    EXPECT_TRUE(plain->ActiveSelf());
    EXPECT_NEAR(plain->LocalScale().x, 3.0f, 1e-4);

    const engine::Color gold = engine::Color::FromRgba8(255, 200, 0);
    // This form takes its own parent and colour. Swapping the ends reverses the name and turns the
    // segment by 180 degrees, since it now runs from x = 300 back to 0.
    engine::Node* coloured = effect->DrawLine(b, a, other, gold);
    ASSERT_NE(coloured, nullptr);
    EXPECT_EQ(coloured->Name(), "BA");
    EXPECT_EQ(coloured->Parent(), other);
    EXPECT_EQ(coloured->GetComponent<engine::Image>()->Color(), gold);
    EXPECT_NEAR(coloured->LocalEulerAngles().z, 180.0f, 1e-3);

    // A missing end gives null and no segment, so callers have to check the result before using
    // it.
    EXPECT_EQ(effect->DrawLine(a, nullptr), nullptr);
}

}  // namespace
}  // namespace slots
