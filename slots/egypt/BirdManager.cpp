/*
 * Turns the Egypt slot's server traffic into calls on its panels, play screen and board. Opening
 * the bet panel requests the bet levels, and a finish-turn request carries the bet and lines that
 * SpinOf picks from the play screen's state. The reply is sorted into an outcome that chooses the
 * sound, the win panel and the pause, and is then stored in that state before the screen gets it.
 * A flag marks a spin that still waits for its answer, so a failed request reaches the screen only
 * while one is out.
 */
#include "slots/egypt/BirdManager.h"

#include "core/PacketError.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "shell/LoadingControl.h"
#include "shell/ShellSlots.h"
#include "slots/egypt/BirdGamePlay.h"
#include "slots/egypt/ChangerBird.h"
#include "slots/egypt/EgyptGameInfo.h"
#include "slots/egypt/EgyptPanels.h"
#include "slots/framework/SlotScreen.h"
#include "slots/framework/SlotViews.h"

namespace slots {
namespace {

constexpr std::size_t kPanelCount = 6;
constexpr int kHistoryPage = 1;

}  // namespace

void BirdManager::Bind(engine::Binder& b) {
    b.Ref("birdChange", birdChange);
    b.Ref("birdGamePlay", birdGamePlay);
    b.Ref("birdHistory", birdHistory);
    b.Ref("birdSelectNumLine", birdSelectNumLine);
    b.Ref("birdSelectBet", birdSelectBet);
    b.List("goList", goList);
    b.Ref("gloryPanel", gloryPanel);
    b.Operation("CloseGame", &BirdManager::CloseGame);
}

void BirdManager::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    // Panels are addressed by the number of their BirdPanel value, so the order of goList matters
    // as much as its size.
    if (goList.size() != kPanelCount)
        problems.push_back({"goList", "needs the six panels: content, history, guide, egg, bet, lines"});
    // The history and glory panels are not required here: their reply handlers return when the
    // panel is missing.
    if (!birdChange || !birdGamePlay || !birdSelectBet || !birdSelectNumLine)
        problems.push_back({"birdChange", "needs the board, the play screen and the bet and line panels"});
}

// BirdPanel::SelectBet has the value 4, so it switches goList[4]. An index past the list or an
// empty entry leaves the call without effect.
void BirdManager::SetActivePanel(BirdPanel panel, bool show) {
    const auto index = static_cast<std::size_t>(panel);
    if (index >= goList.size()) return;
    if (engine::Node* node = goList[index].Get()) node->SetActive(show);
}

// Becoming active sends nothing: the bet panel asks for the levels each time it opens.
void BirdManager::OnEnable() {
    if (SelectBet* panel = birdSelectBet.Get()) {
        // The handler keeps a Ref and looks the manager up at each call, so an event that comes
        // after the manager is gone does nothing.
        engine::Ref<BirdManager> self(this);
        bet_opened_ = panel->OpenSelectBetEvent.Add([self] {
            if (BirdManager* manager = self.Get()) manager->OnSelectBetOpened();
        });
    }
}

void BirdManager::OnDisable() {
    if (SelectBet* panel = birdSelectBet.Get()) panel->OpenSelectBetEvent.Remove(bet_opened_);
    bet_opened_ = 0;
}

void BirdManager::InitGame() {
    SetActivePanel(BirdPanel::SelectNumLine, false);
    SetActivePanel(BirdPanel::SelectBet, true);
}

void BirdManager::OnSelectBetOpened() {
    OnJoinGame(JoinGameCommand());
}

// The whole reply is read before the panel is touched. An unreadable one is logged and thrown on,
// so GetResult is not reached.
void BirdManager::JoinGameHandler(core::IncomingPacket& reply) {
    TwentyLineInfo info;
    try {
        info = ReadInfo(reply);
    } catch (const core::PacketError& error) {
        engine::Log::Warning(std::string(kCommands.getInfo) + " cannot be read: " + error.what() +
                             "; the bet buttons stay locked.");
        throw;
    }
    if (SelectBet* panel = birdSelectBet.Get()) panel->GetResult(info.levels);
}

// The request names the bet held in the screen's Info, so a newly chosen bet must be stored there
// before this call.
void BirdManager::GetInforDetail() {
    BirdGamePlay* screen = birdGamePlay.Get();
    if (!screen) return;
    core::Request(*this, InfoDetailRequest(kCommands, screen->Info().bet, kGameCode),
                  &BirdManager::OnGetInforDetail);
}

void BirdManager::OnGetInforDetail(core::IncomingPacket& reply) {
    const TwentyLineDetail detail = ReadInfoDetail(reply);
    // Looked up again because the screen may have gone while the request was under way.
    BirdGamePlay* screen = birdGamePlay.Get();
    if (!screen) return;
    ApplyInfoDetail(screen->Info(), detail);
    screen->RefreshFreeSpinState();
}

