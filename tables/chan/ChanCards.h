#pragma once

// Chan card ids. A Chan deck is 120 cards: 30 kinds, four copies of each.
// Card id n (0 to 119) is of kind n mod 30, and every copy of a kind shows
// the kind's face (faces 0 to 29 of the table's face list). Ids come from
// the server; anything outside 0 to 119 is refused. The faces' pictures
// (chan_0 .. chan_29) are drawn by tools/art/pictures/chan.py, whose header
// names the kinds in face order.

#include <cstdint>
#include <optional>

namespace tables::chan {

inline constexpr std::int32_t kKinds = 30;
inline constexpr std::int32_t kCopiesPerKind = 4;
inline constexpr std::int32_t kDeckSize = kKinds * kCopiesPerKind;

constexpr bool IsChanCardId(std::int32_t id) {
    return id >= 0 && id < kDeckSize;
}

// The face index of a card (its kind); null for an id that is not a card.
constexpr std::optional<std::int32_t> FaceIndexOf(std::int32_t id) {
    if (!IsChanCardId(id)) return std::nullopt;
    return id % kKinds;
}

}  // namespace tables::chan
