/*
 * Turns the words of the replay controls into board steps, made one after another.
 * chessReviewMoveAnimation answers "info" and "pause" at once and queues the step words in
 * waiting_; a single drive() routine takes them out in order and awaits runCommand, which makes
 * one step or runs a stepper loop. Both go through step(), which has the board apply or undo the
 * step, waits out the animation and then moves cursor_. A stepper reads stopped_ between steps to
 * learn that it should end. Attach has to come first, as words are ignored without a board.
 */
#include "chess/ReplayMediaPlayer.h"

#include <algorithm>

#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"

namespace chess {

namespace {

bool IsStepWord(std::string_view word) {
    return word == "next" || word == "pre" || word == "play" || word == "last" || word == "first";
}

}  // namespace

void ReplayMediaPlayer::Attach(ReplaySteps* steps) {
    StopAllRoutines();
    CancelInvoke();
    steps_ = steps;
    cursor_ = 0;
    waiting_.clear();
    // Reset by hand because a routine stopped halfway never reaches the lines that clear its
    // flags; a driving_ left true would keep later presses from starting drive().
    driving_ = stepping_ = stepper_running_ = stopped_ = false;
    ShowPause(false);
    if (steps_) steps_->ResetReplay();
}

void ReplayMediaPlayer::ShowPause(bool pause) {
    if (engine::Node* play = playControl.Get()) play->SetActive(!pause);
    if (engine::Node* paused = pauseControl.Get()) paused->SetActive(pause);
}

void ReplayMediaPlayer::chessReviewMoveAnimation(const std::string& word) {
    if (!steps_) return;
    if (word == "info") {
        steps_->ShowReplayInfo();
        return;
    }
    if (word == "pause") {
        // A step already under way still runs to its end and moves the cursor; the flag only keeps
        // the stepper from making another.
        stopped_ = true;
        waiting_.clear();
        ShowPause(false);
        return;
    }
    if (!IsStepWord(word)) return;
    if (waiting_.size() >= kMaxWaiting) {
        engine::Log::Info("ReplayMediaPlayer: \"" + word + "\" dropped, too many presses wait for the step");
        return;
    }
    // A new command ends a running stepper at its next step.
    if (stepper_running_) stopped_ = true;
    waiting_.push_back(word);
    if (!driving_) StartRoutine(drive());
}

engine::Routine ReplayMediaPlayer::drive() {
    driving_ = true;
    while (!waiting_.empty() && steps_) {
        std::string word = waiting_.front();
        waiting_.pop_front();
        // Cleared for each command, or the stop that ended the previous stepper would also end
        // this one after its first step.
        stopped_ = false;
        co_await runCommand(std::move(word));
    }
    driving_ = false;
}

engine::Routine ReplayMediaPlayer::runCommand(std::string word) {
    const std::int32_t count = steps_->ReplayStepCount();
    if (word == "next") {
        if (cursor_ < count) co_await step(+1, kStepSlideSeconds);
    } else if (word == "pre") {
        if (cursor_ > 0) co_await step(-1, kStepSlideSeconds);
    } else if (word == "play") {
        if (cursor_ >= count) {
            // Invoked rather than awaited, so drive() is free for further presses during the
            // delay.
            Invoke("showEnd", kEndPopupSeconds, [this] {
                if (steps_) steps_->ShowReplayEnd();
            });
        } else {
            co_await runStepper(Stepper::Play);
        }
    } else if (word == "last") {
        co_await runStepper(Stepper::Last);
    } else if (word == "first") {
        co_await runStepper(Stepper::First);
    }
}

engine::Routine ReplayMediaPlayer::runStepper(Stepper kind) {
    const bool forward = kind != Stepper::First;
    const float slide = kind == Stepper::Play ? kPlaySlideSeconds : kFastSlideSeconds;
    const float interval = kind == Stepper::Play ? kPlayIntervalSeconds : kFastIntervalSeconds;
    stepper_running_ = true;
    ShowPause(true);
    bool first = true;
    while (steps_ && (forward ? cursor_ < steps_->ReplayStepCount() : cursor_ > 0)) {
        if (!first && stopped_) break;
        first = false;
        const bool last = forward && cursor_ == steps_->ReplayStepCount() - 1;
        if (last) {
            // The play control comes back as the last step starts; the end popup follows.
            ShowPause(false);
            Invoke("showEnd", kEndPopupSeconds, [this] {
                if (steps_) steps_->ShowReplayEnd();
            });
        }
        // Taken before the step, so the interval runs from start to start: a "play" step animating
        // for 0.3 s leaves 0.7 s to wait, and one longer than the interval leaves none.
        const double started = GetWorld().GetTime().GameTime();
        co_await step(forward ? +1 : -1, slide);
        if (last) break;
        co_await waitUntil(started + interval);
    }
    stepper_running_ = false;
    ShowPause(false);
}

engine::Routine ReplayMediaPlayer::step(int direction, float slide_seconds) {
    if (!steps_) co_return;
    // Stepping back leaves the end, so an end popup still pending is called off.
    if (direction < 0) CancelInvoke("showEnd");
    stepping_ = true;
    // cursor_ counts the steps shown: at 4, forward applies index 4 and back undoes index 3.
    const float seconds = direction > 0 ? steps_->ApplyReplayStep(cursor_, slide_seconds)
                                        : steps_->UndoReplayStep(cursor_ - 1, slide_seconds);
    if (seconds > 0) co_await engine::WaitSeconds(seconds);
    cursor_ += direction;
    stepping_ = false;
}

engine::Routine ReplayMediaPlayer::waitUntil(double due) {
    const engine::Time& time = GetWorld().GetTime();
    while (!stopped_ && time.GameTime() < due) co_await engine::NextFrame();
}

void ReplayMediaPlayer::Bind(engine::Binder& b) {
    b.Ref("playControl", playControl);
    b.Ref("pauseControl", pauseControl);
    b.Operation("chessReviewMoveAnimation", &ReplayMediaPlayer::chessReviewMoveAnimation);
}

}  // namespace chess
