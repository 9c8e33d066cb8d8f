/*
 * Runs one spin at a time, from the button press to the pause after the result. Spin locks the
 * controls and starts the reels; their spinnerBeginEvent is passed on as requestResultEvent, and
 * the owner answers with OnReceicveResult or OnSpinFailed. finishEffectEvent then starts
 * EndOfSpin, which unlocks the controls and may call Spin again. playing_ guards this path: Spin
 * does nothing while it is true, and the finish and failure handlers do nothing while it is false.
 */
#include "slots/bxb/GameplayPanel.h"

#include <string>

#include "engine/Binder.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "shell/SoundManager.h"
#include "slots/bxb/BxbPackets.h"
#include "slots/bxb/SlotsPanel.h"
#include "slots/framework/MiniGamePanels.h"
#include "slots/framework/SlotViews.h"

namespace slots::bxb {

void GameplayPanel::Bind(engine::Binder& b) {
    b.Ref("betLevelTogglesGroup", betLevelTogglesGroup);
    b.Ref("autoRunModeToggle", autoRunModeToggle);
    b.Ref("speedModeToggle", speedModeToggle);
    b.Ref("slotPanel", slotPanel);
    b.Ref("closeBtn", closeBtn);
    b.Ref("totalChipGO", totalChipGO);
    b.Ref("bigGiftGO", bigGiftGO);
    b.Ref("potGiftGO", potGiftGO);
    b.Ref("SpinSpeedMode", SpinSpeedMode);
    b.Ref("SpinAutoRunMode", SpinAutoRunMode);
    b.List("controllers", controllers);
    b.Ref("exitButton", exitButton);
    b.Operation("Spin", &GameplayPanel::Spin);
    b.Operation("OnSpinSpeedModeChange", &GameplayPanel::OnSpinSpeedModeChange);
    b.Operation("OnSpinAutoRunModeChange", &GameplayPanel::OnSpinAutoRunModeChange);
}

void GameplayPanel::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    if (!slotPanel) problems.push_back({"slotPanel", "needs the reel area"});
    if (!betLevelTogglesGroup || betLevelTogglesGroup->toggles.size() != 3) {
        problems.push_back({"betLevelTogglesGroup", "needs the group of the three bet-level toggles"});
    }
}

// Handlers are added at each showing and removed by token in OnDisable, so reopening the window
// does not stack them up.
void GameplayPanel::OnEnable() {
    if (autoRunModeToggle) autoRunModeToggle->SetInteractable(true);
    SetPlaying(false);
    if (SlotsPanel* reels = slotPanel.Get()) {
        engine::Ref<GameplayPanel> self(this);
        finishToken_ = reels->finishEffectEvent.Add([self] {
            if (GameplayPanel* panel = self.Get()) panel->OnFinishEffect();
        });
        requestToken_ = reels->spinnerBeginEvent.Add([self] {
            if (GameplayPanel* panel = self.Get()) panel->requestResultEvent.Invoke();
        });
    }
    if (CustomToggleGroup* group = betLevelTogglesGroup.Get()) {
        engine::Ref<GameplayPanel> self(this);
        betToken_ = group->OnChangeSelect.Add([self](int index) {
            if (GameplayPanel* panel = self.Get()) panel->OnBetLevelSelected(index);
        });
    }
    // Speed is taken from its toggle, but auto-run goes the other way: autoRun_ is kept while
    // hidden and written to the toggle without a change event, which could start a spin.
    speed_ = speedModeToggle && speedModeToggle->IsOn();
    kit::ShowNode(SpinSpeedMode, speed_);
    if (autoRunModeToggle) autoRunModeToggle->SetIsOnWithoutNotify(autoRun_);
    kit::ShowNode(SpinAutoRunMode, autoRun_);
}

void GameplayPanel::OnDisable() {
    if (SlotsPanel* reels = slotPanel.Get()) {
        reels->finishEffectEvent.Remove(finishToken_);
        reels->spinnerBeginEvent.Remove(requestToken_);
    }
    if (CustomToggleGroup* group = betLevelTogglesGroup.Get()) group->OnChangeSelect.Remove(betToken_);
    finishToken_ = requestToken_ = betToken_ = 0;
    // A spin cut short by the window closing leaves nothing locked behind.
    playing_ = false;
}

void GameplayPanel::SetPlaying(bool playing) {
    playing_ = playing;
    for (const auto& control : controllers) {
        if (engine::Selectable* selectable = control.Get()) selectable->SetInteractable(!playing);
    }
    if (closeBtn) closeBtn->SetInteractable(!playing);
}

