/*
 * Turns a list of card ids into a hand name and one comparable number. The entry point checks the
 * ids and the list size, then hands the row to the five-card or the three-card evaluator. Both
 * sort the rank values ascending and test patterns from the strongest category down, so a later
 * test relies on the earlier ones having failed. Nothing is kept between calls.
 */
#include "tables/maubinh/MauBinhHandRanker.h"

#include <algorithm>
#include <array>

#include "tables/Cards.h"

namespace tables::maubinh {
namespace {

constexpr std::int64_t kD4 = 100'000'000;
constexpr std::int64_t kD3 = 1'000'000;
constexpr std::int64_t kD2 = 10'000;
constexpr std::int64_t kD1 = 100;

constexpr std::int64_t kStraightFlushBase = 8 * kCategoryStep;
constexpr std::int64_t kFourOfAKindBase = 7 * kCategoryStep;
constexpr std::int64_t kFullHouseBase = 6 * kCategoryStep;
constexpr std::int64_t kFlushBase = 5 * kCategoryStep;
constexpr std::int64_t kStraightBase = 4 * kCategoryStep;
constexpr std::int64_t kThreeOfAKindBase = 3 * kCategoryStep;
constexpr std::int64_t kTwoPairsBase = 2 * kCategoryStep;
constexpr std::int64_t kPairBase = 1 * kCategoryStep;

// The ace (index 0) ranks above the king.
constexpr std::int64_t RankValue(std::int32_t id) {
    // Ids run suit by suit, thirteen to a suit: 0, 13, 26 and 39 are aces and give 13, while 12 is
    // a king and stays 12.
    const std::int32_t index = id % 13;
    return index == 0 ? 13 : index;
}

bool SameSuit(std::span<const std::int32_t> ids) {
    return std::all_of(ids.begin(), ids.end(), [&](std::int32_t id) { return id / 13 == ids[0] / 13; });
}

template <std::size_t N>
std::array<std::int64_t, N> SortedRanks(std::span<const std::int32_t> ids) {
    // Reads exactly N ids without looking at the length of the span, so the caller must have
    // matched the size first.
    std::array<std::int64_t, N> a{};
    for (std::size_t i = 0; i < N; ++i) a[i] = RankValue(ids[i]);
    std::sort(a.begin(), a.end());
    return a;
}

MauBinhHandValue EvaluateFive(std::span<const std::int32_t> ids) {
    const auto a = SortedRanks<5>(ids);
    const bool flush = SameSuit(ids);
    bool run = true;
    for (std::size_t i = 1; i < 5; ++i) run = run && a[i] - a[i - 1] == 1;
    auto value = [](std::string_view name, std::int64_t strength) { return MauBinhHandValue(name, strength, -1); };

    if (flush && run) return value(kStraightFlushName, kStraightFlushBase + a[4]);
    // In ascending order a[3] lies inside the four whether the odd card sorts first or last. The
    // odd card goes to the lowest place.
    if (a[1] == a[2] && a[2] == a[3] && a[3] == a[4]) return value(kFourOfAKindName, kFourOfAKindBase + a[3] * kD4 + a[0]);
    if (a[0] == a[1] && a[1] == a[2] && a[2] == a[3]) return value(kFourOfAKindName, kFourOfAKindBase + a[3] * kD4 + a[4]);
    if (a[0] == a[1] && a[1] == a[2] && a[3] == a[4]) return value(kFullHouseName, kFullHouseBase + a[0] * kD4 + a[3] * kD3);
    if (a[0] == a[1] && a[2] == a[3] && a[3] == a[4]) return value(kFullHouseName, kFullHouseBase + a[3] * kD4 + a[0] * kD3);
    if (flush) return value(kFlushName, kFlushBase + a[4] * kD4 + a[3] * kD3 + a[2] * kD2 + a[1] * kD1 + a[0]);
    // The top card alone settles a run. The ace-low one below gets 4, the rank value of a five,
    // which puts it just under 2-3-4-5-6 with 5.
    if (run) return value(kStraightName, kStraightBase + a[4] * kD4);
    // A-2-3-4-5 runs to the five.
    if (a == std::array<std::int64_t, 5>{1, 2, 3, 4, 13}) return value(kStraightName, kStraightBase + 4 * kD4);
    if (a[0] == a[1] && a[1] == a[2]) return value(kThreeOfAKindName, kThreeOfAKindBase + a[1] * kD4 + a[4] * kD2 + a[3]);
    if (a[1] == a[2] && a[2] == a[3]) return value(kThreeOfAKindName, kThreeOfAKindBase + a[2] * kD4 + a[4] * kD2 + a[0]);
    if (a[2] == a[3] && a[3] == a[4]) return value(kThreeOfAKindName, kThreeOfAKindBase + a[3] * kD4 + a[1] * kD2 + a[0]);
    // In all three layouts of two pairs a[1] belongs to the lower pair; only the index of the
    // higher pair and of the odd card changes.
    if (a[0] == a[1] && a[3] == a[4]) return value(kTwoPairsName, kTwoPairsBase + a[4] * kD4 + a[1] * kD3 + a[2] * kD2);
    if (a[1] == a[2] && a[3] == a[4]) return value(kTwoPairsName, kTwoPairsBase + a[4] * kD4 + a[1] * kD3 + a[0] * kD2);
    if (a[0] == a[1] && a[2] == a[3]) return value(kTwoPairsName, kTwoPairsBase + a[3] * kD4 + a[1] * kD3 + a[4] * kD2);
    // One pair: the pair first, then the other three highest first.
    static constexpr std::array<std::array<std::size_t, 3>, 4> kOthers{{{4, 3, 2}, {4, 3, 0}, {4, 1, 0}, {2, 1, 0}}};
    for (std::size_t i = 0; i < 4; ++i) {
        if (a[i] != a[i + 1]) continue;
        // For 2-5-5-9-K the ranks are 1, 4, 4, 8, 12, so i is 1 and the others are a[4], a[3],
        // a[0]: 400,000,000 + 12,000,000 + 80,000 + 100.
        const auto& o = kOthers[i];
        return value(kPairName, kPairBase + a[i] * kD4 + a[o[0]] * kD3 + a[o[1]] * kD2 + a[o[2]] * kD1);
    }
    return value(kHighCardName, a[4] * kD4 + a[3] * kD3 + a[2] * kD2 + a[1] * kD1 + a[0]);
}

MauBinhHandValue EvaluateThree(std::span<const std::int32_t> ids) {
    const auto a = SortedRanks<3>(ids);
    const std::int64_t high = a[2] * kD4 + a[1] * kD3 + a[0] * kD2;
    // A suited run is a flush: three cards make no straight flush.
    if (SameSuit(ids)) return MauBinhHandValue(kFlushName, kFlushBase + a[2] * kD2 + a[1] * kD1 + a[0], high);
    if (a[2] - a[1] == 1 && a[1] - a[0] == 1) return MauBinhHandValue(kStraightName, kStraightBase + a[2], high);
    if (a[0] == a[1] && a[1] == a[2]) return MauBinhHandValue(kThreeOfAKindName, kThreeOfAKindBase + a[0] * kD4, -1);
    if (a[0] == a[1]) return MauBinhHandValue(kPairName, kPairBase + a[0] * kD4 + a[2] * kD3, -1);
    if (a[1] == a[2]) return MauBinhHandValue(kPairName, kPairBase + a[1] * kD4 + a[0] * kD3, -1);
    return MauBinhHandValue(kHighCardName, high, -1);
}

}  // namespace

MauBinhHandValue MauBinhHandRanker::evaluate(std::span<const std::int32_t> ids) {
    // An empty list passes this check too and is turned away by the size tests.
    const bool allCards = std::all_of(ids.begin(), ids.end(), [](std::int32_t id) { return IsCardId(id); });
    if (allCards && ids.size() == 5) return EvaluateFive(ids);
    if (allCards && ids.size() == 3) return EvaluateThree(ids);
    return MauBinhHandValue(kNotARowName, 0, -1);
}

}  // namespace tables::maubinh
