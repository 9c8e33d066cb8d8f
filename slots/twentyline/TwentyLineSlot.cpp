/*
 * Plays a twenty-payline slot from the choice of bet to the prize, with scene, commands and
 * timings taken from a theme. A spin moves state_ from Idle through Scheduled, Waiting, Stopping
 * and Presenting back to Idle, passing through Bonus when the plan has one; handlers test that
 * state, so stray clicks and late replies fall away. Update steps the reels, and their coming to
 * rest starts the presentation coroutine. No spin can start before OnGameInfo has stored the bet
 * levels. Start hooks into session-wide events, which OnDestroy and CloseScreen unhook.
 */
#include "slots/twentyline/TwentyLineSlot.h"

#include <algorithm>
#include <utility>

#include "core/AppUtils.h"
#include "core/PacketError.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RowList.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyBundles.h"
#include "shell/LoadingControl.h"
#include "shell/MoneyManager.h"
#include "shell/ShellSlots.h"
#include "shell/SoundManager.h"
#include "slots/framework/CountUp.h"
#include "slots/framework/SlotScreen.h"
#include "slots/framework/SlotViews.h"

namespace slots {
namespace {

// The reels already turn during this half second; the request goes out at its end.
constexpr float kRequestDelaySeconds = 0.5f;
constexpr float kLinePanelSeconds = 0.1f;
// Levels 0 to 2 are the real bets of the picker. The same number is the index of the trial button,
// which follows them in betButtons.
constexpr std::size_t kPickerLevels = 3;
constexpr int kTrialLevel = 3;  // the fourth level
constexpr std::size_t kNameLength = 15;
constexpr float kHonourSpeed = 100.0f;  // units a second
constexpr float kHonourMargin = 450.0f;

const kit::CountUpStyle kPotPushCount{0.5f, 1.0f, 0.0f};
const kit::CountUpStyle kPickerCount{1.5f, 1.0f, 0.0f};

// Sets what both themes must supply. The switches and delays not named here keep the defaults of
// TwentyLineTheme unless the caller changes them afterwards.
TwentyLineTheme MakeTheme(std::string_view name, std::string_view scene, std::string_view code,
                          TwentyLineCommands commands, std::string_view music, float rest_base) {
    TwentyLineTheme theme;
    theme.name = name;
    theme.scene = scene;
    theme.gameCode = code;
    theme.commands = commands;
    theme.music = music;
    theme.reels.restBase = rest_base;
    return theme;
}

}  // namespace

const TwentyLineTheme& EgyptTheme() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for any slot made from it.
    static const TwentyLineTheme theme = [] {
        TwentyLineTheme egypt = MakeTheme(
            "Egypt", "Bird", "thor_lightning",
            {"EGYPT.GET_INFO", "EGYPT.GET_INFO_DETAIL", "EGYPT.START", "EGYPT.GLORY_BOARD"},
            "background_2", -240);
        // Makes Start fill in the player's name and picture.
        egypt.showsPlayer = true;
        // Ties reviewObject to the session's store review mode: Start hides it while that mode is
        // on.
        egypt.hidesInReview = true;
        return egypt;
    }();
    return theme;
}

const TwentyLineTheme& GoblinsTheme() {
    static const TwentyLineTheme theme = [] {
        TwentyLineTheme goblins = MakeTheme(
            "Goblins", "Chest", "12congiap",
            {"GOBLINS.GET_INFO", "GOBLINS.GET_INFO_DETAIL", "GOBLINS.START", "GOBLINS.GLORY_BOARD"},
            "background_1", -224);
        goblins.logsReplies = true;
        goblins.cashierCallsBack = true;
        // Seconds between the end of a bonus and the restart of an auto-spin that the bonus
        // interrupted.
        goblins.resumeAfterBonus = 1.0f;
        return goblins;
    }();
    return theme;
}

TwentyLineSlot::TwentyLineSlot(const TwentyLineTheme& theme) : theme_(theme), reels_(theme.reels) {}

TwentyLineSlot::~TwentyLineSlot() = default;

// Ties names to members and judges nothing; CheckBindings decides whether what was bound is
// enough.
void TwentyLineSlot::Bind(engine::Binder& b) {
    b.Ref("playerName", playerName);
    b.Ref("playerAvatar", playerAvatar);
    b.Ref("balanceText", balanceText);
    b.Ref("potText", potText);
    b.Ref("betText", betText);
    b.Ref("lineCountText", lineCountText);
    b.Ref("totalBetText", totalBetText);
    b.Ref("lastWinText", lastWinText);
    b.Ref("bigWinAmount", bigWinAmount);
    b.Ref("jackpotAmount", jackpotAmount);
    b.Ref("freeSpinText", freeSpinText);
    b.Ref("freeSpinLabel", freeSpinLabel);
    b.Ref("honourText", honourText);
    b.Ref("bigWinPopup", bigWinPopup);
    b.Ref("jackpotPopup", jackpotPopup);
    b.Ref("winBackdrop", winBackdrop);
    b.Ref("flyingWinTemplate", flyingWinTemplate);
    b.Ref("bonusGate", bonusGate);
    b.Ref("betPicker", betPicker);
    b.Ref("linePanel", linePanel);
    b.Ref("achievementPanel", achievementPanel);
    b.Ref("historyPanel", historyPanel);
    b.Ref("gloryPanel", gloryPanel);
    b.Ref("reviewObject", reviewObject);
    b.Ref("backgroundImage", backgroundImage);
    b.Ref("spinHighlight", spinHighlight);
    b.Ref("autoSpinImage", autoSpinImage);
    b.Ref("autoSpinButton", autoSpinButton);
    b.Ref("realPlayButton", realPlayButton);
    b.Ref("gloryRows", gloryRows);
    b.Ref("historyRows", historyRows);
    b.Ref("paylineLayer", paylineLayer);
    b.List("reelViews", reelViews);
    b.List("resultCells", resultCells);
    b.List("lockedButtons", lockedButtons);
    b.List("betButtons", betButtons);
    b.List("lineButtons", lineButtons);
    b.List("pickerPots", pickerPots);
    b.List("pickerBets", pickerBets);
    b.List("gloryTabMarks", gloryTabMarks);
    b.List("topUpRoom", topUpRoom);
    b.Value("symbolSprites", symbolSprites);
    b.Value("backgroundSprites", backgroundSprites);
    b.Value("lineOnSprite", lineOnSprite);
    b.Value("lineOffSprite", lineOffSprite);
    b.Value("autoSpinOffSprite", autoSpinOffSprite);
    b.Value("autoSpinOnSprite", autoSpinOnSprite);
    b.Value("normalTint", normalTint);
    b.Value("dimTint", dimTint);
    b.Operation("DoAction", &TwentyLineSlot::DoAction);
    b.Operation("NewSpin", &TwentyLineSlot::NewSpin);
    b.Operation("ChangeBet", &TwentyLineSlot::ChangeBet);
    b.Operation("ChangeBetTrial", &TwentyLineSlot::ChangeBetTrial);
    b.Operation("OpenLineSelect", &TwentyLineSlot::OpenLineSelect);
    b.Operation("OnLineButton", &TwentyLineSlot::OnLineButton);
    b.Operation("DrawLine", &TwentyLineSlot::DrawLine);
    b.Operation("Back", &TwentyLineSlot::Back);
    b.Operation("OpenChat", &TwentyLineSlot::OpenChat);
    b.Operation("OpenGlory", &TwentyLineSlot::OpenGlory);
    b.Operation("GetDataGlory", &TwentyLineSlot::GetDataGlory);
    b.Operation("LoadSmt", &TwentyLineSlot::LoadSmt);
}

