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

#include "tables/HandNames.h"

namespace tables::xito {

// The hand names are the tables' shared ones (tables/HandNames.h), and
// four of a kind among fewer than five cards:
inline constexpr std::string_view kFourAmongFour = "Tứ";

// Card ids 0..51 (suit = id / 13, rank = id % 13 with 0 the ace). Any
// other id counts by the same arithmetic and never fails.
std::string_view getChiByIds(std::span<const std::int32_t> ids);

}  // namespace tables::xito
