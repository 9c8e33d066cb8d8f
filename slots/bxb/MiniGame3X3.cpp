/*
 * Connects server replies and pushes to the window's panels and owns the state they share.
 * InitGame wires the play panel's callbacks and gives the line panel a pointer to bet_, so choices
 * and requests work on one bet. A spin first passes AllowSpin; later requestResultEvent calls
 * Play, FillBetData writes the bet, and the outcome arrives in OnResult or OnPlayFailed. Pots are
 * kept by bet in pots_, and ShowPot animates the text towards the one to be shown.
 */
#include "slots/bxb/MiniGame3X3.h"

#include <string>
#include <utility>

#include "core/AppUtils.h"
#include "core/PacketError.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "shell/LoadingControl.h"
#include "slots/bxb/BxbPanels.h"
#include "slots/bxb/ChooseLinesPanel.h"
#include "slots/bxb/GameplayPanel.h"
#include "slots/framework/CountUp.h"
#include "slots/framework/SlotViews.h"

namespace slots::bxb {

namespace {

// The pot counts to its new value in half a second.

}  // namespace

void MiniGame3X3::Bind(engine::Binder& b) {
    b.Ref("guidePanel", guidePanel);
    b.Ref("historyPanel", historyPanel);
    b.Ref("gloryPanel", gloryPanel);
    b.Ref("chooseLinesPanel", chooseLinesPanel);
    b.Ref("gameplayPanel", gameplayPanel);
    b.Ref("bigRewardTxt", bigRewardTxt);
    b.Ref("totalChipTxt", totalChipTxt);
    b.Ref("betLevel1Txt", betLevel1Txt);
    b.Ref("betLevel2Txt", betLevel2Txt);
    b.Ref("betLevel3Txt", betLevel3Txt);
    b.Operation("ShowGloryBoard", &MiniGame::ShowGloryBoard);
    b.Operation("ShowHistory", &MiniGame::ShowHistory);
    b.Operation("ShowTutorial", &MiniGame3X3::ShowTutorial);
    b.Operation("ShowChooseLinePanel", &MiniGame3X3::ShowChooseLinePanel);
    b.Operation("CloseGame", &MiniGame::CloseGame);
}

void MiniGame3X3::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    if (!gameplayPanel) problems.push_back({"gameplayPanel", "needs the play panel"});
    if (!chooseLinesPanel) problems.push_back({"chooseLinesPanel", "needs the payline choice"});
    if (!guidePanel || !historyPanel || !gloryPanel) {
        problems.push_back({"guidePanel", "needs the paytable, history and glory panels"});
    }
}

// ---- lifetime --------------------------------------------------------------------------------

void MiniGame3X3::OnEnable() {
    // Each showing takes the window's drawing place among the shell's windows.
    GetNode().SetSiblingIndex(shell::LoadingControl::WINDOW_SIBLING_INDEX);
    // The panels need the bet before the first frame: the join reply may come first.
    InitGame();
    MiniGame::OnEnable();
    engine::Ref<MiniGame3X3> self(this);
    potToken_ = core::SessionData::AddBxbPotChangedHandler([self] {
        if (MiniGame3X3* game = self.Get()) game->OnPotChanged();
    });
    exitToken_ =
        core::SessionData::AddGameExitHandler([self](const std::string& code, std::int64_t value) {
            if (MiniGame3X3* game = self.Get()) game->OnGameExit(code, value);
        });
}

// The subscriptions end here, but the bet, pots and paytable stay for the next showing.
void MiniGame3X3::OnDisable() {
    core::SessionData::RemoveBxbPotChangedHandler(potToken_);
    core::SessionData::RemoveGameExitHandler(exitToken_);
    potToken_ = exitToken_ = 0;
}

void MiniGame3X3::InitGame() {
    // OnEnable calls this at each showing. The requestResultEvent handler is never removed, so a
    // second pass would add another and call Play twice for one spin.
    if (initialised_) return;
    initialised_ = true;
    if (GameplayPanel* panel = gameplayPanel.Get()) {
        engine::Ref<MiniGame3X3> self(this);
        panel->betLevelChangeEvent = [self](int level) {
            if (MiniGame3X3* game = self.Get()) game->OnBetLevelChange(level);
        };
        panel->spinAllowed = [self] {
            MiniGame3X3* game = self.Get();
            return game && game->AllowSpin();
        };
        panel->requestResultEvent.Add([self] {
            if (MiniGame3X3* game = self.Get()) game->Play();
        });
        // Level 0 matches the starting Amount, kBxbBetLevels[0]. ShowBetLevel raises no change, so
        // OnBetLevelChange does not run for it.
        panel->ShowBetLevel(0);
    }
    // The panel keeps this address and edits bet_ in place, so bet_ must outlive the panel's use
    // of it.
    if (ChooseLinesPanel* lines = chooseLinesPanel.Get()) lines->SetCurrentBetData(&bet_);
}

void MiniGame3X3::OnQuitGame() {
    GetNode().SetActive(false);
    // Reset stops the reels and a pending end of spin, so no auto-run spin follows the closing.
    if (GameplayPanel* panel = gameplayPanel.Get()) panel->Reset();
}

// ---- the buttons -----------------------------------------------------------------------------

void MiniGame3X3::OnBetLevelChange(int level) {
    const std::optional<std::int32_t> bet = BxbBetOfLevel(level);
    if (!bet) return;
    bet_.Amount = *bet;
    // The level's own pot at once; a level with no pot yet keeps the text until the next push.
    if (const std::optional<std::int64_t> pot = pots_.Find(bet_.Amount)) ShowPot(*pot);
}

