/*
 * Runs one slot screen from the bet picker through the spin to its result, with auto-spin, line
 * choice and a bonus game in between. A spin moves through state_: NewSpin sets Waiting and sends
 * the request, the answer sets Stopping, Update steps the reels until they rest, and
 * OnReelsStopped starts the presentation or, after a failed spin, returns to Idle. The handlers
 * compare state_ first, so an answer that comes at another time is dropped. outcome_ keeps the
 * last result for the popups, the win lines, the bonus call and the line chooser. Start connects
 * the events and RemoveHandlers disconnects them, which has to happen before the screen quits.
 */
#include "slots/fish/FishGameControllUI.h"

#include <algorithm>
#include <utility>

#include "core/AppUtils.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/LoadingControl.h"
#include "shell/MoneyManager.h"
#include "shell/SoundManager.h"
#include "slots/fish/FishGameController.h"
#include "slots/framework/CountUp.h"
#include "slots/framework/Paylines.h"
#include "slots/framework/SlotScreen.h"

namespace slots {
namespace {

constexpr float kChooserSeconds = 0.1f;
constexpr float kDrawnLinesSeconds = 2.0f;
constexpr float kFlyCountSeconds = 0.5f;
constexpr std::size_t kLevelPictures = 4;  // levels 0..3; trial play uses the fourth
const engine::Color kAutoSpinOnTint{1, 1, 1, 75 / 255.0f};

}  // namespace

// The distances belong together: restBase is one pitch (220) below zero and wrapY two pitches
// (440), so a new pitch needs new values for both.
kit::ReelTiming FishReelTiming() {
    kit::ReelTiming timing;
    timing.pitch = 220;
    timing.restBase = -220;
    timing.wrapY = -440;
    timing.settleTolerance = 5;
    return timing;
}

// Built once, on the first call, and shared by reference afterwards. Fields not set here keep the
// defaults of PresentationStyle; flyWinControls, which FlyWinAmount waits for, is one of them.
const kit::PresentationStyle& FishPresentation() {
    static const kit::PresentationStyle style = [] {
        kit::PresentationStyle fish;
        fish.winSound = "win_3";
        fish.cycleStart = 2.2f;
        fish.cycleLine = 1.2f;
        fish.bonusWithLines = 2.2f;
        fish.winAutoSpin = 2.4f;
        fish.bigWinAutoSpin = 5.4f;
        // The popups give the controls back half a second after they open.
        fish.bigWinControls = 0.5f;
        fish.jackpotControls = 0.5f;
        return fish;
    }();
    return style;
}

// reels_ has its timing from construction on, so CheckBindings can compare the bound views with
// its reel and cell counts before Start has run.
FishGameControllUI::FishGameControllUI() : reels_(FishReelTiming()) {}

FishGameControllUI::~FishGameControllUI() = default;

// The quoted names are the keys by which fields and operations are found, so their spelling, odd
// as some of it is, has to stay equal to the layout's. Renaming a member is free as long as its
// string stays.
void FishGameControllUI::Bind(engine::Binder& b) {
    b.Ref("fishGameController", fishGameController);
    b.Ref("txtBalance", txtBalance);
    b.Ref("txtWin", txtWin);
    b.Ref("txtElementWin", txtElementWin);
    b.Ref("txtShowFreeSpin", txtShowFreeSpin);
    b.Ref("txtShowFreeSpinCount", txtShowFreeSpinCount);
    b.Ref("txtWon", txtWon);
    b.Ref("winFrame", winFrame);
    b.Ref("rtfBigWin", rtfBigWin);
    b.Ref("txtBigWIn", txtBigWIn);
    b.Ref("rtfPotBreak", rtfPotBreak);
    b.Ref("txtPotBreak", txtPotBreak);
    b.Ref("rtfLineSelect", rtfLineSelect);
    b.Ref("txtLineCount", txtLineCount);
    b.Ref("txtTotalBet", txtTotalBet);
    b.Ref("betPicker", betPicker);
    b.Ref("textBet", textBet);
    b.Ref("textTotalBet", textTotalBet);
    b.Ref("textLineCount", textLineCount);
    b.Ref("effectLine", effectLine);
    b.Ref("autoSpinImage", autoSpinImage);
    b.Ref("spinIcon", spinIcon);
    b.Ref("background", background);
    b.Ref("khunggame", khunggame);
    b.Ref("btnAutoSpin", btnAutoSpin);
    b.Ref("trialButton", trialButton);
    b.Ref("paylineLayer", paylineLayer);
    b.List("buttonHideSpin", buttonHideSpin);
    b.List("levelButtons", levelButtons);
    b.List("levelTexts", levelTexts);
    b.List("rtfsMove", rtfsMove);
    b.List("reelViews", reelViews);
    b.List("rsPiecesControll", rsPiecesControll);
    b.List("lineButtons", lineButtons);
    b.Value("sprtAutoPlay", sprtAutoPlay);
    b.Value("sprtLineSelect", sprtLineSelect);
    b.Value("khung", khung);
    b.Value("backgounds", backgounds);
    b.Value("normalTint", normalTint);
    b.Value("dimTint", dimTint);
    b.Operation("NewSpin", &FishGameControllUI::NewSpin);
    b.Operation("DoAction", &FishGameControllUI::DoAction);
    b.Operation("OpenChangeBet", &FishGameControllUI::OpenChangeBet);
    b.Operation("Back", &FishGameControllUI::Back);
    b.Operation("OpenRecharge", &FishGameControllUI::OpenRecharge);
    b.Operation("CloseRecharge", &FishGameControllUI::CloseRecharge);
    b.Operation("OpenSetting", &FishGameControllUI::OpenSetting);
    b.Operation("ShowGlory", &FishGameControllUI::ShowGlory);
    b.Operation("ShowHistory", &FishGameControllUI::ShowHistory);
    b.Operation("ShowGuilde", &FishGameControllUI::ShowGuilde);
    b.Operation("DrawLine", &FishGameControllUI::DrawLine);
    b.Operation("OpenLineSelect", &FishGameControllUI::OpenLineSelect);
    b.Operation("ToggleLine", &FishGameControllUI::ToggleLine);
    b.Operation("ChoseBetValue", &FishGameControllUI::ChoseBetValue);
    b.Operation("ChoseBetValueTrial", &FishGameControllUI::ChoseBetValueTrial);
}

// Collects every problem it finds instead of stopping at the first, so one pass shows all that has
// to be mended in a layout.
void FishGameControllUI::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    const auto need = [&problems](bool bound, const char* field, const char* what) {
        if (!bound) problems.push_back({field, what});
    };
    need(static_cast<bool>(fishGameController), "fishGameController", "needs the game logic");
    need(reelViews.size() == reels_.ReelCount(), "reelViews", "needs one ReelView per reel (5)");
    // An empty entry is passed over here; the size check above counts entries, bound or not.
    for (std::size_t i = 0; i < reelViews.size(); ++i) {
        if (reelViews[i] && reelViews[i]->CellCount() != reels_.Timing().cells) {
            problems.push_back({"reelViews[" + std::to_string(i) + "]",
                                "a reel has " + std::to_string(reels_.Timing().cells) + " pieces"});
        }
    }
    need(rsPiecesControll.size() == kit::kCellCount, "rsPiecesControll",
         "needs the 15 result cells, cell 1 first");
    need(lineButtons.size() == kit::kTwentyPaylines.size(), "lineButtons",
         "needs the chooser's 20 line buttons");
    // The order matters besides the count: EnoughMoney unlocks the first button by its position,
    // expecting the change-bet button there.
    need(buttonHideSpin.size() >= 3, "buttonHideSpin",
         "needs the locked buttons: [0] change bet, [2] spin");
    need(sprtAutoPlay.size() == 2, "sprtAutoPlay", "needs the auto-spin off and on pictures");
    need(sprtLineSelect.size() == 2, "sprtLineSelect", "needs the ticked and unticked pictures");
    need(static_cast<bool>(paylineLayer), "paylineLayer", "needs the PaylineLayer");
    need(static_cast<bool>(rtfBigWin) && static_cast<bool>(rtfPotBreak) &&
             static_cast<bool>(txtBigWIn) && static_cast<bool>(txtPotBreak),
         "popups", "needs the big-win and jackpot popups with their amounts");
}

