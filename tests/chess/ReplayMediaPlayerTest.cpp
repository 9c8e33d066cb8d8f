// The replay's media player over a board that records its steps: steps run
// one at a time whatever is pressed meanwhile, the steppers' pace and their
// end popup, pause, "first" from any step, and the play and pause controls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chess/ReplayMediaPlayer.h"
#include "engine/Node.h"
#include "engine/TestWorld.h"
#include "engine/World.h"

namespace chess {
namespace {

// A board of `count` steps whose every step animates for `seconds`; it
// notes each step with the game time it started at and fails a step that
// starts while another one still runs.
class RecordingBoard : public ReplaySteps {
  public:
    RecordingBoard(engine::World& world, std::int32_t count, float seconds)
        : world_(world), count_(count), seconds_(seconds) {}

    struct Step {
        std::string what;  // "+k" made, "-k" taken back
        double at;
        float slide;
    };

    std::int32_t ReplayStepCount() const override { return count_; }
    // The returned value is how long the step takes. It is the fixed `seconds` whatever slide is
    // asked for, so the tests' timings don't depend on the slide constants.
    float ApplyReplayStep(std::int32_t index, float slide) override { return Note("+" + std::to_string(index), slide); }
    float UndoReplayStep(std::int32_t index, float slide) override { return Note("-" + std::to_string(index), slide); }
    void ResetReplay() override { ++resets; }
    void ShowReplayInfo() override { ++infos; }
    void ShowReplayEnd() override { endAt.push_back(Now()); }

    std::vector<std::string> Whats() const {
        std::vector<std::string> out;
        for (const Step& s : steps) out.push_back(s.what);
        return out;
    }

    std::vector<Step> steps;
    std::vector<double> endAt;
    int resets = 0;
    int infos = 0;
    // Note only counts overlaps and goes on, so a test has to check that this is 0.
    int overlaps = 0;

  private:
    double Now() const { return world_.GetTime().GameTime(); }
    float Note(std::string what, float slide) {
        // A step may start exactly when the last one ends. The margin absorbs rounding: 0.3f is
        // slightly more than 0.3 once widened to double.
        if (!steps.empty() && Now() < busyUntil_ - 1e-6) ++overlaps;
        steps.push_back({std::move(what), Now(), slide});
        busyUntil_ = Now() + seconds_;
        return seconds_;
    }

    engine::World& world_;
    std::int32_t count_;
    float seconds_;
    double busyUntil_ = 0;
};

class ReplayMediaPlayerTest : public ::testing::Test {
  protected:
    // The frame stepped before Attach lets the new component start first. The clock is read right
    // after Attach with no step between, so Since counts from the moment the replay was attached.
    void Open(std::int32_t count, float step_seconds = 0.3f) {
        board = std::make_unique<RecordingBoard>(t.GetWorld(), count, step_seconds);
        engine::Node* node = t->CreateNode("Player");
        play = t->CreateNode("Play", node);
        pause = t->CreateNode("Pause", node);
        player = node->AddComponent<ReplayMediaPlayer>();
        player->playControl = engine::Ref<engine::Node>(play);
        player->pauseControl = engine::Ref<engine::Node>(pause);
        t.Step();
        player->Attach(board.get());
        start = t->GetTime().GameTime();
    }
    void Press(const std::string& word) { player->chessReviewMoveAnimation(word); }
    // Both nodes are checked, so showing both controls or neither fails this as well as PlayShown.
    bool PauseShown() const { return pause->ActiveSelf() && !play->ActiveSelf(); }
    bool PlayShown() const { return play->ActiveSelf() && !pause->ActiveSelf(); }
    double Since(double at) const { return at - start; }