void TwentyLineSlot::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    // Collects a problem and carries on, so one run lists everything that is wrong and not just
    // the first fault found.
    const auto need = [&problems](bool bound, const char* field, const char* what) {
        if (!bound) problems.push_back({field, what});
    };
    need(reelViews.size() == reels_.ReelCount(), "reelViews", "needs one ReelView per reel (5)");
    need(resultCells.size() == kit::kCellCount, "resultCells",
         "needs the 15 result cells, cell 1 first");
    need(lineButtons.size() == kit::kTwentyPaylines.size(), "lineButtons",
         "needs the 20 line buttons");
    need(!symbolSprites.empty(), "symbolSprites", "needs the symbols' pictures, symbol 1 first");
    need(static_cast<bool>(paylineLayer), "paylineLayer", "needs the PaylineLayer");
    // Six texts share one entry: a single missing one reports the whole group.
    need(static_cast<bool>(balanceText) && static_cast<bool>(potText) &&
             static_cast<bool>(betText) && static_cast<bool>(lineCountText) &&
             static_cast<bool>(totalBetText) && static_cast<bool>(lastWinText),
         "texts", "needs the balance, pot, bet, line count, total bet and last-win texts");
    need(static_cast<bool>(bigWinPopup) && static_cast<bool>(jackpotPopup) &&
             static_cast<bool>(bigWinAmount) && static_cast<bool>(jackpotAmount),
         "popups", "needs the big-win and jackpot popups with their amounts");
    need(static_cast<bool>(bonusGate), "bonusGate", "needs the bonus gate");
    // Tested only when the node is bound, so a missing gate is not reported a second time for its
    // component.
    if (bonusGate && !bonusGate->GetComponent<BonusGate>()) {
        problems.push_back({"bonusGate", "the gate node has no bonus gate component"});
    }
    for (std::size_t i = 0; i < reelViews.size(); ++i) {
        // An unbound view inside the list is passed over here. A bound one must have as many cells
        // as the reel timing counts on.
        if (reelViews[i] && reelViews[i]->CellCount() != reels_.Timing().cells) {
            problems.push_back({"reelViews[" + std::to_string(i) + "]",
                                "a reel has " + std::to_string(reels_.Timing().cells) + " cells"});
        }
    }
}

// ---- opening ---------------------------------------------------------------------------------

void TwentyLineSlot::Awake() {
    // A second slot in the scene fails the claim and stays idle: Start and Update compare
    // themselves with instance and return.
    if (!ClaimSingleton(instance)) return;
    // Done in Awake, before OpenRecharge or CloseRecharge can act on the same nodes.
    top_up_.Remember(topUpRoom);
}

void TwentyLineSlot::Start() {
    if (instance.Get() != this) return;
    // Locked until OnGameInfo knows which levels the server offers.
    for (const auto& button : betButtons) kit::SetInteractable(button, false);
    shell::SetShellSlotShown(shell::ShellObject::GameClosingCover, false);
    if (shell::SoundManager* sound = shell::SoundManager::instance.Get())
        sound->PlayBackgroundSound(theme_.music);
    if (theme_.hidesInReview) kit::ShowNode(reviewObject, !core::SessionData::StoreReviewMode);
    // The session's handler lists are not tied to this object's life, so the handlers hold a Ref
    // and do nothing once the slot is gone.
    engine::Ref<TwentyLineSlot> self(this);
    pot_token_ = core::SessionData::AddBirdChestFishPotChangedHandler([self] {
        if (TwentyLineSlot* slot = self.Get()) slot->OnPotPush();
    });
    exit_token_ =
        core::SessionData::AddGameExitHandler([self](const std::string& code, std::int64_t value) {
            if (TwentyLineSlot* slot = self.Get()) slot->OnGameExit(code, value);
        });

    // Gives the total-bet text a figure until the server's levels arrive. It cannot be staked:
    // NewSpin refuses while the levels are missing.
    line_bet_ = 100;
    ShowLineCount();
    for (std::size_t i = 0; i < lineButtons.size(); ++i) {
        if (engine::Image* button = lineButtons[i].Get()) button->SetSprite(lineOnSprite);
    }
    if (theme_.showsPlayer) {
        // The user name stands in when no display name is set.
        const std::string& name = core::SessionData::DisplayName.empty()
                                      ? core::SessionData::UserName
                                      : core::SessionData::DisplayName;
        if (engine::Text* label = playerName.Get()) {
            label->SetUntrustedText(core::AppUtils::Ellipsize(name, static_cast<int>(kNameLength)));
        }
        if (engine::Image* avatar = playerAvatar.Get(); avatar && core::SessionData::AvatarSprite) {
            avatar->SetSprite(*core::SessionData::AvatarSprite);
        }
    }
    // Places the symbols once by hand, so the reels are not blank before the first step in Update.
    kit::ShowReels(reels_, reelViews);
    // The three replies may come in any order. OnPotAll and OnGameInfo both call ShowPot, so
    // whichever is later has both the pots and the bet and fills in the text.
    core::Request(*this, CommandOnlyRequest("HONOUR"), &TwentyLineSlot::OnHonourList);
    core::Request(*this, CommandOnlyRequest("MINIGAME.GET_POT_ALL"), &TwentyLineSlot::OnPotAll);
    core::Request(*this, InfoRequest(theme_.commands), &TwentyLineSlot::OnGameInfo);
}

