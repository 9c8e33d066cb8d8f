/*
 * Runs the spin cycle by turning control operations and the events of the reels and the game into
 * changes of a few flags. Spin sets isSpinning and starts the reels; their request event sets
 * requested_ and calls Play; the result event trades requested_ for resultIn_ and passes the
 * result to the reels; their finish event trades resultIn_ for ShowResultSequence, which ends idle
 * or calls Spin again. Reset, OnSpinFailed and OnDisable cut a cycle short by clearing both flags,
 * so that a later result or finish event is ignored. isAutoRun decides what follows a result and
 * which controls SetSpinning leaves usable.
 */
#include "slots/oneline/SlotOneLineGameplayPanel.h"

#include "core/AppUtils.h"
#include "engine/Binder.h"
#include "engine/ComponentRegistry.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "shell/SoundManager.h"
#include "slots/framework/MiniGamePanels.h"
#include "slots/framework/SlotViews.h"
#include "slots/oneline/MiniGameOneLineSlot.h"
#include "slots/oneline/OneLineReels.h"

namespace slots::oneline {
namespace {

constexpr float kPopupSeconds = 5.0f;
constexpr float kResultSeconds = 1.5f;

// Accepts null, so callers can pass Ref::Get() straight in for a control that is not bound.
void SetInteractable(engine::Selectable* control, bool on) {
    if (control) control->SetInteractable(on);
}

}  // namespace

void SlotOneLineGameplayPanel::Bind(engine::Binder& b) {
    b.Ref("spinner", spinner);
    b.Ref("betLevelToggleGroup", betLevelToggleGroup);
    b.Ref("autoRunModeToggle", autoRunModeToggle);
    b.Ref("autoRunInner", autoRunInner);
    b.List("controllers", controllers);
    b.Ref("receiveMoney", receiveMoney);
    b.Ref("receiveMoneyBackground", receiveMoneyBackground);
    b.Ref("txtBigWin", txtBigWin);
    b.Ref("txtJackPost", txtJackPost);
    b.List("betLevelsTxt", betLevelsTxt);
    b.List("toggleControll", toggleControll);
    b.List("betLevelToggles", betLevelToggles);
    b.Ref("game", game);
    b.Ref("btnClose", btnClose);
    b.Ref("btnRun", btnRun);
    b.Ref("btnRunInner", btnRunInner);
    b.Ref("panelIsHot", panelIsHot);
    b.Ref("panelIsBig", panelIsBig);
    b.Operation("Spin", &SlotOneLineGameplayPanel::Spin);
    b.Operation("SetAuto", &SlotOneLineGameplayPanel::SetAuto);
    b.Operation("Close", &SlotOneLineGameplayPanel::Close);
    b.Operation("ShowGuide", &SlotOneLineGameplayPanel::ShowGuide);
    b.Operation("ShowHistory", &SlotOneLineGameplayPanel::ShowHistory);
    b.Operation("ShowGlory", &SlotOneLineGameplayPanel::ShowGlory);
}

// Reports each missing reference under its field name. The methods also test these references
// before using them, so a gap leaves a control without effect instead of stopping the window.
void SlotOneLineGameplayPanel::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    const std::pair<const char*, bool> needed[] = {
        {"spinner", bool(spinner)},         {"game", bool(game)},
        {"btnRun", bool(btnRun)},           {"btnClose", bool(btnClose)},
        {"betLevelToggleGroup", bool(betLevelToggleGroup)},
        {"autoRunModeToggle", bool(autoRunModeToggle)},
        {"receiveMoney", bool(receiveMoney)}, {"panelIsHot", bool(panelIsHot)},
        {"panelIsBig", bool(panelIsBig)}};
    for (const auto& [field, bound] : needed) {
        if (!bound) problems.push_back({field, "is not bound"});
    }
    // The three lists are read with one shared index: entry i of each belongs to bet level i. An
    // empty label list counts as a problem too.
    if (betLevelsTxt.empty() || betLevelsTxt.size() != toggleControll.size() ||
        betLevelsTxt.size() != betLevelToggles.size()) {
        problems.push_back({"betLevelsTxt", "every bet button needs its label, highlight and toggle"});
    }
}

