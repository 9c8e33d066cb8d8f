#pragma once

// The balloon-drop bonus of the Fish slot. Bonus balls of a spin are free
// drops: for each one the player taps one of six ports at the top of a peg
// board (or, after 15 s without a tap, the game picks ports by itself), the
// server decides the drop's prize, and a balloon hops from peg to peg into
// the slot that shows it. The show-up button collects everything at once.
// At the end the total shows for a few seconds and the Fish screen gets its
// controls back.
//
//   BallonsDrop         the board: its pegs (built from one template, the
//                       kept pegs of BalloonBoard), the six ports, the balloon
//                       and its hop-by-hop fall along a found path
//   BallonsDropManager  the flow and its frames (a MiniGame, game code
//                       "dropball"): DROPBALL.GET_INFO (the slot values),
//                       DROPBALL.START (one drop), DROPBALL.SHOWUP (collect
//                       all); the free drops, the automatic play, the texts and
//                       the closing countdown
//
// One drop is in flight at a time: while its request is out or its balloon
// falls, the ports and the show-up button do nothing, and the end of the
// bonus starts once. A prize that no slot shows lands in the slot of the
// nearest value, with a log line. A refused, lost or broken bonus frame
// closes the bonus and hands the screen back.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "slots/fish/BalloonBoard.h"
#include "slots/framework/MiniGame.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace slots {

class FishGameControllUI;

class BallonsDrop final : public engine::Behaviour {
    ENGINE_COMPONENT(BallonsDrop)
  public:
    BallonsDrop() = default;

    static constexpr int kPorts = 6;
    static constexpr float kJumpDuration = 0.35f;  // one hop

    void SetPortControlActive(bool on);
    // The balloon falls from port `port` into slot `slot` (0..6); OnTargetEvent
    // follows its last hop. False, with a log line, for a port or slot
    // outside the board (nothing falls).
    bool FindPathAndMove(int port, std::size_t slot);
    // The balloon back home, the start peg white again.
    void ResetBoard();
    const std::vector<fish::Peg>& NodePath() const { return nodePath; }
    engine::Node* Balloon() const { return balloon.Get(); }
    std::size_t PegCount() const { return pegs_.size(); }

    engine::Event<> OnTargetEvent;

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

  protected:
    void Awake() override;

  private:
    engine::Vec2 PegPosition(fish::Peg peg) const;
    void MarkStart(bool marked);
    engine::Routine Move(std::vector<engine::Vec2> points);

    // ---- layout fields ----
    engine::Ref<engine::Node> pegTemplate, balloon;
    std::vector<engine::Ref<engine::Button>> portControlArray;
    engine::Vec2 origin{-392, 290};        // peg row 0, column 0
    engine::Vec2 pitch{56, -34};           // from one column, and one row, to the next
    engine::Color markedTint{0.55f, 0.55f, 0.55f, 1};

    // ---- state ----
    std::map<std::pair<int, int>, engine::Ref<engine::Node>> pegs_;
    std::vector<fish::Peg> nodePath;
    engine::Vec2 balloonHome{};
    engine::RoutineHandle move_;
};

class BallonsDropManager final : public MiniGame {
    ENGINE_COMPONENT(BallonsDropManager)
  public:
    BallonsDropManager() = default;
    ~BallonsDropManager() override;

    static constexpr int kAutoCountdownSeconds = 15;
    static constexpr int kCloseCountdownSeconds = 5;

    std::string_view GameCode() const override { return "dropball"; }
    std::string_view PlayGameCommand() const override { return "DROPBALL.START"; }

    // ---- operations of the layout's buttons ----
    void OnChoosePort(int port);
    void Button_ShowUp();

    // The Fish screen's callBallGame.
    void StartBalloonGame(int balls, std::int64_t bet, bool trial);

    // ---- what the bonus holds (tests read it) ----
    bool Running() const { return running_; }
    int NumFreeSpin() const { return numFreeSpin_; }
    std::int64_t TotalWin() const { return totalWin; }
    bool AutoMode() const { return autoMode; }
    bool DropInFlight() const { return dropInFlight_; }
    const std::vector<std::int64_t>& ListItemRate() const { return listItemRate; }

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

  protected:
    void Start() override;
    void OnDestroy() override;
    void OnRequestFailed(const core::RequestFailure& failure) override;
    void FillBetData(core::OutgoingPacket& packet) override;
    void OnResult(core::IncomingPacket& reply) override;

  private:
    void SetNumFreeSpin(int value);
    void DropAt(int port);
    void FillGetInfo(core::OutgoingPacket& packet);
    void FillShowUp(core::OutgoingPacket& packet);
    void OnGetInfo(core::IncomingPacket& reply);
    void OnShowUpResult(core::IncomingPacket& reply);
    void OnBalloonLanded();
    void PlayerPicks();
    void SetShowUp(bool on);
    void ShowTotal();
    void ShowPanelWinPrize(float seconds);
    engine::Routine AutoCountdown();
    engine::Routine CloseCountdown();
    void StartClosing();
    void EndBonus();

    // ---- layout fields ----
    engine::Ref<FishGameControllUI> fishGameControllUI;
    engine::Ref<BallonsDrop> ballonsDrop;
    engine::Ref<engine::Node> MiniGamePanel, goPanelWinNPrize, goPanelTotalPrize, autoBox;
    engine::Ref<engine::Text> txtNumFree, txtNWin, txtAuto;
    std::vector<engine::Ref<engine::Text>> txtTotalWin;  // the side's and the total panel's
    std::vector<engine::Ref<engine::Text>> txtSlots;
    engine::Ref<engine::Button> buttonShowUp;

    // ---- state ----
    bool running_ = false;
    bool isTrial = false;
    int balls_ = 0;
    std::int64_t currbet = 10000;
    int numFreeSpin_ = 0;
    std::int64_t totalWin = 0;
    std::vector<std::int64_t> listItemRate;
    int chosenPort = 0;
    bool autoMode = false;
    bool playerPicked_ = false;
    bool dropInFlight_ = false;
    bool closing_ = false;
    engine::RoutineHandle countdown_, closing_routine_;
    engine::EventToken call_token_ = 0, target_token_ = 0;
};

}  // namespace slots
