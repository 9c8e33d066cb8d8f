#pragma once

// The name of the hand the player's own Xi To cards make so far, shown
// under them. It decides nothing: the server ranks the hands and names the
// other players' hands itself when they are shown.
//
//   getChiByIds({0, 13})        // "Đôi"
//   getChiByIds({9, 10, 11, 12, 0})  // "Thùng phá sảnh"
//
// Five cards are named as a stud hand; fewer (the hand while it is dealt)
// know only four of a kind, three of a kind and a pair. The ace ranks
// highest, and plays low only in the plain A-2-3-4-5 straight (suited, it
// stays a flush).

#include <cstdint>
#include <span>
#include <string_view>

namespace tables::xito {

inline constexpr std::string_view kStraightFlush = "Thùng phá sảnh";
inline constexpr std::string_view kFourOfAKind = "Tứ quý";
inline constexpr std::string_view kFullHouse = "Cù lũ";
inline constexpr std::string_view kFlush = "Thùng";
inline constexpr std::string_view kStraight = "Sảnh";
inline constexpr std::string_view kThreeOfAKind = "Sám cô";
inline constexpr std::string_view kTwoPairs = "Thú";
inline constexpr std::string_view kPair = "Đôi";
inline constexpr std::string_view kFourAmongFour = "Tứ";
inline constexpr std::string_view kHighCard = "Mậu thầu";

// Card ids 0..51 (suit = id / 13, rank = id % 13 with 0 the ace). Any
// other id counts by the same arithmetic and never fails.
std::string_view getChiByIds(std::span<const std::int32_t> ids);

}  // namespace tables::xito