// ---- life ---------------------------------------------------------------------------

void SlotOneLineGameplayPanel::Start() {
    kit::WriteText(receiveMoney, "");
    isSpinning = false;
    HideResult();
}

void SlotOneLineGameplayPanel::OnEnable() {
    exitMode = false;
    kit::WriteText(receiveMoney, "");
    kit::WriteText(txtBigWin, "");
    kit::WriteText(txtJackPost, "");
    HideResult();
    // With isAutoRun false this unlocks the controllers again; an auto-run cut off by OnDisable
    // leaves them locked until here.
    SetSpinning(false);
    AutoRunOff();

    // Each handler holds a Ref and resolves it when the event fires, so an event that outlives the
    // panel finds null and does nothing.
    engine::Ref<SlotOneLineGameplayPanel> self(this);
    auto call = [self](void (SlotOneLineGameplayPanel::*member)()) {
        return [self, member] {
            if (SlotOneLineGameplayPanel* panel = self.Get()) (panel->*member)();
        };
    };
    // Tokens are stored in the order of the subscriptions below, and OnDisable hands them back by
    // position. A subscription added or moved here needs the same change there.
    tokens_.clear();
    if (MiniGameOneLineSlot* slot = game.Get()) {
        tokens_.push_back(slot->receiveResultEvent.Add([self](const SpinResult& result) {
            if (SlotOneLineGameplayPanel* panel = self.Get()) panel->OnSpinResult(result);
        }));
    }
    if (Spinner* reels = spinner.Get()) {
        tokens_.push_back(
            reels->spinnerSendRequetEvent.Add(call(&SlotOneLineGameplayPanel::OnSpinnerSendServerRequest)));
        tokens_.push_back(reels->spinnerStartEvent.Add(call(&SlotOneLineGameplayPanel::OnSpinnerStart)));
        tokens_.push_back(reels->spinnerFinishEvent.Add(call(&SlotOneLineGameplayPanel::OnSpinnerFinish)));
    }
    if (engine::Toggle* toggle = autoRunModeToggle.Get()) {
        tokens_.push_back(toggle->OnValueChanged().AddListener([self](bool on) {
            if (SlotOneLineGameplayPanel* panel = self.Get()) panel->OnSpinAutoRunModeChange(on);
        }));
    }
    if (CustomToggleGroup* group = betLevelToggleGroup.Get()) {
        tokens_.push_back(group->OnChangeSelect.Add([self](int index) {
            if (SlotOneLineGameplayPanel* panel = self.Get()) panel->OnBetLevelSelected(index);
        }));
    }
}

// Puts the panel back to idle on the first bet level, then drops the subscriptions made by
// OnEnable.
void SlotOneLineGameplayPanel::OnDisable() {
    SetSpinning(false);
    AutoRunOff();
    requested_ = false;
    resultIn_ = false;
    if (!betLevelToggles.empty()) {
        // Set without notifying, because the direct call to OnBetLevelSelected(0) below does the
        // selecting. That call also ends exit mode.
        if (engine::Toggle* first = betLevelToggles.front().Get()) first->SetIsOnWithoutNotify(true);
    }
    OnBetLevelSelected(0);

    std::size_t next = 0;
    // Gives out the stored tokens one after another, and an empty token once they run out. The
    // removals must therefore follow the order in which OnEnable added them.
    auto token = [&] { return next < tokens_.size() ? tokens_[next++] : engine::EventToken{}; };
    if (MiniGameOneLineSlot* slot = game.Get()) slot->receiveResultEvent.Remove(token());
    if (Spinner* reels = spinner.Get()) {
        reels->spinnerSendRequetEvent.Remove(token());
        reels->spinnerStartEvent.Remove(token());
        reels->spinnerFinishEvent.Remove(token());
    }
    if (engine::Toggle* toggle = autoRunModeToggle.Get()) toggle->OnValueChanged().RemoveListener(token());
    if (CustomToggleGroup* group = betLevelToggleGroup.Get()) group->OnChangeSelect.Remove(token());
    tokens_.clear();
}

