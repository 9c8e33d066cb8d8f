/*
 * Runs the one-line slot's window between the server and its panels. Opening it sends the join
 * request and subscribes to pot and exit pushes; closing it drops both subscriptions. The join
 * reply fills info_, which holds the levels and the current bet, and every spin and pot display
 * reads the bet from there. A spin reply is parsed here and handed on through receiveResultEvent,
 * while a failed spin goes straight to the play panel's OnSpinFailed so the reels can stop. Glory
 * and history replies store their records in a panel before that panel is activated.
 */
#include "slots/oneline/MiniGameOneLineSlot.h"

#include <string>

#include "core/AppUtils.h"
#include "core/GameCatalogue.h"
#include "core/MiniGameList.h"
#include "core/PacketError.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "slots/framework/CountUp.h"
#include "slots/oneline/OneLinePanels.h"
#include "slots/oneline/OneLineReels.h"
#include "slots/oneline/SlotOneLineGameplayPanel.h"

namespace slots::oneline {
namespace {

// The pot runs to its new value in half a second.

void ShowPanel(engine::Component* panel) {
    // A null panel or one that is already active is passed over, so callers can hand in an
    // unresolved reference.
    if (panel && !panel->GetNode().ActiveSelf()) panel->GetNode().SetActive(true);
}

}  // namespace

void MiniGameOneLineSlot::Bind(engine::Binder& b) {
    b.Ref("txtGiaTriHu", txtGiaTriHu);
    b.Ref("gameplayPanel", gameplayPanel);
    b.Ref("gloryPanel", gloryPanel);
    b.Ref("historyPanel", historyPanel);
    b.Ref("guidePanel", guidePanel);
}

// Only the four panels are reported. txtGiaTriHu may stay unbound, since ShowPot skips the text
// when it is null.
void MiniGameOneLineSlot::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    if (!gameplayPanel) problems.push_back({"gameplayPanel", "is not bound"});
    if (!gloryPanel) problems.push_back({"gloryPanel", "is not bound"});
    if (!historyPanel) problems.push_back({"historyPanel", "is not bound"});
    if (!guidePanel) problems.push_back({"guidePanel", "is not bound"});
}

// ---- opening and closing ------------------------------------------------------------

void MiniGameOneLineSlot::InitGame() {
    // Filled only once: a second opening keeps the levels and the bet chosen earlier until a new
    // join reply replaces them.
    if (!info_) info_.emplace();
}

void MiniGameOneLineSlot::OnEnable() {
    InitGame();
    MiniGame::OnEnable();  // the join request
    // The handlers hold a Ref instead of a bare this, and each resolves it when called and does
    // nothing if it comes back null.
    engine::Ref<MiniGameOneLineSlot> self(this);
    pot_token_ = core::SessionData::AddPotChangedHandler(core::PotEvent::OneLine, [self] {
        if (MiniGameOneLineSlot* game = self.Get()) game->OnPotChanged();
    });
    exit_token_ =
        core::SessionData::AddGameExitHandler([self](const std::string& code, std::int64_t) {
            if (MiniGameOneLineSlot* game = self.Get()) game->OnGameExit(code);
        });
}

// Must mirror OnEnable: the tokens stored there are the only handle for removing the handlers, and
// a handler left behind would be joined by another at the next opening.
void MiniGameOneLineSlot::OnDisable() {
    core::SessionData::RemovePotChangedHandler(core::PotEvent::OneLine, pot_token_);
    core::SessionData::RemoveGameExitHandler(exit_token_);
    pot_token_ = exit_token_ = 0;
}

void MiniGameOneLineSlot::OnQuitGame() {
    // The play panel is reset while the window is still active; hiding comes last.
    if (SlotOneLineGameplayPanel* panel = gameplayPanel.Get()) panel->Reset();
    GetNode().SetActive(false);
}

void MiniGameOneLineSlot::ShowTutorial() {
    ShowPanel(guidePanel.Get());
}

// ---- bet levels and pots ------------------------------------------------------------

void MiniGameOneLineSlot::JoinGameHandler(core::IncomingPacket& reply) {
    std::vector<std::int64_t> levels;
    try {
        levels = ReadBetLevels(reply);
    } catch (const core::PacketError& error) {
        engine::Log::Warning(std::string("GUMMY.GET_INFO cannot be read: ") + error.what() +
                             "; the one-line slot bets nothing.");
        // Rethrown after logging, so the caller also learns that the frame was broken. info_ has
        // not been touched at this point.
        throw;
    }
    if (levels.empty()) {
        // An empty list returns before info_ is changed, which also keeps front() below from being
        // called on an empty vector.
        engine::Log::Warning("GUMMY.GET_INFO names no bet level; the one-line slot bets nothing.");
        return;
    }
    // Guarantees that info_ holds a value before it is dereferenced.
    InitGame();
    info_->BetLevels = std::move(levels);
    info_->LevelsArrived = true;
    // The first button is highlighted: the first level is the bet.
    info_->CurrentBet.Amount = static_cast<std::int32_t>(info_->BetLevels.front());
    // Comes after the levels and the bet are stored, because the panel reads them back through
    // Level() and Bet().
    if (SlotOneLineGameplayPanel* panel = gameplayPanel.Get()) panel->UpdateBetLevel();
    if (const std::optional<std::int64_t> pot = pots_.Find(Bet())) ShowPot(*pot);
}

