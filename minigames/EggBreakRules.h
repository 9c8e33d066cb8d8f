#pragma once

// Which prize each of Egg Break's five eggs shows after a break: the chosen
// egg the player's own prize, the other four prizes picked from the
// server's list as decoration.
//
// Four decoys are drawn without repetition from every entry but the last,
// the last entry joins them as the fifth, the five keep the reply's order,
// the fifth trades places with a random one, and the chosen egg takes the
// own prize. A list of fewer than five entries gives each of its entries
// once and then repeats them (or the own prize, for an empty list), so the
// draw always ends.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace minigames {

inline constexpr int kEggCount = 5;

struct EggPrize {
    std::int32_t value = 0;
    bool jackpot = false;
};

// A uniform random integer in [low, high).
using RandomRange = std::function<int(int low, int high)>;

// The indexes into a list of `count` entries that the five eggs show,
// before the swap: four distinct decoys from 0 to count − 2 in the order
// drawn, then count − 1.
std::array<int, kEggCount> DrawDecoys(int count, const RandomRange& random);

// The five eggs' prizes from the reply's entries, the decoys drawn, the
// random place r (0 to 4) the last entry trades with, the own prize and
// the chosen egg (0 to 4).
std::array<EggPrize, kEggCount> ArrangeEggPrizes(const std::vector<EggPrize>& entries,
                                                 const std::array<int, kEggCount>& decoys, int r,
                                                 EggPrize own, int chosen);

}  // namespace minigames
