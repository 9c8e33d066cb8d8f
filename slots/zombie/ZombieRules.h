#pragma once

// The rules of the Zombie treasure slot ("Tìm Kho Báu") that hold no screen:
// the win lines over its 3 x 3 grid, their colours, the bet buttons' labels,
// and the clock of a spin.
//
// The grid is the three big columns; its cells are numbered 1 to 9 column
// by column, top first (cells 1 to 3 are column 1). A win line is one cell
// of each big column, written "c1-c2-c3" on the wire.
//
// A spin runs on a clock of seconds, column by column: each column runs for
// its own run time, then waits (column 1 sends the spin request as it starts
// waiting); it stops once its wait time is over and the reply has been in
// for a few frames' time. A column never stops before the reply: a slow reply
// keeps every column turning, and a spin that gets no reply ends only through
// Fail. After the last column stops the reels rest a pause (longer after a
// big win or a jackpot) before the spin is over.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "slots/framework/LineColors.h"

namespace slots::zombie {

inline constexpr std::string_view kGameCode = "timkhobau";
inline constexpr std::size_t kColumns = 5;
inline constexpr std::size_t kBigColumns = 3;
inline constexpr std::size_t kRows = 3;
inline constexpr std::size_t kSymbols = kColumns * kRows;  // the reply's symbols, column 1 first
inline constexpr std::size_t kGridCells = kBigColumns * kRows;
// Every way to take one cell of each big column.
inline constexpr std::size_t kMaxWinLines = 27;

struct WinLine {
    std::array<int, kBigColumns> cells{};  // column 1's cell first
    bool operator==(const WinLine&) const = default;
};

// "c1-c2-c3" with c1 in 1..3, c2 in 4..6 and c3 in 7..9; nothing otherwise.
std::optional<WinLine> ParseWinLine(std::string_view text);

using kit::kLineColorCount;
using kit::LineColor;
using kit::NextLineColor;

// A bet button's label: "1K", "10K" for whole thousands, else the short amount ("100").
std::string BetLabel(std::int64_t level);

struct SpinTiming {
    std::array<float, kColumns> runSeconds{1.0f, 1.25f, 1.5f, 1.75f, 2.0f};
    float superSpeedRunSeconds = 0.1f;
    float waitSeconds = 0.3f;
    // How long a column turns on once the reply is in (ten frames at 60 a second).
    float afterReplySeconds = 10.0f / 60.0f;
    float endPauseSeconds = 1.0f;
    float longPauseSeconds = 5.0f;  // after a big win or a jackpot
};

class SpinClock {
  public:
    enum class Phase { Idle, Running, Waiting, Stopped };

    struct Events {
        bool sendRequest = false;               // column 1 has started to wait
        std::array<bool, kColumns> stopped{};  // the columns that stopped in this step
        bool ended = false;                     // the pause is over: the spin is done
    };

    explicit SpinClock(SpinTiming timing = {}) : timing_(timing) {}

    void Start(bool super_speed);
    // The reply has been read; `long_pause` for a big win or a jackpot.
    void ReplyArrived(bool long_pause);
    // The spin got no result: every column still turning stops now and the
    // spin is over at once. Returns the columns it stopped.
    std::array<bool, kColumns> Fail();
    Events Step(float seconds);

    bool Spinning() const { return spinning_; }
    bool HasReply() const { return reply_at_.has_value(); }
    Phase ColumnPhase(std::size_t column) const { return phases_.at(column); }
    float Elapsed() const { return elapsed_; }

  private:
    SpinTiming timing_;
    std::array<Phase, kColumns> phases_{};
    std::array<float, kColumns> run_{};
    bool spinning_ = false;
    bool long_pause_ = false;
    float elapsed_ = 0;
    std::optional<float> reply_at_;
    std::optional<float> ends_at_;
};

}  // namespace slots::zombie