std::int64_t MiniGameOneLineSlot::Level(std::size_t index) const {
    // Returns 0 both before info_ exists and past the end, so callers can treat 0 as "no such
    // level".
    if (!info_ || index >= info_->BetLevels.size()) return 0;
    return info_->BetLevels[index];
}

// With levels 100, 1000 and 10000, index 1 makes the bet 1000, while index 5 gets 0 from Level()
// and changes nothing. Before the join reply the three placeholder levels are 0, so a selection is
// ignored then too.
void MiniGameOneLineSlot::SelectLevel(int index) {
    if (index < 0) return;
    const std::int64_t level = Level(static_cast<std::size_t>(index));
    if (level <= 0) return;
    // Narrowing loses nothing: ReadBetLevels reads each level as an Int32.
    info_->CurrentBet.Amount = static_cast<std::int32_t>(level);
    // The level's own pot, not the last level's.
    if (const std::optional<std::int64_t> pot = pots_.Find(level)) ShowPot(*pot);
}

// The event carries no data, so the packet is fetched from SessionData. The current bet goes along
// to pick the pot, and the text changes only when TakePush returns a value.
void MiniGameOneLineSlot::OnPotChanged() {
    const std::optional<std::int64_t> pot =
        pots_.TakePush(core::SessionData::PotPacket(core::PotEvent::OneLine), kGameCode,
                       "the one-line pot push", Bet());
    if (pot) ShowPot(*pot);
}

void MiniGameOneLineSlot::ShowPot(std::int64_t pot) {
    engine::Text* text = txtGiaTriHu.Get();
    if (text) {
        text->SetText(core::AppUtils::FormatNumber(pot));
        // Must run before lastPotValue_ is overwritten, as that is where the count starts. After a
        // pot of 1000, a new pot of 5000 counts from 1000 to 5000, and the next one starts at
        // 5000.
        kit::StartCountUp(*this, text, lastPotValue_, pot, kit::kPotCountUp);
    }
    // Kept up to date even without a text, so lastPotValue() stays current.
    lastPotValue_ = pot;
}

void MiniGameOneLineSlot::OnGameExit(const std::string& code) {
    // The exit event reports a game code, and codes other than this slot's are ignored.
    if (code != kGameCode) return;
    if (SlotOneLineGameplayPanel* panel = gameplayPanel.Get()) panel->TurnExitButton(true);
}

// ---- a spin -------------------------------------------------------------------------

void MiniGameOneLineSlot::FillBetData(core::OutgoingPacket& packet) {
    WriteSpin(packet, Bet());
}

void MiniGameOneLineSlot::OnResult(core::IncomingPacket& reply) {
    SpinResult result;
    try {
        result = ReadSpinResult(reply);
    } catch (const core::PacketError& error) {
        engine::Log::Warning(std::string("GUMMY.START cannot be read: ") + error.what() +
                             "; the reels stop on the symbols they showed.");
        // The spin has no result to show, so the panel is told before the exception leaves;
        // otherwise nothing here would end the spin.
        if (SlotOneLineGameplayPanel* panel = gameplayPanel.Get()) panel->OnSpinFailed();
        throw;  // a broken frame closes the link
    }
    // The result is passed by reference to a local, so a listener that needs it later must copy
    // it.
    if (receiveResultEvent.HasHandlers()) receiveResultEvent.Invoke(result);
}

void MiniGameOneLineSlot::OnPlayFailed(const core::RequestFailure&) {
    if (SlotOneLineGameplayPanel* panel = gameplayPanel.Get()) panel->OnSpinFailed();
}

// ---- glory board and history --------------------------------------------------------

void MiniGameOneLineSlot::OnShowGloryBoard(core::IncomingPacket& reply) {
    SlotOneLineGloryPanel* panel = gloryPanel.Get();
    // The reply is read before the panel is checked, so a malformed frame still throws when no
    // panel is bound.
    std::vector<core::SlotGloryRow> rows = core::SlotGloryRow::ReadBoard(reply);
    if (!panel) return;
    // Records go in first because the panel builds its rows from panelLines when it is shown.
    panel->panelLines = std::move(rows);
    ShowPanel(panel);
}

void MiniGameOneLineSlot::ShowHistory() {
    // Sends this command instead of the one ShowHistoryCommand() returns.
    SendHistory("MATCH.HISTORY");
}

void MiniGameOneLineSlot::FillHistoryRequestData(core::OutgoingPacket& packet) {
    WriteHistoryQuery(packet);
}

void MiniGameOneLineSlot::OnShowHistory(core::IncomingPacket& reply) {
    SlotOneLineHistoryPanel* panel = historyPanel.Get();
    std::vector<core::SlotHistoryRow> rows = core::SlotHistoryRow::ReadPage(reply);
    if (!panel) return;
    panel->panelLines = std::move(rows);
    ShowPanel(panel);
}

// One call registers the game together with its reels, play panel and list panels.
void RegisterOneLineComponents(engine::ComponentRegistry& registry) {
    registry.Register<MiniGameOneLineSlot>();
    RegisterOneLineReelComponents(registry);
    RegisterOneLinePlayComponents(registry);
    RegisterOneLinePanelComponents(registry);
}

}  // namespace slots::oneline
