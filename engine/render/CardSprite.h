#pragma once

// Card sprites: which sprite names stand for playing cards, so that a card
// with no picture file still shows its rank and suit.
//
// The card tables name the face of card id k (0 to 51) with the decimal
// number k + 1 ("1" to "52"), and read a card's number back from that name.
// A card id is suit x 13 + rank index: rank index 0 is the ace, 1 to 9 the
// cards 2 to 10, 10 the jack, 11 the queen, 12 the king; suit 0 is spades
// ("bích"), 1 clubs ("tép"), 2 diamonds ("rô"), 3 hearts ("cơ").
//
// Names that are card sprites:
//   "1" .. "52"            the face of card id n - 1 (no sign, no leading zero)
//   "card_1" .. "card_52"  the same, for sprites named after the card
//   "card_back", "back"    the back of a card

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct CardSprite {
    bool back = false;
    int id = 0;  // 0 to 51; meaningless for a back
    int RankIndex() const { return id % 13; }
    int Suit() const { return id / 13; }
    // "A", "2" .. "10", "J", "Q", "K".
    std::string RankLabel() const;
    // The suit's symbol: "♠", "♣", "♦", "♥".
    std::string SuitSymbol() const;
    // Diamonds and hearts.
    bool IsRed() const { return Suit() == 2 || Suit() == 3; }
    bool operator==(const CardSprite&) const = default;
};

// The card a sprite name stands for; null for every other sprite.
std::optional<CardSprite> ParseCardSprite(std::string_view sprite);

}  // namespace engine
