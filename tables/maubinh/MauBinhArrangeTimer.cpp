/*
 * Adds up frame time against the arrange time and, while it runs, answers each step with the
 * ring's fill and whether the rows are due.
 */
#include "tables/maubinh/MauBinhArrangeTimer.h"

#include <algorithm>

namespace tables::maubinh {

void MauBinhArrangeTimer::start(float time) {
    if (time <= 0) {
        stop();
        return;
    }
    time_ = time;
    elapsed_ = 0;
    running_ = true;
}

void MauBinhArrangeTimer::stop() { running_ = false; }

MauBinhArrangeTimer::Step MauBinhArrangeTimer::step(float dt, bool hasRows, bool submitted) {
    Step result;
    if (!running_) return result;
    elapsed_ += dt;
    result.fill = RingFill(kArrangeClock, time_, elapsed_);
    // A time of 60 is due at 55; a time of 12 is due at 9, a quarter of it being 3.
    const float dueAt = time_ - std::min(kAutoSubmitMargin, time_ / 4);
    result.autoSubmit = !submitted && hasRows && elapsed_ >= dueAt;
    return result;
}

}  // namespace tables::maubinh
