/*
 * Tests coroutines that a component starts and the world resumes frame by frame. Sequencer's
 * routines append a word to steps at each stage, and the tests step the world and compare that
 * list to see exactly how far a routine got. StartRoutine runs the body up to its first unfinished
 * wait before it returns, so the first word is there without a step. The rest covers what ends a
 * routine: its owner being disabled or destroyed, a stop request, or an exception. Delayed calls
 * by name follow the same ownership.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/World.h"

namespace engine {
namespace {

class Sequencer : public Behaviour {
    ENGINE_COMPONENT(Sequencer)
public:
    std::vector<std::string> steps;
    bool flag = false;

    // Goes through the kinds of wait in turn: game time, one frame, a condition, and another
    // routine. Each word is pushed once the wait before it has ended.
    Routine Timed() {
        steps.push_back("begin");
        co_await WaitSeconds(1.0f);
        steps.push_back("1s");
        co_await NextFrame();
        steps.push_back("next");
        co_await WaitUntil([this] { return flag; });
        steps.push_back("flag");
        // Awaiting a routine holds this one until the child has run to its end, its own half
        // second of waiting included.
        co_await Child();
        steps.push_back("after child");
    }
    Routine Child() {
        steps.push_back("child");
        co_await WaitRealSeconds(0.5f);
        steps.push_back("child done");
    }
    Routine Forever() {
        for (;;) {
            steps.push_back("tick");
            co_await NextFrame();
        }
    }
    Routine Failing() {
        // The wait comes first so that the exception is thrown during a world step and not inside
        // StartRoutine.
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
    // Awaits something that says when it is done, as a download does.
    struct Pending {
        bool done = false;
        bool IsDone() const { return done; }
    };
    // The shared_ptr is taken by value, so the suspended coroutine owns a share of the object and
    // gives it up when its frame is destroyed.
    Routine AwaitPending(std::shared_ptr<Pending> pending) {
        steps.push_back("asked");
        co_await *pending;
        steps.push_back("done");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    RoutineTest() {
        node = world.CreateNode("n");
        seq = node->AddComponent<Sequencer>();
    }
    World world;
    Node* node;
    Sequencer* seq;
};

TEST_F(RoutineTest, RunsSynchronouslyToTheFirstWaitThenStepByStep) {
    seq->StartRoutine(seq->Timed());
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"begin"}));
    world.StepSeconds(0.9);
    EXPECT_EQ(seq->steps.size(), 1u);
    // Rounding may shift the end of the wait by a frame, so this steps one frame at a time, at
    // most ten, and stops as soon as the second word appears.
    for (int i = 0; i < 10 && seq->steps.size() == 1; ++i) world.StepFrames(1);
    EXPECT_EQ(seq->steps.back(), "1s");
    EXPECT_NEAR(world.GetTime().GameTime(), 1.0, 0.02);
    world.StepFrames(1);
    EXPECT_EQ(seq->steps.back(), "next");
    world.StepFrames(5);
    EXPECT_EQ(seq->steps.back(), "next");
    seq->flag = true;
    world.StepFrames(1);
    // The flag is seen and the child started in the same frame, so "flag" is already followed by
    // "child".
    EXPECT_EQ(seq->steps.back(), "child");
    // The child waits 0.5 s, so 0.6 s covers it, and the parent goes on without a further step.
    world.StepSeconds(0.6);
    EXPECT_EQ(seq->steps.back(), "after child");
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, GameTimeWaitsFreezeAtTimeScaleZero) {
    world.GetTime().SetTimeScale(0);
    seq->StartRoutine(seq->Timed());
    world.StepSeconds(5);
    EXPECT_EQ(seq->steps.size(), 1u);
    world.GetTime().SetTimeScale(1);
    world.StepSeconds(0.9);
    EXPECT_EQ(seq->steps.size(), 1u);
    // The scaled clock reaches 1.02 s: enough to pass the 1 s wait and the single frame after it.
    // The 5 s spent at scale 0 count for nothing.
    world.StepSeconds(0.12);
    EXPECT_EQ(seq->steps.size(), 3u);  // "1s", then "next" a frame later
}

TEST_F(RoutineTest, StopsWhenTheOwnerIsDisabledOrDestroyedOrAsked) {
    RoutineHandle handle = seq->StartRoutine(seq->Forever());
    world.StepFrames(2);
    // One tick when started and one for each of the two frames.
    EXPECT_EQ(seq->steps.size(), 3u);
    node->SetActive(false);
    EXPECT_FALSE(seq->IsRunning(handle));
    node->SetActive(true);
    world.StepFrames(2);
    EXPECT_EQ(seq->steps.size(), 3u);  // a stopped routine never resumes

    handle = seq->StartRoutine(seq->Forever());
    // The routine had ticked once on starting, which brings the total to 4; the next two frames
    // must add nothing.
    seq->StopRoutine(handle);
    world.StepFrames(2);
    EXPECT_EQ(seq->steps.size(), 4u);

    seq->StartRoutine(seq->Timed());
    seq->StartRoutine(seq->Forever());
    world.Destroy(node);
    world.StepFrames(3);  // ends quietly with its owner
    EXPECT_EQ(world.Routines().RunningCount(), 0u);

    // A disabled component cannot start one.
    Node* other = world.CreateNode("other");
    auto* idle = other->AddComponent<Sequencer>();
    idle->SetEnabled(false);
    // The refusal shows as a handle that tests false.
    EXPECT_FALSE(idle->StartRoutine(idle->Forever()));
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndOthersGoOn) {
    seq->StartRoutine(seq->Failing());
    seq->StartRoutine(seq->Forever());
    world.StepFrames(3);
    // All four entries are ticks: one at the start and three from the frames. The failing routine
    // pushes nothing, and its exception must not keep the other from its turn.
    EXPECT_EQ(seq->steps.size(), 4u);
    EXPECT_EQ(world.Routines().RunningCount(), 1u);
}

TEST_F(RoutineTest, DelayedCallsByName) {
    int once = 0, repeated = 0;
    seq->Invoke("once", 0.5f, [&] { ++once; });
    seq->InvokeRepeating("tick", 0.1f, 0.25f, [&] { ++repeated; });
    EXPECT_TRUE(seq->IsInvoking("once"));
    world.StepSeconds(1.0);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(seq->IsInvoking("once"));
    // The first call comes at 0.1 s and then one every 0.25 s: 0.1, 0.35, 0.6 and 0.85. The fifth
    // would fall at 1.1 s.
    EXPECT_EQ(repeated, 4);
    seq->CancelInvoke("tick");
    world.StepSeconds(1.0);
    EXPECT_EQ(repeated, 4);

    seq->Invoke("late", 1.0f, [&] { ++once; });
    world.Destroy(node);
    world.StepSeconds(2.0);
    // The call named "late" was due after 1 s, but it went away with its owner.
    EXPECT_EQ(once, 1);
}


TEST_F(RoutineTest, AwaitingAPendingObjectResumesInTheFirstFrameThatFindsItDone) {
    auto pending = std::make_shared<Sequencer::Pending>();
    seq->StartRoutine(seq->AwaitPending(pending));
    world.StepFrames(3);
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"asked"}));
    pending->done = true;
    world.StepFrames(1);
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"asked", "done"}));

    // Done already: no wait at all.
    seq->steps.clear();
    seq->StartRoutine(seq->AwaitPending(pending));
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"asked", "done"}));

    // Stopped while waiting: it never resumes, and the object is let go.
    seq->steps.clear();
    auto abandoned = std::make_shared<Sequencer::Pending>();
    std::weak_ptr<Sequencer::Pending> watch = abandoned;
    // Moving the pointer in leaves the routine as sole owner, so the expired weak_ptr below shows
    // that stopping released the coroutine's frame.
    RoutineHandle handle = seq->StartRoutine(seq->AwaitPending(std::move(abandoned)));
    seq->StopRoutine(handle);
    world.StepFrames(1);
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"asked"}));
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace engine
