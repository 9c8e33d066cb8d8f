/*
 * Checks win lines, labels bets and times a spin, with no drawing or networking of its own.
 * SpinClock is a small state machine: Start arms it, Step moves it on by the frame's seconds and
 * reports what happened as Events, and ReplyArrived opens the gate the columns wait behind. The
 * caller acts on the events, and tells the clock through Fail when no result will come.
 */
#include "slots/zombie/ZombieRules.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "core/AppUtils.h"
#include "engine/Random.h"

namespace slots::zombie {
namespace {

// The whole text must be one number: "4x", an empty part or a value too large for int gives null.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<WinLine> ParseWinLine(std::string_view text) {
    const std::vector<std::string_view> parts = core::AppUtils::Split(text, '-');
    if (parts.size() != kBigColumns) return std::nullopt;
    WinLine line;
    for (std::size_t column = 0; column < kBigColumns; ++column) {
        const std::optional<int> cell = WholeNumber(parts[column]);
        const int first = static_cast<int>(column * kRows) + 1;
        // Each column owns three consecutive numbers: for column index 1, first is 4, so 4 to 6
        // pass and "1-7-8" is refused.
        if (!cell || *cell < first || *cell >= first + static_cast<int>(kRows)) return std::nullopt;
        line.cells[column] = *cell;
    }
    return line;
}

std::string BetLabel(std::int64_t level) {
    if (level > 0 && level % 1000 == 0) return std::to_string(level / 1000) + "K";
    return core::AppUtils::ShortMoneyKM(level, true);
}

// ---- the clock of a spin -----------------------------------------------------------------------

void SpinClock::Start(bool super_speed) {
    spinning_ = true;
    long_pause_ = false;
    elapsed_ = 0;
    reply_at_.reset();
    ends_at_.reset();
    for (std::size_t column = 0; column < kColumns; ++column) {
        phases_[column] = Phase::Running;
        run_[column] = super_speed ? timing_.superSpeedRunSeconds : timing_.runSeconds[column];
    }
}

void SpinClock::ReplyArrived(bool long_pause) {
    // Only the first reply of a spin counts; a later one would push back the stop times.
    if (!spinning_ || reply_at_) return;
    reply_at_ = elapsed_;
    long_pause_ = long_pause;
}

std::array<bool, kColumns> SpinClock::Fail() {
    std::array<bool, kColumns> stopped{};
    if (!spinning_) return stopped;
    for (std::size_t column = 0; column < kColumns; ++column) {
        stopped[column] = phases_[column] != Phase::Stopped;
        phases_[column] = Phase::Idle;
    }
    spinning_ = false;
    return stopped;
}

SpinClock::Events SpinClock::Step(float seconds) {
    Events events;
    if (!spinning_) return events;
    elapsed_ += std::max(seconds, 0.0f);
    for (std::size_t column = 0; column < kColumns; ++column) {
        Phase& phase = phases_[column];
        if (phase == Phase::Running && elapsed_ >= run_[column]) {
            phase = Phase::Waiting;
            if (column == 0) events.sendRequest = true;
        }
        // Both limits must pass. Column 1 runs 1.0 s and waits 0.3 s: a reply at 0.5 s stops it at
        // 1.3 s, one at 2.0 s at about 2.17 s.
        if (phase == Phase::Waiting && reply_at_ &&
            elapsed_ >= run_[column] + timing_.waitSeconds &&
            elapsed_ >= *reply_at_ + timing_.afterReplySeconds) {
            phase = Phase::Stopped;
            events.stopped[column] = true;
            if (column + 1 == kColumns) {
                ends_at_ = elapsed_ + (long_pause_ ? timing_.longPauseSeconds
                                                   : timing_.endPauseSeconds);
            }
        }
    }
    if (ends_at_ && elapsed_ >= *ends_at_) {
        spinning_ = false;
        phases_.fill(Phase::Idle);
        events.ended = true;
    }
    return events;
}

}  // namespace slots::zombie
