#pragma once

// The check of the player's own three rows after the deal and after every
// swap: the name each row label shows, the strength of each row, and whether
// the arrangement is foul ("Binh lủng": a row stronger than the row behind
// it). Equal strengths are legal.
//
// A three-card flush or straight in the front row counts as high card
// ("Mậu thầu", its alternative strength) unless the back and middle rows
// both carry that same name.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "tables/maubinh/MauBinhHandRanker.h"

namespace tables::maubinh {

inline constexpr std::size_t kRowCount = 3;
inline constexpr std::size_t kBackRow = 0;
inline constexpr std::size_t kMiddleRow = 1;
inline constexpr std::size_t kFrontRow = 2;
inline constexpr std::string_view kFoulName = "Binh lủng";
// A row not yet valued.
inline constexpr std::int64_t kUnvaluedRow = -1;

using MauBinhRowCards = std::array<std::vector<std::int32_t>, kRowCount>;

struct RowCheck {
    // What the three row labels show: each row's name, or "Binh lủng" on all
    // three when the arrangement is foul.
    std::array<std::string_view, kRowCount> labels{};
    // The strengths valued before the check stopped; -1 for rows after a foul.
    std::array<std::int64_t, kRowCount> rowStrengths{kUnvaluedRow, kUnvaluedRow, kUnvaluedRow};
    bool foul = false;
};

// Values `row` given the names the rows behind it show, applying the
// front-row rule; returns the row's value as the label shows it.
MauBinhHandValue evaluateRow(std::size_t row, std::span<const std::int32_t> ids,
                             const std::array<std::string_view, kRowCount>& labels);

// Rows are valued back to front; the first that is not a row or is stronger
// than the row behind it makes the whole arrangement foul.
RowCheck checkRows(const MauBinhRowCards& rows);

// A card dragged onto another trades places with it: in `rowA` the first
// `idA` becomes `idB`, then in `rowB` the first `idB` becomes `idA` (one
// row with both keeps its cards). An id its row does not hold, or a row
// index outside 0..2, leaves that side as it was.
void swapCards(MauBinhRowCards& rows, std::size_t rowA, std::int32_t idA, std::size_t rowB, std::int32_t idB);

}  // namespace tables::maubinh
