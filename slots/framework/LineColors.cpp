/*
 * Turns a colour index into an engine colour from a fixed table and draws the next index so that
 * it differs from the last.
 */
#include "slots/framework/LineColors.h"

#include <array>
#include <cstddef>

#include "engine/Random.h"

namespace slots::kit {
namespace {

constexpr std::array<std::array<int, 3>, kLineColorCount> kLineRgb = {{
    {255, 30, 30},
    {30, 78, 255},
    {0, 246, 2},
    {241, 255, 0},
    {241, 0, 255},
    {0, 255, 255},
    {0, 0, 255},
    {255, 255, 255},
}};

}  // namespace

engine::Color LineColor(int index) {
    if (index < 0 || index >= kLineColorCount) index = 0;
    const auto& rgb = kLineRgb[static_cast<std::size_t>(index)];
    return {static_cast<float>(rgb[0]) / 255.0f, static_cast<float>(rgb[1]) / 255.0f,
            static_cast<float>(rgb[2]) / 255.0f, 1.0f};
}

int NextLineColor(int last) {
    const bool excluded = last >= 0 && last < kLineColorCount;
    // With a valid last, one value fewer is drawn and results from last up move by one. For last =
    // 3, draws 0 to 2 stay and 3 to 6 become 4 to 7.
    int drawn = engine::Random::Range(0, excluded ? kLineColorCount - 1 : kLineColorCount);
    if (excluded && drawn >= last) ++drawn;
    return drawn;
}

}  // namespace slots::kit
