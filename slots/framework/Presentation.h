#pragma once

// What a slot shows once its reels are at rest, as a plan computed from the
// server's outcome alone: which popup counts up, whether the won amount flies
// in, the winning lines drawn together and then one at a time, the bonus
// gate, when the spin controls come back and when auto-spin spins again.
// The screen runs the plan; every figure comes from the outcome.
//
// Times are seconds after the reels have come to rest.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace slots::kit {

// One winning line of a reply: its 0-based payline index, the winning
// symbol and a third byte the client keeps.
struct WinLine {
    int line = 0;
    int symbol = 0;
    int extra = 0;
    bool operator==(const WinLine&) const = default;
};

struct SpinOutcome {
    std::vector<int> symbols;    // one symbol id (1-based) per cell, cell 1 first
    std::vector<WinLine> lines;  // in reply order
    std::int64_t won = 0;
    int freeSpinsWon = 0;
    int bonusMultiplier = 0;  // above 0: the slot's bonus game follows
    bool bigWin = false;
    bool jackpot = false;
    int freeSpinsLeft = 0;
    bool trial = false;
};

enum class Popup { None, BigWin, Jackpot };

struct PresentationPlan {
    Popup popup = Popup::None;   // a jackpot shows only the jackpot popup
    bool flyWin = false;         // the won amount flies into the last-win text
    bool linesTogether = false;  // every winning line at once, for kLinesTogetherSeconds
    std::string_view sound;      // "win_1" with lines, "missed" without
    // The lines shown one at a time from the style's cycleStart, each for
    // its cycleLine (none in auto-spin).
    std::vector<WinLine> cycle;
    // The bonus gate opens at bonusAt (whenever the server grants a bonus,
    // with lines or without); auto-spin pauses until the bonus ends.
    bool bonus = false;
    float bonusAt = 0;
    // When the spin controls come back by themselves; nothing: a bonus, or
    // auto-spin, keeps them.
    std::optional<float> controlsBack;
    // When auto-spin spins again; nothing: it does not (off, or a bonus).
    std::optional<float> nextAutoSpin;
};

inline constexpr float kLinesTogetherSeconds = 2.0f;
inline constexpr float kCycleStartSeconds = 2.0f;
inline constexpr float kCycleLineSeconds = 2.0f;
inline constexpr float kFlyWinSeconds = 1.05f;
inline constexpr float kBigWinControlsSeconds = 5.0f;
inline constexpr float kJackpotControlsSeconds = 7.0f;

// What differs between slots in the plan: its times and its win sound. The
// defaults are the twenty-line slots'.
struct PresentationStyle {
    std::string_view winSound = "win_1";
    float cycleStart = kCycleStartSeconds;
    float cycleLine = kCycleLineSeconds;
    float bonusWithLines = kCycleStartSeconds;
    float bonusWithoutLines = 0.5f;
    float missAutoSpin = 0.5f;
    float winAutoSpin = 2.2f;
    float bigWinAutoSpin = 5.2f;
    float flyWinControls = kFlyWinSeconds;
    float bigWinControls = kBigWinControlsSeconds;
    float jackpotControls = kJackpotControlsSeconds;
};

PresentationPlan PlanPresentation(const SpinOutcome& outcome, bool autoSpin, bool realPlay,
                                  const PresentationStyle& style = {});

}  // namespace slots::kit
