#include "slots/framework/Paylines.h"

namespace slots::kit {

std::optional<CellPlace> PlaceOfCell(int cell) {
    if (cell < 1 || cell > static_cast<int>(kCellCount)) return std::nullopt;
    const auto index = static_cast<std::size_t>(cell - 1);
    return CellPlace{index / kRowCount, index % kRowCount};
}

int CellAt(std::size_t reel, std::size_t row) {
    return static_cast<int>(reel * kRowCount + row + 1);
}

std::optional<std::array<Segment, kReelCount>> PaylineSegments(std::span<const Payline> lines,
                                                               int number) {
    if (number < 1 || number > static_cast<int>(lines.size())) return std::nullopt;
    const Payline& cells = lines[static_cast<std::size_t>(number - 1)];
    const auto cell = [&cells](std::size_t reel) { return Anchor{false, cells[reel]}; };
    const Anchor label{true, 0};
    std::array<Segment, kReelCount> segments;
    if (number <= static_cast<int>(lines.size() / 2)) {
        // Label on the left: from the label into reel 1, then each reel back to the one before.
        segments[0] = {label, cell(0)};
        for (std::size_t reel = 1; reel < kReelCount; ++reel)
            segments[reel] = {cell(reel), cell(reel - 1)};
    } else {
        // Label on the right: from the last reel out to the label, then reel by reel.
        segments[0] = {cell(kReelCount - 1), label};
        for (std::size_t reel = 1; reel < kReelCount; ++reel)
            segments[reel] = {cell(reel - 1), cell(reel)};
    }
    return segments;
}

std::array<bool, kCellCount> LitCells(const Payline& line, std::span<const int> symbols,
                                      int symbol) {
    std::array<bool, kCellCount> lit{};
    for (const int cell : line) {
        const auto index = static_cast<std::size_t>(cell - 1);
        if (cell >= 1 && index < kCellCount && index < symbols.size() && symbols[index] == symbol)
            lit[index] = true;
    }
    return lit;
}

}  // namespace slots::kit