// CloseScreen calls this directly, so it can run twice for one slot. The tokens are zeroed so that
// the second run does not hand in old ones.
void TwentyLineSlot::OnDestroy() {
    core::SessionData::RemoveBirdChestFishPotChangedHandler(pot_token_);
    core::SessionData::RemoveGameExitHandler(exit_token_);
    pot_token_ = exit_token_ = 0;
}

void TwentyLineSlot::OnGameInfo(core::IncomingPacket& reply) {
    TwentyLineInfo info;
    try {
        info = ReadInfo(reply);
    } catch (const core::PacketError& error) {
        engine::Log::Warning(std::string(theme_.commands.getInfo) +
                             " cannot be read: " + error.what() + "; the bet levels stay locked.");
        // Thrown on before anything was stored: the levels are still unset, so the bet buttons
        // stay locked and NewSpin keeps refusing.
        throw;
    }
    levels_.Set(std::move(info.levels));
    current_bet_ = *levels_.Level(0);
    line_bet_ = current_bet_;
    ShowBetTexts();
    ShowPot();
    // Buttons 0 to 2 follow the picker's levels and button 3 the trial level.
    for (std::size_t i = 0; i < betButtons.size(); ++i) {
        // A level the server did not send keeps its button locked.
        const bool offered = i == kPickerLevels ? levels_.Level(kTrialLevel).has_value()
                                                : levels_.Level(static_cast<int>(i)).has_value();
        kit::SetInteractable(betButtons[i], offered);
    }
}

void TwentyLineSlot::ShowBetTexts() {
    kit::WriteText(betText, core::AppUtils::FormatNumber(current_bet_));
    // The total depends on the bet as well as on the lines, so a new bet has to refresh it too.
    ShowLineCount();
}

void TwentyLineSlot::ShowLineCount() {
    const int count = lines_.Count();
    kit::WriteText(lineCountText, std::to_string(count));
    // A figure for the screen. SendSpin works the total out again from the lines that are really
    // sent, which may be those of a free spin.
    total_bet_ = kit::TotalBet(line_bet_, count);
    kit::WriteText(totalBetText, core::AppUtils::GroupDigits(std::to_string(total_bet_)));
}

void TwentyLineSlot::ShowPot() {
    // With no pot known for this bet, the text keeps what it had.
    if (const std::optional<std::int64_t> pot = pots_.Find(current_bet_)) {
        kit::WriteText(potText, core::AppUtils::FormatNumber(*pot));
    }
}

void TwentyLineSlot::RequestInfoDetail() {
    core::Request(*this, InfoDetailRequest(theme_.commands, current_bet_, theme_.gameCode),
                  &TwentyLineSlot::OnInfoDetail);
}

void TwentyLineSlot::OnInfoDetail(core::IncomingPacket& reply) {
    const TwentyLineDetail detail = ReadInfoDetail(reply);
    // The count is stored even when it is 0, which ends any free spins held so far; the lines are
    // taken only when there are spins to use them.
    free_spins_.SetLeft(detail.freeSpins);
    kit::ShowNode(freeSpinLabel, detail.freeSpins >= 1);
    if (detail.freeSpins < 1) return;
    free_spins_.SetLines(detail.freeLines);
    kit::WriteText(freeSpinText, std::to_string(detail.freeSpins));
}

void TwentyLineSlot::OnPotAll(core::IncomingPacket& reply) {
    const std::optional<std::vector<kit::PotPair>> pairs =
        kit::ReadGamePots(reply, theme_.gameCode, "MINIGAME.GET_POT_ALL");
    // No usable pots in the reply: those known so far stay in place.
    if (!pairs) return;
    pots_.Store(*pairs, current_bet_);
    // Stops at the shorter of the two lists. With four pots and three texts, the fourth pot is
    // stored but has no text here.
    for (std::size_t k = 0; k < pairs->size() && k < pickerPots.size(); ++k) {
        kit::WriteText(pickerPots[k], core::AppUtils::GroupDigits(std::to_string((*pairs)[k].pot)));
    }
    ShowPot();
}

// The handler gets no argument; the pushed packet is picked up from SessionData.
void TwentyLineSlot::OnPotPush() {
    const std::optional<std::int64_t> found =
        pots_.TakePush(core::SessionData::BirdChestFishPotChangedPacket, theme_.gameCode,
                       "MINIGAME.POT_CHANGED", current_bet_);
    engine::Text* pot = potText.Get();
    if (!found || !pot) return;
    // The count starts from the number on screen, not from the last known pot, so a push that
    // lands during a count carries on from there without a jump.
    const std::int64_t shown = core::AppUtils::ParseGrouped(pot->GetText());
    pot_count_ = kit::StartCountUp(*this, pot, shown, *found, kPotPushCount);
}

void TwentyLineSlot::OnGameExit(const std::string& game_code, std::int64_t) {
    // The event is shared by the games, so another game's code is ignored.
    if (game_code != theme_.gameCode) return;
    // From now on OpenBetPicker reloads the scene instead of showing the picker. The first locked
    // button is enabled so that the player has a control to press.
    game_exit_received_ = true;
    if (!lockedButtons.empty()) kit::SetInteractable(lockedButtons.front(), true);
}

// ---- per frame -------------------------------------------------------------------------------

void TwentyLineSlot::Update() {
    if (instance.Get() != this) return;
    // Rewritten each frame from the money manager, so a change of balance needs no event of its
    // own.
    if (shell::MoneyManager* money = shell::MoneyManager::instance.Get())
        kit::WriteText(balanceText, money->FakeCoin());
    if (kit::StepReels(reels_, reelViews, GetWorld().GetTime().DeltaTime())) OnReelsAtRest();
}

