/*
 * Works out, without touching any node, which pegs exist, where a balloon may go from each and
 * which slot shows a prize. FindPathToColumn walks down from a start peg, asks ChildPegs for the
 * next pegs and keeps those that CanReach accepts. SlotForPrize is separate and picks the slot
 * whose column a caller then aims for.
 */
#include "slots/fish/BalloonBoard.h"

#include <algorithm>
#include <cstdlib>

namespace slots::fish {
namespace {

// Whether row 17's peg in `target` can be reached from `peg`.
bool CanReach(Peg peg, int target) {
    // Each row shifts the balloon by one column. From row 15, column 5, two rows are left: column
    // 7 is within reach, column 9 is not.
    const int rows_left = kLastRow - peg.row;
    const int distance = std::abs(peg.column - target);
    return distance <= rows_left && (rows_left - distance) % 2 == 0;
}

}  // namespace

bool KeptPeg(Peg peg) {
    return peg.row >= 0 && peg.row < kBoardRows && peg.column >= 0 && peg.column < kBoardColumns &&
           (peg.row + peg.column) % 2 == 0;
}

std::vector<Peg> ChildPegs(Peg peg) {
    std::vector<Peg> children;
    // Row 1 passes nothing on, since a start peg skips it; the last row is where a path ends.
    if (!KeptPeg(peg) || peg.row == 1 || peg.row == kLastRow) return children;
    if (peg.row == 0) {
        // Two rows down in the same column keeps row + column even.
        children.push_back({2, peg.column});
        return children;
    }
    for (const int step : {-1, 1}) {
        const Peg child{peg.row + 1, peg.column + step};
        if (KeptPeg(child)) children.push_back(child);
    }
    return children;
}

std::optional<std::vector<Peg>> FindPathToColumn(Peg start, int column, const PegDraw& draw) {
    if (start.row != 0 || !KeptPeg(start)) return std::nullopt;
    if (std::find(kOutPortColumns.begin(), kOutPortColumns.end(), column) == kOutPortColumns.end())
        return std::nullopt;
    std::vector<Peg> path{start};
    Peg peg = start;
    // One peg a row: the loop cannot run longer than the board is tall.
    while (path.size() < kMaxPathPegs) {
        std::vector<Peg> open;
        for (const Peg child : ChildPegs(peg)) {
            if (CanReach(child, column)) open.push_back(child);
        }
        if (open.empty()) return std::nullopt;  // not reachable from here (cannot happen from row 0)
        // A single open peg is taken without calling `draw`.
        const int pick = open.size() == 1 ? 0 : draw(static_cast<int>(open.size()));
        // The clamp keeps the index valid even if `draw` returns a number outside its range.
        peg = open[static_cast<std::size_t>(std::clamp(pick, 0, static_cast<int>(open.size()) - 1))];
        path.push_back(peg);
        if (peg.row == kLastRow) break;
    }
    if (peg.row != kLastRow || peg.column != column) return std::nullopt;
    return path;
}

std::optional<PrizeSlot> SlotForPrize(std::span<const std::int64_t> values, std::int64_t prize) {
    if (values.empty()) return std::nullopt;
    PrizeSlot best;
    best.exact = false;
    std::uint64_t nearest = UINT64_MAX;
    // Gaps are unsigned, so values far apart cannot overflow. The strict comparison keeps the left
    // slot on a tie: {100, 300} with prize 200 gives slot 0, not exact.
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] == prize) return PrizeSlot{i, true};
        const std::uint64_t gap = values[i] > prize
                                      ? static_cast<std::uint64_t>(values[i]) - static_cast<std::uint64_t>(prize)
                                      : static_cast<std::uint64_t>(prize) - static_cast<std::uint64_t>(values[i]);
        if (gap < nearest) {
            nearest = gap;
            best.slot = i;
        }
    }
    return best;
}

}  // namespace slots::fish
