#pragma once

// Mini Poker's rules: the labels of its bet levels, the hand it lays out
// before the first spin, and the faces its reels flip through. Its card
// ids order the suits spades, clubs, diamonds, hearts, as the card
// tables' faces do, so card id n shows the face named n + 1.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace minigames {

inline constexpr int kMiniPokerColumns = 5;
inline constexpr int kMiniPokerLevels = 3;
using PokerHand = std::array<std::int32_t, kMiniPokerColumns>;
// Where the reels stop before any spin has a result.
inline constexpr PokerHand kMiniPokerRestingHand = {1, 20, 32, 44, 51};

bool IsMiniPokerCard(std::int32_t card);
// "1" to "52" for a card, "card_back" for any other id.
std::string MiniPokerFaceSprite(std::int32_t card);
// A level's label: whole thousands as "nK" (1000 -> "1K"), any other value
// in the short money form with a blank before its letter (100 -> "100").
std::string MiniPokerBetLabel(std::int32_t value);
// The ten to the ace of `suit`, in column order.
PokerHand OpeningHand(int suit);
// A face a running reel shows: any card of the deck.
std::int32_t RunningReelFace(const std::function<int(int, int)>& random_range);

}  // namespace minigames
