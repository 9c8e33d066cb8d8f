#pragma once

// The Tai Xiu window's rules that can be wrong on their own: the bet keypad,
// the refund of a door, which session a tap on the result strip opens, where
// the trend chart puts its points and lines, and the chart's two text lines.
// Pure functions; the window (TXControl) only wires them to its nodes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace minigames {

// Doors, the same in every Tai Xiu message and control.
inline constexpr int kTai = 0;
inline constexpr int kXiu = 1;
inline constexpr int kDoorCount = 2;

inline bool IsDoor(int door) { return door == kTai || door == kXiu; }
// A sum of 11 or more is Tài, under 11 Xỉu.
inline int DoorOfSum(int sum) { return sum >= 11 ? kTai : kXiu; }
// "TÀI" or "XỈU".
std::string_view DoorWord(int door);

// ---- the bet keypad ---------------------------------------------------------------

// Keys of the keypad beside the digits 0 to 9; a chip button passes its
// amount as the key.
namespace key {
inline constexpr int kThousand = 999;  // the "000" key
inline constexpr int kBackspace = -1;
inline constexpr int kDigits = 11;     // shows the digit keypad
inline constexpr int kChips = 21;      // shows the chip panel
inline constexpr int kChooseTai = 30;
inline constexpr int kChooseXiu = 31;
inline constexpr int kClose = -2;
inline constexpr int kConfirm = -3;
}  // namespace key

struct BetEntry {
    std::int64_t amount = 0;
    int door = kTai;
};

enum class KeypadEffect {
    Ignored,     // the amount and the door are as they were
    Changed,     // the amount changed; show it
    ShowDigits,  // digit keypad shown, chip panel hidden, amount 0
    ShowChips,   // chip panel shown, digit keypad hidden, amount 0
    Close,       // both entry labels back to their caption, keypad hidden
    Confirm,     // as Close, then the bet goes out
};

// Applies one key to the entry. A typed amount stays below 1,000,000,000:
// a digit is refused once the shown amount has 11 characters, "000" once it
// has more than 7. A negative chip value is refused.
KeypadEffect PressKey(BetEntry& entry, int key);
// The amount as its entry label shows it (plain below 10).
std::string ShownAmount(std::int64_t amount);

// ---- the round ----------------------------------------------------------------------

// What a refund of `amount` on a door gives back to a player who has `own`
// on it: the part of the own bet that does not stay, never below 0.
std::int64_t RefundOf(std::int64_t own, std::int64_t amount);

// "+ 50,000" for a win, "- 20,000" for a loss.
std::string RoundResultText(std::int64_t result);

// ---- the result strip and the session report -------------------------------------

// The index in a strip entry's name ("3 Clone" is 3); nothing for any other name.
std::optional<int> StripEntryIndex(std::string_view name);
// The session a tap on strip entry `index` opens: the strip's entries stand
// for the last entries of the report, in order. Nothing when that falls
// outside the report.
std::optional<std::int32_t> SessionOfStripEntry(const std::vector<std::int32_t>& sessions,
                                                std::size_t strip_entries, int index);

// One past session of the report.
struct ReportEntry {
    std::int32_t session = 0;
    std::int32_t dice[3] = {0, 0, 0};
    std::int32_t sum = 0;
};

// The trend chart's two lines about the latest session (the last entry).
std::string LatestSessionLine(const ReportEntry& latest);  // "Phiên gần nhất (#81)"
std::string LatestResultLine(const ReportEntry& latest);   // "Tài12 (3, 4, 5)"

// ---- the trend chart's geometry -----------------------------------------------------

// Chart positions, index 0 the latest session.
engine::Vec2 SumPointAt(int index, int sum);
engine::Vec2 DiePointAt(int index, int value);

// A line from the previous point to this one: where its copy goes, its
// length scale (x) and its turn.
struct ChartLine {
    engine::Vec2 position;
    float length_scale = 0;
    float degrees = 0;
};
// Sum lines start at (16, 8) from the previous point, die lines at (16, 12).
ChartLine SumLineBetween(engine::Vec2 previous, engine::Vec2 current);
ChartLine DieLineBetween(engine::Vec2 previous, engine::Vec2 current);

}  // namespace minigames