// ---- opening ---------------------------------------------------------------------------------

void FishGameControllUI::Awake() {
    kit::ShowNode(betPicker, true);
    // An instance that fails to claim the singleton stops here, and Start and Update return early
    // for it too, so it connects no events and steps no reels.
    if (!ClaimSingleton(instance)) return;
    // Has to come before the first OpenRecharge, which works on the same nodes.
    top_up_.Remember(rtfsMove);
}

void FishGameControllUI::Start() {
    if (instance.Get() != this) return;
    shell::SetShellSlotShown(shell::ShellObject::GameClosingCover, false);
    if (shell::SoundManager* sound = shell::SoundManager::instance.Get())
        sound->PlayBackgroundSound("background_3");
    // The handlers hold a Ref and not the bare pointer: if the screen is gone when an event fires,
    // Get() gives null and the handler does nothing.
    engine::Ref<FishGameControllUI> self(this);
    if (FishGameController* game = fishGameController.Get()) {
        result_token_ = game->receiveSpinEvent.Add([self](const kit::SpinOutcome& outcome) {
            if (FishGameControllUI* screen = self.Get()) screen->OnSpinResult(outcome);
        });
        failed_token_ = game->spinFailedEvent.Add([self] {
            if (FishGameControllUI* screen = self.Get()) screen->OnSpinFailed();
        });
        levels_token_ = game->levelsArrived.Add([self] {
            if (FishGameControllUI* screen = self.Get()) screen->OnLevelsArrived();
        });
    }
    // The tokens of these handlers are kept because RemoveHandlers needs them to take out exactly
    // what was added here.
    exit_token_ =
        core::SessionData::AddGameExitHandler([self](const std::string& text, std::int64_t value) {
            if (FishGameControllUI* screen = self.Get()) screen->EnoughMoney(text, value);
        });
    end_token_ = EndMiniGameEvent.Add([self] {
        if (FishGameControllUI* screen = self.Get()) screen->OnBonusGameEnd();
    });
    // Nothing can be bet before the server's levels.
    for (const auto& button : levelButtons) kit::SetInteractable(button, false);
    kit::SetInteractable(trialButton, false);
    kit::SetInteractable(btnAutoSpin, false);
    if (FishGameController* game = fishGameController.Get()) {
        game->Info().LineCount = 20;
        game->Info().Indexes = lines_.Indexes();
    }
    // Also writes the count of lines_ into the game's LineCount, so from here on the chooser's
    // state decides that number.
    ShowLineTexts();
    ShowLinePictures();
    kit::ShowReels(reels_, reelViews);
    kit::WriteText(txtWin, "0");
}

