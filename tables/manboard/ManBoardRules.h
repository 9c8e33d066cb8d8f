#pragma once

// The small rules of the Man board's own hand and table, kept apart from
// the views so each can be tested as a table of cases:
//
//   ManBoardRules::SlotPosition(3)               // where hand card 3 rests
//   ManBoardRules::MoveEntry(ids, 2, 6)          // a drag from place 2 to 6
//   ManBoardRules::RaisedIds(raised, ids)        // what FIRE_CARD sends
//   ManBoardRules::PlaceholderPlace(xs, 2, 700)  // where a dragged card would drop
//   ManBoardRules::RevealPoint(seat, n, i)       // card i of a revealed hand
//
// Everything here is pure and main-thread free. Indexes and counts that
// come from the server or from a drag are checked: a place outside the list
// changes nothing, a target beyond the end is the last place.

#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "tables/SeatMap.h"

namespace tables::manboard {

struct ManBoardRules {
    // The thirteen hand cards: card i rests at x = 64 + 108 i, lowered at
    // y -88 and raised (selected) at y -38, in the hand container's space.
    static constexpr int kHandCards = 13;
    static constexpr float kLoweredY = -88.0f;
    static constexpr float kRaisedY = -38.0f;

    static engine::Vec2 SlotPosition(std::size_t index) {
        return {64.0f + 108.0f * static_cast<float>(index), kLoweredY};
    }
    // A card at rest counts as lowered or raised only inside these windows;
    // a card still moving is neither.
    static bool IsLoweredAtRest(float y) { return y > -90.0f && y < -85.0f; }
    static bool IsRaisedAtRest(float y) { return y > -40.0f && y < -35.0f; }

    // Moves entry `from` to place `to`. False, changing nothing, when `from`
    // is not a place of the list; a `to` beyond the end is the last place.
    template <typename T>
    static bool MoveEntry(std::vector<T>& list, int from, int to) {
        if (from < 0 || static_cast<std::size_t>(from) >= list.size()) return false;
        const int last = static_cast<int>(list.size()) - 1;
        to = to < 0 ? 0 : (to > last ? last : to);
        T moving = std::move(list[static_cast<std::size_t>(from)]);
        list.erase(list.begin() + from);
        list.insert(list.begin() + to, std::move(moving));
        return true;
    }

    // The ids of the raised cards, in hand order. A raised card beyond the
    // end of `ids` (its id not yet dealt) sends nothing.
    static std::vector<std::int32_t> RaisedIds(const std::vector<bool>& raised,
                                               const std::vector<std::int32_t>& ids);

    // Where the placeholder of a dragged card goes: `child_x` are the x of
    // the hand container's children in order (the placeholder among them at
    // `placeholder`), `card_x` the dragged card's. The first child right of
    // the card gives its place i (i - 1 when the placeholder sits before
    // it); with none right of the card, the placeholder is the last child.
    static int PlaceholderPlace(const std::vector<float>& child_x, int placeholder, float card_x);

    // A revealed hand of `count` cards fans out from the place of card 0:
    // card i starts at d k and ends at d (i + k), with k = -(count / 2) and
    // the step d (-60, 0) on a top or bottom seat, (0, 60) on a side seat.
    struct Fan {
        engine::Vec2 start;
        engine::Vec2 end;
    };
    static Fan RevealPoint(SeatSide side, std::size_t count, std::size_t index);
};

}  // namespace tables::manboard
