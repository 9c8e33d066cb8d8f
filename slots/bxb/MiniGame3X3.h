#pragma once

// The BxB 3x3 slot ("Hũ Rồng"), a floating window over the lobby: three reels
// of three cells, twenty paylines of which the player bets on any set, a bet
// per line of 100, 1k or 10k, and the pot of the chosen level.
//
// MiniGame3X3 is the game: the casino mini-game template's requests under the
// commands "PIGS.*" with the game code "hurong" (frames in BxbPackets.h). It
// sits on the window's root beside the window's drag (minigames::MainDrag)
// and holds the bet for the life of the window, so the chosen level and lines
// survive closing and reopening. Its pieces are components of the window:
//
//   GameplayPanel     spin, speed and auto-run, bet levels, the result popups
//   SlotsPanel        the three reels, the nine result cells, the win lines
//   ChooseLinesPanel  the payline choice
//   GloryPanel, HistoryPanel, GuidePanel   the list panels
//
//   shown     PIGS.GET_INFO (the paytable); the pot push and GAME.EXIT are
//             followed while the window is shown
//   spin      the reels ask for the result, Play sends PIGS.START with the
//             bet and the chosen lines; the reply goes to the play panel
//   refused   a refused, lost, unanswered or broken spin settles the reels
//             on what they showed, ends auto-run and gives the controls back
//   pots      kept per bet level: a bet change shows the level's own pot
//   closed    the reels stop at once and the window hides

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/MiniGameList.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "slots/bxb/BxbLines.h"
#include "slots/bxb/BxbPackets.h"
#include "slots/framework/Betting.h"
#include "slots/framework/MiniGame.h"
#include "slots/framework/Pots.h"

namespace engine {
class Text;
}

namespace slots::bxb {

class ChooseLinesPanel;
class GameplayPanel;
class GloryPanel;
class GuidePanel;
class HistoryPanel;

// The bet of the next spin: the bet per line and the chosen paylines.
struct BxbBet {
    std::int32_t Amount = kBxbBetLevels[0];
    kit::LineChoice Lines{kLineCount};
};

class MiniGame3X3 final : public MiniGame {
    ENGINE_COMPONENT(MiniGame3X3)
  public:
    MiniGame3X3() = default;

    std::string_view GameCode() const override { return kGameCode; }
    std::string_view JoinGameCommand() const override { return "PIGS.GET_INFO"; }
    std::string_view PlayGameCommand() const override { return "PIGS.START"; }
    std::string_view ShowHistoryCommand() const override { return "PIGS.GET_HISTORY"; }
    std::string_view ShowGloryBoardCommand() const override { return "PIGS.GLORY_BOARD"; }
    std::string_view FinishGameTurnCommand() const override { return "PIGS.COMPLETED"; }

    // ---- the window's buttons ----
    void OnBetLevelChange(int level);
    void ShowChooseLinePanel();
    void ShowTutorial();

    // ---- what the game holds (tests read it) ----
    const BxbBet& Bet() const { return bet_; }
    std::int32_t LastWin() const { return lastWin_; }
    const BxbSpinResult& LastResult() const { return result_; }
    std::optional<std::int64_t> PotOf(std::int64_t bet) const { return pots_.Find(bet); }
    const std::vector<core::BxbPaytableRow>& Paytable() const { return paytable_; }

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void InitGame() override;
    void OnQuitGame() override;
    void FillBetData(core::OutgoingPacket& packet) override;
    void FillFinishTurnData(core::OutgoingPacket& packet) override;
    void JoinGameHandler(core::IncomingPacket& reply) override;
    void OnResult(core::IncomingPacket& reply) override;
    void OnShowHistory(core::IncomingPacket& reply) override;
    void OnShowGloryBoard(core::IncomingPacket& reply) override;
    void OnPlayFailed(const core::RequestFailure& failure) override;

  private:
    void OnPotChanged();
    void OnGameExit(const std::string& code, std::int64_t value);
    void ShowPot(std::int64_t pot);
    bool AllowSpin();

    // ---- layout fields ----
    engine::Ref<GuidePanel> guidePanel;
    engine::Ref<HistoryPanel> historyPanel;
    engine::Ref<GloryPanel> gloryPanel;
    engine::Ref<ChooseLinesPanel> chooseLinesPanel;
    engine::Ref<GameplayPanel> gameplayPanel;
    engine::Ref<engine::Text> bigRewardTxt, totalChipTxt, betLevel1Txt, betLevel2Txt, betLevel3Txt;

    BxbBet bet_;
    std::int32_t lastWin_ = 0;
    std::int64_t lastPotValue_ = 0;
    BxbSpinResult result_;
    std::vector<core::BxbPaytableRow> paytable_;
    kit::PotByLevel pots_;
    bool initialised_ = false;
    engine::EventToken potToken_ = 0, exitToken_ = 0;
    engine::RoutineHandle potCount_;
};

}  // namespace slots::bxb