// Called from OnDestroy, Back and the exit path of OpenChangeBet, so it can run twice for one
// screen. Zeroing the tokens keeps the second call from removing by a token that is already used
// up. Afterwards the screen hears no spin answers, levels, exit notices or bonus endings.
void FishGameControllUI::RemoveHandlers() {
    if (FishGameController* game = fishGameController.Get()) {
        game->receiveSpinEvent.Remove(result_token_);
        game->spinFailedEvent.Remove(failed_token_);
        game->levelsArrived.Remove(levels_token_);
    }
    core::SessionData::RemoveGameExitHandler(exit_token_);
    EndMiniGameEvent.Remove(end_token_);
    result_token_ = failed_token_ = levels_token_ = exit_token_ = end_token_ = 0;
}

void FishGameControllUI::OnDestroy() { RemoveHandlers(); }

// Start locks the bet buttons and this opens them again, one by one for the levels that came and
// the trial button once the levels are ready.
void FishGameControllUI::OnLevelsArrived() {
    FishGameController* game = fishGameController.Get();
    if (!game) return;
    const kit::BetLevels& levels = game->Info().BetLevels;
    for (std::size_t i = 0; i < levelButtons.size(); ++i) {
        const std::optional<std::int64_t> level = levels.Level(static_cast<int>(i));
        // A level the server did not send keeps its button locked.
        kit::SetInteractable(levelButtons[i], level.has_value());
        // levelTexts may be shorter than levelButtons; a button without a text is still unlocked.
        if (level && i < levelTexts.size())
            kit::WriteText(levelTexts[i], core::AppUtils::FormatNumber(*level));
    }
    kit::SetInteractable(trialButton, levels.Ready());
}

// ---- per frame -------------------------------------------------------------------------------

void FishGameControllUI::Update() {
    if (instance.Get() != this) return;
    if (shell::MoneyManager* money = shell::MoneyManager::instance.Get())
        kit::WriteText(txtBalance, money->FakeCoin());
    // The end of a spin hangs on this call: it is what leads to OnReelsStopped, for a good result
    // as well as for a failed one.
    if (kit::StepReels(reels_, reelViews, GetWorld().GetTime().DeltaTime())) OnReelsStopped();
}

// ---- the spin --------------------------------------------------------------------------------

void FishGameControllUI::NewSpin() {
    FishGameController* game = fishGameController.Get();
    // The spin button, auto-spin and the end of a bonus all come through here, so the refusals
    // stand here and not at the callers. With no line chosen there is nothing to bet on.
    if (!game || IsPlaying() || game->Info().LineCount < 1) return;
    if (!game->Info().BetLevels.Ready()) return;  // no bet before the server's levels
    kit::UiSound("spin");
    kit::ShowNode(effectLine, false);
    GetWorld().Tweens().Kill(effectLine.Get());
    // ClearPaylines below may stop CycleWinLines halfway, before that routine restores the colours
    // itself, so the dimmed cells are brightened here.
    TintAll(true);
    reels_.Spin();
    // Must be set before game->Spin() at the end: OnSpinResult and OnSpinFailed ignore an answer
    // in any other state, even one raised inside that call.
    state_ = SpinState::Waiting;
    spin_failed_ = false;
    // The spin has started: the last result goes, the controls lock, the request goes out.
    kit::ShowNode(rtfPotBreak, false);
    kit::ShowNode(rtfBigWin, false);
    ClearPaylines();
    kit::WriteText(txtElementWin, "");
    kit::ShowNode(winFrame, false);
    // The label is a node made for one win, so it is destroyed rather than hidden, and the
    // reference is cleared with it.
    if (engine::Node* label = winAmountLabel.Get()) GetWorld().Destroy(label);
    winAmountLabel = nullptr;
    Lock();
    game->Spin();
}

