#pragma once

// The Zombie treasure slot ("Tìm Kho Báu", game code "timkhobau"): a small
// slot in a floating window of the shell. Three big columns form a 3 x 3
// grid and two mini columns stand beside it; the server decides every symbol,
// win line and amount, and the window sends the bet and shows the answer.
//
//   opening   the first showing asks for the bet levels (KEOHOLO.GET_INFO) and
//             makes a bet button per level; every showing follows the pot
//             push, the balance and the game-exit push until the window closes
//   spin      D_Spin checks the balance against the bet; the columns run on the
//             spin clock (SpinClock): column 1 sends KEOHOLO.START as it starts
//             to wait, and no column stops before the reply is in; column 3's
//             stop draws the win lines and lights their cells, column 5's shows
//             the win, the big-win or the jackpot panel; after the pause the
//             spin is over and auto-spin starts the next one
//   failure   a refused, lost or unanswered spin stops the columns on the
//             symbols they showed, turns auto-spin off and gives the spin back
//
// The columns are kit::ReelView rings of six cells, bottom first; cells 1 to 3
// are the rows a spin stops on (3 the top). Each cell shows its symbol with an
// Image; the layout pairs the server's symbol names with their pictures. The
// grid's win lines go through the nine anchors of the kit's PaylineLayer.
//
// The window is dragged by the floating windows' one drag rule
// (shell::MainDragZombie on its root); this class does not deal with it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "slots/framework/Betting.h"
#include "slots/framework/Pots.h"
#include "slots/framework/Reels.h"
#include "slots/framework/SlotViews.h"
#include "slots/zombie/ZombiePackets.h"
#include "slots/zombie/ZombieRules.h"

namespace engine {
class Button;
class Image;
class Node;
class RowList;
class Text;
}  // namespace engine

namespace core {
struct RequestFailure;
}

namespace slots::zombie {

// One bet button, a row of the bet buttons' RowList.
class ZombieBetButton final : public engine::Component {
    ENGINE_COMPONENT(ZombieBetButton)
  public:
    ZombieBetButton() = default;
    void Bind(engine::Binder& b) override;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> face;
    engine::Ref<engine::Text> label;
    std::int64_t level = 0;
};

class SlotZombie final : public engine::Behaviour {
    ENGINE_COMPONENT(SlotZombie)
  public:
    static inline engine::Ref<SlotZombie> instance;
    static constexpr std::size_t kCellsPerColumn = 6;
    static constexpr std::size_t kFirstResultCell = 1;  // ring cells 1..3, bottom first

    SlotZombie();
    ~SlotZombie() override;

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

    // ---- operations of the window's controls ----
    void D_Spin();
    void SetAutoSpin();
    void SetSuperSpeed();
    void SetBet(int level);
    void OpenGuideZombie(int show);
    void ZombieHistory();
    void CloseZombieHistory();
    void ZombieGlory();
    void CloseZombieGlory();
    void ChangeTypeGlory(const std::string& kind);
    void Close();

    // ---- what the window holds (tests read it) ----
    bool Spinning() const { return spinning_; }
    bool AutoSpin() const { return auto_spin_; }
    bool SuperSpeed() const { return super_speed_; }
    std::int64_t CurrentBet() const { return bet_; }
    std::int64_t Balance() const { return balance_; }
    const kit::BetLevels& Levels() const { return levels_; }
    const SpinResult& LastResult() const { return result_; }
    const SpinClock& Clock() const { return clock_; }
    std::size_t DrawnSegments() const;
    int LastLineColor() const { return last_line_color_; }
    // The picture grid cell `cell` (1..9) shows, or "" when it shows none.
    std::string CellPicture(int cell) const;
    std::string ColumnPicture(std::size_t column, std::size_t row) const;
    bool CellLit(int cell) const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void OnGetInfo(core::IncomingPacket& reply);
    void OnBetButton(std::int64_t level);
    void ShowBetSelection();
    void OnPotPush();
    void OnBalanceChanged(const std::string& kind);
    void OnGameExit(const std::string& game_code, std::int64_t value);
    void AddHandlers();
    void RemoveHandlers();

    void SendSpin();
    void OnStartReply(core::IncomingPacket& reply);
    void OnSpinFailed(const core::RequestFailure& failure);
    void FailSpin();
    void StopColumn(std::size_t column);
    void EndSpin(bool chain);
    void SwitchAutoSpin(bool on);
    void ShuffleFillers(std::size_t column);
    void ShowColumns();

    void DrawWinLine(const WinLine& line);
    void HighlightWinCells();
    void ShowSpinResult();
    void HideWinDisplays();

    void OnGloryBoard(core::IncomingPacket& reply);
    void OnHistory(core::IncomingPacket& reply);

    engine::Image* CellImage(std::size_t column, std::size_t ring_cell) const;
    void ShowSymbol(engine::Image* image, const std::string& name);

    // ---- layout fields ----
    std::vector<engine::Ref<kit::ReelView>> columns;  // column 1 first
    engine::Ref<kit::PaylineLayer> paylines;          // the grid's nine anchors
    std::vector<engine::Ref<engine::Node>> litMarks;  // grid cell 1 first
    std::vector<std::string> symbolNames, symbolSprites;
    engine::Ref<engine::RowList> betButtons, gloryRows, historyRows;
    engine::Ref<engine::Text> jackpotText, winText, bigWinText, jackpotWinText;
    engine::Ref<engine::Node> winHolder, bigWinPanel, jackpotPanel, spinningMarker,
        superSpeedMarker, gloryPanel, historyPanel, guidePanel;
    engine::Ref<engine::Button> spinButton;
    engine::Ref<engine::Image> autoSpinImage;
    std::vector<engine::Ref<engine::Text>> gloryTabs;  // "pot", then "bigwin"
    std::string betNormalSprite, betSelectedSprite, autoSpinOffSprite, autoSpinOnSprite;
    float bigPitch = 150, miniPitch = 100;  // the rings' cell pitch

    // ---- state ----
    kit::ReelTiming big_timing_, mini_timing_;
    std::vector<kit::ReelRing> rings_;
    SpinClock clock_;
    kit::BetLevels levels_;
    kit::PotByLevel pots_;
    SpinResult result_;
    std::vector<core::SlotGloryRow> glory_;
    std::int64_t bet_ = 0;
    std::int64_t last_pot_ = 0;
    std::int64_t balance_ = 0;
    bool info_asked_ = false;
    bool spinning_ = false;
    bool auto_spin_ = false;
    bool super_speed_ = false;
    bool spin_accepted_ = true;
    bool game_exited_ = false;
    bool waiting_reply_ = false;
    int last_line_color_ = 0;
    engine::RoutineHandle pot_count_, win_count_, panel_count_;
    engine::EventToken pot_token_ = 0, balance_token_ = 0, exit_token_ = 0;
};

}  // namespace slots::zombie
