#pragma once

// Card ids as the card games send them, and the names of their faces.
//
// A card is one byte on the wire, 0 to 51: suit x 13 + rank index (rank
// index 0 the ace, 1 to 9 the two to the ten, 10 the jack, 11 the queen, 12
// the king; suit 0 spades, 1 clubs, 2 diamonds, 3 hearts). The face of card
// id k is the sprite named with the decimal number k + 1 ("1" to "52"); the
// renderer draws a legible placeholder (rank, suit, red or black) for those
// names when no picture file exists. A hand keeps card numbers n = id + 1,
// read back from the face's name, so number n stands for card id n - 1.
//
// Ids come from the server: every one is checked with IsCardId before it is
// used as an index or drawn.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {
class OutgoingPacket;
}

namespace tables {

inline constexpr int kDeckSize = 52;
// The index of the back among a table's 53 faces.
inline constexpr int kBackFaceIndex = 52;
// The sprite of a card's back.
inline constexpr std::string_view kCardBackSprite = "card_back";

constexpr bool IsCardId(std::int32_t id) {
    return id >= 0 && id < kDeckSize;
}

// The face a card id shows: its own face for a card, the back for any other
// id (an unknown card is drawn face down rather than refused).
constexpr std::int32_t CardFaceIndex(std::int32_t id) {
    return IsCardId(id) ? id : kBackFaceIndex;
}

// "1" .. "52" for ids 0 .. 51, kCardBackSprite for kBackFaceIndex; "" for
// anything else.
std::string FaceName(std::int32_t face_index);

// The card number (id + 1) a face's name stands for; null for a back or any
// other name.
std::optional<std::int32_t> CardNumberOfFace(std::string_view face_name);

// The ids of a list that are card ids, in order; the others are logged
// (with `what` naming the message) and dropped.
std::vector<std::int32_t> ValidCardIds(const std::vector<std::int32_t>& ids, std::string_view what);

// The cards a card action sends: the first card as one int8 when the
// current state sends single cards, otherwise the whole list as a byte list.
void WriteCardSelection(core::OutgoingPacket& packet, const std::vector<std::int32_t>& ids,
                        bool single_byte);

}  // namespace tables