// The outcome is copied because it is needed long after the event: when the reels rest, when the
// bonus starts and when the line chooser asks for free spins left.
void FishGameControllUI::OnSpinResult(const kit::SpinOutcome& outcome) {
    if (state_ != SpinState::Waiting) return;
    outcome_ = outcome;
    CallBackDataSpin();
}

void FishGameControllUI::CallBackDataSpin() {
    FishGameController* game = fishGameController.Get();
    if (!game) return;
    const std::vector<std::string>& pictures = game->SymbolSprites();
    for (std::size_t cell = 0; cell < outcome_.symbols.size() && cell < rsPiecesControll.size();
         ++cell) {
        engine::Image* image = rsPiecesControll[cell].Get();
        if (!image) continue;
        const int symbol = outcome_.symbols[cell];  // checked against the pictures by the reader
        // Symbol numbers start at 1 and the pictures at 0, so symbol 5 shows pictures[4]. Symbol 2
        // is the pot, whose picture depends on the current bet and so is asked for separately.
        image->SetOverrideSprite(symbol == 2 ? game->PotSprite(game->Info().Amount)
                                             : pictures[static_cast<std::size_t>(symbol - 1)]);
    }
    state_ = SpinState::Stopping;
    // Comes after the loop, so the result pictures are already in place when the reels begin to
    // stop.
    reels_.Stop();
}

// The failed spin still goes through Stopping: the reels are turning and need their normal stop,
// and spin_failed_ tells OnReelsStopped to skip the presentation.
void FishGameControllUI::OnSpinFailed() {
    if (state_ != SpinState::Waiting) return;
    engine::Log::Info("Fish: the spin got no result; the reels stop on the symbols they showed.");
    spin_failed_ = true;
    // Auto-spin has to be off before the reels rest, because AllowSpin returns at once while it is
    // on and the controls would stay locked.
    if (autoSpin) ChangeAutoSpin();
    state_ = SpinState::Stopping;
    reels_.Stop();
}

void FishGameControllUI::OnReelsStopped() {
    // outcome_ still holds the result of an earlier spin at this point, so nothing of it may be
    // shown again.
    if (spin_failed_) {
        spin_failed_ = false;
        state_ = SpinState::Idle;
        AllowSpin();
        return;
    }
    state_ = SpinState::Presenting;
    // A jackpot ends auto-spin before its popup opens; the next spin is the player's.
    if (outcome_.jackpot && autoSpin) ChangeAutoSpin();
    const bool real = fishGameController && fishGameController->Info().IsRealPlay == 1;
    // The plan is made after the jackpot check above, so a jackpot is planned with autoSpin
    // already false and schedules no automatic spin.
    presentation_ = StartRoutine(
        ShowSpinResult(kit::PlanPresentation(outcome_, autoSpin, real, FishPresentation())));
}

// Carries out the plan in order: texts, popup, flying amount, sound and lines start at once, then
// one wait decides when the spin ends. The flight and the line cycle run as routines of their own,
// so they take nothing from that wait.
engine::Routine FishGameControllUI::ShowSpinResult(kit::PresentationPlan plan) {
    const bool free_left = outcome_.freeSpinsLeft >= 1;
    kit::ShowNode(txtShowFreeSpin, free_left);
    if (free_left) kit::WriteText(txtShowFreeSpinCount, std::to_string(outcome_.freeSpinsLeft));
    if (plan.popup == kit::Popup::BigWin) DoAction("bigWin");
    if (plan.popup == kit::Popup::Jackpot) DoAction("potBreak");
    if (plan.flyWin) fly_ = StartRoutine(FlyWinAmount(outcome_.won));
    kit::EffectSound(plan.sound);
    if (plan.linesTogether) {
        for (const kit::WinLine& line : outcome_.lines) DrawPayline(line.line + 1, true, kDrawnLinesSeconds);
    }
    if (!plan.cycle.empty()) cycleRoutine = StartRoutine(CycleWinLines(plan.cycle));

    // The bonus path leaves without EndSpin. The state becomes Bonus and the controls stay locked
    // until OnBonusGameEnd releases them.
    if (plan.bonus) {
        co_await engine::WaitSeconds(plan.bonusAt);
        StartBonus();
        co_return;
    }
    // The time of the next automatic spin goes before the time of the controls. If the plan has
    // neither, the value is 0 and the spin ends without a wait.
    const float end = plan.nextAutoSpin ? *plan.nextAutoSpin : plan.controlsBack.value_or(0.0f);
    if (end > 0) co_await engine::WaitSeconds(end);
    EndSpin();
}

