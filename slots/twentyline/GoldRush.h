#pragma once

// Gold Rush, the Goblins slot's bonus: thirty face-down cards. Each pick asks
// the server for a prize (XBOX.START: Int32 bet, Unicode "xbox", Int32
// multiplier, Byte trial; answered by Int32 prize). A prize above bet x
// multiplier lets the player pick again; one at or below it is the last
// card. Show-up (XBOX.SHOWUP: Int32 multiplier, Int32 bet, Byte trial;
// answered by Int32 total), before the first pick, settles the whole bonus.
// If the player has not picked 18 s after the opening, the screen opens a
// face-down card by itself every 6 s (at most thirty); a pick by hand ends
// that. At the end a 7 s countdown runs, then the screen closes and its host
// gets its controls back.
//
// Opened cards stay face up, so an automatic pick is drawn among the cards
// still face down. A pick or show-up that gets no answer closes the bonus.

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "slots/framework/BonusHost.h"

namespace core {
class IncomingPacket;
struct RequestFailure;
}  // namespace core

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace slots {

// One card of the grid: its face-down picture and the parts its reveal shows.
class GoldRushCard final : public engine::Component {
    ENGINE_COMPONENT(GoldRushCard)
  public:
    GoldRushCard() = default;
    void Bind(engine::Binder& b) override;

    engine::Ref<engine::Image> face;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> amount, multiplier;
    engine::Ref<engine::Node> endLabel;
    bool open = false;
};

class GoldRush final : public engine::Behaviour {
    ENGINE_COMPONENT(GoldRush)
  public:
    static constexpr int kCardCount = 30;
    static constexpr int kOpenCountdownSeconds = 15;
    static constexpr int kEndCountdownSeconds = 7;

    GoldRush() = default;

    void OpenGoldRush(BonusHost& host);
    void PickCard(int index);
    void Button_ShowUp();
    bool IsOpen() const;

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

    std::int64_t TotalWon() const { return total_won_; }
    int OpenCards() const;

  protected:
    void Awake() override;

  private:
    enum class Mode { Automatic, Manual };
    void Pick(int index, Mode mode);
    void OnPickResult(core::IncomingPacket& reply, int index, std::int64_t limit);
    void OnShowUpResult(core::IncomingPacket& reply);
    void OnFailed(const core::RequestFailure& failure);
    engine::Routine OpenCountdown();
    engine::Routine AutoOpen();
    engine::Routine Reveal(int index, std::int64_t prize, bool last);
    engine::Routine EndCountdown();
    void SetCardsInteractable(bool on);
    void Close();

    std::vector<engine::Ref<GoldRushCard>> cards;
    engine::Ref<engine::Node> countdownBox, endPanel, endBanner, blocker;
    engine::Ref<engine::Text> countdownText, endCountdownText, totalText;
    engine::Ref<engine::Button> showUpButton;
    std::string faceDownSprite, faceUpSprite;

    BonusHost* host_ = nullptr;
    bool opening_ = false;
    bool can_pick_ = true;
    bool pick_pending_ = false;
    bool ended_ = false;
    std::int64_t total_won_ = 0;
    std::int64_t shown_total_ = 0;
    engine::RoutineHandle countdown_, auto_open_, end_;
};

class GateGoldRush final : public BonusGate {
    ENGINE_COMPONENT(GateGoldRush)
  public:
    GateGoldRush() = default;
    bool OpenBonus(BonusHost& host) override;
    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

    engine::Ref<GoldRush> script;
};

}  // namespace slots