// ---- the spin --------------------------------------------------------------------------------

void TwentyLineSlot::NewSpin() {
    // A spin can start from Idle alone, which also makes repeated clicks harmless.
    if (state_ != SpinState::Idle) return;
    if (!levels_.Ready()) return;  // no bet before the server's levels
    // No lines means nothing to bet on, so the reels do not start either.
    if (kit::SpinLines(free_spins_, lines_).empty()) return;
    kit::UiSound("spin");
    LockControls();
    // Has to come before the Invoke below: it ends with CancelInvoke among its steps, which would
    // drop the delayed request and leave the reels turning.
    ClearLastResult();
    reels_.Spin();
    state_ = SpinState::Scheduled;
    spin_failed_ = false;
    Invoke("DelayedSpin", kRequestDelaySeconds, [this] { SendSpin(); });
}

void TwentyLineSlot::SendSpin() {
    if (state_ != SpinState::Scheduled) return;
    // Asked for again at sending time, so the request carries the lines as they stand now and not
    // as they stood half a second ago.
    const std::vector<int> lines = kit::SpinLines(free_spins_, lines_);
    // Set before the request goes out, because OnSpinResult and OnSpinFailed ignore anything that
    // reaches them in another state.
    state_ = SpinState::Waiting;
    kit::WriteText(lastWinText, "");
    total_bet_ = kit::TotalBet(current_bet_, static_cast<std::int64_t>(lines.size()));
    // The play mode goes out inverted: real_play_ true is sent as false.
    core::Request(*this,
                  SpinRequest(theme_.commands, current_bet_, lines, !real_play_, theme_.gameCode),
                  &TwentyLineSlot::OnSpinResult, &TwentyLineSlot::OnSpinFailed);
}

void TwentyLineSlot::OnSpinResult(core::IncomingPacket& reply) {
    // A reply that no spin is waiting for is dropped unread.
    if (state_ != SpinState::Waiting) return;
    // Read into a local first, so outcome_ changes only when the whole reply was readable.
    kit::SpinOutcome read;
    try {
        // The number of pictures goes along as the limit for symbol numbers, which the lookup
        // further down depends on.
        read = ReadSpinReply(reply, static_cast<int>(symbolSprites.size()));
    } catch (const core::PacketError& error) {
        engine::Log::Warning(std::string(theme_.commands.start) + " cannot be read: " +
                             error.what() + "; the reels stop on the symbols they showed.");
        // The reels are told to stop before the rethrow, since they would otherwise spin on with
        // no result to come.
        EndFailedSpin();
        throw;  // a broken frame closes the link
    }
    outcome_ = std::move(read);
    if (theme_.logsReplies) {
        engine::Log::Debug("prize count = " + std::to_string(outcome_.lines.size()));
        engine::Log::Debug("totalFreeSpin = " + std::to_string(outcome_.freeSpinsLeft));
    }
    // Symbols count from 1 and pictures from 0, so symbol 1 takes symbolSprites[0]. The cells are
    // set while the reels still turn, ready for when they stop.
    for (std::size_t cell = 0; cell < outcome_.symbols.size() && cell < resultCells.size();
         ++cell) {
        if (engine::Image* image = resultCells[cell].Get()) {
            image->SetSprite(symbolSprites[static_cast<std::size_t>(outcome_.symbols[cell] - 1)]);
        }
    }
    // A jackpot ends auto-spin before the reels stop.
    if (outcome_.jackpot && auto_spin_) ChangeAutoSpin();
    // Stored now but shown later: Present writes the count once the reels are at rest.
    free_spins_.SetLeft(outcome_.freeSpinsLeft);
    state_ = SpinState::Stopping;
    reels_.Stop();
}

void TwentyLineSlot::OnSpinFailed(const core::RequestFailure&) {
    if (state_ != SpinState::Waiting) return;
    engine::Log::Info(std::string(theme_.commands.start) +
                      " got no result; the reels stop on the symbols they showed.");
    EndFailedSpin();
}

void TwentyLineSlot::EndFailedSpin() {
    // Tells OnReelsAtRest to skip the presentation, as outcome_ still belongs to an earlier spin.
    spin_failed_ = true;
    // Called while state_ is not Idle, so ChangeAutoSpin switches off without handing the controls
    // back; that waits until the reels have stopped.
    if (auto_spin_) ChangeAutoSpin();
    state_ = SpinState::Stopping;
    reels_.Stop();
}

void TwentyLineSlot::LockControls() {
    if (engine::Image* highlight = spinHighlight.Get()) highlight->GetNode().SetActive(false);
    for (const auto& button : lockedButtons) kit::SetInteractable(button, false);
    // During auto-spin the button stays usable, as it is the player's way to stop it. In trial
    // play it is left alone.
    if (!auto_spin_ && real_play_) kit::SetInteractable(autoSpinButton, false);
}

void TwentyLineSlot::GiveControlsBack() {
    // Between two automatic spins the controls stay locked; they come back once auto-spin is off.
    if (auto_spin_) return;
    for (const auto& button : lockedButtons) kit::SetInteractable(button, true);
    // In trial play auto-spin is not offered, so its button is not enabled with the others.
    if (real_play_) kit::SetInteractable(autoSpinButton, true);
    if (engine::Image* highlight = spinHighlight.Get()) highlight->GetNode().SetActive(true);
}

// Wipes what the last spin left on screen, including effects still running, so that no old routine
// tints or draws over the new spin.
void TwentyLineSlot::ClearLastResult() {
    DropFlyingWin();
    StopRoutine(presentation_);
    StopRoutine(cycle_);
    StopRoutine(popup_count_);
    for (engine::RoutineHandle& draw : line_draws_) StopRoutine(draw);
    line_draws_.clear();
    // Also drops a pending ResumeAutoSpin, so a player who spins by hand right after a bonus does
    // not find auto-spin switched on a moment later.
    CancelInvoke();
    kit::ShowNode(bigWinPopup, false);
    kit::ShowNode(jackpotPopup, false);
    TintCells(nullptr);
    // Stopping a DrawFor routine skips the removal at its end, so lines still drawn have to be
    // cleared here.
    if (kit::PaylineLayer* layer = paylineLayer.Get()) layer->Clear();
}

