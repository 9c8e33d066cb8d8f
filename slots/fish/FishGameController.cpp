#include "slots/fish/FishGameController.h"

#include <algorithm>
#include <map>
#include <utility>

#include "core/AppUtils.h"
#include "core/PacketError.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RowList.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyBundles.h"
#include "shell/LoadingControl.h"
#include "shell/SoundManager.h"
#include "slots/framework/CountUp.h"
#include "slots/framework/SlotScreen.h"
#include "slots/framework/SlotViews.h"

namespace slots {
namespace {

constexpr std::string_view kPotPrize = "Nổ hũ";
const engine::Color kTabOff{146 / 255.0f, 57 / 255.0f, 57 / 255.0f, 1};

void ClickSound() { kit::UiSound("button_click"); }

}  // namespace

void FishGuideRowView::Bind(engine::Binder& b) {
    b.Ref("symbol", symbol);
    b.Ref("prizes", prizes);
}

FishGameController::~FishGameController() = default;

void FishGameController::Bind(engine::Binder& b) {
    b.Ref("txtGiaTriHu", txtGiaTriHu);
    b.Ref("txtBalance", txtBalance);
    b.Ref("btnBackGame", btnBackGame);
    b.Ref("gloryPanel", gloryPanel);
    b.Ref("guidePanel", guidePanel);
    b.Ref("historyPanel", historyPanel);
    b.Ref("gloryRows", gloryRows);
    b.Ref("guideRows", guideRows);
    b.Ref("historyRows", historyRows);
    b.Ref("btnNoHu", btnNoHu);
    b.Ref("btnThangLon", btnThangLon);
    b.List("guidePotTexts", guidePotTexts);
    b.List("guidePotImages", guidePotImages);
    b.Value("symbolSprites", symbolSprites);
    b.Value("potSprites", potSprites);
    b.Operation("ChangeType", &FishGameController::ChangeType);
    b.Operation("ClosePanels", &FishGameController::ClosePanels);
}

void FishGameController::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    if (symbolSprites.size() < 2)
        problems.push_back({"symbolSprites", "needs the symbols' pictures, symbol 1 first"});
    if (potSprites.size() != 4)
        problems.push_back({"potSprites", "needs the pot symbol's four pictures"});
    if (!txtGiaTriHu) problems.push_back({"txtGiaTriHu", "needs the pot text"});
}

// ---- opening ---------------------------------------------------------------------------------

void FishGameController::Awake() {
    info_.Indexes.clear();
    for (int i = 0; i < 20; ++i) info_.Indexes.push_back(i);
}

void FishGameController::OnEnable() {
    engine::Ref<FishGameController> self(this);
    exit_token_ =
        core::SessionData::AddGameExitHandler([self](const std::string& code, std::int64_t value) {
            if (FishGameController* game = self.Get()) game->OnGameExit(code, value);
        });
}

void FishGameController::OnDisable() {
    core::SessionData::RemoveGameExitHandler(exit_token_);
    exit_token_ = 0;
}

void FishGameController::OnDestroy() { RemoveSessionHandlers(); }

void FishGameController::InitGame() {
    engine::Ref<FishGameController> self(this);
    pot_token_ = core::SessionData::AddBirdChestFishPotChangedHandler([self] {
        if (FishGameController* game = self.Get()) game->OnPotChanged();
    });
    balance_token_ = core::SessionData::AddBalanceChangedHandler([self](const std::string& kind) {
        if (FishGameController* game = self.Get()) game->OnChipBalanceChanged(kind);
    });
    kit::WriteText(txtBalance, core::AppUtils::GroupDigits(std::to_string(core::SessionData::Chip)));
}

void FishGameController::RemoveSessionHandlers() {
    core::SessionData::RemoveBirdChestFishPotChangedHandler(pot_token_);
    core::SessionData::RemoveBalanceChangedHandler(balance_token_);
    pot_token_ = balance_token_ = 0;
}

void FishGameController::JoinGameHandler(core::IncomingPacket& reply) {
    TwentyLineInfo info;
    try {
        info = ReadInfo(reply);
    } catch (const core::PacketError& error) {
        engine::Log::Warning(std::string(JoinGameCommand()) + " cannot be read: " + error.what() +
                             "; the bets stay locked.");
        throw;
    }
    info_.BetLevels.Set(std::move(info.levels));
    levelsArrived.Invoke();
}

