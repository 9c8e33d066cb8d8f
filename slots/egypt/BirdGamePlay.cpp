/*
 * Joins the player's buttons, the board's events and the game's replies around one shared state,
 * gameInfo. SetPlaying and SetAutoPlay change its two flags together with the controls that show
 * them, and the Refresh methods derive texts and button states from it, so they have to run after
 * a change. A play holds the isPlaying lock from Play until the delayed end in OnRollEnded or
 * until OnSpinFailed. Handlers added in OnEnable are kept as tokens and removed in OnDisable.
 */
#include "slots/egypt/BirdGamePlay.h"

#include <optional>

#include "core/AppUtils.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/LoadingControl.h"
#include "shell/MoneyManager.h"
#include "shell/SoundManager.h"
#include "slots/egypt/BirdManager.h"
#include "slots/egypt/ChangerBird.h"
#include "slots/egypt/EgyptPanels.h"
#include "slots/framework/CountUp.h"
#include "slots/framework/SlotScreen.h"
#include "slots/framework/SlotViews.h"

namespace slots {
namespace {

// Shared by the win panels and the last-prize text, so that both change the same time after a win.
constexpr float kPanelDelaySeconds = 0.3f;
// Over sixteen minutes, so in practice the jackpot panel stays until the next Play or OnDisable
// hides it.
constexpr float kJackpotPanelSeconds = 999.0f;
constexpr float kNoticeFadeSeconds = 2.0f;

std::string Amount(std::int64_t amount) {
    return core::AppUtils::FormatNumber(amount);
}

}  // namespace

void BirdGamePlay::Bind(engine::Binder& b) {
    b.Ref("birdHitEgg", birdHitEgg);
    b.Ref("birdManager", birdManager);
    b.Ref("birdChange", birdChange);
    b.Ref("birdSelectNumLine", birdSelectNumLine);
    b.Ref("birdSelectBet", birdSelectBet);
    b.Ref("btnPlay", btnPlay);
    b.Ref("btnAutoPlay", btnAutoPlay);
    b.Ref("btnSelectLine", btnSelectLine);
    b.Ref("gameAutoPlay", gameAutoPlay);
    b.Ref("txtBalance", txtBalance);
    b.Ref("txtpot", txtpot);
    b.Ref("txtWinturn", txtWinturn);
    b.Ref("txtBigWin", txtBigWin);
    b.Ref("txtBrickPot", txtBrickPot);
    b.Ref("txtFreeSpin", txtFreeSpin);
    b.Ref("txtBetSelect", txtBetSelect);
    b.Ref("txtTotalBet", txtTotalBet);
    b.Ref("txtLastWinPrize", txtLastWinPrize);
    b.Ref("pnlNormalWin", pnlNormalWin);
    b.Ref("pnlBigWin", pnlBigWin);
    b.Ref("pnlBrickPot", pnlBrickPot);
    b.Ref("pnlThongBao", pnlThongBao);
    b.Value("timeCDAutoSelect", timeCDAutoSelect);
    b.Operation("Play", &BirdGamePlay::Play);
    b.Operation("AutoPlay", &BirdGamePlay::AutoPlay);
    b.Operation("SelectNumberLine", &BirdGamePlay::SelectNumberLine);
    b.Operation("Guide", &BirdGamePlay::Guide);
    b.Operation("History", &BirdGamePlay::History);
    b.Operation("ShowGlory", &BirdGamePlay::ShowGlory);
    b.Operation("Back", &BirdGamePlay::Back);
    b.Operation("OnButtonClickSetting", &BirdGamePlay::OnButtonClickSetting);
}

void BirdGamePlay::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    if (!birdManager || !birdChange || !birdSelectBet || !birdSelectNumLine)
        problems.push_back({"birdManager", "needs the game, the board and the bet and line panels"});
    if (!btnPlay || !btnAutoPlay || !btnSelectLine)
        problems.push_back({"btnPlay", "needs the play, auto-play and line buttons"});
    // The bonus node is optional: it is a problem only when bound without a BonusGate. With none
    // bound, OnRollEnded closes the bonus at once and the game goes on.
    if (birdHitEgg && !birdHitEgg->GetComponent<BonusGate>())
        problems.push_back({"birdHitEgg", "the bonus node has no bonus gate component"});
}

