#pragma once

// The BxB play panel: the spin button, the speed and auto-run toggles, the
// three bet-level toggles, the close and exit buttons, and the result
// displays (the win, the big-win popup, the jackpot popup).
//
// A spin locks the controls, starts the reels (SlotsPanel) and, when they ask
// for the result, raises requestResultEvent (the game sends PIGS.START). The
// game hands the reply to OnReceicveResult; once the reels have stopped and
// the lines are drawn the popups show (the jackpot's alone when both flags
// are set), and one second later the panel spins again in auto-run or gives
// the controls back. A jackpot ends auto-run and switches its toggle off. A
// spin with no line chosen is not sent: the game shows the line choice's hint
// instead (spinAllowed). A refused or lost spin (OnSpinFailed) settles the
// reels on what they showed, ends auto-run and gives the controls back.

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Button;
class Node;
class Selectable;
class Toggle;
}  // namespace engine

namespace slots {
class CustomToggleGroup;
}

namespace slots::bxb {

class SlotsPanel;
struct BxbSpinResult;

class GameplayPanel final : public engine::Behaviour {
    ENGINE_COMPONENT(GameplayPanel)
  public:
    static constexpr float kEndOfSpinSeconds = 1.0f;

    GameplayPanel() = default;

    // ---- the layout's controls ----
    void Spin();
    void OnBetLevelSelected(int index);
    void OnSpinSpeedModeChange(bool on);
    void OnSpinAutoRunModeChange(bool on);

    // ---- the game's calls ----
    void OnReceicveResult(const BxbSpinResult& result);
    void OnSpinFailed();
    void ForceExitSetupControl(bool on);
    void Reset();
    // The bet-level toggle of `index` on, without raising a change.
    void ShowBetLevel(int index);

    bool IsPlaying() const { return playing_; }
    bool AutoRunMode() const { return autoRun_; }
    bool SpeedMode() const { return speed_; }
    SlotsPanel* Reels() const { return slotPanel.Get(); }

    std::function<void(int)> betLevelChangeEvent;
    std::function<bool()> spinAllowed;
    engine::Event<> requestResultEvent;

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void SetPlaying(bool playing);
    void SetAutoRun(bool on);
    void OnFinishEffect();
    engine::Routine EndOfSpin();

    engine::Ref<CustomToggleGroup> betLevelTogglesGroup;
    engine::Ref<engine::Toggle> autoRunModeToggle, speedModeToggle;
    engine::Ref<SlotsPanel> slotPanel;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Node> totalChipGO, bigGiftGO, potGiftGO, SpinSpeedMode, SpinAutoRunMode;
    std::vector<engine::Ref<engine::Selectable>> controllers;
    engine::Ref<engine::Selectable> exitButton;

    bool isBigWin_ = false, isJackpot_ = false, hasWinLines_ = false;
    bool speed_ = false, autoRun_ = false, playing_ = false;
    engine::EventToken finishToken_ = 0, requestToken_ = 0, betToken_ = 0;
    engine::RoutineHandle endOfSpin_;
};

}  // namespace slots::bxb
