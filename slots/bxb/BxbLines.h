#pragma once

// The BxB slot's board as data: three reels of three result cells and the
// twenty paylines over them, and the three bet levels.
//
// Result cells are numbered 0 to 8 reel by reel: cell c is row (c mod 3) of
// reel (c div 3), rows counted from the top. A payline is three cells, one per
// reel; on the wire (the lines of a spin, each winning line) a payline is its
// 0-based index and the player sees it as index + 1.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace slots::bxb {

inline constexpr std::size_t kReels = 3;
inline constexpr std::size_t kRows = 3;
inline constexpr std::size_t kCells = kReels * kRows;
inline constexpr std::size_t kLineCount = 20;
// Symbol ids run from 1 to this many pictures.
inline constexpr int kSymbolCount = 6;

using BxbPayline = std::array<int, kReels>;  // cell numbers 0..8, reel 0 first

inline constexpr std::array<BxbPayline, kLineCount> kBxbPaylines = {{
    {0, 3, 6}, {1, 4, 7}, {2, 5, 8}, {0, 5, 6}, {2, 3, 8}, {0, 4, 6}, {0, 4, 8},
    {2, 4, 6}, {1, 5, 7}, {1, 3, 7}, {2, 4, 8}, {0, 3, 7}, {1, 4, 8}, {1, 4, 6},
    {2, 5, 7}, {1, 3, 6}, {2, 4, 7}, {0, 4, 7}, {1, 5, 8}, {0, 5, 7},
}};

struct BxbCellPlace {
    std::size_t reel = 0;
    std::size_t row = 0;
    bool operator==(const BxbCellPlace&) const = default;
};
// The reel and row of a cell; nothing outside 0..8.
std::optional<BxbCellPlace> PlaceOfBxbCell(int cell);
// The three cells of payline `index` (0-based); nothing outside 0..19.
std::optional<BxbPayline> BxbPaylineCells(int index);

// The bet per line of each level, level 0 first, and the labels of their buttons.
inline constexpr std::array<std::int32_t, 3> kBxbBetLevels = {100, 1000, 10000};
inline constexpr std::array<std::string_view, 3> kBxbBetLabels = {"100", "1k", "10k"};
// The bet of level `index`; nothing for an index that is no level.
std::optional<std::int32_t> BxbBetOfLevel(int index);

}  // namespace slots::bxb
