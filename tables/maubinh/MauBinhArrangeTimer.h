#pragma once

// The arrange timer of a Mau Binh match: every seat's ring shows the time
// left of the server's arrange time, and when the player has not submitted
// by a margin before that time ends, the own rows go out on their own
// (never without rows to send). The table steps it every frame on the frame
// clock and marks the rows submitted when it sends them, on its own or not.

#include <optional>

#include "tables/TurnClock.h"

namespace tables::maubinh {

// The automatic submission leaves this much of the arrange time to the
// server, and at most a quarter of a short arrange time.
inline constexpr float kAutoSubmitMargin = 5.0f;

// Everyone arranges at once; an empty ring stays until the timer stops.
inline constexpr TurnClockRules kArrangeClock{RingEnd::Stays, TurnRings::Everyone};

class MauBinhArrangeTimer {
public:
    // SET_TURN or the board data with an arrange time: the timer restarts
    // from a full ring. A time of 0 or less stops it.
    void start(float time);
    void stop();

    bool running() const { return running_; }
    float time() const { return time_; }
    float elapsed() const { return elapsed_; }

    struct Step {
        std::optional<float> fill;  // null while stopped
        bool autoSubmit = false;    // the own rows are due and not yet sent
    };
    // `hasRows`: the player holds rows; `submitted`: they were sent already.
    Step step(float dt, bool hasRows, bool submitted);

private:
    float time_ = 1.0f;
    float elapsed_ = 0.0f;
    bool running_ = false;
};

}  // namespace tables::maubinh
