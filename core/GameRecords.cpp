/*
 * Builds the list of payline indexes; a count of zero or less gives an empty one.
 */
#include "core/GameRecords.h"

namespace core {

std::vector<std::int32_t> AllLines(std::int32_t count) {
    std::vector<std::int32_t> lines;
    for (std::int32_t line = 0; line < count; ++line) lines.push_back(line);
    return lines;
}

}  // namespace core