// Reads autoSpin now and not as it was when the plan was made, so auto-spin switched off during
// the presentation ends here. The state goes to Idle first because NewSpin refuses while a spin is
// playing.
void FishGameControllUI::EndSpin() {
    state_ = SpinState::Idle;
    if (autoSpin) {
        NewSpin();
    } else {
        AllowSpin();
    }
}

// Shows the winning lines one after another, once through. With 2.2 s before the first and 1.2 s
// for each, three lines start at 2.2, 3.4 and 4.6 s, and the cells are bright again at 5.8 s.
engine::Routine FishGameControllUI::CycleWinLines(std::vector<kit::WinLine> lines) {
    co_await engine::WaitSeconds(FishPresentation().cycleStart);
    for (const kit::WinLine& line : lines) {
        // Checked before each line, since auto-spin or new reel movement can begin during the
        // waits. Leaving by break still reaches TintAll below.
        if (autoSpin || reels_.Moving()) break;
        HighlightWinLine(line);
        // The line before has had its time: only this one shows.
        StopRemovals();
        if (kit::PaylineLayer* layer = paylineLayer.Get()) layer->Clear();
        // The old timers are stopped before this draws, because a timer clears the whole layer and
        // would take the new line with it.
        DrawPayline(line.line + 1, true, FishPresentation().cycleLine);
        co_await engine::WaitSeconds(FishPresentation().cycleLine);
    }
    TintAll(true);
}

// winAmountLabel is shared with NewSpin and OpenChangeBet, which may destroy the label during the
// wait; that is why it is looked up again afterwards.
engine::Routine FishGameControllUI::FlyWinAmount(std::int64_t won) {
    winAmountLabel = kit::FlyWinAmount(*this, txtWon.Get(), winFrame, won);
    // With no label made there is nothing to land, so the last-win text is left alone.
    if (!winAmountLabel) co_return;
    co_await engine::WaitSeconds(FishPresentation().flyWinControls);
    kit::WriteText(txtElementWin, core::AppUtils::FormatNumber(won));
    // The amount has landed in the last-win text.
    if (engine::Node* label = winAmountLabel.Get()) GetWorld().Destroy(label);
    winAmountLabel = nullptr;
    kit::ShowNode(winFrame, false);
}

// ---- the bonus -------------------------------------------------------------------------------

void FishGameControllUI::StartBonus() {
    state_ = SpinState::Bonus;
    if (autoSpin) {
        // Auto-spin pauses (its button keeps its picture) and resumes after the bonus.
        autoSpin = false;
        resumeAutoSpin = true;
    }
    // Without a listener nobody would report the end of the bonus, so the end is called directly.
    // It works because the state is already Bonus, which OnBonusGameEnd requires.
    if (!callBallGame.HasHandlers()) {
        engine::Log::Warning("Fish: " + std::to_string(outcome_.bonusMultiplier) +
                             " bonus balls but no balloon drop on the screen; the slot goes on.");
        OnBonusGameEnd();
        return;
    }
    shell::SetShellSlotShown(shell::ShellObject::MiniGameLauncher, false);
    const std::int64_t bet = fishGameController ? fishGameController->Info().Amount : 0;
    // bonusMultiplier is passed as the number of balls, followed by the bet and whether the spin
    // was a trial.
    callBallGame.Invoke(outcome_.bonusMultiplier, bet, outcome_.trial);
}

// Ends the bonus whether it was played or skipped for lack of a listener. Outside the Bonus state
// it does nothing, so a repeated end event cannot start a second spin.
void FishGameControllUI::OnBonusGameEnd() {
    if (state_ != SpinState::Bonus) return;
    shell::SetShellSlotShown(shell::ShellObject::MiniGameLauncher, true);
    state_ = SpinState::Idle;
    // Must run while autoSpin is still false, as AllowSpin does nothing otherwise. The flag is set
    // again only afterwards, and before NewSpin, so that Lock leaves the auto-spin button usable.
    AllowSpin();
    if (!resumeAutoSpin) return;
    resumeAutoSpin = false;
    autoSpin = true;
    ClearPaylines();
    NewSpin();
}

// ---- controls --------------------------------------------------------------------------------

void FishGameControllUI::Lock() {
    for (const auto& button : buttonHideSpin) kit::SetInteractable(button, false);
    if (engine::Image* icon = spinIcon.Get()) icon->GetNode().SetActive(false);
    const bool real = fishGameController && fishGameController->Info().IsRealPlay == 1;
    // During auto-spin the button stays live, since it is the way to stop. In trial play it is
    // already locked by ChoseBetValueTrial.
    if (!autoSpin && real) kit::SetInteractable(btnAutoSpin, false);
}