// ---- the controls -------------------------------------------------------------------

void SlotOneLineGameplayPanel::Spin() {
    if (exitMode) {
        setButtonClose(true);
        return;
    }
    if (isSpinning) return;
    MiniGameOneLineSlot* slot = game.Get();
    // Nothing is bet before the levels have come: the bet sent is the bet shown.
    if (!slot || !slot->LevelsArrived()) return;
    HideResult();
    SetSpinning(true);
    // Both flags belong to one spin and must be down before the reels start, or a leftover
    // resultIn_ would let OnSpinnerFinish show the previous result.
    requested_ = false;
    resultIn_ = false;
    if (Spinner* reels = spinner.Get()) reels->Spin();
}

// Flips auto-run without touching the toggle. During a spin only the flag changes, and
// ShowResultSequence reads it once the result has been shown.
void SlotOneLineGameplayPanel::SetAuto() {
    isAutoRun = !isAutoRun;
    if (!isSpinning) Spin();
}

void SlotOneLineGameplayPanel::OnSpinAutoRunModeChange(bool on) {
    isAutoRun = on;
    SetInteractable(btnRun.Get(), !isAutoRun);
    kit::ShowNode(autoRunInner, isAutoRun);
    // Ignored while a spin runs, so a change made then takes effect when ShowResultSequence reads
    // isAutoRun.
    Spin();
}

void SlotOneLineGameplayPanel::Close() {
    // A spin in auto-run cannot be closed.
    if (isSpinning && isAutoRun) return;
    if (MiniGameOneLineSlot* slot = game.Get()) slot->CloseGame();
}

void SlotOneLineGameplayPanel::ShowGuide() {
    if (MiniGameOneLineSlot* slot = game.Get()) slot->ShowTutorial();
}

void SlotOneLineGameplayPanel::ShowHistory() {
    if (MiniGameOneLineSlot* slot = game.Get()) slot->ShowHistory();
}

void SlotOneLineGameplayPanel::ShowGlory() {
    if (MiniGameOneLineSlot* slot = game.Get()) slot->ShowGloryBoard();
}

void SlotOneLineGameplayPanel::setButtonClose(bool on) {
    SetInteractable(btnClose.Get(), on);
}

// ---- the game's calls ---------------------------------------------------------------

void SlotOneLineGameplayPanel::Reset() {
    kit::ShowNode(receiveMoneyBackground, false);
    kit::WriteText(receiveMoney, "");
    // Cleared before ForceStop: a reply still on its way is then dropped by OnSpinResult, and a
    // finish event from the stop itself would show nothing.
    requested_ = false;
    resultIn_ = false;
    if (Spinner* reels = spinner.Get()) reels->ForceStop();
}

// Enters exit mode whichever value is passed, so the next Spin starts nothing and only enables the
// close button. With on true the panel becomes idle and closable at once; with on false it is
// marked as spinning in auto-run, the one state in which Close refuses.
void SlotOneLineGameplayPanel::TurnExitButton(bool on) {
    SetSpinning(!on);
    if (on) {
        AutoRunOff();
    } else {
        isAutoRun = true;
    }
    setButtonClose(on);
    exitMode = true;
}

// Fills the bet buttons from the game's levels and marks the first as chosen. The toggle is set
// without notifying, so OnBetLevelSelected does not run and SelectLevel is not called from here.
void SlotOneLineGameplayPanel::UpdateBetLevel() {
    const MiniGameOneLineSlot* slot = game.Get();
    for (std::size_t i = 0; i < betLevelsTxt.size(); ++i) {
        // A button the server sent no level for has nothing to bet.
        const std::int64_t level = slot ? slot->Level(i) : 0;
        kit::WriteText(betLevelsTxt[i], level > 0 ? core::AppUtils::ShortMoneyKM(level) : "");
        if (i < betLevelToggles.size()) SetInteractable(betLevelToggles[i].Get(), level > 0);
    }
    for (std::size_t i = 0; i < toggleControll.size(); ++i) kit::ShowNode(toggleControll[i], i == 0);
    if (!betLevelToggles.empty()) {
        if (engine::Toggle* first = betLevelToggles.front().Get()) first->SetIsOnWithoutNotify(true);
    }
}

