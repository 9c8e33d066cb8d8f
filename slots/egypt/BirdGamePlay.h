#pragma once

// The play screen of the Egypt casino-game client: bet, total bet, balance,
// the pot of the bet, free spins and the last win; play by hand or auto-play;
// the balance check; the win, big-win and jackpot panels; the red/black bonus
// when a spin brings a bonus multiplier; and the buttons of the panels.
//
// A play: Play checks the balance (64-bit, skipped in trial play and while
// free spins are left) and starts the board; the board's request event sends
// the spin (BirdManager::FinishGameTurn); the reply comes back through
// OnServerRespond; when the board has shown it (EndRollEvent) the screen
// pauses timeCDAutoSelect seconds and, in auto-play, plays again. A bonus
// opens on the gate (a BonusGate) with this screen as its host; auto-play
// pauses for it and goes on when it closes.
//
// The pot text follows the pot pushes for the bet chosen; the pots of the
// other levels are kept, so choosing another bet shows its pot at once.

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "slots/egypt/EgyptGameInfo.h"
#include "slots/framework/BonusHost.h"
#include "slots/framework/Pots.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace slots {

class BirdManager;
class ChangerBird;
class SelectBet;
class SelectNumLine;

class BirdGamePlay final : public engine::Behaviour, public BonusHost {
    ENGINE_COMPONENT(BirdGamePlay)
  public:
    static constexpr const char* kNoMoneyText = "Không đủ tiền cược.";

    BirdGamePlay() = default;
    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

    // ---- the layout's buttons ----
    void Play();
    void AutoPlay();
    void SelectNumberLine();
    void Guide();
    void History();
    void ShowGlory();
    void Back();
    void OnButtonClickSetting();

    // ---- from the game logic and the board ----
    void OnServerRespond(const kit::SpinOutcome& outcome);
    void OnSpinFailed();
    void HandleNormalWin(std::int64_t amount);
    void HandleBigWin(std::int64_t amount);
    void HandleBreakPot(std::int64_t amount);
    void ShowLastWinPrizeDelayed(std::int64_t amount);
    void RefreshFreeSpinState();

    // ---- BonusHost ----
    std::int64_t BonusBet() const override { return gameInfo.bet; }
    int BonusMultiplier() const override { return gameInfo.bonusMultiplier; }
    bool BonusTrial() const override { return gameInfo.isTrial; }
    void BonusClosed() override;

    EgyptGameInfo& Info() { return gameInfo; }
    const EgyptGameInfo& Info() const { return gameInfo; }
    bool IsPlaying() const { return gameInfo.isPlaying; }
    bool IsTurnOnAutoPlay() const { return gameInfo.autoPlay; }
    bool BonusOpen() const { return bonus_open_; }
    std::int64_t ShownPot() const { return shownPot; }

    float timeCDAutoSelect = 1.0f;  // the pause after a play before the next auto-play

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void ResetScreen();
    void SetPlaying(bool playing);
    void SetAutoPlay(bool on);
    void SendSpinRequest();
    void OnRollEnded();
    void OnSelectBetClosed();
    void OnLinePanelClosed();
    void OnPotPush();
    void RefreshBetTexts();
    void ShowNoLineNotice();
    void ShowPot();
    engine::Routine ShowPanelBriefly(engine::Ref<engine::Node> panel, float seconds);

    EgyptGameInfo gameInfo;
    engine::Ref<engine::Node> birdHitEgg;  // the bonus gate
    engine::Ref<BirdManager> birdManager;
    engine::Ref<ChangerBird> birdChange;
    engine::Ref<SelectNumLine> birdSelectNumLine;
    engine::Ref<SelectBet> birdSelectBet;
    engine::Ref<engine::Button> btnPlay, btnAutoPlay, btnSelectLine;
    engine::Ref<engine::Node> gameAutoPlay;
    engine::Ref<engine::Text> txtBalance, txtpot, txtWinturn, txtBigWin, txtBrickPot, txtFreeSpin,
        txtBetSelect, txtTotalBet, txtLastWinPrize;
    engine::Ref<engine::Node> pnlNormalWin, pnlBigWin, pnlBrickPot, pnlThongBao;

    bool resumeAutoPlay = false;
    bool bonus_open_ = false;
    bool settingsOpen = false;
    std::int64_t shownPot = 0;
    kit::PotByLevel pots_;
    engine::RoutineHandle win_panel_, jackpot_panel_;
    engine::EventToken send_token_ = 0, end_token_ = 0, lines_token_ = 0, bet_token_ = 0;
    engine::EventToken pot_token_ = 0;
};

}  // namespace slots