// ---- opening ---------------------------------------------------------------------------------

void BirdGamePlay::OnEnable() {
    // Comes before the handlers are added, so the first event already meets fresh state. Each
    // enable starts over at kStartBet.
    ResetScreen();
    shell::SetShellSlotShown(shell::ShellObject::GameClosingCover, false);
    engine::Ref<BirdGamePlay> self(this);
    // Turns a member function into a handler that looks the screen up through the Ref and does
    // nothing if it yields null.
    const auto call = [self](void (BirdGamePlay::*member)()) {
        return [self, member] {
            if (BirdGamePlay* screen = self.Get()) (screen->*member)();
        };
    };
    if (ChangerBird* board = birdChange.Get()) {
        send_token_ = board->SendRequestEvent.Add(call(&BirdGamePlay::SendSpinRequest));
        end_token_ = board->EndRollEvent.Add(call(&BirdGamePlay::OnRollEnded));
    }
    if (SelectNumLine* panel = birdSelectNumLine.Get())
        lines_token_ = panel->CloseSelectNumLineEvent.Add(call(&BirdGamePlay::OnLinePanelClosed));
    if (SelectBet* panel = birdSelectBet.Get())
        bet_token_ = panel->CloseSelectBetEvent.Add(call(&BirdGamePlay::OnSelectBetClosed));
    // This handler is registered with SessionData and not with a bound panel, so it has to be
    // removed even when the panels are absent.
    pot_token_ = core::SessionData::AddBirdChestFishPotChangedHandler(call(&BirdGamePlay::OnPotPush));
}

void BirdGamePlay::OnDisable() {
    // A jackpot panel may still be up here, given its long showing time.
    kit::ShowNode(pnlBrickPot, false);
    if (ChangerBird* board = birdChange.Get()) {
        board->SendRequestEvent.Remove(send_token_);
        board->EndRollEvent.Remove(end_token_);
    }
    if (SelectNumLine* panel = birdSelectNumLine.Get())
        panel->CloseSelectNumLineEvent.Remove(lines_token_);
    if (SelectBet* panel = birdSelectBet.Get()) panel->CloseSelectBetEvent.Remove(bet_token_);
    core::SessionData::RemoveBirdChestFishPotChangedHandler(pot_token_);
    send_token_ = end_token_ = lines_token_ = bet_token_ = pot_token_ = 0;
}

void BirdGamePlay::ResetScreen() {
    kit::WriteText(txtLastWinPrize, "0");
    if (shell::SoundManager* sound = shell::SoundManager::instance.Get())
        sound->PlayBackgroundSound("background_2");
    // The new gameInfo must be in place before the flags are set, because SetPlaying reads its
    // lines to decide on btnPlay.
    gameInfo = EgyptGameInfo(EgyptGameInfo::kStartBet, false, false, false, 0);
    SetPlaying(false);
    SetAutoPlay(false);
    RefreshFreeSpinState();
}

void BirdGamePlay::Update() {
    if (shell::MoneyManager* money = shell::MoneyManager::instance.Get())
        kit::WriteText(txtBalance, money->FakeCoin());
}

// ---- the flags -------------------------------------------------------------------------------

void BirdGamePlay::SetPlaying(bool playing) {
    gameInfo.isPlaying = playing;
    // btnPlay opens only when no play runs and the next spin has at least one line.
    kit::SetInteractable(btnPlay, !playing && !SpinOf(gameInfo).lines.empty());
}

// Switching on while idle starts a play at once; during a play it only sets the flag, which the
// end of that play reads. Play may itself call SetAutoPlay(false) when money or lines are lacking,
// so the flag can be off again on return. That nested call ends there, since switching off starts
// nothing.
void BirdGamePlay::SetAutoPlay(bool on) {
    gameInfo.autoPlay = on;
    kit::ShowNode(gameAutoPlay, on);
    if (on && !gameInfo.isPlaying) Play();
}

// ---- choosing --------------------------------------------------------------------------------

