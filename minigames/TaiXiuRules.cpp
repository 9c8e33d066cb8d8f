/*
 * Works out the effect of keypad keys, the texts of a round, the session behind a strip entry and
 * the geometry of the trend chart. PressKey changes the caller's BetEntry in place and returns
 * what the window has to do next. An index from StripEntryIndex can go on to SessionOfStripEntry,
 * and pairs of chart points to the line functions.
 */
#include "minigames/TaiXiuRules.h"

#include <charconv>
#include <cmath>
#include <numbers>

#include "core/AppUtils.h"

namespace minigames {
namespace {

constexpr std::size_t kLongestTypedAmount = 11;  // "999,999,999"
// "999,999" has 7 characters and becomes 999,999,000, which just fits; "1,000,000" has 9 and is
// refused.
constexpr std::size_t kLongestBeforeThousand = 7;

constexpr float kColumnWidth = 86.6f;
constexpr float kRowHeight = 39.6f;
constexpr float kChartBottom = 14.0f;

// The offset moves only the start, not length or turn. A level step of one column, 86.6 wide,
// gives a length scale of 21.65 and 0 degrees.
ChartLine LineBetween(engine::Vec2 previous, engine::Vec2 current, engine::Vec2 offset) {
    const float dx = current.x - previous.x;
    const float dy = current.y - previous.y;
    ChartLine line;
    line.position = {previous.x + offset.x, previous.y + offset.y};
    line.length_scale = std::sqrt(dx * dx + dy * dy) * 0.25f;
    line.degrees = std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>;
    return line;
}

}  // namespace

std::string_view DoorWord(int door) {
    return door == kTai ? "TÀI" : "XỈU";
}

// PressKey measures this text, separators included, so a change of format shifts its limits.
std::string ShownAmount(std::int64_t amount) {
    return core::AppUtils::FormatNumber(amount, true);
}

// Command keys are matched before digits and chips, so a chip amount must not equal one of the key
// constants, such as 11 or 999.
KeypadEffect PressKey(BetEntry& entry, int pressed) {
    switch (pressed) {
        case key::kThousand:
            if (ShownAmount(entry.amount).size() > kLongestBeforeThousand) return KeypadEffect::Ignored;
            entry.amount *= 1000;
            return KeypadEffect::Changed;
        case key::kBackspace:
            entry.amount /= 10;
            return KeypadEffect::Changed;
        case key::kDigits:
            entry.amount = 0;
            return KeypadEffect::ShowDigits;
        case key::kChips:
            entry.amount = 0;
            return KeypadEffect::ShowChips;
        case key::kChooseTai:
        case key::kChooseXiu:
            // Choosing a door also clears the amount, so a sum typed for one door is not carried
            // to the other.
            entry.door = pressed == key::kChooseTai ? kTai : kXiu;
            entry.amount = 0;
            return KeypadEffect::ShowDigits;
        case key::kClose: return KeypadEffect::Close;
        case key::kConfirm: return KeypadEffect::Confirm;
        default: break;
    }
    if (pressed >= 0 && pressed <= 9) {
        if (ShownAmount(entry.amount).size() >= kLongestTypedAmount) return KeypadEffect::Ignored;
        // 12 followed by 5 gives 125.
        entry.amount = entry.amount * 10 + pressed;
        return KeypadEffect::Changed;
    }
    if (pressed < 0) return KeypadEffect::Ignored;
    // A chip replaces the amount rather than adding to it.
    entry.amount = pressed;
    return KeypadEffect::Changed;
}

std::int64_t RefundOf(std::int64_t own, std::int64_t amount) {
    return own > amount ? own - amount : 0;
}

std::string RoundResultText(std::int64_t result) {
    return result >= 1 ? "+ " + core::AppUtils::FormatNumber(result)
                       : "- " + core::AppUtils::FormatNumber(-result);
}

std::optional<int> StripEntryIndex(std::string_view name) {
    // Without a space find gives npos and the whole name is taken. The end check refuses "3a", and
    // an empty part fails to parse.
    const std::string_view digits = name.substr(0, name.find(' '));
    int index = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (error != std::errc() || end != digits.data() + digits.size() || index < 0) {
        return std::nullopt;
    }
    return index;
}

std::optional<std::int32_t> SessionOfStripEntry(const std::vector<std::int32_t>& sessions,
                                                std::size_t strip_entries, int index) {
    // With 100 sessions and 20 strip entries, index 0 is position 80 and index 19 is 99. Signed
    // arithmetic lets a report shorter than the strip give a negative position, which is refused.
    const long long position = static_cast<long long>(sessions.size()) -
                               static_cast<long long>(strip_entries) + index;
    if (index < 0 || position < 0 || position >= static_cast<long long>(sessions.size())) {
        return std::nullopt;
    }
    return sessions[static_cast<std::size_t>(position)];
}

std::string LatestSessionLine(const ReportEntry& latest) {
    return "Phiên gần nhất (#" + std::to_string(latest.session) + ")";
}

std::string LatestResultLine(const ReportEntry& latest) {
    // The same limit as in DoorOfSum; keep the two in step.
    return std::string(latest.sum < 11 ? "Xỉu" : "Tài") + std::to_string(latest.sum) + " (" +
           std::to_string(latest.dice[0]) + ", " + std::to_string(latest.dice[1]) + ", " +
           std::to_string(latest.dice[2]) + ")";
}

// Three sum points make one row: 3 sits at 14 and 18 at 212, the same heights as die values 1 and
// 6 in DiePointAt.
engine::Vec2 SumPointAt(int index, int sum) {
    return {static_cast<float>(index) * kColumnWidth + 79.0f,
            static_cast<float>(sum - 3) / 3.0f * kRowHeight + kChartBottom};
}

engine::Vec2 DiePointAt(int index, int value) {
    return {static_cast<float>(index) * kColumnWidth + 68.7f,
            static_cast<float>(value - 1) * kRowHeight + kChartBottom};
}

ChartLine SumLineBetween(engine::Vec2 previous, engine::Vec2 current) {
    return LineBetween(previous, current, {16, 8});
}

ChartLine DieLineBetween(engine::Vec2 previous, engine::Vec2 current) {
    return LineBetween(previous, current, {16, 12});
}

}  // namespace minigames
