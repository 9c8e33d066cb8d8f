#pragma once

// The names of the card hands, from the strongest down, as the tables show
// them: the Xi To table names the player's stud hand with them
// (tables/xito/XiToHands.h) and the Mau Binh table each of the player's rows
// (tables/maubinh/MauBinhHandRanker.h). One declaration, so the two tables
// never drift apart in a word.

#include <string_view>

namespace tables {

inline constexpr std::string_view kStraightFlushName = "Thùng phá sảnh";
inline constexpr std::string_view kFourOfAKindName = "Tứ quý";
inline constexpr std::string_view kFullHouseName = "Cù lũ";
inline constexpr std::string_view kFlushName = "Thùng";
inline constexpr std::string_view kStraightName = "Sảnh";
inline constexpr std::string_view kThreeOfAKindName = "Sám cô";
inline constexpr std::string_view kTwoPairsName = "Thú";
inline constexpr std::string_view kPairName = "Đôi";
inline constexpr std::string_view kHighCardName = "Mậu thầu";

}  // namespace tables