void MiniGame3X3::ShowChooseLinePanel() {
    if (ChooseLinesPanel* panel = chooseLinesPanel.Get()) panel->GetNode().SetActive(true);
}

void MiniGame3X3::ShowTutorial() {
    if (GuidePanel* panel = guidePanel.Get(); panel && !panel->GetNode().ActiveSelf())
        panel->GetNode().SetActive(true);
}

// Spin asks this before it locks the controls, so a refusal leaves nothing to release.
bool MiniGame3X3::AllowSpin() {
    if (bet_.Lines.Count() > 0) return true;
    engine::Log::Info("BxB: no payline is chosen; the spin is not sent.");
    if (ChooseLinesPanel* panel = chooseLinesPanel.Get()) panel->ShowNoLineHint();
    return false;
}

// ---- requests and replies --------------------------------------------------------------------

void MiniGame3X3::JoinGameHandler(core::IncomingPacket& reply) {
    std::vector<core::BxbPaytableRow> rows;
    try {
        // The reply is read in full before anything is written: a broken one leaves paytable_, the
        // labels and the guide's lines untouched, and the error goes on to the caller.
        rows = ReadInfoReply(reply);
    } catch (const core::PacketError& error) {
        engine::Log::Warning(std::string("PIGS.GET_INFO cannot be read: ") + error.what() +
                             "; the paytable stays as it was.");
        throw;
    }
    kit::WriteText(betLevel1Txt, std::string(kBxbBetLabels[0]));
    kit::WriteText(betLevel2Txt, std::string(kBxbBetLabels[1]));
    kit::WriteText(betLevel3Txt, std::string(kBxbBetLabels[2]));
    // This copy must come before rows is moved into the guide panel.
    paytable_ = rows;
    if (GuidePanel* panel = guidePanel.Get()) panel->SetLines(std::move(rows));
}

// The amount and lines are read when the packet is filled, not when spin is pressed.
void MiniGame3X3::FillBetData(core::OutgoingPacket& packet) {
    WriteSpinPayload(packet, bet_.Amount, bet_.Lines.Indexes());
}

// Sends the win of the last spin that could be read. A failed spin leaves it as it was, and before
// the first result it is 0.
void MiniGame3X3::FillFinishTurnData(core::OutgoingPacket& packet) {
    packet.WriteInt32(lastWin_);
}

void MiniGame3X3::OnResult(core::IncomingPacket& reply) {
    GameplayPanel* panel = gameplayPanel.Get();
    BxbSpinResult read;
    try {
        read = ReadSpinReply(reply);
    } catch (const core::PacketError& error) {
        engine::Log::Warning(std::string("PIGS.START cannot be read: ") + error.what() +
                             "; the reels stop on the symbols they showed.");
        // The controls are released before the error goes on, or the panel would stay locked
        // waiting for a result.
        if (panel) panel->OnSpinFailed();
        throw;  // a broken frame closes the link
    }
    result_ = std::move(read);
    lastWin_ = result_.win;
    // EndOfSpin switches the win display on but sets no text, so the amount is written before the
    // panel gets the result.
    kit::WriteText(totalChipTxt, core::AppUtils::FormatNumber(result_.win));
    if (panel) panel->OnReceicveResult(result_);
}

void MiniGame3X3::OnPlayFailed(const core::RequestFailure& failure) {
    engine::Log::Info(std::string("BxB: the spin was ") + core::RequestFailureName(failure.kind) +
                      "; the reels stop on what they showed.");
    if (GameplayPanel* panel = gameplayPanel.Get()) panel->OnSpinFailed();
}

void MiniGame3X3::OnShowHistory(core::IncomingPacket& reply) {
    std::vector<core::BxbHistoryRow> rows = ReadHistoryReply(reply);
    HistoryPanel* panel = historyPanel.Get();
    if (!panel) return;
    // The lines go in before the activation, because the rows are built when the panel is shown. A
    // panel that is already open stores the new lines but draws them at its next showing.
    panel->SetLines(std::move(rows));
    if (!panel->GetNode().ActiveSelf()) panel->GetNode().SetActive(true);
}

void MiniGame3X3::OnShowGloryBoard(core::IncomingPacket& reply) {
    std::vector<core::BxbGloryRow> rows = ReadGloryReply(reply);
    GloryPanel* panel = gloryPanel.Get();
    if (!panel) return;
    // Stored before the panel is shown, as with the history; Fill then picks the entries for the
    // current tab.
    panel->SetLines(std::move(rows));
    if (!panel->GetNode().ActiveSelf()) panel->GetNode().SetActive(true);
}

// ---- pushes ----------------------------------------------------------------------------------

void MiniGame3X3::OnPotChanged() {
    // No value leaves the shown pot as it is.
    const std::optional<std::int64_t> pot = pots_.TakePush(
        core::SessionData::BxbPotChangedPacket, kGameCode, "MINIGAME.POT_CHANGED", bet_.Amount);
    if (pot) ShowPot(*pot);
}

// Counts from the last target to the new one: after 500000, a pot of 520000 runs from 500000,
// while the first pot runs from 0. A count still running is stopped first, so that two do not
// write to the same text.
void MiniGame3X3::ShowPot(std::int64_t pot) {
    engine::Text* text = bigRewardTxt.Get();
    if (!text) return;
    StopRoutine(potCount_);
    potCount_ = kit::StartCountUp(*this, text, lastPotValue_, pot, kit::kPotCountUp);
    lastPotValue_ = pot;
}

void MiniGame3X3::OnGameExit(const std::string& code, std::int64_t) {
    // An exit message with another game's code must not change this window's controls.
    if (code != kGameCode) return;
    if (GameplayPanel* panel = gameplayPanel.Get()) panel->ForceExitSetupControl(true);
}

}  // namespace slots::bxb
