#pragma once

// The Tai Xiu window: a round of three dice that the server runs for every
// player at once, shown in a floating window over any screen.
//
// The server announces each phase ("prepare", "bet", "sellGate",
// "showResult") with its seconds; the window counts them down, takes a typed
// or chip amount on Tài (door 0) or Xỉu (door 1), sends the bet, and reveals
// the dice, under a bowl the player may drag away in squeeze mode. While it
// is open the window owns the Tai Xiu pushes; the launcher (MiniGameControl)
// owns them while it is closed, so opening hands them over from the launcher
// and closing hands them back.
//
// Money is Int64 throughout. A bet disables the keypad's confirm key from
// the request until its reply or refusal, so a double tap sends one bet, and
// the accepted amount goes to the door chosen with that request. A window
// opened mid-round starts its own-bet counters from the opening reply, so a
// refund is measured against what the player really has on the door. One
// notice shows at a time: a new notice ends the old one's timer.
//
// Side views: a tap on a strip entry opens that session's details
// (MATCH_INFO), the trend chart draws the report's sums and dice as line
// charts, and the history panel lists the player's own bets (GET_INFO).
// While the chart or the history (or the help) is shown the window does not
// close.
//
// BowlDragControl is the bowl: dragged out of its control area it lifts.

#include <array>
#include <optional>
#include <cstdint>
#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "minigames/TaiXiuPackets.h"
#include "minigames/TaiXiuRules.h"

namespace engine {
class Button;
class Image;
class InputField;
class RowList;
class ScrollRect;
class Text;
}  // namespace engine

namespace core {
struct RequestFailure;
}

namespace minigames {

class TXControl;

// The colours of the title and countdown: normal; under 21 s; the last 10 s
// of betting. The launcher's countdown uses them too.
inline constexpr engine::Color kColorTextTime[3] = {engine::Color::FromRgba8(255, 233, 255),
                                                    engine::Color::FromRgba8(255, 233, 0),
                                                    engine::Color::FromRgba8(255, 0, 18)};
// Degrees per second of the timer ring by the seconds left.
inline constexpr float kRingSpeedSlow = 700, kRingSpeedMiddle = 1500, kRingSpeedFast = 2500;
// The ring's speed and its colour slot for the seconds left; outside betting
// the last ten seconds change nothing (nullopt).
struct RingPace {
    float speed;
    int colour;
};
std::optional<RingPace> RingPaceFor(int seconds_left, bool betting);

// The spinning timer ring of the window and of the launcher: every 0.1 s it
// takes its pace from the seconds left, and every frame it turns clockwise.
class TimerRing {
  public:
    void Reset();
    // Turns `ring` by one frame; gives the colour slot the countdown texts
    // take when the pace names one above the normal colour.
    std::optional<int> Turn(engine::Node& ring, float frame_seconds, int seconds_left, bool betting);

  private:
    float angle_ = 0;
    float speed_ = kRingSpeedSlow;
    float step_left_ = 0;
};

// The bowl over the dice in squeeze mode.
class BowlDragControl : public engine::Component,
                        public engine::BeginDragHandler,
                        public engine::DragHandler {
    ENGINE_COMPONENT(BowlDragControl)
  public:
    static inline engine::Ref<BowlDragControl> instance;
    BowlDragControl() = default;

    void Bind(engine::Binder& b) override;
    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;

    // Raised with false when the bowl leaves its control area.
    engine::Event<bool> exceedControlAreaEvent;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Ref<TXControl> tx_;
    engine::Ref<engine::Node> controlAreaRect_;
    engine::Vec2 postion_;
    engine::Vec2 grabOffset_;
};

// One row of the own bet history: its seven cells.
class TaiXiuHistoryRowView : public engine::Component {
    ENGINE_COMPONENT(TaiXiuHistoryRowView)
  public:
    TaiXiuHistoryRowView() = default;
    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;
    std::vector<engine::Ref<engine::Text>> cells;
};

// One line of the window's chat.
class TaiXiuChatLine : public engine::Component {
    ENGINE_COMPONENT(TaiXiuChatLine)
  public:
    TaiXiuChatLine() = default;
    void Bind(engine::Binder& b) override;
    engine::Ref<engine::Text> text;
};

class TXControl : public engine::Behaviour {
    ENGINE_COMPONENT(TXControl)
  public:
    static inline engine::Ref<TXControl> instance;
    TXControl() = default;

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

    // ---- controls ----
    void OpenVirtualKeyBoard(int key);
    void Molding();
    void OpenBat();
    void Close();
    void OpenHelp(bool open);
    void OpenQuickChat(bool open);
    void SendQuickChat(std::string text);
    void SendChat();
    void OpenChat(bool) {}
    // Side views.
    void ClickPostion(std::string entry_name);
    void MathInfoTX(int session);
    void Close_MathInfoTX();
    void OpenTrack(bool open);
    void OpenHis(bool open);