const std::string& FishGameController::PotSprite(std::int64_t bet) const {
    static const std::string none;
    if (potSprites.size() != 4) return none;
    const std::size_t index = bet == 500 ? 1 : bet == 1000 ? 2 : bet == 10000 ? 3 : 0;
    return potSprites[index];
}

// ---- the prize table -------------------------------------------------------------------------

void FishGameController::OnShowTutorial(core::IncomingPacket& reply) {
    const TwentyLineInfo info = ReadInfo(reply);
    // One block per symbol, in the order the symbols first come.
    std::vector<int> order;
    std::map<int, std::vector<const PrizeEntry*>> by_symbol;
    for (const PrizeEntry& entry : info.prizes) {
        auto& list = by_symbol[entry.symbol];
        if (list.empty()) order.push_back(entry.symbol);
        list.push_back(&entry);
    }
    engine::RowList* rows = guideRows.Get();
    if (rows) rows->Clear();
    for (const int symbol : order) {
        const std::vector<const PrizeEntry*>& entries = by_symbol[symbol];
        if (entries.front()->prize == kPotPrize) {
            for (std::size_t j = 0; j < entries.size(); ++j) {
                if (j < guidePotTexts.size()) {
                    kit::WriteText(guidePotTexts[j], std::to_string(entries[j]->count) + " = " +
                                                         entries[j]->prize);
                }
                if (engine::Image* image = j < guidePotImages.size() ? guidePotImages[j].Get() : nullptr)
                    image->SetSprite(PotSprite(info_.Amount));
            }
            continue;
        }
        if (symbol < 1 || static_cast<std::size_t>(symbol) > symbolSprites.size()) {
            engine::Log::Warning("The prize table names symbol " + std::to_string(symbol) +
                                 ", which the board does not have; its block is left out.");
            continue;
        }
        FishGuideRowView* row = rows ? rows->AddRow<FishGuideRowView>() : nullptr;
        if (!row) continue;
        std::string lines;
        for (std::size_t j = 0; j < entries.size(); ++j) {
            if (j > 0) lines += "\n";
            lines += std::to_string(entries[j]->count) + " = " + entries[j]->prize;
        }
        if (row->prizes) row->prizes->SetPlainText(lines);
        if (row->symbol) row->symbol->SetSprite(symbolSprites[static_cast<std::size_t>(symbol - 1)]);
    }
    ClickSound();
    ShowPanel(guidePanel);
}

// ---- the spin --------------------------------------------------------------------------------

void FishGameController::Spin() { Play(); }

void FishGameController::FillBetData(core::OutgoingPacket& packet) {
    WriteSpinFields(packet, info_.Amount, info_.Indexes, info_.IsRealPlay == 0, kGameCode);
}

void FishGameController::OnResult(core::IncomingPacket& reply) {
    kit::SpinOutcome outcome;
    try {
        outcome = ReadSpinReply(reply, static_cast<int>(symbolSprites.size()));
    } catch (const core::PacketError& error) {
        engine::Log::Warning(std::string(PlayGameCommand()) + " cannot be read: " + error.what() +
                             "; the reels stop on the symbols they showed.");
        spinFailedEvent.Invoke();
        throw;  // a broken frame closes the link
    }
    if (receiveSpinEvent.HasHandlers()) receiveSpinEvent.Invoke(outcome);
}

void FishGameController::OnPlayFailed(const core::RequestFailure& failure) {
    engine::Log::Info(std::string(PlayGameCommand()) + " got no result (" +
                      core::RequestFailureName(failure.kind) + ").");
    spinFailedEvent.Invoke();
}

// ---- glory board and history -----------------------------------------------------------------

void FishGameController::OnShowGloryBoard(core::IncomingPacket& reply) {
    glory_ = core::SlotGloryRow::ReadBoard(reply);
    ClickSound();
    ShowPanel(gloryPanel);
    if (engine::Image* tab = btnThangLon.Get()) tab->SetColor(kTabOff);
    if (engine::Image* tab = btnNoHu.Get()) tab->SetColor(engine::Color::White());
    BuildGloryRows(0);
}

