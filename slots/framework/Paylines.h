#pragma once

// Paylines of a slot of five reels and three rows, and the way one is drawn.
//
// Cells are numbered 1 to 15 reel by reel: cell 3(r-1)+k is row k (1 at the
// top) of reel r. A payline is five cells, one per reel; on the wire a
// payline is its 0-based index. A drawn payline is five straight segments
// between anchors: the payline's number label and its five cells. Paylines
// whose label stands left of the reels (the first half) start at the label;
// the others end at their label on the right.

#include <array>
#include <cstddef>
#include <optional>
#include <span>

namespace slots::kit {

inline constexpr std::size_t kReelCount = 5;
inline constexpr std::size_t kRowCount = 3;
inline constexpr std::size_t kCellCount = kReelCount * kRowCount;

using Payline = std::array<int, kReelCount>;  // cell numbers 1..15, reel 1 first

inline constexpr std::array<Payline, 20> kTwentyPaylines = {{
    {2, 5, 8, 11, 14}, {1, 4, 7, 10, 13}, {3, 6, 9, 12, 15}, {2, 5, 7, 11, 14}, {2, 5, 9, 11, 14},
    {1, 4, 8, 10, 13}, {3, 6, 8, 12, 15}, {1, 6, 7, 12, 13}, {3, 4, 9, 10, 15}, {2, 4, 9, 10, 14},
    {3, 5, 7, 11, 15}, {1, 5, 9, 11, 13}, {2, 6, 8, 10, 14}, {2, 4, 8, 12, 14}, {3, 5, 8, 11, 15},
    {1, 5, 8, 11, 13}, {2, 6, 9, 12, 14}, {2, 4, 7, 10, 14}, {3, 6, 8, 10, 13}, {1, 4, 8, 12, 15},
}};

// The reel (0-based) and row (0-based, 0 at the top) of a cell number; nothing
// outside 1..15.
struct CellPlace {
    std::size_t reel = 0;
    std::size_t row = 0;
};
std::optional<CellPlace> PlaceOfCell(int cell);
// The cell number of a reel and row (both 0-based).
int CellAt(std::size_t reel, std::size_t row);

// The cells lit for a winning line of `symbol`: every cell of the payline
// that shows the symbol (also beyond the winning run); `symbols` holds one
// id per cell, cell 1 first.
std::array<bool, kCellCount> LitCells(const Payline& line, std::span<const int> symbols, int symbol);

// One end of a drawn segment: the payline's label, or a cell (1..15).
struct Anchor {
    bool label = false;
    int cell = 0;
    bool operator==(const Anchor&) const = default;
};
struct Segment {
    Anchor from;
    Anchor to;
    bool operator==(const Segment&) const = default;
};

// The five segments of payline `number` (1-based) of `lines`, in drawing
// order; nothing for a number outside the table.
std::optional<std::array<Segment, kReelCount>> PaylineSegments(std::span<const Payline> lines,
                                                               int number);

}  // namespace slots::kit
