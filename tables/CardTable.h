#pragma once

// CardTable: the base of the card tables (the Tien Len tables, Phom, Chan,
// and the betting tables to come), on GameTable (tables/GameTable.h), which
// starts the table, keeps its seats, states, turn ring and countdown, and
// leaves. A card table adds:
//
//   - the state buttons: the action buttons each server state shows (the
//     policy's state table names them by index) and the sound entering it
//     plays;
//   - the leave rule of a card game: while the player holds cards of the
//     running match the back button registers to leave instead of leaving;
//   - the bet actions of the tables with bets (tables/Betting.h), sent so
//     that the server's answer reaches the action's push handler.
//
//   class TLMNControler : public CardTable {
//       ENGINE_COMPONENT(TLMNControler)
//     public:
//       TLMNControler() : CardTable(TienLenPolicy()) { OnPush("MOVE", &TLMNControler::recvMove); }
//     protected:
//       bool ClaimInstance() override { return ClaimSingleton(instance); }
//       void loadBoardData(core::IncomingPacket& packet) override;
//       bool HoldsOwnCards() const override;
//   };
//
// Layout fields (besides GameTable's): "stateButtons" (the action buttons
// the policy's state table names by index).

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "tables/GameTable.h"

namespace tables {

class CardTable : public GameTable {
  public:
    explicit CardTable(const TablePolicy& policy) : GameTable(policy) {}

    std::vector<engine::Ref<engine::Node>> stateButtons;

    // Sends a bet action ("fold", "raise", "bet", ...; Betting.h) with no
    // reply handler: the answer is the action's push, which the table
    // subscribes. False for an action that is none.
    bool SendBetAction(std::string_view action, std::int32_t slider_value = 0, std::int64_t bet_unit = 0);

    // Deals `count` backs to `seat`'s face-down stack (its "hand" view), one
    // every `gap` seconds: each a copy of `back` flying for `flight` seconds
    // (CardViews.h). Ends after the last one has left; a seat without a
    // stack, or a back gone, ends it early.
    engine::Routine DealBacksToSeat(std::int32_t seat, engine::Ref<engine::Node> back, int count, float flight,
                                    float gap);
    // One back of the deal: false when the seat has no stack or the back is gone.
    bool FlyBackToSeat(std::int32_t seat, const engine::Ref<engine::Node>& back, float flight);

    void Bind(engine::Binder& b) override;

  protected:
    // The player holds cards of the running match.
    virtual bool HoldsOwnCards() const = 0;
    bool TakesPartInMatch() const final { return HoldsOwnCards(); }
    // Shows the state's buttons and plays its sound, then OnCardStateEntered.
    void OnStateEntered(const TableState& state) final;
    // The state entered, after its buttons show.
    virtual void OnCardStateEntered(const TableState& state) { (void)state; }
};

}  // namespace tables