void BirdManager::FillFinishTurnData(core::OutgoingPacket& packet) {
    BirdGamePlay* screen = birdGamePlay.Get();
    if (!screen) return;
    const EgyptSpin spin = SpinOf(screen->Info());
    WriteSpinFields(packet, spin.bet, spin.lines, screen->Info().isTrial, kGameCode);
    // Set only after the fields are written. A reply or a failure clears it, whichever comes
    // first.
    spin_out_ = true;
}

void BirdManager::OnGameTurnFinish(core::IncomingPacket& reply) {
    // Cleared before the reply is read, so a failure reported after a broken reply does not call
    // OnSpinFailed a second time.
    spin_out_ = false;
    BirdGamePlay* screen = birdGamePlay.Get();
    ChangerBird* board = birdChange.Get();
    if (!screen || !board) return;
    kit::SpinOutcome outcome;
    try {
        outcome = ReadSpinReply(reply, board->SymbolCount());
    } catch (const core::PacketError& error) {
        engine::Log::Warning(std::string(kCommands.start) + " cannot be read: " + error.what() +
                             "; the curtain opens on the last symbols.");
        screen->OnSpinFailed();
        throw;  // a broken frame closes the link
    }
    const EgyptOutcome kind = OutcomeOf(outcome);
    screen->timeCDAutoSelect = PauseAfter(kind, screen->timeCDAutoSelect);
    switch (kind) {
        case EgyptOutcome::Jackpot:
            screen->HandleBreakPot(outcome.won);
            break;
        case EgyptOutcome::BigWin:
            kit::UiSound("big_win_" + std::to_string(engine::Random::Range(1, 4)));
            screen->HandleBigWin(outcome.won);
            break;
        case EgyptOutcome::Win:
            kit::EffectSound("win_2");
            screen->HandleNormalWin(outcome.won);
            break;
        case EgyptOutcome::Miss:
            kit::EffectSound("missed");
            break;
        // Reached by a negative amount without a jackpot or big win: no sound and no win panel.
        case EgyptOutcome::Nothing:
            break;
    }
    screen->ShowLastWinPrizeDelayed(outcome.won);
    engine::Log::Debug("xStartMiniGame = " + std::to_string(outcome.bonusMultiplier));
    // The state must be stored before the screen responds, because the board later reads
    // bonusMultiplier from this same Info to decide whether to delay the end of the roll.
    ApplySpinReply(screen->Info(), outcome);
    screen->OnServerRespond(outcome);
}

void BirdManager::OnRequestFailed(const core::RequestFailure&) {
    if (!spin_out_) return;
    spin_out_ = false;
    engine::Log::Info(std::string(kCommands.start) +
                      " got no result; the curtain opens on the last symbols.");
    if (BirdGamePlay* screen = birdGamePlay.Get()) screen->OnSpinFailed();
}

void BirdManager::ShowHistory() {
    using Fill = void (MiniGame::*)(core::OutgoingPacket&);
    // Send takes a pointer to a MiniGame member, so the BirdManager member is cast to that type
    // and the lambda casts the object back. Both casts hold because the sender is a BirdManager.
    Send("MATCH.HISTORY", static_cast<Fill>(&BirdManager::FillHistoryRequestData),
         [](MiniGame& game, core::IncomingPacket& reply) {
             static_cast<BirdManager&>(game).OnShowHistory(reply);
         });
}

void BirdManager::FillHistoryRequestData(core::OutgoingPacket& packet) {
    WriteHistoryFields(packet, kGameCode, kHistoryPage);
}

void BirdManager::OnShowHistory(core::IncomingPacket& reply) {
    std::vector<core::SlotHistoryRow> rows = core::SlotHistoryRow::ReadPage(reply);
    History* panel = birdHistory.Get();
    if (!panel) return;
    // The rows go in before the panel is activated, so it never appears with the previous page.
    panel->panelLines = std::move(rows);
    SetActivePanel(BirdPanel::GameHistory, true);
}

void BirdManager::OnShowGloryBoard(core::IncomingPacket& reply) {
    std::vector<core::SlotGloryRow> rows = core::SlotGloryRow::ReadBoard(reply);
    BirdGlory* panel = gloryPanel.Get();
    if (!panel) return;
    panel->panelLines = std::move(rows);
    // The glory board has no BirdPanel value, so it is shown through its own node.
    panel->GetNode().SetActive(true);
}

void BirdManager::OnQuitGame() {
    kit::UiSound("sl7_miss");
    // Old routines and invokes are stopped before Leave is scheduled; a CancelInvoke placed after
    // it could drop Leave too.
    StopAllRoutines();
    CancelInvoke();
    shell::SetShellSlotShown(shell::ShellObject::GameClosingCover, true);
    kit::UiSound("sl7_click");
    Invoke("Leave", 0.1f, [this] { GetWorld().LoadScene("Lobby"); });
}

}  // namespace slots