void BirdGamePlay::OnSelectBetClosed() {
    const SelectBet* panel = birdSelectBet.Get();
    if (!panel) return;
    gameInfo.bet = panel->betSelected;
    gameInfo.isTrial = panel->isTrial;
    // The free spins of this bet come with its detail.
    gameInfo.freeSpinsLeft = 0;
    gameInfo.freeSpinLines.clear();
    RefreshFreeSpinState();
    RefreshBetTexts();
    ShowPot();
    // Asked for last, when gameInfo holds the new bet and the old free spins are gone, so nothing
    // here overwrites what the detail brings.
    if (BirdManager* manager = birdManager.Get()) manager->GetInforDetail();
}

void BirdGamePlay::RefreshBetTexts() {
    const bool has_lines = !gameInfo.lines.empty();
    if (!has_lines) ShowNoLineNotice();
    kit::SetInteractable(btnPlay, has_lines && !gameInfo.isPlaying);
    // Trial play keeps both auto-play and the choice of lines closed; free spins close only the
    // choice of lines.
    kit::SetInteractable(btnAutoPlay, has_lines && !gameInfo.isTrial);
    kit::SetInteractable(btnSelectLine, !gameInfo.isTrial && gameInfo.freeSpinsLeft < 1);
    kit::WriteText(txtBetSelect, Amount(gameInfo.bet));
    kit::WriteText(txtTotalBet, Amount(gameInfo.totalBet()));
}

void BirdGamePlay::ShowNoLineNotice() {
    engine::Node* notice = pnlThongBao.Get();
    if (!notice) return;
    notice->SetActive(true);
    engine::Node* first = notice->ChildCount() > 0 ? notice->Child(0) : nullptr;
    engine::Text* text = first ? first->GetComponent<engine::Text>() : nullptr;
    if (!text) return;
    // The last fade is ended before the alpha returns to 1, otherwise two tweens would drive the
    // same text.
    GetWorld().Tweens().Kill(text);
    text->SetAlpha(1);
    // The fade ends two seconds later, so its callback holds Refs and tests them instead of
    // keeping raw pointers.
    engine::Ref<engine::Node> panel(notice);
    engine::Ref<engine::Text> label(text);
    engine::Tweens::Alpha(text, 0, kNoticeFadeSeconds).OnComplete([panel, label] {
        if (engine::Node* node = panel.Get()) node->SetActive(false);
        if (engine::Text* faded = label.Get()) faded->SetAlpha(1);
    });
}

void BirdGamePlay::SelectNumberLine() {
    // Tested here as well as on the button, so the lines cannot be reopened during a play, in
    // trial play or with free spins left.
    if (gameInfo.isPlaying || gameInfo.isTrial || gameInfo.freeSpinsLeft >= 1) return;
    SelectNumLine* panel = birdSelectNumLine.Get();
    BirdManager* manager = birdManager.Get();
    if (!panel || !manager) return;
    // The panel starts from the current lines, so it needs them before it is shown.
    panel->listLine = gameInfo.lines;
    manager->SetActivePanel(BirdPanel::SelectNumLine, true);
}

void BirdGamePlay::OnLinePanelClosed() {
    const SelectNumLine* panel = birdSelectNumLine.Get();
    // Closing with isSave false leaves the chosen lines as they were.
    if (!panel || !panel->isSave) return;
    gameInfo.lines = panel->listLine;
    // With auto-play on, saved lines let it go on, starting a play if none is running, and an
    // empty choice ends it. RefreshBetTexts follows so that it reads the resulting isPlaying.
    if (gameInfo.autoPlay) SetAutoPlay(!gameInfo.lines.empty());
    RefreshBetTexts();
}

// ---- playing ---------------------------------------------------------------------------------

void BirdGamePlay::Play() {
    if (!BalanceCovers(gameInfo, core::SessionData::Chip)) {
        core::AppUtils::ShowMessage(kNoMoneyText, false);
        SetAutoPlay(false);
        return;
    }
    // A second press during a play, or a press under an open bonus, is ignored.
    if (gameInfo.isPlaying || bonus_open_) return;
    if (SpinOf(gameInfo).lines.empty()) {
        // Nothing to bet on: the play stays locked until lines are chosen.
        SetAutoPlay(false);
        RefreshBetTexts();
        return;
    }
    // Both steps are needed: stopping the routine does not hide a panel already shown, and hiding
    // alone would let a routine still in its first delay show it again.
    StopRoutine(jackpot_panel_);
    kit::ShowNode(pnlBrickPot, false);
    // The lock is set before the board starts, so an event raised by the board at once already
    // finds a play running.
    SetPlaying(true);
    kit::SetInteractable(btnSelectLine, false);
    if (ChangerBird* board = birdChange.Get()) board->Play();
}