// Releases what Lock took, except during auto-spin, where the next spin follows. The auto-spin
// button comes back for real play alone.
void FishGameControllUI::AllowSpin() {
    if (autoSpin) return;
    for (const auto& button : buttonHideSpin) kit::SetInteractable(button, true);
    if (engine::Image* icon = spinIcon.Get()) icon->GetNode().SetActive(true);
    if (fishGameController && fishGameController->Info().IsRealPlay == 1)
        kit::SetInteractable(btnAutoSpin, true);
}

// Entry by name, used by the layout and by ShowSpinResult for its popups. A name that is neither
// listed here nor a line preset does nothing.
void FishGameControllUI::DoAction(const std::string& name) {
    if (name == "bigWin") {
        kit::UiSound("big_win_" + std::to_string(engine::Random::Range(1, 4)));
        // Both popups share countRoutine and count into txtWin, so the running count is stopped
        // before another starts; two at once would overwrite each other's number.
        StopRoutine(countRoutine);
        countRoutine =
            StartRoutine(kit::PopIn(*this, rtfBigWin, txtBigWIn, txtWin, outcome_.won, kit::kPopupCountUp));
    } else if (name == "potBreak") {
        StopRoutine(countRoutine);
        countRoutine = StartRoutine(
            kit::PopIn(*this, rtfPotBreak, txtPotBreak, txtWin, outcome_.won, kit::kPopupCountUp));
    } else if (name == "changeAutoSpin") {
        ChangeAutoSpin();
    } else if (const std::optional<kit::LineChoice::Preset> preset = kit::LinePreset(name)) {
        ChooseLines(*preset);
    }
}

// A toggle. Switching off works in any mode, and the check for real play guards switching on
// alone.
void FishGameControllUI::ChangeAutoSpin() {
    const bool real = fishGameController && fishGameController->Info().IsRealPlay == 1;
    if (autoSpin) {
        autoSpin = false;
        if (engine::Image* image = autoSpinImage.Get()) {
            if (sprtAutoPlay.size() == 2) image->SetSprite(sprtAutoPlay[0]);
            image->SetColor(engine::Color::White());
        }
        // A spin that is under way runs to its end. The button is locked until then, and AllowSpin
        // opens it when the spin is over.
        if (IsPlaying()) {
            kit::SetInteractable(btnAutoSpin, false);
        } else {
            AllowSpin();
        }
        return;
    }
    if (!real) return;  // trial play has no auto-spin
    autoSpin = true;
    if (engine::Image* image = autoSpinImage.Get()) {
        if (sprtAutoPlay.size() == 2) image->SetSprite(sprtAutoPlay[1]);
        image->SetColor(kAutoSpinOnTint);
    }
    kit::SetInteractable(btnAutoSpin, true);
    // If a spin is already playing, none is started here: EndSpin sees autoSpin and goes on by
    // itself.
    if (!IsPlaying()) {
        ClearPaylines();
        NewSpin();
    }
}

void FishGameControllUI::OpenChangeBet() {
    kit::UiSound("button_click");
    // Once the exit notice has come, this button leaves the game instead of opening the picker.
    // The test stands before the IsPlaying check so that leaving also works in the middle of a
    // spin.
    if (gameExitReceived) {
        RemoveHandlers();
        if (FishGameController* game = fishGameController.Get()) game->OnQuitGame("Fish");
        return;
    }
    if (IsPlaying() || autoSpin) return;
    if (engine::Node* label = winAmountLabel.Get()) GetWorld().Destroy(label);
    winAmountLabel = nullptr;
    kit::WriteText(txtElementWin, "");
    kit::ShowNode(winFrame, false);
    kit::ShowNode(betPicker, true);
}

// Reacts to the text "season" alone and ignores the value. It does not quit by itself: it sets the
// flag and unlocks the change-bet button, even during a spin, and the player's press then quits
// through OpenChangeBet.
void FishGameControllUI::EnoughMoney(const std::string& text, std::int64_t) {
    if (text != "season") return;
    gameExitReceived = true;
    if (!buttonHideSpin.empty()) kit::SetInteractable(buttonHideSpin.front(), true);
}

// Refused while a spin or its presentation runs. Tweens, handlers, routines and delayed calls are
// stopped before OnQuitGame, so none of them acts on a screen that is being left.
void FishGameControllUI::Back() {
    if (IsPlaying()) return;
    GetWorld().Tweens().Kill(this);
    kit::UiSound("button_click");
    RemoveHandlers();
    StopAllRoutines();
    CancelInvoke();
    if (FishGameController* game = fishGameController.Get()) game->OnQuitGame("");
}