void SlotOneLineGameplayPanel::OnBetLevelSelected(int index) {
    MiniGameOneLineSlot* slot = game.Get();
    // An index without a highlight node is ignored before anything changes, so exit mode ends only
    // on a valid choice.
    if (!slot || index < 0 || static_cast<std::size_t>(index) >= toggleControll.size()) return;
    exitMode = false;
    for (std::size_t i = 0; i < toggleControll.size(); ++i) {
        kit::ShowNode(toggleControll[i], i == static_cast<std::size_t>(index));
    }
    slot->SelectLevel(index);
}

void SlotOneLineGameplayPanel::OnSpinFailed() {
    // Acts only while a request is open; a failure reported after the result came, or after Reset,
    // changes nothing.
    if (!requested_) return;
    // The reels stop on the symbols they showed and the player has the controls back.
    requested_ = false;
    resultIn_ = false;
    // Must come before SetSpinning(false), which branches on isAutoRun: with the flag still up it
    // would hide btnRunInner, and AutoRunOff does not show it again.
    AutoRunOff();
    if (Spinner* reels = spinner.Get()) reels->ForceStop();
    SetSpinning(false);
    HideResult();
    SetBetControlsInteractable(true);
    setButtonClose(true);
}

// ---- the spin -----------------------------------------------------------------------

void SlotOneLineGameplayPanel::OnSpinnerStart() {
    // Locks the bet toggles as well as the controllers; SetSpinning handles only the controllers.
    SetBetControlsInteractable(false);
}

void SlotOneLineGameplayPanel::OnSpinnerSendServerRequest() {
    MiniGameOneLineSlot* slot = game.Get();
    if (!slot) return;
    // Set before Play, so that a result or failure raised from inside that call would still be
    // accepted.
    requested_ = true;
    slot->Play();
}

void SlotOneLineGameplayPanel::OnSpinResult(const SpinResult& result) {
    if (!requested_) return;  // a reply for a spin that was closed
    requested_ = false;
    resultIn_ = true;
    // An empty text stands for no win: ShowResultSequence tests it to decide whether to show the
    // win box at all.
    winText = result.totalMoney == 0 ? ""
                                     : core::AppUtils::GroupDigits(std::to_string(result.totalMoney));
    isJackpot = result.jackpot;
    isBigWin = result.bigWin;
    // Ends auto-run as soon as the jackpot is known, while the reels still turn. isSpinning stays
    // true, so the run button enabled here cannot start a second spin.
    if (isJackpot) AutoRunOff();
    if (Spinner* reels = spinner.Get()) reels->ReceiveServerResult(result);
}

void SlotOneLineGameplayPanel::OnSpinnerFinish() {
    // Only the stop of a spin whose reply has been applied shows a result.
    if (!resultIn_) return;
    resultIn_ = false;
    // Stops an earlier sequence first, so two of them never write to the panels and the spin state
    // at once.
    StopRoutine(sequence_);
    sequence_ = StartRoutine(ShowResultSequence());
}

