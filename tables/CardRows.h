#pragma once

// CardRows: the face-up card rows of the tables that deal each seat a few
// cards one batch at a time and show a seat's whole hand at the end (Xi To,
// Xi Dach). Each seat has a row node of its own; the player's row (seat 0)
// holds larger cards, 120 apart; the other rows 65 apart, and seats 1 and 2
// (on the right of the table) run right to left from 260, each new card
// beneath the earlier ones.
//
//   rows.Deal(*this, deck->GetNode(), *row, seat, ids, {.flight = 0.5f}, dealingMarker);
//   rows.ShowHand(*this, deck->GetNode(), *row, seat, shown_ids, dealingMarker);
//   rows.Dealt(seat).size();      // the cards dealt to the seat this match
//
// A dealt card is a copy of the table's face-down deck card; it slides from
// the deck to its place in the row and turns face up on the way. A shown
// hand takes the place of every card the seat had (only that seat's: the
// hands shown before stay). Every card is registered with the table's match
// (GameTable::AddSpawned), so the next deal and the clearing remove it; an
// id that is no card shows the back. `dealing` (the deck, or a marker) is
// shown while cards fly and hidden when the last one has arrived.

#include <cstdint>
#include <map>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Node;
}

namespace tables {

class GameTable;

struct RowCard {
    engine::Ref<engine::Node> node;
    std::int32_t id = 0;
};

class CardRows {
  public:
    static constexpr float kOwnCardScale = 1.5f;

    // Where card k of a seat's row lies (its anchored position in the row).
    static engine::Vec2 Slot(std::int32_t seat, std::size_t k);
    // Seats 1 and 2 sit on the right: their rows run right to left.
    static bool RunsLeft(std::int32_t seat) { return seat == 1 || seat == 2; }

    struct DealLook {
        // Seconds of the first card's slide; each next card slides 0.05 s longer.
        float flight = 0.5f;
        // Off: the cards are put in place face up at once (a snapshot).
        bool animate = true;
    };
    // Deals `ids` to the end of `seat`'s `row`, copies of `deck`. Returns
    // the new cards, in order.
    std::vector<engine::Node*> Deal(GameTable& table, const engine::Node& deck, engine::Node& row,
                                    std::int32_t seat, const std::vector<std::int32_t>& ids, DealLook look,
                                    const engine::Ref<engine::Node>& dealing);
    // Lays `seat`'s hand `ids` out face up in its `row`, in place of its cards.
    void ShowHand(GameTable& table, const engine::Node& deck, engine::Node& row, std::int32_t seat,
                  const std::vector<std::int32_t>& ids, const engine::Ref<engine::Node>& dealing);

    // The dealt cards of a seat, in deal order; the shown hand of a seat.
    const std::vector<RowCard>& Dealt(std::int32_t seat) const;
    const std::vector<RowCard>& Shown(std::int32_t seat) const;
    // Every card of the seat, dealt and shown, in the order they were laid.
    std::vector<RowCard> CardsOf(std::int32_t seat) const;

    // Destroys the seat's cards.
    void ClearSeat(std::int32_t seat);
    // Forgets every row (the cards go with the match's registry).
    void Forget();

  private:
    std::map<std::int32_t, std::vector<RowCard>> dealt_;
    std::map<std::int32_t, std::vector<RowCard>> shown_;
};

}  // namespace tables
