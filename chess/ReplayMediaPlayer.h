#pragma once

// The media player of a match replay, for any board game: first, previous,
// play, pause, next, last and info over a board that knows how to make one
// step of its record and take it back (ReplaySteps). The player holds the
// cursor (the number of steps shown) and runs the timed steppers; the board
// keeps its model and its animations.
//
//   class MyTable : public engine::Behaviour, public chess::ReplaySteps { ... };
//   mediaPlayer->Attach(this);         // once the record is read: cursor 0, the start shown
//   // the scene's controls call "chessReviewMoveAnimation" with their word
//
// Steps are serialised: a control pressed while a step runs waits until it
// has ended (in the order pressed), so a step never starts on pieces in
// flight. A control that steps or starts a stepper ends a running stepper
// at its next step; "pause" acts at once. Words:
//
//   "next"   one step forward (0.3 s slides), when not at the end
//   "pre"    one step back (0.3 s slides), when not at the start
//   "play"   at the end: the end popup 1.5 s later; else steps forward
//            every 1 s to the end (0.3 s slides)
//   "last"   steps forward every 0.5 s to the end (0.2 s slides)
//   "first"  steps back every 0.5 s to the start (0.2 s slides), from any
//            step above 0
//   "pause"  the running stepper stops at its next step
//   "info"   the board's info popup
//
// On the last step forward of "play" or "last" the end popup is asked for
// 1.5 s after that step starts. Exactly one of the play and pause controls
// shows: pause while a stepper runs, play otherwise.
//
// Layout fields: "playControl", "pauseControl". Operation:
// "chessReviewMoveAnimation" (the control's word).

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Node;
}

namespace chess {

// What a replay's board does for its media player.
class ReplaySteps {
  public:
    // How many steps the record holds.
    virtual std::int32_t ReplayStepCount() const = 0;
    // Shows step `index` (0-based) made: the model goes from `index` steps
    // shown to `index` + 1 at once, with the step's side effects (captures,
    // reveals); the animation's slides last `slide_seconds`. Any animation
    // still running from an earlier step ends first. Returns how long this
    // step's animation runs.
    virtual float ApplyReplayStep(std::int32_t index, float slide_seconds) = 0;
    // Takes step `index` back: from `index` + 1 steps shown to `index`.
    virtual float UndoReplayStep(std::int32_t index, float slide_seconds) = 0;
    // The start position, shown at once.
    virtual void ResetReplay() = 0;
    virtual void ShowReplayInfo() = 0;
    virtual void ShowReplayEnd() = 0;

  protected:
    ~ReplaySteps() = default;
};

class ReplayMediaPlayer : public engine::Behaviour {
    ENGINE_COMPONENT(ReplayMediaPlayer)
  public:
    static constexpr float kStepSlideSeconds = 0.3f;
    static constexpr float kPlaySlideSeconds = 0.3f;
    static constexpr float kPlayIntervalSeconds = 1.0f;
    static constexpr float kFastSlideSeconds = 0.2f;
    static constexpr float kFastIntervalSeconds = 0.5f;
    static constexpr float kEndPopupSeconds = 1.5f;
    // Presses waiting for a running step beyond this many are dropped.
    static constexpr std::size_t kMaxWaiting = 16;

    engine::Ref<engine::Node> playControl;
    engine::Ref<engine::Node> pauseControl;

    // Starts over on `steps` (null: detached): cursor 0, the start shown.
    void Attach(ReplaySteps* steps);
    void chessReviewMoveAnimation(const std::string& word);

    std::int32_t Cursor() const { return cursor_; }
    bool Stepping() const { return stepping_; }
    bool StepperRunning() const { return stepper_running_; }
    bool Paused() const { return stopped_; }

    void Bind(engine::Binder& b) override;

  protected:
    void OnDestroy() override { steps_ = nullptr; }

  private:
    enum class Stepper { Play, Last, First };

    void ShowPause(bool pause);
    engine::Routine drive();
    engine::Routine runCommand(std::string word);
    engine::Routine runStepper(Stepper kind);
    engine::Routine step(int direction, float slide_seconds);
    // Waits until `due` (game time) or until the stepper is stopped.
    engine::Routine waitUntil(double due);

    ReplaySteps* steps_ = nullptr;
    std::int32_t cursor_ = 0;
    std::deque<std::string> waiting_;
    bool driving_ = false;
    bool stepping_ = false;
    bool stepper_running_ = false;
    bool stopped_ = false;
};

}  // namespace chess