    // ---- what the tests and the launcher read ----
    const std::string& Phase() const { return phase_; }
    std::int64_t OwnBet(int door) const { return IsDoor(door) ? own_bets_[door] : 0; }
    std::int64_t BalanceFigure() const { return balance_; }
    bool BetInFlight() const { return bet_in_flight_; }
    bool SqueezeMode() const { return isMolding; }

    void Update() override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Opening and closing.
    void RegisterHandlers();
    void UnregisterHandlers();
    void ResetRound();
    void SetPhase(const std::string& name);
    void StopRoutines();

    // Replies and pushes.
    void OnEnterReply(core::IncomingPacket& reply);
    void OnUpdatePot(core::IncomingPacket& push);
    void OnPrepare(core::IncomingPacket& push);
    void OnStart(core::IncomingPacket& push);
    void OnSellGate(core::IncomingPacket& push);
    void OnRefund(core::IncomingPacket& push);
    void OnShowResult(core::IncomingPacket& push);
    void OnDivideChip(core::IncomingPacket& push);
    void OnGameOver(core::IncomingPacket& push);
    void OnBetRefused(const core::RequestFailure& failure);
    void OnStripReportReply(const std::string& entry_name, core::IncomingPacket& reply);
    void OnMatchInfoReply(std::int32_t session, core::IncomingPacket& reply);
    void OnReportReply(core::IncomingPacket& reply);
    void OnHistoryReply(core::IncomingPacket& reply);

    // The round on screen.
    void SendBet();
    void ShowEntry();
    void ShowPots(const TaiXiuPots& pots, bool bracketed);
    void ShowOwnBet(int door);
    void ShowBalance();
    void RebuildStrip(const std::vector<int>& marks);
    void PulseDoor(int door);
    void ShowNotice(const std::string& text, float seconds);
    void SetTimeColour(int slot);
    void ShowRing(bool shown);
    void ClearTrend();
    void DrawTrend(const std::vector<ReportEntry>& latest_first);
    engine::Routine PhaseCountdown(int seconds);
    engine::Routine RevealResult(TaiXiuResult result);
    engine::Routine ResultCountdown();
    engine::Routine HideNoticeLater(float seconds);
    engine::Routine ScrollChatLater();

    // Texts, by door where they come in pairs.
    std::vector<engine::Ref<engine::Text>> betLabels_, ownBetTexts_, playerTexts_, potTexts_;
    engine::Ref<engine::Text> countdownText_, sessionText_, titleText_, balanceText_, noticeText_,
        resultSumText_, trendSessionText_, trendResultText_, timeCountdown_, txtSession_,
        txtSumSession_;
    // Panels.
    engine::Ref<engine::Node> helpPanel_, historyPanel_, keypad_, chipPanel_, diceTray_,
        resultBadge_, quickChatPanel_, trendPanel_, gojBowl_, buttonNan_, timeSpinFX_, panelTime_,
        childrenContenHis_, noticePanel_, contentTrack0_, contentTrack1_, contentTrack2_, panelMatInfor_,
        latestHighlight_;
    std::vector<engine::Ref<engine::Node>> doors_, lightTX_;
    engine::Ref<engine::Button> confirmButton_;
    engine::Ref<engine::RowList> historyRows_, chatRows_;
    engine::Ref<engine::ScrollRect> chatScroll_, scrollRectTrack_;
    engine::Ref<engine::InputField> ipf_;
    // Pictures.
    engine::Ref<engine::Image> stripTemplate_, imageMolding_, sumPointTemplate_, sumLineTemplate_,
        diePointTemplate_, dieLineTemplate_;
    std::vector<engine::Ref<engine::Image>> dice_, xucXac_;
    std::vector<std::string> stripSprites_, dieFaces_, sumSprites_, dieLineSprites_,
        diePointSprites_, spriterHand_;
    engine::Vec2 postionDefaultBowl_;

    // State.
    std::string phase_;
    BetEntry entry_;
    std::int64_t balance_ = 0;
    std::array<std::int64_t, kDoorCount> own_bets_{};
    std::int64_t roundBetTotal = 0;
    bool bet_in_flight_ = false;
    int winDoor = kTai;
    bool bowlClosed = true;
    bool isMolding = false;
    int secondsLeft = 0;
    bool isBetting = false;
    int resultSeconds = 0;
    int result_total_ = 0;  // the seconds of the last result phase
    TimerRing ring_;
    std::vector<std::string> subscribed;
    engine::RoutineHandle countdown_, reveal_, result_countdown_, notice_, chat_scroll_;

    friend class BowlDragControl;
};

}  // namespace minigames
