/*
 * Small stateless helpers over card ids 0 to 51, which run in blocks of thirteen per suit with the
 * ace first, and over bet values.
 */
#include "minigames/MiniPokerRules.h"

#include "core/AppUtils.h"

namespace minigames {

bool IsMiniPokerCard(std::int32_t card) { return card >= 0 && card < 52; }

std::string MiniPokerFaceSprite(std::int32_t card) {
    return IsMiniPokerCard(card) ? std::to_string(card + 1) : std::string("card_back");
}

std::string MiniPokerBetLabel(std::int32_t value) {
    if (value % 1000 == 0) return std::to_string(value / 1000) + "K";
    return core::AppUtils::ShortMoneyKM(value, true);
}

PokerHand OpeningHand(int suit) {
    const std::int32_t base = suit * 13;
    // Suit 1 has base 13 and gives 22, 23, 24, 25 and then 13, its ace.
    return {base + 9, base + 10, base + 11, base + 12, base};
}

std::int32_t RunningReelFace(const std::function<int(int, int)>& random_range) { return random_range(0, 52); }

}  // namespace minigames