    engine::TestWorld t;
    // Declared after `t`, so it is destroyed first, while the world it refers to still exists.
    std::unique_ptr<RecordingBoard> board;
    engine::Node* play = nullptr;
    engine::Node* pause = nullptr;
    ReplayMediaPlayer* player = nullptr;
    double start = 0;
};

TEST_F(ReplayMediaPlayerTest, PressesDuringAStepWaitForItInTheirOrder) {
    Open(5);
    EXPECT_EQ(board->resets, 1);
    Press("next");
    Press("next");
    Press("pre");
    Press("next");
    EXPECT_EQ(player->Cursor(), 0) << "the cursor moves when a step has ended";
    t.StepSeconds(2);
    // The cursor goes 0, 1, 2, 1, 2: a step forward makes the step at the cursor, a step back
    // undoes the one before it. Four steps of 0.3 s fit in the 2 s.
    EXPECT_EQ(board->Whats(), (std::vector<std::string>{"+0", "+1", "-1", "+1"}));
    EXPECT_EQ(board->overlaps, 0);
    EXPECT_EQ(player->Cursor(), 2);
    EXPECT_FLOAT_EQ(board->steps[0].slide, ReplayMediaPlayer::kStepSlideSeconds);
}

TEST_F(ReplayMediaPlayerTest, NextAtTheEndAndPreAtTheStartDoNothing) {
    Open(1);
    Press("pre");
    t.StepSeconds(0.5);
    EXPECT_TRUE(board->steps.empty());
    Press("next");
    // Pressed while the cursor is still 0. Its turn comes once +0 has ended and the cursor is 1,
    // the step count, so nothing is left to make.
    Press("next");
    t.StepSeconds(1);
    EXPECT_EQ(board->Whats(), std::vector<std::string>{"+0"});
    Press("bogus");
    Press("info");
    EXPECT_EQ(board->infos, 1);
}

TEST_F(ReplayMediaPlayerTest, PlayStepsEverySecondAndOpensTheEndPopupAfterTheLastStep) {
    Open(3);
    Press("play");
    EXPECT_TRUE(PauseShown());
    // Steps start at 0, 1 and 2 s, so at 2.1 s the third is still running and the end popup is not
    // yet due.
    t.StepSeconds(2.1);
    ASSERT_EQ(board->Whats(), (std::vector<std::string>{"+0", "+1", "+2"}));
    EXPECT_NEAR(Since(board->steps[1].at), 1.0, 0.05);
    EXPECT_NEAR(Since(board->steps[2].at), 2.0, 0.05);
    EXPECT_TRUE(PlayShown()) << "the play control returns as the last step starts";
    EXPECT_TRUE(board->endAt.empty());
    t.StepSeconds(1.5);
    ASSERT_EQ(board->endAt.size(), 1u);
    // The wait counts from the start of the last step, not its end: 2.0 + 1.5 gives about 3.5 s,
    // within the 3.6 s stepped so far.
    EXPECT_NEAR(board->endAt[0] - board->steps[2].at, ReplayMediaPlayer::kEndPopupSeconds, 0.05);
    // At the end, play only opens the end popup again, 1.5 s later.
    Press("play");
    t.StepSeconds(1.6);
    EXPECT_EQ(board->steps.size(), 3u);
    EXPECT_EQ(board->endAt.size(), 2u);
}

TEST_F(ReplayMediaPlayerTest, LastAndFirstRunFastAndFirstRewindsFromStepOne) {
    Open(3);
    Press("last");
    // The fast pace is a step every half second: starts at 0, 0.5 and 1.0 s, and the last ends at
    // 1.3 s, just inside this wait.
    t.StepSeconds(1.4);
    ASSERT_EQ(player->Cursor(), 3);
    EXPECT_FLOAT_EQ(board->steps[0].slide, ReplayMediaPlayer::kFastSlideSeconds);
    EXPECT_NEAR(Since(board->steps[2].at), 1.0, 0.05);
    Press("pre");
    Press("pre");
    t.StepSeconds(1);
    ASSERT_EQ(player->Cursor(), 1);
    Press("first");
    EXPECT_TRUE(PauseShown());
    t.StepSeconds(1);
    EXPECT_EQ(player->Cursor(), 0) << "first rewinds from step one too";
    EXPECT_EQ(board->Whats().back(), "-0");
    EXPECT_TRUE(PlayShown());
}

TEST_F(ReplayMediaPlayerTest, PauseStopsAStepperAfterItsStepAndAnotherControlReplacesIt) {
    Open(6);
    Press("play");
    t.StepSeconds(0.1);
    // Pressed at 0.1 s into a step that lasts 0.3 s. The step is not cut off, so the cursor still
    // moves to 1.
    Press("pause");
    EXPECT_TRUE(PlayShown());
    t.StepSeconds(2);
    EXPECT_EQ(board->Whats(), std::vector<std::string>{"+0"}) << "the running step ends, no other starts";
    EXPECT_EQ(player->Cursor(), 1);

    Press("play");
    t.StepSeconds(0.1);
    // "pre" during the play waits for its step, then the play ends.
    Press("pre");
    t.StepSeconds(3);
    // The second play resumes at the cursor with +1. The queued "pre" then undoes it, and the 3 s
    // that follow would show a +2 if the stepper had survived.
    EXPECT_EQ(board->Whats(), (std::vector<std::string>{"+0", "+1", "-1"}));
    EXPECT_EQ(board->overlaps, 0);
    EXPECT_FALSE(player->StepperRunning());
    EXPECT_TRUE(PlayShown());
}

TEST_F(ReplayMediaPlayerTest, AStepBackCancelsAPendingEndPopupAndAttachStartsOver) {
    Open(2);
    Press("last");
    t.StepSeconds(1);
    ASSERT_EQ(player->Cursor(), 2);
    Press("pre");
    // The last step started at 0.5 s, so the popup was due at about 2 s. This wait runs to 3 s,
    // well past it, so an empty list means it was cancelled.
    t.StepSeconds(2);
    EXPECT_TRUE(board->endAt.empty());
    player->Attach(board.get());
    EXPECT_EQ(player->Cursor(), 0);
    // One reset came from Open and one from attaching again, even though the board is the same.
    EXPECT_EQ(board->resets, 2);
    player->Attach(nullptr);
    Press("next");
    t.StepSeconds(1);
    // Still +0, +1 and -1: with no board attached, "next" makes no step.
    EXPECT_EQ(board->steps.size(), 3u);
}

}  // namespace
}  // namespace chess
