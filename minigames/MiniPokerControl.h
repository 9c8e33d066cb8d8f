#pragma once

// The Mini Poker window: a five-card poker slot. The player picks one of
// three bet levels and spins; five card reels run and stop on the cards
// the server dealt, and the server's verdict (the hand's name, the win, a
// big-win and a jackpot flag) shows in banners. Auto-spin keeps spinning
// until the player stops it or a jackpot falls; quick stop lands the reels
// as soon as the answer comes. The jackpot of the selected level follows
// the game's pot push; a history lists the player's spins.
//
// SpinMiniPocker runs the reels and owns the spin button; it tells the
// window when a spin starts and hands the answer back once the reels have
// landed. A spin locks the button from the request on; a refusal stops the
// reels without a result and frees the window at once. A game-exit notice
// for this game lets the next close stop a spin that will not be answered,
// once.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "minigames/MiniPokerPackets.h"

namespace engine {
class Animator;
class Button;
class Image;
class RowList;
class Text;
class Toggle;
}  // namespace engine

namespace core {
struct RequestFailure;
}

namespace minigames {

// The five card reels. Each column holds five strips (one card image each)
// that slide down from `top` to 0; column 1's sliding strip sets the pace.
class SpinMiniPocker : public engine::Behaviour {
    ENGINE_COMPONENT(SpinMiniPocker)
  public:
    static constexpr int kStrips = 5;
    SpinMiniPocker() = default;

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

    void Spin();
    // The reels land on `cards`; `spin` goes back to the window 0.5 s later.
    void StopSpin(const PokerHand& cards, MiniPokerSpin spin);
    // The reels land with no new result (a spin that will not be answered).
    void StopSpinEnoughMoney();
    // Stopped with no result and free for the next spin (a refused spin).
    void Release();
    void SetAnimation(bool spinning, bool respin);

    bool isPlaying = false;
    bool spin = false;
    int stripIndex = -1;
    std::optional<PokerHand> resultCards;
    engine::Event<> startSpin;
    engine::Event<const MiniPokerSpin&> openShowValue;

  protected:
    void Update() override;

  private:
    engine::Image* Strip(int column, int strip) const;
    void SetSpinButton(bool enabled);
    engine::Routine HandBack(MiniPokerSpin spin);

    std::array<std::vector<engine::Ref<engine::Image>>, kMiniPokerColumns> columns_;
    engine::Ref<engine::Button> spinButton_;
    engine::Ref<engine::Animator> spinAnimator_;
    float speed_ = 1800.0f;
    float top_ = 180.0f;
    engine::RoutineHandle hand_back_;
};

class MiniPockerrControl : public engine::Component {
    ENGINE_COMPONENT(MiniPockerrControl)
  public:
    static inline engine::Ref<MiniPockerrControl> instance;
    MiniPockerrControl() = default;

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

    void Spin();
    void changeBet(int level);
    void ChangeAutoSpin();
    void ShowHis(bool open);
    void ShowHelp(bool open);
    void Close();

    int SelectedLevel() const { return level_; }
    bool AutoSpin() const { return auto_spin_; }
    bool ResultPending() const { return !no_result_pending_; }
    bool GameExitReceived() const { return gameExitReceived_; }
    SpinMiniPocker* Reels() const { return reels_.Get(); }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void FirstShowing();
    void StarSpin();
    void SendSpin();
    void SetAuto(bool on);
    void Pop(engine::Node* banner);
    void OnInfoReply(core::IncomingPacket& reply);
    void OnSpinReply(core::IncomingPacket& reply);
    void OnSpinRefused(const core::RequestFailure& failure);
    void OnHistoryReply(core::IncomingPacket& reply);
    void MiniPockerPotChanged();
    void EnoughMoney(const std::string& text);
    void SetAnimation(bool spinning, bool respin);
    engine::Routine StopReels(MiniPokerSpin spin);
    engine::Routine ShowValue(MiniPokerSpin spin);
    engine::Routine HideLater(engine::Ref<engine::Node> banner, float seconds);
    engine::Routine CloseAfterExit();
    engine::Routine HideMessageNextFrame();

    std::vector<engine::Ref<engine::Text>> levelLabels_;
    engine::Ref<engine::Text> jackpotText_, bigWinAmount_, jackpotAmount_, messageText_, messageWin_;
    std::vector<engine::Ref<engine::Button>> levelButtons_;
    engine::Ref<engine::Button> autoButton_;
    engine::Ref<engine::Node> bigWinBanner_, jackpotBanner_, messageBanner_, historyPanel_, helpPanel_;
    engine::Ref<engine::RowList> historyRows_;
    std::vector<engine::Ref<engine::Image>> handImages_;
    engine::Ref<engine::Toggle> quickStop_;
    engine::Ref<SpinMiniPocker> reels_;
    std::string autoOff_, autoOn_;
    engine::Color levelSelected_ = engine::Color::FromRgba8(255, 0, 0);
    engine::Color levelUnselected_ = engine::Color::White();
    engine::Color autoOnTint_ = engine::Color::FromRgba8(209, 0, 165);

    std::array<std::int32_t, kMiniPokerLevels> bets_{};
    int level_ = -1;
    bool auto_spin_ = false;
    std::int32_t win_ = 0;
    bool shown_before_ = false;
    bool no_result_pending_ = true;
    bool gameExitReceived_ = false;
    engine::EventToken start_token_ = 0, value_token_ = 0, pot_token_ = 0, exit_token_ = 0;
    engine::RoutineHandle stop_, value_, closing_;
};

}  // namespace minigames