// Null lights all cells. With a line, the cells LitCells picks for its symbol keep the normal tint
// and the others are dimmed.
void TwentyLineSlot::TintCells(const kit::WinLine* lit) {
    std::array<bool, kit::kCellCount> bright{};
    bright.fill(true);
    if (lit) {
        // line is an index from 0 here, while DrawFor takes a number from 1.
        bright = kit::LitCells(kit::kTwentyPaylines[static_cast<std::size_t>(lit->line)],
                               outcome_.symbols, lit->symbol);
    }
    for (std::size_t cell = 0; cell < resultCells.size() && cell < bright.size(); ++cell) {
        if (engine::Image* image = resultCells[cell].Get())
            image->SetColor(bright[cell] ? normalTint : dimTint);
    }
}

std::size_t TwentyLineSlot::DrawnSegments() const {
    return paylineLayer ? paylineLayer->DrawnCount() : 0;
}

// ---- the presentation ------------------------------------------------------------------------

void TwentyLineSlot::OnReelsAtRest() {
    // No result to show: straight back to Idle. EndFailedSpin has already switched auto-spin off,
    // so GiveControlsBack does unlock.
    if (spin_failed_) {
        spin_failed_ = false;
        state_ = SpinState::Idle;
        GiveControlsBack();
        return;
    }
    state_ = SpinState::Presenting;
    // The plan is fixed at this moment. Switching auto-spin during the presentation does not alter
    // its timings, but EndPresentation reads the flag afresh.
    presentation_ = StartRoutine(Present(kit::PlanPresentation(outcome_, auto_spin_, real_play_)));
}

// The plan is taken by value because the caller's is a temporary, and a reference to it would
// dangle after the first wait.
engine::Routine TwentyLineSlot::Present(kit::PresentationPlan plan) {
    const bool free_left = free_spins_.Left() >= 1;
    kit::ShowNode(freeSpinLabel, free_left);
    if (free_left) kit::WriteText(freeSpinText, std::to_string(free_spins_.Left()));
    if (plan.popup == kit::Popup::BigWin) {
        // The end of Range is exclusive, so this picks one of sounds 1 to 3.
        kit::UiSound("big_win_" + std::to_string(engine::Random::Range(1, 4)));
        popup_count_ = StartRoutine(
            kit::PopIn(*this, bigWinPopup, bigWinAmount, lastWinText, outcome_.won, kit::kPopupCountUp));
    } else if (plan.popup == kit::Popup::Jackpot) {
        popup_count_ = StartRoutine(
            kit::PopIn(*this, jackpotPopup, jackpotAmount, lastWinText, outcome_.won, kit::kPopupCountUp));
    }
    if (plan.flyWin) StartRoutine(FlyWin(outcome_.won));
    if (plan.linesTogether) {
        kit::EffectSound(plan.sound);
        for (const kit::WinLine& line : outcome_.lines) {
            // The handles are kept so that the next spin can stop drawings that are still up. The
            // added 1 turns the index into a payline number.
            line_draws_.push_back(StartRoutine(DrawFor(line.line + 1, kit::kLinesTogetherSeconds)));
        }
    } else {
        kit::EffectSound(plan.sound);
    }
    // Runs beside this routine, so the controls can return while the lines are still being shown.
    if (!plan.cycle.empty()) cycle_ = StartRoutine(CycleLines(plan.cycle));

    // The end of the spin: the controls come back, auto-spin spins again, or the bonus opens.
    float waited = 0;
    // Takes moments counted from the start of the presentation and waits for the difference: after
    // a wait until 2.0, one until 3.5 lasts 1.5 s. A moment already past gives a wait of 0.
    const auto wait_until = [&waited](float at) {
        const float rest = std::max(0.0f, at - waited);
        waited = std::max(waited, at);
        return engine::WaitSeconds(rest);
    };
    if (plan.bonus) {
        co_await wait_until(plan.bonusAt);
        OpenBonusGate();
        // Leaves without EndPresentation: the spin is over when BonusClosed sets Idle, however
        // long the bonus lasts.
        co_return;
    }
    // The next automatic spin goes first, then the return of the controls. With neither in the
    // plan the end is 0 and the presentation closes without waiting.
    const float end = plan.nextAutoSpin ? *plan.nextAutoSpin : plan.controlsBack.value_or(0.0f);
    if (end > 0) co_await wait_until(end);
    EndPresentation();
}

void TwentyLineSlot::EndPresentation() {
    // Set before NewSpin, which refuses in any other state.
    state_ = SpinState::Idle;
    if (auto_spin_) {
        NewSpin();
    } else {
        GiveControlsBack();
    }
}

// Shows one payline for a while; number counts from 1. It removes just the nodes it drew, so
// drawings that overlap in time leave each other alone.
engine::Routine TwentyLineSlot::DrawFor(int number, float seconds) {
    kit::PaylineLayer* layer = paylineLayer.Get();
    if (!layer) co_return;
    const std::vector<engine::Node*> drawn = layer->Draw(kit::kTwentyPaylines, number);
    // Raw pointers cannot tell whether a node was destroyed during the wait, as a Clear may do, so
    // Refs are held and tested afterwards.
    std::vector<engine::Ref<engine::Node>> held(drawn.begin(), drawn.end());
    co_await engine::WaitSeconds(seconds);
    // Looked up again because the layer itself may be gone after the wait.
    if (kit::PaylineLayer* still = paylineLayer.Get()) {
        std::vector<engine::Node*> live;
        for (const auto& node : held) {
            if (node) live.push_back(node.Get());
        }
        still->Remove(live);
    }
}

// The lines are copied into the coroutine, since the plan they come from can end before the cycle
// does.
engine::Routine TwentyLineSlot::CycleLines(std::vector<kit::WinLine> lines) {
    co_await engine::WaitSeconds(kit::kCycleStartSeconds);
    for (const kit::WinLine& line : lines) {
        // Auto-spin switched on during the cycle ends it at the next line.
        if (auto_spin_) break;
        kit::EffectSound("win_line_" + std::to_string(engine::Random::Range(1, 6)));
        TintCells(&line);
        // Drawing and waiting take the same time, so one line goes as the next comes.
        line_draws_.push_back(StartRoutine(DrawFor(line.line + 1, kit::kCycleLineSeconds)));
        co_await engine::WaitSeconds(kit::kCycleLineSeconds);
    }
    TintCells(nullptr);
}

