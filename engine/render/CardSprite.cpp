/*
 * Turns sprite names into cards and cards into the rank and suit text drawn for them; both label
 * lookups index fixed tables without a check, so the id must be 0 to 51.
 */
#include "engine/render/CardSprite.h"

namespace engine {

std::string CardSprite::RankLabel() const {
    static constexpr const char* kRanks[13] = {"A", "2", "3",  "4", "5", "6", "7",
                                               "8", "9", "10", "J", "Q", "K"};
    return kRanks[RankIndex()];
}

std::string CardSprite::SuitSymbol() const {
    static constexpr const char* kSuits[4] = {"\u2660", "\u2663", "\u2666", "\u2665"};
    return kSuits[Suit()];
}

std::optional<CardSprite> ParseCardSprite(std::string_view sprite) {
    if (sprite == "card_back" || sprite == "back") return CardSprite{.back = true};
    if (sprite.starts_with("card_")) sprite.remove_prefix(5);
    // One or two digits, no leading zero: "1" to "52".
    if (sprite.empty() || sprite.size() > 2 || sprite[0] == '0') return std::nullopt;
    int number = 0;
    for (char c : sprite) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    if (number < 1 || number > 52) return std::nullopt;
    // Names count from 1, ids from 0: "52" gives id 51, rank index 12 and suit 3, the king of
    // hearts.
    return CardSprite{.back = false, .id = number - 1};
}

}  // namespace engine