void FishGameController::ChangeType(int tab) {
    ClickSound();
    if (engine::Image* jackpots = btnNoHu.Get())
        jackpots->SetColor(tab == 1 ? kTabOff : engine::Color::White());
    if (engine::Image* others = btnThangLon.Get())
        others->SetColor(tab == 1 ? engine::Color::White() : kTabOff);
    BuildGloryRows(tab == 1 ? 1 : 0);
}

void FishGameController::BuildGloryRows(int tab) {
    engine::RowList* rows = gloryRows.Get();
    if (!rows) return;
    rows->Clear();
    for (const core::SlotGloryRow& entry : glory_) {
        // The jackpot tab lists the jackpots; the other tab everything else.
        if (entry.Jackpot != (tab == 0)) continue;
        if (kit::GloryRowView* view = rows->AddRow<kit::GloryRowView>()) view->Show(entry);
    }
}

void FishGameController::ShowHistory() {
    Send("MATCH.HISTORY",
         static_cast<void (MiniGame::*)(core::OutgoingPacket&)>(
             &FishGameController::FillHistoryRequestData),
         [](MiniGame& game, core::IncomingPacket& reply) {
             static_cast<FishGameController&>(game).OnShowHistory(reply);
         });
}

void FishGameController::FillHistoryRequestData(core::OutgoingPacket& packet) {
    WriteHistoryFields(packet, kGameCode, 1);
}

void FishGameController::OnShowHistory(core::IncomingPacket& reply) {
    const std::vector<core::SlotHistoryRow> read = core::SlotHistoryRow::ReadPage(reply);
    ClickSound();
    ShowPanel(historyPanel);
    engine::RowList* rows = historyRows.Get();
    if (!rows) return;
    // The reply replaces the rows, also when it brings none.
    rows->Clear();
    for (const core::SlotHistoryRow& row : read) {
        if (kit::HistoryRowView* view = rows->AddRow<kit::HistoryRowView>()) view->Show(row);
    }
}

void FishGameController::ShowPanel(const engine::Ref<engine::Node>& panel) {
    // One panel at a time.
    for (const engine::Ref<engine::Node>* other : {&gloryPanel, &guidePanel, &historyPanel})
        kit::ShowNode(*other, other->Get() == panel.Get());
}

void FishGameController::ClosePanels() {
    ClickSound();
    kit::ShowNode(gloryPanel, false);
    kit::ShowNode(guidePanel, false);
    kit::ShowNode(historyPanel, false);
}

// ---- pots, balance, game exit ----------------------------------------------------------------

void FishGameController::OnPotChanged() {
    const std::optional<std::int64_t> found =
        pots_.TakePush(core::SessionData::BirdChestFishPotChangedPacket, kGameCode,
                       "MINIGAME.POT_CHANGED", info_.Amount);
    if (!found) return;
    const std::int64_t pot = *found;
    StopRoutine(thread);
    thread = kit::StartCountUp(*this, txtGiaTriHu.Get(), lastPotValue, pot, kit::kPotCountUp);
    lastPotValue = pot;
}

void FishGameController::ShowPotOfBet() {
    const std::optional<std::int64_t> pot = pots_.Find(info_.Amount);
    if (!pot) return;
    StopRoutine(thread);
    kit::WriteText(txtGiaTriHu, core::AppUtils::FormatNumber(*pot));
    lastPotValue = *pot;
}

void FishGameController::OnChipBalanceChanged(const std::string& kind) {
    // A fall shows at once; a rise is counted up by the shell's money display.
    if (kind != "chip" || core::SessionData::PreviousChip < core::SessionData::Chip) return;
    kit::WriteText(txtBalance, core::AppUtils::FormatNumber(core::SessionData::Chip));
}

void FishGameController::OnGameExit(const std::string& code, std::int64_t) {
    if (code != kGameCode) return;
    if (engine::Button* back = btnBackGame.Get()) back->SetInteractable(true);
}

void FishGameController::OnQuitGame(const std::string& scene) {
    shell::SetShellSlotShown(shell::ShellObject::GameClosingCover, true);
    RemoveSessionHandlers();
    StopAllRoutines();
    CancelInvoke();
    if (scene.empty()) {
        lobby::LeaveBundleGame(GetWorld());
        return;
    }
    GetWorld().LoadScene(scene);
}

}  // namespace slots