engine::Routine TwentyLineSlot::FlyWin(std::int64_t amount) {
    flying_win_ = kit::FlyWinAmount(*this, flyingWinTemplate.Get(), winBackdrop, amount);
    // Without a label nothing flew, and the last-win text is not written from here.
    if (!flying_win_) co_return;
    co_await engine::WaitSeconds(kit::kFlyWinSeconds);
    // Written when the flight ends, so the box does not show the amount before it arrives.
    kit::WriteText(lastWinText, core::AppUtils::FormatNumber(amount));
    // The grown amount stays over the last-win box until the next spin and
    // stands for its value meanwhile: the same number twice, one over the
    // other, would read as a smudge.
    if (flying_win_)
        if (engine::Text* value = lastWinText.Get()) value->GetNode().SetActive(false);
}

// Undoes FlyWin: the label goes, and the last-win text that it covered becomes visible again.
// Calling it with no label up changes nothing but the visibility of the two nodes.
void TwentyLineSlot::DropFlyingWin() {
    if (engine::Node* label = flying_win_.Get()) GetWorld().Destroy(label);
    flying_win_ = nullptr;
    kit::ShowNode(winBackdrop, false);
    if (engine::Text* value = lastWinText.Get()) value->GetNode().SetActive(true);
}

void TwentyLineSlot::OpenBonusGate() {
    // Auto-spin is parked, not ended. The flag is changed directly because ChangeAutoSpin would
    // also play its sound, lock the button and empty the last-win text.
    if (auto_spin_) {
        auto_spin_ = false;
        resume_auto_after_bonus_ = true;
        if (engine::Image* image = autoSpinImage.Get()) image->SetSprite(autoSpinOffSprite);
    }
    TintCells(nullptr);
    // Set before the gate is asked, because BonusClosed ignores a call in any other state,
    // including the one made below when opening fails.
    state_ = SpinState::Bonus;
    engine::Node* gate = bonusGate.Get();
    BonusGate* opener = gate ? gate->GetComponent<BonusGate>() : nullptr;
    if (gate) gate->SetActive(true);
    // A missing gate, a gate without its component and a refusal end alike: the bonus counts as
    // closed and the slot is playable again.
    if (!opener || !opener->OpenBonus(*this)) {
        engine::Log::Warning(std::string(theme_.name) +
                             ": the bonus did not open; the slot goes on.");
        BonusClosed();
    }
}

void TwentyLineSlot::BonusClosed() {
    // A second call for the same bonus finds another state and does nothing, so auto-spin is not
    // resumed twice.
    if (state_ != SpinState::Bonus) return;
    kit::ShowNode(bonusGate, false);
    state_ = SpinState::Idle;
    GiveControlsBack();
    if (!resume_auto_after_bonus_) return;
    resume_auto_after_bonus_ = false;
    // Tested again when the delay is over, as the player may have started a spin or gone to trial
    // play in the meantime.
    Invoke("ResumeAutoSpin", theme_.resumeAfterBonus, [this] {
        if (state_ == SpinState::Idle && !auto_spin_ && real_play_) ChangeAutoSpin();
    });
}

// ---- controls --------------------------------------------------------------------------------

void TwentyLineSlot::DoAction(const std::string& action) {
    // True for a bonus and a presentation as well, not just for turning reels.
    const bool spinning = state_ != SpinState::Idle;
    if (action == "spin") {
        NewSpin();
    } else if (const std::optional<kit::LineChoice::Preset> preset = kit::LinePreset(action)) {
        ChooseLines(*preset);
    } else if (action == "openRecharge") {
        if (!spinning) OpenRecharge();
    } else if (action == "closeRecharge") {
        CloseRecharge();
    } else if (action == "openChangeBet") {
        OpenBetPicker();
    } else if (action == "closeChangeBet") {
        kit::UiSound("button_click");
        kit::ShowNode(betPicker, false);
    } else if (action == "openAchive" || action == "closeAchive") {
        kit::UiSound("button_click");
        kit::ShowNode(achievementPanel, action == "openAchive");
    } else if (action == "showChart") {
        kit::UiSound("button_click");
        // LoadSmt raises the page before it asks, so starting from 0 requests page 1.
        history_page_ = 0;
        // The same action closes an open panel; no request is made in that case.
        if (historyPanel && historyPanel->ActiveSelf()) {
            historyPanel->SetActive(false);
            return;
        }
        kit::ShowNode(historyPanel, true);
        // OnHistoryPage appends, so rows from an earlier opening would stay above the new ones.
        if (engine::RowList* rows = historyRows.Get()) rows->Clear();
        LoadSmt("his");
    } else if (action == "setting") {
        kit::UiSound("button_click");
        if (shell::LoadingControl* shell = shell::LoadingControl::instance.Get())
            shell->openSettingPanel();
    } else if (action == "changeAutoSpin") {
        ChangeAutoSpin();
    } else if (action == "changeRealPlay") {
        ChangeRealPlay();
    } else {
        // An unknown name is logged and otherwise ignored.
        engine::Log::Debug(std::string(theme_.name) + ": no action \"" + action + "\"");
    }
}

void TwentyLineSlot::ChooseLines(kit::LineChoice::Preset preset) {
    kit::UiSound("button_click");
    lines_.Choose(preset);
    // A preset can change any of the lines, so all the buttons are redrawn, unlike in
    // OnLineButton, where one is enough.
    for (std::size_t i = 0; i < lineButtons.size(); ++i) {
        if (engine::Image* button = lineButtons[i].Get()) {
            button->SetSprite(lines_.Chosen(static_cast<int>(i)) ? lineOnSprite : lineOffSprite);
        }
    }
    ShowLineCount();
}