void BirdGamePlay::AutoPlay() {
    if (gameInfo.isTrial) return;
    // Switching off during a play lets that play finish; only the following one is not started.
    SetAutoPlay(!gameInfo.autoPlay);
}

void BirdGamePlay::SendSpinRequest() {
    if (BirdManager* manager = birdManager.Get()) manager->FinishGameTurn();
}

void BirdGamePlay::OnServerRespond(const kit::SpinOutcome& outcome) {
    if (ChangerBird* board = birdChange.Get()) board->OnSendServerRespond(outcome);
    RefreshFreeSpinState();
}

void BirdGamePlay::OnSpinFailed() {
    if (ChangerBird* board = birdChange.Get()) board->OpenOnLastSymbols();
    // Auto-play ends here, so a failing request is not repeated by itself. The lock is then
    // released directly, without the pause OnRollEnded uses.
    SetAutoPlay(false);
    SetPlaying(false);
    RefreshBetTexts();
    RefreshFreeSpinState();
}

void BirdGamePlay::RefreshFreeSpinState() {
    kit::WriteText(txtFreeSpin, "Bạn Còn : " + std::to_string(gameInfo.freeSpinsLeft));
    if (engine::Text* text = txtFreeSpin.Get()) {
        // The parent is switched rather than the text, so everything under it goes with the count.
        // With 3 spins left it is shown and the line button is closed; at 0 it is hidden.
        if (engine::Node* parent = text->GetNode().Parent())
            parent->SetActive(gameInfo.freeSpinsLeft > 0);
    }
    kit::SetInteractable(btnSelectLine,
                    gameInfo.freeSpinsLeft <= 0 && !gameInfo.isTrial && !gameInfo.isPlaying);
}

void BirdGamePlay::OnRollEnded() {
    RefreshFreeSpinState();
    if (gameInfo.bonusMultiplier > 0) {
        // Remembered before SetAutoPlay clears it; BonusClosed reads it to decide whether to
        // resume.
        resumeAutoPlay = gameInfo.autoPlay;
        SetAutoPlay(false);
        engine::Node* gate = birdHitEgg.Get();
        BonusGate* opener = gate ? gate->GetComponent<BonusGate>() : nullptr;
        // Set before OpenBonus, because BonusClosed returns at once without it, and the gate might
        // close within that call.
        bonus_open_ = true;
        if (gate) gate->SetActive(true);
        if (!opener || !opener->OpenBonus(*this)) {
            engine::Log::Warning("Egypt: the red/black bonus did not open; the game goes on.");
            // The play is still running at this point, so if auto-play resumes it only gets its
            // flag back, and the EndOfPlay step below starts the next play.
            BonusClosed();
        }
    }
    // A play already ended, for instance by OnSpinFailed, needs no second end.
    if (!gameInfo.isPlaying) return;
    // Also scheduled with a bonus open: the play ends after the pause, but auto-play is off and
    // Play refuses while bonus_open_ is set. SetPlaying(false) has to come before Play, which
    // returns while isPlaying is true.
    Invoke("EndOfPlay", timeCDAutoSelect, [this] {
        SetPlaying(false);
        RefreshFreeSpinState();
        if (gameInfo.lines.empty()) RefreshBetTexts();
        if (gameInfo.autoPlay) Play();
    });
}

void BirdGamePlay::BonusClosed() {
    // A repeated close does nothing, so auto-play cannot be resumed twice.
    if (!bonus_open_) return;
    bonus_open_ = false;
    kit::ShowNode(birdHitEgg, false);
    if (!resumeAutoPlay) return;
    resumeAutoPlay = false;
    // If the play has ended meanwhile, this starts the next one immediately; otherwise EndOfPlay
    // does.
    SetAutoPlay(true);
}

// ---- win panels ------------------------------------------------------------------------------

