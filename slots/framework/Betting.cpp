/*
 * Holds the rules behind a spin's stake: index checks, the line presets, the free-spin lines and
 * the bet product. An index from a caller is compared with the count before it is cast and used,
 * so a bad one gives an empty optional or false. SpinLines reads FreeSpins and LineChoice and
 * changes neither.
 */
#include "slots/framework/Betting.h"

#include <algorithm>
#include <limits>

namespace slots::kit {

std::optional<std::int64_t> BetLevels::Level(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= levels_.size()) return std::nullopt;
    return levels_[static_cast<std::size_t>(index)];
}

// A count above kMaxLines is cut to it because chosen_ has that fixed size. Entries from count_ on
// stay false.
LineChoice::LineChoice(std::size_t count) : count_(std::min(count, kMaxLines)) {
    Choose(Preset::All);
}

bool LineChoice::Toggle(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= count_) return false;
    chosen_[static_cast<std::size_t>(index)] = !chosen_[static_cast<std::size_t>(index)];
    return true;
}

void LineChoice::Choose(Preset preset) {
    for (std::size_t i = 0; i < count_; ++i) {
        switch (preset) {
            case Preset::All:
                chosen_[i] = true;
                break;
            case Preset::None:
                chosen_[i] = false;
                break;
            // Line numbers are 1-based: the even lines have odd indexes.
            case Preset::Even:
                chosen_[i] = i % 2 == 1;
                break;
            case Preset::Odd:
                chosen_[i] = i % 2 == 0;
                break;
        }
    }
}

bool LineChoice::Chosen(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < count_ &&
           chosen_[static_cast<std::size_t>(index)];
}

int LineChoice::Count() const {
    return static_cast<int>(
        std::count(chosen_.begin(), chosen_.begin() + static_cast<long>(count_), true));
}

std::vector<int> LineChoice::Indexes() const {
    std::vector<int> indexes;
    for (std::size_t i = 0; i < count_; ++i) {
        if (chosen_[i]) indexes.push_back(static_cast<int>(i));
    }
    return indexes;
}

// A negative count is stored as 0. A positive count leaves the lines as they are.
void FreeSpins::SetLeft(int left) {
    left_ = std::max(left, 0);
    if (left_ == 0) lines_.clear();
}

void FreeSpins::Forget() {
    left_ = 0;
    lines_.clear();
}

// Active() needs both a count and lines: 3 free spins with no lines set still play the player's
// choice.
std::vector<int> SpinLines(const FreeSpins& free, const LineChoice& choice) {
    return free.Active() ? free.Lines() : choice.Indexes();
}

std::int64_t TotalBet(std::int64_t bet, std::int64_t lines) {
    std::int64_t total = 0;
    // The builtin reports overflow instead of wrapping. The operands' signs then pick the limit:
    // the largest int64 times 20 stays the largest, times -20 gives the smallest.
    if (__builtin_mul_overflow(bet, lines, &total)) {
        return (bet < 0) != (lines < 0) ? std::numeric_limits<std::int64_t>::min()
                                        : std::numeric_limits<std::int64_t>::max();
    }
    return total;
}

}  // namespace slots::kit
