/*
 * Works out which prize each egg shows, without state and with the randomness passed in, so fixed
 * draws give a fixed result. DrawDecoys picks indexes into the server's list; ArrangeEggPrizes
 * turns them into prizes and sets the own one on the chosen egg.
 */
#include "minigames/EggBreakRules.h"

#include <algorithm>
#include <numeric>

namespace minigames {

std::array<int, kEggCount> DrawDecoys(int count, const RandomRange& random) {
    std::array<int, kEggCount> picked{};
    if (count >= kEggCount) {
        // A partial shuffle of 0 .. count − 2: four distinct indexes, drawn once each.
        std::vector<int> pool(static_cast<std::size_t>(count - 1));
        std::iota(pool.begin(), pool.end(), 0);
        for (int i = 0; i < kEggCount - 1; ++i) {
            // The partner comes from i upward, so an index already taken is not drawn again.
            const int j = random(i, static_cast<int>(pool.size()));
            std::swap(pool[static_cast<std::size_t>(i)], pool[static_cast<std::size_t>(j)]);
            picked[static_cast<std::size_t>(i)] = pool[static_cast<std::size_t>(i)];
        }
        picked[kEggCount - 1] = count - 1;
        return picked;
    }
    // Fewer entries than eggs: each entry once, then again from the start.
    for (int i = 0; i < kEggCount; ++i) picked[static_cast<std::size_t>(i)] = count > 0 ? i % count : -1;
    return picked;
}

std::array<EggPrize, kEggCount> ArrangeEggPrizes(const std::vector<EggPrize>& entries,
                                                 const std::array<int, kEggCount>& decoys, int r,
                                                 EggPrize own, int chosen) {
    std::array<EggPrize, kEggCount> eggs;
    // An egg left without a valid index keeps the own prize.
    eggs.fill(own);
    std::vector<int> order;
    for (int index : decoys) {
        if (index >= 0 && static_cast<std::size_t>(index) < entries.size()) order.push_back(index);
    }
    // Drawn 6, 2, 0, 4 and last 7 become 0, 2, 4, 6, 7: the last entry stays fifth, ready for the
    // swap. Short lists keep their repeating order.
    if (entries.size() >= static_cast<std::size_t>(kEggCount)) std::sort(order.begin(), order.end());
    for (std::size_t k = 0; k < order.size() && k < eggs.size(); ++k) {
        eggs[k] = entries[static_cast<std::size_t>(order[k])];
    }
    if (r >= 0 && r < kEggCount) std::swap(eggs[kEggCount - 1], eggs[static_cast<std::size_t>(r)]);
    // Must follow the swap, which could otherwise move the own prize off the chosen egg.
    if (chosen >= 0 && chosen < kEggCount) eggs[static_cast<std::size_t>(chosen)] = own;
    return eggs;
}

}  // namespace minigames
