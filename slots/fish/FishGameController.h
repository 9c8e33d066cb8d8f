#pragma once

// The Fish slot's game logic (scene "Fish", game code "wild"): a SlotGame
// that speaks the 69C commands. It asks for the bet levels when the scene
// starts, writes the spin request from the game-info record, raises each
// checked spin outcome for the screen (FishGameControllUI), fills the glory
// board, the prize table and the history, keeps the pot of every bet level
// from the pot pushes, and leaves the scene.
//
//   69C.GET_INFO       the bet levels and the prize table (again for the guide)
//   69C.START          one spin: bet per line, the lines, the trial byte
//   69C.GLORY_BOARD    jackpots and big wins
//   MATCH.HISTORY      the player's last spins, page 1
//   69C.GET_INFO_DETAIL  sent by nothing of the screen; its reply is not read
//
// The frames are the five-reel slots' (slots/framework/TwentyLinePackets): a
// reply that breaks its counts or names a symbol or payline outside the
// board is refused, logged, and closes the link. The pot list is followed
// through the session's pot event; the pots are kept per bet level, so a bet
// change shows its own pot at once.

#include <cstdint>
#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "core/MiniGameList.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "slots/framework/Betting.h"
#include "slots/framework/Pots.h"
#include "slots/framework/SlotGame.h"
#include "slots/framework/TwentyLinePackets.h"

namespace engine {
class Button;
class Image;
class Node;
class RowList;
class Text;
}  // namespace engine

namespace slots {

// What the player bets, as the screen's pickers set it.
struct FishGameInfo {
    kit::BetLevels BetLevels;  // none before the GET_INFO reply
    int LineCount = 0;         // lines ticked in the chooser
    int IsRealPlay = 0;        // 1 after a real level, 0 after trial play
    std::int64_t Amount = 100;         // bet per line of the next spin
    std::vector<int> Indexes;          // 0-based lines of the next spin, ascending
};

// One symbol's block of the prize table.
class FishGuideRowView final : public engine::Component {
    ENGINE_COMPONENT(FishGuideRowView)
  public:
    FishGuideRowView() = default;
    void Bind(engine::Binder& b) override;
    engine::Ref<engine::Image> symbol;
    engine::Ref<engine::Text> prizes;
};

class FishGameController final : public SlotGame {
    ENGINE_COMPONENT(FishGameController)
  public:
    FishGameController() = default;
    ~FishGameController() override;

    static constexpr std::string_view kGameCode = "wild";

    std::string_view GameCode() const override { return kGameCode; }
    std::string_view JoinGameCommand() const override { return "69C.GET_INFO"; }
    std::string_view PlayGameCommand() const override { return "69C.START"; }
    std::string_view ShowGloryBoardCommand() const override { return "69C.GLORY_BOARD"; }
    std::string_view ShowHistoryCommand() const override { return "69C.HISTORY"; }
    std::string_view GetInfoDetailCommand() const override { return "69C.GET_INFO_DETAIL"; }

    // One spin from the game-info record; its outcome comes on
    // receiveSpinEvent, or its failure (refused, lost, unanswered, broken) on
    // spinFailedEvent.
    void Spin();
    // MATCH.HISTORY, page 1, into the history panel.
    void ShowHistory() override;
    // The glory board's tabs: 0 the jackpots, 1 everything else.
    void ChangeType(int tab);
    void ClosePanels();
    // The bet changed: its own pot at once, when one is known.
    void ShowPotOfBet();
    // Leaves for the lobby (no scene) or loads `scene` again.
    void OnQuitGame(const std::string& scene);

    FishGameInfo& Info() { return info_; }
    const FishGameInfo& Info() const { return info_; }
    std::optional<std::int64_t> PotOf(std::int64_t bet) const { return pots_.Find(bet); }
    std::int64_t LastPotValue() const { return lastPotValue; }
    // The symbols' pictures (symbol 1 first) and the pot symbol's, by level.
    const std::vector<std::string>& SymbolSprites() const { return symbolSprites; }
    const std::string& PotSprite(std::int64_t bet) const;

    engine::Event<> levelsArrived;
    engine::Event<> spinFailedEvent;

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void InitGame() override;
    void OnQuitGame() override { OnQuitGame(""); }
    void JoinGameHandler(core::IncomingPacket& reply) override;
    void OnShowTutorial(core::IncomingPacket& reply) override;
    void FillBetData(core::OutgoingPacket& packet) override;
    void OnResult(core::IncomingPacket& reply) override;
    void OnShowGloryBoard(core::IncomingPacket& reply) override;
    void FillHistoryRequestData(core::OutgoingPacket& packet) override;
    void OnShowHistory(core::IncomingPacket& reply) override;
    void OnPlayFailed(const core::RequestFailure& failure) override;

  private:
    void OnPotChanged();
    void OnChipBalanceChanged(const std::string& kind);
    void OnGameExit(const std::string& code, std::int64_t value);
    void RemoveSessionHandlers();
    void BuildGloryRows(int tab);
    void ShowPanel(const engine::Ref<engine::Node>& panel);
    void FailSpin();

    // ---- layout fields ----
    engine::Ref<engine::Text> txtGiaTriHu, txtBalance;
    engine::Ref<engine::Button> btnBackGame;
    engine::Ref<engine::Node> gloryPanel, guidePanel, historyPanel;
    engine::Ref<engine::RowList> gloryRows, guideRows, historyRows;
    engine::Ref<engine::Image> btnNoHu, btnThangLon;
    std::vector<engine::Ref<engine::Text>> guidePotTexts;
    std::vector<engine::Ref<engine::Image>> guidePotImages;
    std::vector<std::string> symbolSprites;
    std::vector<std::string> potSprites;  // [1] bet 500, [2] 1000, [3] 10000, [0] any other

    // ---- state ----
    FishGameInfo info_;
    kit::PotByLevel pots_;
    std::int64_t lastPotValue = 0;
    std::vector<core::SlotGloryRow> glory_;
    engine::RoutineHandle thread;
    engine::EventToken pot_token_ = 0, balance_token_ = 0, exit_token_ = 0;
};

}  // namespace slots