void TwentyLineSlot::OnLineButton(int index) {
    kit::UiSound("button_click");
    // The lines are fixed during a spin or auto-spin, while free spins are left, as these bring
    // their own lines, and in trial play.
    if (state_ != SpinState::Idle || auto_spin_ || free_spins_.Left() >= 1 || !real_play_) return;
    // A refused toggle returns here, before index is used to reach into lineButtons.
    if (!lines_.Toggle(index)) return;
    if (engine::Image* button = lineButtons[static_cast<std::size_t>(index)].Get()) {
        button->SetSprite(lines_.Chosen(index) ? lineOnSprite : lineOffSprite);
    }
    ShowLineCount();
}

void TwentyLineSlot::OpenLineSelect(bool open) {
    kit::UiSound("button_click");
    engine::Node* panel = linePanel.Get();
    if (!panel) return;
    if (!open) {
        // The panel is hidden once the slide to 100 has finished, or the movement would not be
        // seen. The Ref covers a panel destroyed on the way.
        engine::Ref<engine::Node> target(panel);
        engine::Tweens::AnchoredPositionY(panel, 100, kLinePanelSeconds).OnComplete([target] {
            if (engine::Node* node = target.Get()) node->SetActive(false);
        });
        return;
    }
    // Opening follows the conditions of OnLineButton; closing, above, works in any state, so the
    // panel cannot get stuck open when a spin starts.
    if (state_ != SpinState::Idle || auto_spin_ || free_spins_.Left() >= 1 || !real_play_) return;
    panel->SetActive(true);
    engine::Tweens::AnchoredPositionY(panel, 0, kLinePanelSeconds);
}

void TwentyLineSlot::ChangeBet(int level) {
    kit::UiSound("button_click");
    if (state_ != SpinState::Idle || auto_spin_) return;
    const std::optional<std::int64_t> bet = levels_.Level(level);
    // The trial level exists in levels_ too, so it has to be shut out by number: ChangeBet(3) does
    // nothing, and trial play goes through ChangeBetTrial.
    if (!bet || level >= static_cast<int>(kPickerLevels)) return;
    current_bet_ = line_bet_ = *bet;
    free_spins_.Forget();  // the new bet's free spins come with its detail
    kit::ShowNode(freeSpinLabel, false);
    // Looks the pot up by current_bet_, so it has to follow the assignment above.
    ShowPot();
    ShowBetTexts();
    RequestInfoDetail();
    kit::WriteText(lastWinText, "");
    // Choosing a real level also leaves trial play and makes auto-spin available again.
    real_play_ = true;
    kit::SetInteractable(autoSpinButton, true);
    if (engine::Image* background = backgroundImage.Get()) {
        const auto index = static_cast<std::size_t>(level);
        // Fewer backgrounds than levels is allowed: a level without one keeps the picture already
        // shown.
        if (index < backgroundSprites.size())
            background->SetOverrideSprite(backgroundSprites[index]);
    }
}

// The trial counterpart of ChangeBet: the same reset of free spins, pot and texts, but auto-spin
// is locked and the background stays as it is.
void TwentyLineSlot::ChangeBetTrial() {
    kit::UiSound("button_click");
    if (state_ != SpinState::Idle || auto_spin_) return;
    const std::optional<std::int64_t> bet = levels_.Level(kTrialLevel);
    if (!bet) return;
    current_bet_ = line_bet_ = *bet;
    free_spins_.Forget();
    kit::ShowNode(freeSpinLabel, false);
    ShowPot();
    ShowBetTexts();
    RequestInfoDetail();
    kit::WriteText(lastWinText, "");
    real_play_ = false;
    kit::SetInteractable(autoSpinButton, false);
}

void TwentyLineSlot::OpenBetPicker() {
    kit::UiSound("button_click");
    if (game_exit_received_) {
        // The session handlers and routines are let go first, so none of them acts on the old
        // screen while the scene loads anew.
        CloseScreen();
        GetWorld().LoadScene(std::string(theme_.scene));
        return;
    }
    if (state_ != SpinState::Idle || auto_spin_) return;
    // The grown win amount would otherwise stand on screen together with the picker.
    DropFlyingWin();
    for (std::size_t i = 0; i < kPickerLevels; ++i) {
        const std::optional<std::int64_t> bet = levels_.Level(static_cast<int>(i));
        // A level the server did not send leaves its texts untouched.
        if (!bet) continue;
        if (i < pickerBets.size())
            kit::WriteText(pickerBets[i], core::AppUtils::FormatNumber(*bet));
        const std::optional<std::int64_t> pot = pots_.Find(*bet);
        if (pot && i < pickerPots.size())
            kit::StartCountUp(*this, pickerPots[i].Get(), 0, *pot, kPickerCount);
    }
    kit::ShowNode(betPicker, true);
}

void TwentyLineSlot::ChangeAutoSpin() {
    kit::UiSound("spin");
    if (auto_spin_) {
        auto_spin_ = false;
        if (engine::Image* image = autoSpinImage.Get()) image->SetSprite(autoSpinOffSprite);
        // Stopped in mid-spin, the button is locked until the spin ends and GiveControlsBack
        // enables it; when idle, the controls return at once.
        if (state_ != SpinState::Idle) {
            kit::SetInteractable(autoSpinButton, false);
        } else {
            GiveControlsBack();
        }
    } else {
        if (!real_play_) return;
        // Set before NewSpin, so that LockControls leaves the auto-spin button usable. If a spin
        // is already under way NewSpin does nothing, and EndPresentation starts the next one from
        // this flag.
        auto_spin_ = true;
        if (engine::Image* image = autoSpinImage.Get()) image->SetSprite(autoSpinOnSprite);
        NewSpin();
    }
    kit::WriteText(lastWinText, "");
}

void TwentyLineSlot::ChangeRealPlay() {
    kit::UiSound("button_click");
    if (state_ != SpinState::Idle || auto_spin_) return;
    if (real_play_) {
        real_play_ = false;
        // Trial play runs on all lines, and OnLineButton refuses to change them while it lasts.
        ChooseLines(kit::LineChoice::Preset::All);
        if (engine::Image* image = autoSpinImage.Get()) image->SetSprite(autoSpinOffSprite);
    } else {
        real_play_ = true;
    }
    kit::WriteText(lastWinText, "");
}

void TwentyLineSlot::OpenRecharge() { top_up_.Open(topUpRoom); }

void TwentyLineSlot::CloseRecharge() { top_up_.Close(topUpRoom); }

