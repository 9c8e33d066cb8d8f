#pragma once

// The Cao Thap (high-low) window. The player picks one of three bet levels
// and starts; the server deals a card, and the player guesses again and
// again whether the next card is higher or lower, each right guess raising
// the prize, until a guess loses or the prize is taken. Every pick has a
// deadline: the first expiry picks at random, the next takes the prize.
// The cards the server counts as collected show in three slots; the
// jackpot of the selected level follows the game's pot push; a history
// lists the past sessions.
//
// A pick (or the start) locks the pick buttons from the request on, so a
// double tap sends one paid pick; the reply's draw or a refusal frees them.
// The server's end of a session (END_GAME, as the reply to take-prize or
// as its own push) goes through one routine that shows each session's end
// once. The pick countdown, the notice and the two count-ups run in
// routine slots of their own: a notice never stops the countdown.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "minigames/CaoThapPackets.h"
#include "minigames/CaoThapRules.h"

namespace engine {
class Button;
class Image;
class RowList;
class Text;
}  // namespace engine

namespace core {
struct RequestFailure;
}

namespace minigames {

class CaoThapControl : public engine::Component {
    ENGINE_COMPONENT(CaoThapControl)
  public:
    static inline engine::Ref<CaoThapControl> instance;
    // The choice the start button sends: a deal, neither higher nor lower.
    static constexpr int kStartChoice = 2;
    CaoThapControl() = default;

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

    void Spin(int choice);
    void EndGame();
    void ChangeBet(int level);
    void GetInfo();
    void OpenGuide(bool open);
    void OpenHistory(bool open);
    void Close();
    void Test() {}

    bool SessionRunning() const { return running_; }
    int SelectedLevel() const { return level_; }
    std::int32_t CurrentBet() const { return bet_; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void ResetSession();
    void SetActions(bool picks, bool take);
    void SetStart(bool enabled);
    void ShowLevels(const std::vector<std::int32_t>& levels);
    void SelectLevelLook(int level, bool selected);
    void ShowCard(engine::Image* image, std::int32_t card);
    void OnInfoReply(core::IncomingPacket& reply);
    void OnLevelInfoReply(core::IncomingPacket& reply);
    void OnPickReply(core::IncomingPacket& reply);
    void OnPickRefused(const core::RequestFailure& failure);
    void OnEndReply(core::IncomingPacket& reply);
    void OnEndRefused(const core::RequestFailure& failure);
    void OnEndPush(core::IncomingPacket& push);
    void SessionEnded(const CaoThapEnd& end);
    void OnHistoryReply(core::IncomingPacket& reply);
    void OnPotChanged();
    void ShowNotice(std::string text);
    void StartCountdown(std::int32_t seconds);
    engine::Routine DrawCard(CaoThapPick pick);
    engine::Routine RunCountdown(std::int32_t seconds);
    engine::Routine ShowPrizeBanner(std::int32_t prize);
    engine::Routine NoticeFor(std::string text);
    engine::Routine ResetAfterLoss();

    engine::Ref<engine::Text> sessionText_, countdownText_, jackpotText_, prizeText_, bannerAmount_,
        prizeAText_, prizeBText_, noticeText_, historyLine_, bannerTitle_;
    std::vector<engine::Ref<engine::Text>> guideLevels_, levelLabels_;
    engine::Ref<engine::Image> cardImage_;
    std::vector<engine::Ref<engine::Image>> collectedSlots_;
    engine::Ref<engine::Node> historyPanel_, guidePanel_, blocker_, bannerBox_;
    engine::Ref<engine::RowList> historyRows_;
    engine::Ref<engine::Button> takeButton_, startButton_;
    std::vector<engine::Ref<engine::Button>> pickButtons_, levelButtons_;
    engine::Color disabledTint_ = engine::Color::FromRgba8(120, 120, 120);
    engine::Color enabledTint_ = engine::Color::White();
    std::string startLook_, levelOff_, levelOn_, emptySlot_;

    std::array<std::int32_t, kCaoThapLevels> levels_{};
    std::int32_t bet_ = 0;
    int level_ = 0;
    int auto_picks_ = 0;
    int pick_replies_ = 0;
    bool running_ = false;
    bool pick_in_flight_ = false;
    bool drawing_ = false;
    bool end_in_flight_ = false;
    std::int64_t last_ended_session_ = -1;
    engine::EventToken pot_token_ = 0;
    // One slot per kind: banner count-up, pick countdown, notice, loss reset.
    engine::RoutineHandle banner_, countdown_, notice_, draw_, loss_;
};

}  // namespace minigames
