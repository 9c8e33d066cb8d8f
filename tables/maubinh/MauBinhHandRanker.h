#pragma once

// The value of one Mau Binh row: the back or middle row of five cards, or the
// front row of three.
//
// A strength is a category base plus the rank values in two-digit places
// (x100,000,000, x1,000,000, x10,000, x100, x1). The largest sum of rank
// digits stays below the step between two bases (10,000,000,000), so the
// categories never overlap, and one signed comparison orders rows of both
// sizes. Rank values: the two is 1 ... the king 12, the ace 13 (high, except
// in the five-card straight A-2-3-4-5, valued as a straight to the five).
// Suits never break ties.
//
// The table values only the player's own rows with it (the row labels and
// the foul check); who wins a row against another seat is the server's word.

#include <cstdint>
#include <span>
#include <string_view>

#include "tables/HandNames.h"

namespace tables::maubinh {

// The nine hand names are the tables' shared ones (tables/HandNames.h).
// Not a row: a list of another size, or one holding an id that is no card.
inline constexpr std::string_view kNotARowName = "Lủng";

inline constexpr std::int64_t kCategoryStep = 10'000'000'000;

class MauBinhHandValue {
public:
    MauBinhHandValue(std::string_view handName, std::int64_t strength, std::int64_t alternativeStrength)
        : handName_(handName), strength_(strength), alternativeStrength_(alternativeStrength) {}

    std::int64_t strength() const { return strength_; }
    // Exactly one of the names above.
    std::string_view handName() const { return handName_; }
    // For a three-card flush or straight the strength the same cards have as
    // high card; -1 otherwise.
    std::int64_t alternativeStrength() const { return alternativeStrength_; }

    // The front-row rule values a three-card flush or straight as high card.
    void replaceStrength(std::int64_t strength, std::string_view handName) {
        strength_ = strength;
        handName_ = handName;
    }

private:
    std::string_view handName_;
    std::int64_t strength_;
    std::int64_t alternativeStrength_;
};

class MauBinhHandRanker {
public:
    // Values a row of 5 or 3 card ids in any order; any other size, or an id
    // outside 0..51, gives "Lủng" with strength 0.
    static MauBinhHandValue evaluate(std::span<const std::int32_t> ids);
};

}  // namespace tables::maubinh
