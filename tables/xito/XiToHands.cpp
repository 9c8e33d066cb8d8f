/*
 * Names a hand by turning card ids into rank values, sorting them and testing which neighbours are
 * equal or one apart. getChiByIds converts and sorts, then both namers read the sorted values;
 * suits are compared only when there are exactly five cards.
 */
#include "tables/xito/XiToHands.h"

#include <algorithm>
#include <vector>

namespace tables::xito {
namespace {

// The rank value of a card: two 1 .. king 12, ace 13.
int RankValue(std::int32_t id) {
    // The second modulo keeps negative ids in range: -1 gives (-1 + 13) % 13 = 12, a king.
    const int rank = static_cast<int>(((id % 13) + 13) % 13);
    return rank == 0 ? 13 : rank;
}

std::string_view NameFive(std::span<const std::int32_t> ids, const std::vector<int>& v) {
    const int a = v[0], b = v[1], c = v[2], d = v[3], e = v[4];
    const bool flush = std::all_of(ids.begin(), ids.end(), [&](std::int32_t id) { return id / 13 == ids[0] / 13; });
    const bool run = b - a == 1 && c - b == 1 && d - c == 1 && e - d == 1;
    const bool wheel = a == 1 && b == 2 && c == 3 && d == 4 && e == 13;
    // Tested from strongest to weakest, and the order matters: 3,3,3,8,8 would also pass the three
    // of a kind and pair tests below.
    if (flush && run) return kStraightFlushName;
    if ((b == c && c == d && d == e) || (a == b && b == c && c == d)) return kFourOfAKindName;
    if ((a == b && b == c && d == e) || (a == b && c == d && d == e)) return kFullHouseName;
    if (flush) return kFlushName;
    if (run || wheel) return kStraightName;
    if ((a == b && b == c) || (b == c && c == d) || (c == d && d == e)) return kThreeOfAKindName;
    if ((a == b && d == e) || (b == c && d == e) || (a == b && c == d)) return kTwoPairsName;
    if (a == b || b == c || c == d || d == e) return kPairName;
    return kHighCardName;
}

std::string_view NamePartial(const std::vector<int>& v) {
    const std::size_t n = v.size();
    if (n == 4 && v[0] == v[3]) return kFourAmongFour;
    // Among three or four sorted values a triple must cover index 1: in 2,5,5,5 v[1] is 5, counted
    // three times.
    if (n >= 3 && std::count(v.begin(), v.end(), v[1]) == 3) return kThreeOfAKindName;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (v[i] == v[i + 1]) return kPairName;  // sorted: equal values are neighbours
    }
    return kHighCardName;
}

}  // namespace

std::string_view getChiByIds(std::span<const std::int32_t> ids) {
    std::vector<int> values;
    values.reserve(ids.size());
    for (std::int32_t id : ids) values.push_back(RankValue(id));
    std::sort(values.begin(), values.end());
    return ids.size() == 5 ? NameFive(ids, values) : NamePartial(values);
}

}  // namespace tables::xito