void FishGameControllUI::OpenRecharge() { top_up_.Open(rtfsMove); }

void FishGameControllUI::CloseRecharge() { top_up_.Close(rtfsMove); }

// Whichever cashier panel was closed, the moved nodes go back the same way.
void FishGameControllUI::OnCashierClosed(cashier::CashierPanel) { CloseRecharge(); }

void FishGameControllUI::OpenSetting() {
    kit::UiSound("button_click");
    if (shell::LoadingControl* shell = shell::LoadingControl::instance.Get()) shell->openSettingPanel();
}

void FishGameControllUI::ShowGlory() {
    if (FishGameController* game = fishGameController.Get()) game->ShowGloryBoard();
}
void FishGameControllUI::ShowHistory() {
    if (FishGameController* game = fishGameController.Get()) game->ShowHistory();
}
void FishGameControllUI::ShowGuilde() {
    if (FishGameController* game = fishGameController.Get()) game->ShowTutorial();
}

// ---- the bet picker --------------------------------------------------------------------------

void FishGameControllUI::ShowChosenLevel(std::size_t picture) {
    // Callers set Amount and IsRealPlay first, because the texts and the pot below are worked out
    // from them. A picture index past the end of a list leaves the current picture in place.
    if (engine::Image* frame = khunggame.Get(); frame && picture < khung.size())
        frame->SetOverrideSprite(khung[picture]);
    if (engine::Image* back = background.Get(); back && picture < backgounds.size())
        back->SetOverrideSprite(backgounds[picture]);
    kit::UiSound("button_click");
    ShowLineTexts();
    if (fishGameController) fishGameController->ShowPotOfBet();
    kit::ShowNode(betPicker, false);
}

void FishGameControllUI::ChoseBetValue(int level) {
    FishGameController* game = fishGameController.Get();
    if (!game || IsPlaying() || autoSpin) return;
    const std::optional<std::int64_t> bet = game->Info().BetLevels.Level(level);
    // Refuses a level the server did not send and also one without a picture: levels 0 to 3 pass,
    // level 4 does not, even if the server sent it.
    if (!bet || level >= static_cast<int>(kLevelPictures)) return;
    game->Info().Amount = *bet;
    game->Info().IsRealPlay = 1;
    kit::SetInteractable(btnAutoSpin, true);
    ShowChosenLevel(static_cast<std::size_t>(level));
}

void FishGameControllUI::ChoseBetValueTrial() {
    FishGameController* game = fishGameController.Get();
    if (!game || IsPlaying() || autoSpin) return;
    const kit::BetLevels& levels = game->Info().BetLevels;
    if (!levels.Ready()) return;
    // Trial play bets the last level of the list. Ready() is tested before, as back() on an empty
    // list is undefined.
    game->Info().Amount = levels.All().back();
    game->Info().IsRealPlay = 0;
    kit::SetInteractable(btnAutoSpin, false);
    ShowChosenLevel(kLevelPictures - 1);
}

// ---- the line chooser ------------------------------------------------------------------------

void FishGameControllUI::ShowLineTexts() {
    FishGameController* game = fishGameController.Get();
    if (!game) return;
    const int count = lines_.Count();
    // More than a display step: this stores the chosen count in the game, and with a count of 0
    // NewSpin refuses to spin.
    game->Info().LineCount = count;
    const std::string total =
        core::AppUtils::GroupDigits(std::to_string(kit::TotalBet(game->Info().Amount, count)));
    kit::WriteText(txtLineCount, std::to_string(count));
    kit::WriteText(textLineCount, std::to_string(count));
    kit::WriteText(txtTotalBet, total);
    // Until the levels arrive the amount is not a real bet, so these two texts keep what they
    // showed.
    if (game->Info().BetLevels.Ready()) {
        kit::WriteText(textBet, core::AppUtils::GroupDigits(std::to_string(game->Info().Amount)));
        kit::WriteText(textTotalBet, total);
    }
}

// Redraws every button from lines_, picture 0 for a chosen line and 1 for the rest. Button index
// and line index are the same and count from 0.
void FishGameControllUI::ShowLinePictures() {
    if (sprtLineSelect.size() != 2) return;
    for (std::size_t i = 0; i < lineButtons.size(); ++i) {
        if (engine::Image* button = lineButtons[i].Get())
            button->SetSprite(sprtLineSelect[lines_.Chosen(static_cast<int>(i)) ? 0 : 1]);
    }
}