// Shows the stored result, waits, then chooses the next state. isJackpot is tested before
// isBigWin, so a result with both flags opens only panelIsHot. isAutoRun is read after the waits,
// which means a toggle switched while the result is up still counts.
engine::Routine SlotOneLineGameplayPanel::ShowResultSequence() {
    if (!winText.empty()) {
        kit::ShowNode(receiveMoneyBackground, true);
        kit::WriteText(receiveMoney, winText);
        kit::WriteText(txtBigWin, winText);
        kit::WriteText(txtJackPost, winText);
    }
    if (isJackpot) {
        kit::ShowNode(panelIsHot, true);
        co_await engine::WaitSeconds(kPopupSeconds);
    } else if (isBigWin) {
        kit::ShowNode(panelIsBig, true);
        if (shell::SoundManager* sound = shell::SoundManager::instance.Get()) {
            sound->PlayUISound("big_win_" + std::to_string(engine::Random::Range(1, 4)));
        }
        co_await engine::WaitSeconds(kPopupSeconds);
    }
    // Runs for every result: an ordinary one waits 1.5 s, a big win or jackpot 5 + 1.5 = 6.5 s.
    co_await engine::WaitSeconds(kResultSeconds);
    if (isJackpot) {
        // The jackpot panel stays up; the player goes on by hand.
        setButtonClose(true);
        SetSpinning(false);
        // Comes after SetSpinning(false), which has just shown one of the two marks; in the other
        // order a mark would reappear.
        kit::ShowNode(autoRunInner, false);
        kit::ShowNode(btnRunInner, false);
        kit::ShowNode(panelIsHot, true);
        SetBetControlsInteractable(true);
    } else if (isAutoRun) {
        SetBetControlsInteractable(false);
        // Spin returns at once while isSpinning is true, so the flag has to drop before the next
        // round. The win text needs no clearing here, since Spin hides the old result itself when
        // it starts.
        SetSpinning(false);
        Spin();
    } else {
        SetSpinning(false);
        HideResult();
        SetBetControlsInteractable(true);
    }
}

// ---- internal steps -----------------------------------------------------------------

void SlotOneLineGameplayPanel::HideResult() {
    kit::ShowNode(panelIsBig, false);
    kit::ShowNode(panelIsHot, false);
    kit::ShowNode(receiveMoneyBackground, false);
    kit::WriteText(receiveMoney, "");
}

// Sets the flag and matches the controls to it. Which mark is shown depends on isAutoRun alone,
// not on v, so any change of isAutoRun has to come before this call to be reflected. In auto-run
// the controllers stay locked even between spins; otherwise they are usable only when idle, while
// btnRun stays enabled and relies on the check in Spin.
void SlotOneLineGameplayPanel::SetSpinning(bool v) {
    isSpinning = v;
    if (isAutoRun) {
        kit::ShowNode(btnRunInner, false);
        kit::ShowNode(autoRunInner, true);
        SetRunControls(false);
    } else {
        kit::ShowNode(autoRunInner, false);
        kit::ShowNode(btnRunInner, true);
        SetInteractable(btnRun.Get(), true);
        SetRunControls(!v);
    }
}

void SlotOneLineGameplayPanel::SetRunControls(bool v) {
    for (const auto& control : controllers) SetInteractable(control.Get(), v);
}

void SlotOneLineGameplayPanel::SetBetControlsInteractable(bool v) {
    for (const auto& control : controllers) SetInteractable(control.Get(), v);
    const MiniGameOneLineSlot* slot = game.Get();
    for (std::size_t i = 0; i < betLevelToggles.size(); ++i) {
        // Unlocking skips levels of zero or less, in line with UpdateBetLevel, so a button without
        // a level cannot be chosen after a spin.
        SetInteractable(betLevelToggles[i].Get(), v && slot && slot->Level(i) > 0);
    }
}

void SlotOneLineGameplayPanel::AutoRunOff() {
    isAutoRun = false;
    // A notified change would reach OnSpinAutoRunModeChange, which calls Spin. In OnDisable, where
    // isSpinning is already false, that could start a spin while the panel is closing.
    if (engine::Toggle* toggle = autoRunModeToggle.Get()) toggle->SetIsOnWithoutNotify(false);
    kit::ShowNode(autoRunInner, false);
    SetInteractable(btnRun.Get(), true);
}

void RegisterOneLinePlayComponents(engine::ComponentRegistry& registry) {
    registry.Register<SlotOneLineGameplayPanel>();
}

}  // namespace slots::oneline
