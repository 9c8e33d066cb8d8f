#pragma once

// The Egypt casino-game client: a second client of the Egypt slot game
// ("thor_lightning", the EGYPT.* commands, the twenty-line slot's frames) on
// the casino mini-game template. The scene "SlotMachineScene" holds it: the
// game logic (BirdManager), the play screen (BirdGamePlay), the board with
// its curtain (ChangerBird) and the panels (EgyptPanels.h).
//
//   bet panel shown    EGYPT.GET_INFO: the levels fill its buttons (every time)
//   bet chosen         EGYPT.GET_INFO_DETAIL: the free spins of that bet
//   a play             the board closes its curtain, then EGYPT.START (the
//                      template's finish-turn request) with the free spins'
//                      bet and lines while any are left, else the player's
//   the reply          read and checked (15 symbols, paylines, symbols), the
//                      outcome's sound and panel, then the board shows it
//   history, glory     MATCH.HISTORY (always page 1), EGYPT.GLORY_BOARD
//
// A spin that is refused, lost or unanswered opens the curtain on the last
// symbols, ends auto-play and gives the play button back; a broken reply does
// the same and closes the link. Nothing asks for the pots: they come with the
// pot pushes.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "slots/framework/MiniGame.h"
#include "slots/framework/TwentyLinePackets.h"

namespace engine {
class Node;
}  // namespace engine

namespace slots {

class BirdGamePlay;
class BirdGlory;
class ChangerBird;
class History;
class SelectBet;
class SelectNumLine;

enum class BirdPanel { GameContent = 0, GameHistory, GameGuide, HitEgg, SelectBet, SelectNumLine };

class BirdManager final : public MiniGame {
    ENGINE_COMPONENT(BirdManager)
  public:
    static constexpr std::string_view kGameCode = "thor_lightning";
    static constexpr TwentyLineCommands kCommands{"EGYPT.GET_INFO", "EGYPT.GET_INFO_DETAIL",
                                                  "EGYPT.START", "EGYPT.GLORY_BOARD"};

    BirdManager() = default;
    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

    std::string_view GameCode() const override { return kGameCode; }
    std::string_view JoinGameCommand() const override { return kCommands.getInfo; }
    std::string_view FinishGameTurnCommand() const override { return kCommands.start; }
    std::string_view ShowHistoryCommand() const override { return "EGYPT.GET_HISTORY"; }
    std::string_view ShowGloryBoardCommand() const override { return kCommands.gloryBoard; }
    std::string_view InfoDetailCommand() const { return kCommands.getInfoDetail; }

    // The match history of the game (MATCH.HISTORY), always its first page.
    void ShowHistory() override;
    void SetActivePanel(BirdPanel panel, bool show);
    void GetInforDetail();
    void OnSelectBetOpened();
    bool SpinOut() const { return spin_out_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void InitGame() override;
    void OnQuitGame() override;
    void FillHistoryRequestData(core::OutgoingPacket& packet) override;
    void FillFinishTurnData(core::OutgoingPacket& packet) override;
    void JoinGameHandler(core::IncomingPacket& reply) override;
    void OnGameTurnFinish(core::IncomingPacket& reply) override;
    void OnShowHistory(core::IncomingPacket& reply) override;
    void OnShowGloryBoard(core::IncomingPacket& reply) override;
    void OnRequestFailed(const core::RequestFailure& failure) override;

  private:
    void OnGetInforDetail(core::IncomingPacket& reply);

    engine::Ref<ChangerBird> birdChange;
    engine::Ref<BirdGamePlay> birdGamePlay;
    engine::Ref<History> birdHistory;
    engine::Ref<SelectNumLine> birdSelectNumLine;
    engine::Ref<SelectBet> birdSelectBet;
    std::vector<engine::Ref<engine::Node>> goList;  // by BirdPanel
    engine::Ref<BirdGlory> gloryPanel;

    bool spin_out_ = false;
    engine::EventToken bet_opened_ = 0;
};

}  // namespace slots
