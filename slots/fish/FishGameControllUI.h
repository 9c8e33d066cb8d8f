#pragma once

// The Fish slot's screen (scene "Fish"): its reels, paylines, line chooser,
// bet picker, popups and the spin cycle, over the slot kit. The game logic
// is FishGameController, the component before this one on the scene's root;
// the balloon-drop bonus (BallonsDropManager) listens to callBallGame and
// answers on EndMiniGameEvent.
//
//   picking a bet  the picker opens with the screen; its buttons wait for
//                  the server's levels (a level it did not send stays locked)
//   spin           NewSpin: the reels scroll and 69C.START goes out at once;
//                  the answer's symbols go into the result cells and the
//                  reels settle reel by reel (kit::ReelSet)
//   presenting     kit::PlanPresentation with the Fish times: the popup, the
//                  flying win, every winning line for 2 s, then one line
//                  each 1.2 s from 2.2 s (not in auto-spin); auto-spin spins
//                  again 0.5 s after a miss, 2.4 s after a win, 5.4 s after
//                  a big win; a jackpot ends auto-spin
//   bonus          bonus balls open the balloon drop (with or without a
//                  winning line); auto-spin pauses and resumes when it ends
//   failure        a refused, lost, unanswered or broken spin settles the
//                  reels on the symbols they showed, ends auto-spin and gives
//                  the controls back
//
// The chooser's ticks count at once (LineCount, the totals); the spin
// request's lines (Indexes) are written when the chooser closes. The top-up
// panel's close comes back through cashier::CashierHost.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cashier/CashierKit.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "slots/framework/Betting.h"
#include "slots/framework/Presentation.h"
#include "slots/framework/Reels.h"
#include "slots/framework/SlotScreen.h"
#include "slots/framework/SlotViews.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace slots {

class FishGameController;

// The Fish reels: eight pieces 220 apart, resting from -220 up; a piece more
// than 5 below its slot runs down to -440 and round again.
kit::ReelTiming FishReelTiming();
// The Fish presentation times.
const kit::PresentationStyle& FishPresentation();

class FishGameControllUI final : public engine::Behaviour, public cashier::CashierHost {
    ENGINE_COMPONENT(FishGameControllUI)
  public:
    enum class SpinState {
        Idle,        // the controls are the player's
        Waiting,     // the reels scroll; the request is out
        Stopping,    // the reels settle
        Presenting,  // the result is shown
        Bonus,       // the balloon drop runs
    };

    FishGameControllUI();
    ~FishGameControllUI() override;

    static inline engine::Ref<FishGameControllUI> instance;

    // balls, bet per line, trial: the balloon drop starts.
    engine::Event<int, std::int64_t, bool> callBallGame;
    // The balloon drop has closed.
    engine::Event<> EndMiniGameEvent;

    // ---- operations of the layout's buttons ----
    void NewSpin();
    void DoAction(const std::string& name);
    void AllowSpin();
    void OpenChangeBet();
    void Back();
    void OpenRecharge();
    void CloseRecharge();
    void OpenSetting();
    void ShowGlory();
    void ShowHistory();
    void ShowGuilde();
    void DrawLine(int line);
    void OpenLineSelect(bool open);
    void ToggleLine(int index);
    void ChoseBetValue(int level);
    void ChoseBetValueTrial();
    void EnoughMoney(const std::string& text, std::int64_t value);

    // ---- cashier::CashierHost ----
    void OnCashierClosed(cashier::CashierPanel panel) override;

    // ---- what the screen holds (the bonus and the tests read it) ----
    SpinState State() const { return state_; }
    bool IsPlaying() const { return state_ != SpinState::Idle; }
    bool AutoSpin() const { return autoSpin; }
    int NumberBallGame() const { return outcome_.bonusMultiplier; }
    int FreeSpinCount() const { return outcome_.freeSpinsLeft; }
    const kit::SpinOutcome& LastOutcome() const { return outcome_; }
    const kit::LineChoice& Lines() const { return lines_; }
    const kit::ReelSet& Reels() const { return reels_; }
    std::size_t DrawnSegments() const;
    FishGameController* Game() const { return fishGameController.Get(); }

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void OnLevelsArrived();
    void OnSpinResult(const kit::SpinOutcome& outcome);
    void OnSpinFailed();
    void CallBackDataSpin();
    void OnReelsStopped();
    engine::Routine ShowSpinResult(kit::PresentationPlan plan);
    engine::Routine CycleWinLines(std::vector<kit::WinLine> lines);
    engine::Routine FlyWinAmount(std::int64_t won);
    engine::Routine RemovePaylinesAfter(float seconds);
    void StartBonus();
    void OnBonusGameEnd();
    void EndSpin();
    void ChangeAutoSpin();
    void ChooseLines(kit::LineChoice::Preset preset);
    void ShowLineTexts();
    void ShowLinePictures();
    void DrawPayline(int line, bool remove, float seconds);
    void ClearPaylines();
    void StopRemovals();
    void HighlightWinLine(const kit::WinLine& line);
    void TintAll(bool normal);
    void Lock();
    void RemoveHandlers();
    void ShowChosenLevel(std::size_t picture);

    // ---- layout fields ----
    engine::Ref<FishGameController> fishGameController;
    engine::Ref<engine::Text> txtBalance, txtWin, txtElementWin, txtShowFreeSpinCount, txtWon,
        txtBigWIn, txtPotBreak, txtLineCount, txtTotalBet, textBet, textTotalBet, textLineCount;
    engine::Ref<engine::Node> txtShowFreeSpin, winFrame, rtfBigWin, rtfPotBreak, rtfLineSelect,
        betPicker, effectLine;
    engine::Ref<engine::Image> autoSpinImage, spinIcon, background, khunggame;
    engine::Ref<engine::Button> btnAutoSpin;
    std::vector<engine::Ref<engine::Button>> buttonHideSpin, levelButtons;
    engine::Ref<engine::Button> trialButton;
    std::vector<engine::Ref<engine::Text>> levelTexts;
    std::vector<engine::Ref<engine::Node>> rtfsMove;
    engine::Ref<kit::PaylineLayer> paylineLayer;
    std::vector<engine::Ref<kit::ReelView>> reelViews;
    std::vector<engine::Ref<engine::Image>> rsPiecesControll;  // the 15 result cells, cell 1 first
    std::vector<engine::Ref<engine::Image>> lineButtons;       // the chooser's 20 buttons
    std::vector<std::string> sprtAutoPlay;                     // [0] off, [1] on
    std::vector<std::string> sprtLineSelect;                   // [0] ticked, [1] not ticked
    std::vector<std::string> khung, backgounds;                // by level; [3] also trial play
    engine::Color normalTint = engine::Color::White();
    engine::Color dimTint{0.35f, 0.35f, 0.35f, 1};

    // ---- state ----
    kit::ReelSet reels_;
    SpinState state_ = SpinState::Idle;
    bool spin_failed_ = false;
    bool autoSpin = false;
    bool resumeAutoSpin = false;
    bool gameExitReceived = false;
    kit::SpinOutcome outcome_;
    kit::LineChoice lines_{20};
    kit::TopUpRoom top_up_;
    engine::Ref<engine::Node> winAmountLabel;
    engine::RoutineHandle presentation_, cycleRoutine, countRoutine, fly_;
    std::vector<engine::RoutineHandle> removals_;
    engine::EventToken result_token_ = 0, failed_token_ = 0, levels_token_ = 0, exit_token_ = 0,
                       end_token_ = 0;
};

}  // namespace slots
