/*
 * Steps a test world frame by frame to check when, where and in what order actions handed to Loom
 * run. Actions go into a queue kept by the class and not by the Loom object on its node, so they
 * outlast a destroyed Loom and have to be discarded between tests. Each frame drains the immediate
 * batch first, then the delayed actions that are due by game time. Tests queue from the main
 * thread or a worker, call Step, and read the result from ran_ or from captured locals; failures
 * are read from the captured log.
 */
#include "core/Loom.h"

#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"

namespace core {
namespace {

class LoomTest : public ::testing::Test {
  protected:
    // The members are built before this body runs, so the world already exists when Initialize
    // puts the Loom's node into it.
    LoomTest() {
        Loom::DiscardPending();
        Loom::Initialize();
    }
    // Queued lambdas capture the fixture and test locals by reference; dropping the leftovers here
    // keeps a later test's drain from calling them after those objects are gone.
    ~LoomTest() override { Loom::DiscardPending(); }

    void Step(int frames = 1) { world_.StepFrames(frames); }

    engine::LogCapture log_;
    engine::World world_;
    // Labels in the order their actions ran, so one comparison checks both what ran and in which
    // order.
    std::vector<std::string> ran_;
};

TEST_F(LoomTest, LivesOnAPersistentNodeNamedLoom) {
    ASSERT_TRUE(Loom::IsInitialized());
    engine::Node* node = world_.FindNode("Loom");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetComponent<Loom>(), Loom::Current());
    EXPECT_EQ(node->GetScene(), &world_.PersistentScene());
}

TEST_F(LoomTest, ActionsFromAWorkerThreadRunOnTheMainThreadInQueueOrderAtTheNextDrain) {
    const std::thread::id main_thread = std::this_thread::get_id();
    std::vector<int> order;
    bool all_on_main = true;
    std::thread worker([&] {
        for (int i = 0; i < 200; ++i) {
            // `i` is copied because the loop variable has moved on by the time the action runs;
            // the other captures outlive the drain in Step.
            Loom::QueueOnMainThread([&, i] {
                order.push_back(i);
                all_on_main = all_on_main && std::this_thread::get_id() == main_thread;
            });
        }
    });
    // Joining first means all 200 actions are queued before the check below, so an empty `order`
    // shows they waited and not that the worker was slow.
    worker.join();
    EXPECT_TRUE(order.empty()) << "nothing runs before the drain";

    Step();
    ASSERT_EQ(order.size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(order[i], i);
    EXPECT_TRUE(all_on_main);
}

TEST_F(LoomTest, AnActionQueuedByAnActionRunsAtTheNextFrame) {
    Loom::QueueOnMainThread([this] {
        ran_.push_back("first");
        // This queues while the first batch is being drained. It must land in the next batch,
        // otherwise an action that requeues itself could keep a frame from ending.
        Loom::QueueOnMainThread([this] { ran_.push_back("second"); });
    });
    Step();
    EXPECT_EQ(ran_, (std::vector<std::string>{"first"}));
    Step();
    EXPECT_EQ(ran_, (std::vector<std::string>{"first", "second"}));
}

TEST_F(LoomTest, ADelayedActionRunsAtTheFirstDrainWhoseGameTimeHasReachedIt) {
    // 0.5 is exact both as float and as double, so this sum and the delay passed below describe
    // the same moment.
    const double due = world_.GetTime().GameTime() + 0.5;
    bool ran = false;
    Loom::QueueOnMainThread([&] { ran = true; }, 0.5f);
    // The two sides are compared after every frame, so running one frame early fails as surely as
    // running one late; the bound of 40 ends the loop if the action never runs.
    for (int frame = 0; frame < 40 && !ran; ++frame) {
        Step();
        EXPECT_EQ(ran, world_.GetTime().GameTime() >= due)
            << "at game time " << world_.GetTime().GameTime();
    }
    EXPECT_TRUE(ran);
}

TEST_F(LoomTest, ANegativeDelayRunsAtTheNextDrainAfterThatFramesImmediateBatch) {
    // A delay of -1 is already due but still goes with the delayed actions, so it runs second
    // although it was queued first.
    Loom::QueueOnMainThread([this] { ran_.push_back("late"); }, -1.0f);
    Loom::QueueOnMainThread([this] { ran_.push_back("now"); });
    Step();
    EXPECT_EQ(ran_, (std::vector<std::string>{"now", "late"}));
}

TEST_F(LoomTest, AtTimeScaleZeroDelayedActionsWaitWhileImmediateOnesRun) {
    world_.GetTime().SetTimeScale(0);
    bool delayed = false;
    Loom::QueueOnMainThread([&] { delayed = true; }, 0.1f);
    // Two seconds of frames at scale 0 do not advance game time, so even a delay of 0.1 is not
    // reached.
    world_.StepSeconds(2);
    Loom::QueueOnMainThread([this] { ran_.push_back("immediate"); });
    Step();
    EXPECT_FALSE(delayed);
    EXPECT_EQ(ran_, (std::vector<std::string>{"immediate"}));

    world_.GetTime().SetTimeScale(1);
    world_.StepSeconds(0.2);
    EXPECT_TRUE(delayed);
}

TEST_F(LoomTest, AFailingActionIsLoggedAndTheRestOfItsBatchStillRuns) {
    Loom::QueueOnMainThread([this] { ran_.push_back("before"); });
    Loom::QueueOnMainThread([] { throw std::runtime_error("handler broke"); });
    Loom::QueueOnMainThread([this] { ran_.push_back("after"); });
    // The delayed batch needs its own failing action, because it runs separately from the
    // immediate one and must also carry on past an exception.
    Loom::QueueOnMainThread([] { throw std::runtime_error("delayed broke"); }, -1.0f);
    Loom::QueueOnMainThread([this] { ran_.push_back("delayed after"); }, -1.0f);
    Step();
    EXPECT_EQ(ran_, (std::vector<std::string>{"before", "after", "delayed after"}));
    EXPECT_TRUE(log_.Contains("A queued action failed: handler broke"));
    EXPECT_TRUE(log_.Contains("A queued action failed: delayed broke"));

    Loom::QueueOnMainThread([this] { ran_.push_back("next frame"); });
    Step();
    EXPECT_EQ(ran_.back(), "next frame");
}

TEST_F(LoomTest, ADestroyedLoomComesBackAtTheNextQueuingOnTheMainThreadAndKeepsWhatWasQueued) {
    engine::Node* node = world_.FindNode("Loom");
    ASSERT_NE(node, nullptr);
    // The id is kept as a value because `node` dangles once the destruction has taken effect.
    const engine::ObjectId first = node->Id();
    world_.Destroy(node);
    Step();
    EXPECT_EQ(world_.FindNode("Loom"), nullptr);
    EXPECT_FALSE(Loom::IsInitialized());

    // Queued from a worker while there is no Loom: kept, not lost.
    std::thread([this] {
        Loom::QueueOnMainThread([this] { ran_.push_back("from worker"); });
    }).join();
    EXPECT_EQ(world_.FindNode("Loom"), nullptr) << "a worker thread never creates engine objects";

    // Queuing from the main thread creates the new Loom at once, before a frame is stepped. The
    // worker's action was queued earlier, so it also runs first.
    Loom::QueueOnMainThread([this] { ran_.push_back("from main"); });
    engine::Node* again = world_.FindNode("Loom");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->Id(), first);
    Step();
    EXPECT_EQ(ran_, (std::vector<std::string>{"from worker", "from main"}));
}

TEST_F(LoomTest, OnlyTheOneLoomDrainsEvenWhenItsNodeIsCopied) {
    world_.FindNode("Loom")->Clone();
    int runs = 0;
    Loom::QueueOnMainThread([&] { ++runs; });
    Step();
    EXPECT_EQ(runs, 1);
}

TEST_F(LoomTest, RunAsyncRunsOnAThreadOfItsOwnAndLogsAFailure) {
    std::promise<std::thread::id> ran_on;
    // Waiting on the future below keeps `ran_on`, captured by reference, alive until the
    // background thread has set it.
    Loom::RunAsync([&] { ran_on.set_value(std::this_thread::get_id()); });
    EXPECT_NE(ran_on.get_future().get(), std::this_thread::get_id());

    // The failure's log line is the signal that the worker has finished.
    std::promise<std::string> logged;
    // A promise accepts one value and throws on a second, so only the first matching line may set
    // it.
    bool signalled = false;
    engine::Log::Sink previous = engine::Log::SetSink([&](engine::LogLevel, std::string_view line) {
        if (!signalled && line.find("worker broke") != std::string_view::npos) {
            signalled = true;
            logged.set_value(std::string(line));
        }
    });
    Loom::RunAsync([] { throw std::runtime_error("worker broke"); });
    const std::string line = logged.get_future().get();
    // The temporary sink refers to `logged` and `signalled`, so the previous sink must be back
    // before they leave scope.
    engine::Log::SetSink(std::move(previous));
    EXPECT_EQ(line, "A background action failed: worker broke");
}


TEST_F(LoomTest, AskingForTheLoomFromAnotherThreadIsAnErrorAndCreatesNothing) {
    world_.Destroy(world_.FindNode("Loom"));
    Step();
    ASSERT_FALSE(Loom::IsInitialized());

    Loom* seen = nullptr;
    std::thread([&] {
        // The refusal shows as a log line and a null result. An exception leaving the thread's
        // function would end the whole process instead.
        Loom::Initialize();
        seen = Loom::Current();
    }).join();
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(world_.FindNode("Loom"), nullptr);
    EXPECT_TRUE(log_.Contains("The main-thread queue is made on the main thread only"));

    // The main thread stays the main thread: its next call makes the Loom.
    Loom* current = Loom::Current();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(&current->GetNode(), world_.FindNode("Loom"));
}

}  // namespace
}  // namespace core
