#pragma once

// The peg board of the balloon drop, as pure rules: 18 rows of 15 columns
// whose kept pegs are those with row + column even; a start peg of row 0
// drops its balloon onto the peg two rows below it, and from row 2 on every
// peg passes it down-left or down-right (a peg at the edge has only the one
// that exists). Row 17's pegs sit over the seven prize slots, in the odd
// columns 1 to 13.
//
// The server decides each drop's prize; the board then finds a path from the
// chosen start peg that ends in the slot holding it. The path is a random
// walk constrained to stay where the wanted column can still be reached
// (|column - target| <= rows left, with the parity that row + column even
// gives), so it always ends there, in exactly one step per row: no trials,
// no loop that could run on, also from a start peg at the board's edge.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace slots::fish {

struct Peg {
    int row = 0;
    int column = 0;
    bool operator==(const Peg&) const = default;
};

inline constexpr int kBoardRows = 18;
inline constexpr int kBoardColumns = 15;
inline constexpr int kLastRow = kBoardRows - 1;
inline constexpr std::array<int, 7> kOutPortColumns = {1, 3, 5, 7, 9, 11, 13};
// The six start pegs (the ports), in row 0.
inline constexpr std::array<int, 6> kStartColumns = {2, 4, 6, 8, 10, 12};
// The longest path: the start peg, then one peg a row from row 2 to row 17.
inline constexpr std::size_t kMaxPathPegs = kBoardRows - 1;

// A peg that stays on the board (inside it, row + column even).
bool KeptPeg(Peg peg);
// The pegs a peg passes the balloon to: lower-left first, then lower-right.
std::vector<Peg> ChildPegs(Peg peg);

// Draws a whole number in [0, n); the board's choices come from it.
using PegDraw = std::function<int(int n)>;

// The path from start peg `start` (row 0) into the slot under `column`; each
// choice among the children that can still reach the column is drawn with
// `draw`. Nothing for a start that is not a kept peg of row 0 or a column
// that is not an out-port column.
std::optional<std::vector<Peg>> FindPathToColumn(Peg start, int column, const PegDraw& draw);

// The slot (0-based, left first) that shows `prize`: the first slot of that
// value; when none shows it, the slot of the nearest value (the left one of
// two as near), with `exact` false. Nothing when there are no slots.
struct PrizeSlot {
    std::size_t slot = 0;
    bool exact = true;
};
std::optional<PrizeSlot> SlotForPrize(std::span<const std::int64_t> values, std::int64_t prize);

}  // namespace slots::fish