void FishGameControllUI::OpenLineSelect(bool open) {
    FishGameController* game = fishGameController.Get();
    engine::Node* panel = rtfLineSelect.Get();
    if (!game || !panel) return;
    if (open) {
        // Trial play and free spins keep the lines as they are.
        if (game->Info().IsRealPlay != 1 || outcome_.freeSpinsLeft >= 1 || autoSpin) return;
        kit::UiSound("button_click");
        ShowLinePictures();
        // The panel is made active before it slides in; closing does the reverse and hides it when
        // the slide is over.
        panel->SetActive(true);
        engine::Tweens::AnchoredPositionY(panel, 0, kChooserSeconds);
        return;
    }
    kit::UiSound("button_click");
    // Closing the chooser is the moment the chosen lines are handed to the game.
    game->Info().Indexes = lines_.Indexes();
    // The panel may be destroyed during the slide of 0.1 s, so the completion handler holds a Ref
    // and checks it.
    engine::Ref<engine::Node> target(panel);
    engine::Tweens::AnchoredPositionY(panel, 100, kChooserSeconds).OnComplete([target] {
        if (engine::Node* node = target.Get()) node->SetActive(false);
    });
}

void FishGameControllUI::ToggleLine(int index) {
    kit::UiSound("button_click");
    // A refused toggle changes nothing, so the picture and the texts stay as they are.
    if (!lines_.Toggle(index)) return;
    // A line without a button still counts: just the picture is skipped and the texts are updated.
    // The index here counts from 0, unlike the line number of DrawLine.
    if (engine::Image* button = lineButtons.size() > static_cast<std::size_t>(index)
                                    ? lineButtons[static_cast<std::size_t>(index)].Get()
                                    : nullptr;
        button && sprtLineSelect.size() == 2) {
        button->SetSprite(sprtLineSelect[lines_.Chosen(index) ? 0 : 1]);
    }
    ShowLineTexts();
}

// A preset can change many lines at once, so all pictures are redrawn, where ToggleLine changes
// one.
void FishGameControllUI::ChooseLines(kit::LineChoice::Preset preset) {
    kit::UiSound("button_click");
    lines_.Choose(preset);
    ShowLinePictures();
    ShowLineTexts();
}

// ---- paylines --------------------------------------------------------------------------------

void FishGameControllUI::DrawLine(int line) {
    kit::UiSound("button_click");
    DrawPayline(line, true, kDrawnLinesSeconds);
}

// line counts from 1. If the layer draws nothing, no timer starts. With remove false the line
// stays until something clears the layer.
void FishGameControllUI::DrawPayline(int line, bool remove, float seconds) {
    kit::PaylineLayer* layer = paylineLayer.Get();
    if (!layer || layer->Draw(kit::kTwentyPaylines, line).empty()) return;
    if (remove) removals_.push_back(StartRoutine(RemovePaylinesAfter(seconds)));
}

// Lines drawn with DrawLine at 0 s and 1 s both go at 2 s, when the first wait ends, so the second
// shows for 1 s.
engine::Routine FishGameControllUI::RemovePaylinesAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    // Every line drawn so far goes, not only the one that started this wait.
    if (kit::PaylineLayer* layer = paylineLayer.Get()) layer->Clear();
}

// removals_ grows by one handle for each timed line, finished waits included, and is emptied here.
void FishGameControllUI::StopRemovals() {
    for (engine::RoutineHandle& removal : removals_) StopRoutine(removal);
    removals_.clear();
}

// Stops the popup count and the line cycle as well as the timers, so nothing draws again after the
// layer is cleared. It does not restore the cell colours; NewSpin does that itself.
void FishGameControllUI::ClearPaylines() {
    StopRoutine(countRoutine);
    StopRoutine(cycleRoutine);
    StopRemovals();
    if (kit::PaylineLayer* layer = paylineLayer.Get()) layer->Clear();
}

std::size_t FishGameControllUI::DrawnSegments() const {
    return paylineLayer ? paylineLayer->DrawnCount() : 0;
}

// Brightens the cells that LitCells marks for this line and symbol and dims the others. While the
// reels move it does nothing, since the cells no longer show outcome_.
void FishGameControllUI::HighlightWinLine(const kit::WinLine& line) {
    if (reels_.Moving()) return;
    kit::EffectSound("win_line_" + std::to_string(engine::Random::Range(1, 6)));
    const std::array<bool, kit::kCellCount> lit = kit::LitCells(
        kit::kTwentyPaylines[static_cast<std::size_t>(line.line)], outcome_.symbols, line.symbol);
    for (std::size_t cell = 0; cell < rsPiecesControll.size() && cell < lit.size(); ++cell) {
        if (engine::Image* image = rsPiecesControll[cell].Get())
            image->SetColor(lit[cell] ? normalTint : dimTint);
    }
}

void FishGameControllUI::TintAll(bool normal) {
    for (const auto& cell : rsPiecesControll) {
        if (engine::Image* image = cell.Get()) image->SetColor(normal ? normalTint : dimTint);
    }
}

}  // namespace slots