void GameplayPanel::SetAutoRun(bool on) {
    autoRun_ = on;
    if (autoRunModeToggle) autoRunModeToggle->SetIsOnWithoutNotify(on);
    kit::ShowNode(SpinAutoRunMode, on);
}

void GameplayPanel::Spin() {
    if (playing_) return;
    if (spinAllowed && !spinAllowed()) {
        // A refused spin also ends auto-run, so the toggle does not stay on with nothing running.
        SetAutoRun(false);
        return;
    }
    SlotsPanel* reels = slotPanel.Get();
    if (!reels) return;
    // Set before the reels start, because their finish event and a failure are ignored while
    // playing_ is false.
    SetPlaying(true);
    kit::ShowNode(totalChipGO, false);
    kit::ShowNode(potGiftGO, false);
    kit::ShowNode(bigGiftGO, false);
    // speed_ is handed over here, so a later change counts from the next spin.
    reels->Spin(speed_);
}

void GameplayPanel::OnBetLevelSelected(int index) {
    if (betLevelChangeEvent) betLevelChangeEvent(index);
}

// An index outside the group switches its toggles off.
void GameplayPanel::ShowBetLevel(int index) {
    const CustomToggleGroup* group = betLevelTogglesGroup.Get();
    if (!group) return;
    for (std::size_t i = 0; i < group->toggles.size(); ++i) {
        if (engine::Toggle* toggle = group->toggles[i].Get())
            toggle->SetIsOnWithoutNotify(static_cast<int>(i) == index);
    }
}

void GameplayPanel::OnSpinSpeedModeChange(bool) {
    speed_ = speedModeToggle && speedModeToggle->IsOn();
    kit::ShowNode(SpinSpeedMode, speed_);
}

void GameplayPanel::OnSpinAutoRunModeChange(bool) {
    autoRun_ = autoRunModeToggle && autoRunModeToggle->IsOn();
    kit::ShowNode(SpinAutoRunMode, autoRun_);
    // Switching on while idle spins at once; during a spin, EndOfSpin picks the flag up. If
    // spinAllowed refuses, Spin sets autoRun_ back to false.
    if (autoRun_ && !playing_) Spin();
}

void GameplayPanel::OnReceicveResult(const BxbSpinResult& result) {
    // The flags are stored before the reels get the result, since EndOfSpin reads them once the
    // reels report that they have finished.
    isBigWin_ = result.bigWin;
    isJackpot_ = result.jackpot;
    hasWinLines_ = !result.lines.empty();
    // A jackpot ends auto-run as soon as it is known.
    if (isJackpot_) SetAutoRun(false);
    if (SlotsPanel* reels = slotPanel.Get()) reels->OnReceiveResult(result);
}

void GameplayPanel::OnSpinFailed() {
    if (!playing_) return;
    if (SlotsPanel* reels = slotPanel.Get()) reels->SettleOnShown();
    SetAutoRun(false);
    SetPlaying(false);
}

void GameplayPanel::OnFinishEffect() {
    if (!playing_) return;
    StopRoutine(endOfSpin_);
    endOfSpin_ = StartRoutine(EndOfSpin());
}

engine::Routine GameplayPanel::EndOfSpin() {
    if (isJackpot_) {
        kit::ShowNode(potGiftGO, true);
    } else if (isBigWin_) {
        kit::ShowNode(bigGiftGO, true);
        if (shell::SoundManager* sound = shell::SoundManager::instance.Get())
            sound->PlayUISound("big_win_" + std::to_string(engine::Random::Range(1, 4)));
    }
    // The win display follows the winning lines, not the amount.
    kit::ShowNode(totalChipGO, hasWinLines_);
    co_await engine::WaitSeconds(kEndOfSpinSeconds);
    // Spin returns at once while playing_ is true, so the lock must go before the next auto-run
    // spin.
    SetPlaying(false);
    if (autoRun_ && !isJackpot_) Spin();
}

// With true, the exit button is enabled and the auto-run toggle locked; the next OnEnable frees
// that toggle again.
void GameplayPanel::ForceExitSetupControl(bool on) {
    if (exitButton) exitButton->SetInteractable(on);
    if (autoRunModeToggle) autoRunModeToggle->SetInteractable(!on);
}

void GameplayPanel::Reset() {
    // Stopped first, or a pending end of spin could start another auto-run spin after the reset.
    // autoRun_ itself is left unchanged.
    StopRoutine(endOfSpin_);
    if (SlotsPanel* reels = slotPanel.Get()) reels->ForceStop();
    SetPlaying(false);
}

}  // namespace slots::bxb
