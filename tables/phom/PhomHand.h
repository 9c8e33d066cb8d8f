#pragma once

// PhomHand: the player's own side of the Phom table, a part of the
// PhomController on the same node. It sends the state buttons' requests
// (with the selected cards where the button needs them) and animates the
// own moves the server pushes back: the card drawn into the hand, the eaten
// discard joining the own bands, the discard, a card sent onto another
// seat's bands and the lay-down.
//
// The hand row (HandRow, cards of PhomCardCtrl) is the controller's; this
// part holds the queue of own moves that wait for the hand to settle: a
// lay-down or discard the server made for the player (IsAutoDiscard) waits
// while a card is dragged or two cards swap, and every waiting move then
// runs once, in the order it came. A move that arrives while others wait
// queues behind them.
//
// Layout fields: "table" (the PhomController). Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "tables/phom/PhomOwnActions.h"
#include "tables/phom/PhomRules.h"

namespace core {
class IncomingPacket;
}

namespace tables {
class HandRow;
}

namespace tables::phom {

class PhomController;

class PhomHand : public engine::Behaviour {
    ENGINE_COMPONENT(PhomHand)
  public:
    static constexpr float kDiscardScale = 0.7043f;
    static constexpr float kBandScale = 0.8348f;
    static constexpr float kTakeFlight = 0.5f;
    static constexpr float kSlide = 0.25f;

    PhomHand() = default;

    engine::Ref<PhomController> table;

    // True from every own-move animation until the reply to the player's
    // own discard or lay-down: an own discard or lay-down pushed meanwhile
    // was made by the server for the player and waits for the hand.
    bool IsAutoDiscard = true;
    PendingActions pending;

    // A state button's word: "take", "eat", "remove", "drop", "drop2", "send".
    void stateBtnActions(const std::string& action);
    void onStateActionReply(const std::string& action);

    // An own move of a MOVE push.
    void OwnMove(MoveKind kind, const MoveFields& move);
    // Animates an own move now: "take", "eat", "remove", "send", "final".
    void myCard(const std::vector<std::int32_t>& ids, std::string_view verb, std::int32_t seat,
                std::int32_t target_index);

    // A new match or the table reset: the hand is settled at once and the
    // moves still waiting are dropped.
    void Reset();

    void Bind(engine::Binder& b) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    HandRow* Row() const;
    void take(std::int32_t id, std::int32_t target_index);
    void eat(std::int32_t id);
    void discard(std::int32_t id);
    void send(std::int32_t id, std::int32_t seat);
    void layDown(const std::vector<std::int32_t>& ids);
    // Takes a hand card out of the hand for a flight to another line.
    engine::Node* LiftOut(std::int32_t id, float scale);
    // Slides every hand card to its resting place.
    void CloseUp();
    void SetBlocker(bool shown);

    engine::EventToken drag_token_ = 0;
    engine::EventToken swap_token_ = 0;
};

}  // namespace tables::phom
