/*
 * Turns cell, payline and bet level numbers into board data, giving nothing for a number out of
 * range.
 */
#include "slots/bxb/BxbLines.h"

namespace slots::bxb {

std::optional<BxbCellPlace> PlaceOfBxbCell(int cell) {
    if (cell < 0 || cell >= static_cast<int>(kCells)) return std::nullopt;
    // Cells run reel by reel: cell 7 gives reel 7 / 3 = 2 and row 7 % 3 = 1.
    const auto c = static_cast<std::size_t>(cell);
    return BxbCellPlace{c / kRows, c % kRows};
}

std::optional<BxbPayline> BxbPaylineCells(int index) {
    if (index < 0 || index >= static_cast<int>(kLineCount)) return std::nullopt;
    return kBxbPaylines[static_cast<std::size_t>(index)];
}

std::optional<std::int32_t> BxbBetOfLevel(int index) {
    if (index < 0 || index >= static_cast<int>(kBxbBetLevels.size())) return std::nullopt;
    return kBxbBetLevels[static_cast<std::size_t>(index)];
}

}  // namespace slots::bxb