engine::Routine BirdGamePlay::ShowPanelBriefly(engine::Ref<engine::Node> panel, float seconds) {
    co_await engine::WaitSeconds(kPanelDelaySeconds);
    kit::ShowNode(panel, true);
    co_await engine::WaitSeconds(seconds);
    kit::ShowNode(panel, false);
}

void BirdGamePlay::HandleNormalWin(std::int64_t amount) {
    kit::WriteText(txtWinturn, amount == 0 ? "0" : Amount(amount));
    // One handle serves the normal and the big win, so at most one of the two is being timed.
    StopRoutine(win_panel_);
    win_panel_ = StartRoutine(ShowPanelBriefly(pnlNormalWin, timeCDAutoSelect));
}

void BirdGamePlay::HandleBigWin(std::int64_t amount) {
    kit::WriteText(txtBigWin, Amount(amount));
    StopRoutine(win_panel_);
    win_panel_ = StartRoutine(ShowPanelBriefly(pnlBigWin, timeCDAutoSelect));
}

void BirdGamePlay::HandleBreakPot(std::int64_t amount) {
    // The next automatic play would take the jackpot panel down, because Play hides it; the player
    // now has to start that play.
    SetAutoPlay(false);
    kit::WriteText(txtBrickPot, Amount(amount));
    StopRoutine(jackpot_panel_);
    jackpot_panel_ = StartRoutine(ShowPanelBriefly(pnlBrickPot, kJackpotPanelSeconds));
}

void BirdGamePlay::ShowLastWinPrizeDelayed(std::int64_t amount) {
    Invoke("LastWin", kPanelDelaySeconds,
           [this, amount] { kit::WriteText(txtLastWinPrize, Amount(amount)); });
}

// ---- the pot ---------------------------------------------------------------------------------

void BirdGamePlay::OnPotPush() {
    const std::optional<std::int64_t> found =
        pots_.TakePush(core::SessionData::BirdChestFishPotChangedPacket, BirdManager::kGameCode,
                       "MINIGAME.POT_CHANGED", gameInfo.bet);
    // No value for the current bet leaves the text and any running count untouched.
    if (!found) return;
    const std::int64_t pot = *found;
    // Counts from the last target, so shownPot is updated only afterwards. If it is 1000 and 1500
    // arrives, the text runs from 1000 to 1500, and a later push starts at 1500 even if this count
    // has not finished.
    kit::StartCountUp(*this, txtpot.Get(), shownPot, pot, kit::kPotCountUp);
    shownPot = pot;
}

void BirdGamePlay::ShowPot() {
    const std::optional<std::int64_t> pot = pots_.Find(gameInfo.bet);
    // A bet whose pot is not yet known shows 0 until a push brings it.
    shownPot = pot.value_or(0);
    // A count of no length: it ends a count of the last bet's pot still running.
    kit::StartCountUp(*this, txtpot.Get(), shownPot, shownPot, {0.0f, 1.0f, 0.0f});
}

// ---- the panels' buttons ---------------------------------------------------------------------

void BirdGamePlay::Guide() {
    if (BirdManager* manager = birdManager.Get()) manager->SetActivePanel(BirdPanel::GameGuide, true);
}

void BirdGamePlay::History() {
    if (BirdManager* manager = birdManager.Get()) manager->ShowHistory();
}

void BirdGamePlay::ShowGlory() {
    if (BirdManager* manager = birdManager.Get()) manager->ShowGloryBoard();
}

void BirdGamePlay::Back() {
    if (gameInfo.isPlaying || bonus_open_) return;
    // Switched off before the bet panel opens, so no automatic play starts behind it.
    SetAutoPlay(false);
    if (BirdManager* manager = birdManager.Get()) manager->SetActivePanel(BirdPanel::SelectBet, true);
}

void BirdGamePlay::OnButtonClickSetting() {
    // One button serves both ways: the flag flips first, and its new value decides between opening
    // and hiding.
    settingsOpen = !settingsOpen;
    if (shell::LoadingControl* shell = shell::LoadingControl::instance.Get()) {
        if (settingsOpen) {
            shell->openSettingPanel();
        } else {
            shell::SetShellSlotShown(shell::ShellObject::SettingsPanel, false);
        }
    }
}

}  // namespace slots