void TwentyLineSlot::OnCashierClosed(cashier::CashierPanel) {
    // Both themes bring their panels back: a screen left pushed aside would
    // hide the reels behind nothing.
    CloseRecharge();
}

// Unhooks before it stops the routines: a pot push that came in between could otherwise start a
// new count.
void TwentyLineSlot::CloseScreen() {
    OnDestroy();
    StopAllRoutines();
    CancelInvoke();
    GetWorld().Tweens().Kill(this);
}

void TwentyLineSlot::Back() {
    // Leaving waits for the spin or the bonus to end.
    if (state_ != SpinState::Idle) return;
    kit::UiSound("button_click");
    CloseScreen();
    shell::SetShellSlotShown(shell::ShellObject::GameClosingCover, true);
    kit::UiSound("sl7_click");
    // Scheduled after CloseScreen, whose CancelInvoke would drop it. The short delay lets the
    // cover appear before the game is left.
    Invoke("Leave", 0.1f, [this] { lobby::LeaveBundleGame(GetWorld()); });
}

void TwentyLineSlot::OpenChat() {
    if (shell::LoadingControl* shell = shell::LoadingControl::instance.Get()) shell->OpenChat();
}

void TwentyLineSlot::DrawLine(int number) {
    kit::UiSound("button_click");
    // A two-second preview of one payline. It is kept with the other drawings, so a new spin
    // clears it as well.
    line_draws_.push_back(StartRoutine(DrawFor(number, 2.0f)));
}

// ---- glory board, history, honour ------------------------------------------------------------

void TwentyLineSlot::OpenGlory(bool open) {
    if (!open) {
        kit::UiSound("button_click");
        kit::ShowNode(gloryPanel, false);
        return;
    }
    kit::ShowNode(gloryPanel, true);
    // Opening starts on tab 0. The click sound comes from GetDataGlory, which is why this branch
    // plays none.
    GetDataGlory(0);
}

void TwentyLineSlot::GetDataGlory(int tab) {
    kit::UiSound("button_click");
    if (engine::RowList* rows = gloryRows.Get()) rows->Clear();
    for (std::size_t i = 0; i < gloryTabMarks.size(); ++i) {
        // Mark 0 belongs to tab 0 and the remaining marks to any other tab: with tab 1, mark 0
        // goes off and mark 1 on.
        kit::ShowNode(gloryTabMarks[i], (tab == 0) == (i == 0));
    }
    // Both tabs send the same request. The tab travels in the lambda, and OnGloryBoard uses it to
    // sort out the rows.
    core::Request(*this, GloryRequest(theme_.commands),
                  [tab](TwentyLineSlot& slot, core::IncomingPacket& reply) {
                      slot.OnGloryBoard(reply, tab);
                  });
}

void TwentyLineSlot::OnGloryBoard(core::IncomingPacket& reply, int tab) {
    const std::vector<core::SlotGloryRow> rows = core::SlotGloryRow::ReadBoard(reply);
    engine::RowList* list = gloryRows.Get();
    if (!list) return;
    const kit::GloryTab shown = tab == 0 ? kit::GloryTab::Jackpot : kit::GloryTab::BigWin;
    for (const core::SlotGloryRow& row : rows) {
        // The board holds the rows of both tabs, so those of the other one are skipped.
        if (!kit::OnGloryTab(row, shown)) continue;
        if (kit::GloryRowView* view = list->AddRow<kit::GloryRowView>()) view->Show(row);
    }
}

void TwentyLineSlot::LoadSmt(const std::string& key) {
    if (key != "his") return;
    // Each call asks for the page after the last one requested, and showChart starts the count
    // over.
    ++history_page_;
    core::Request(*this, HistoryRequest(theme_.gameCode, history_page_),
                  &TwentyLineSlot::OnHistoryPage);
}

void TwentyLineSlot::OnHistoryPage(core::IncomingPacket& reply) {
    const std::vector<core::SlotHistoryRow> rows = core::SlotHistoryRow::ReadPage(reply);
    engine::RowList* list = historyRows.Get();
    if (!list) return;
    // Added below the rows already there, so successive pages form one long list.
    for (const core::SlotHistoryRow& row : rows) {
        if (kit::HistoryRowView* view = list->AddRow<kit::HistoryRowView>()) view->Show(row);
    }
}

void TwentyLineSlot::OnHonourList(core::IncomingPacket& reply) {
    const std::vector<std::string> messages = reply.ReadStringList();
    if (messages.empty()) return;
    // New messages join the old ones, which stay in the draw.
    honour_messages_.insert(honour_messages_.end(), messages.begin(), messages.end());
    ShowHonourMessage();
    // A second list must not start a second scroll, or two routines would move the same text.
    if (!IsRunning(honour_)) honour_ = StartRoutine(ScrollHonour());
}

void TwentyLineSlot::ShowHonourMessage() {
    engine::Text* ticker = honourText.Get();
    if (!ticker || honour_messages_.empty()) return;
    // Drawn at random from all messages, so one may come up twice in a row.
    const int pick = engine::Random::Range(0, static_cast<int>(honour_messages_.size()));
    ticker->SetUntrustedText(honour_messages_[static_cast<std::size_t>(pick)]);
}

engine::Routine TwentyLineSlot::ScrollHonour() {
    // Each pass crosses from right to left at a steady speed, then the next message starts.
    while (engine::Text* ticker = honourText.Get()) {
        const float half = ticker->PreferredWidth() / 2.0f;
        engine::Node& node = ticker->GetNode();
        // Starts and ends half the text's width plus the margin from the centre. A text 300 wide
        // runs from 600 to -600, which takes 12 s at 100 units a second.
        float x = half + kHonourMargin;
        while (x > -half - kHonourMargin) {
            node.SetAnchoredPosition({x, node.AnchoredPosition().y});
            co_await engine::NextFrame();
            // The text may have been destroyed during the frame, and node is a reference into it,
            // so this test comes before node is used again.
            if (!honourText) co_return;
            // Scaled by the frame time, so the speed does not depend on the frame rate: a frame of
            // 0.02 s moves the text 2 units.
            x -= kHonourSpeed * GetWorld().GetTime().DeltaTime();
        }
        ShowHonourMessage();
    }
}

}  // namespace slots
