/*
 * Models a spin as cell heights alone. ReelSet holds the phase and the stop clock; while the reels
 * move, Step scrolls or settles each ring and then wraps it, in that order, since Settle relies on
 * Wrap to carry a cell from the wrap line to the top. The rings read the one ReelTiming that the
 * set owns.
 */
#include "slots/framework/Reels.h"

#include <algorithm>
#include <cmath>

namespace slots::kit {

ReelRing::ReelRing(const ReelTiming& timing, std::size_t reel) : timing_(&timing) {
    (void)reel;
    heights_.resize(timing.cells);
    for (std::size_t k = 0; k < timing.cells; ++k) heights_[k] = timing.RestRow(k);
}

void ReelRing::Scroll(float distance) {
    for (float& y : heights_) y -= distance;
}

void ReelRing::Wrap() {
    const std::size_t count = heights_.size();
    for (std::size_t k = 0; k < count; ++k) {
        if (heights_[k] > timing_->wrapY) continue;
        // The ring: cell k follows cell k-1, and cell 0 follows the last one.
        const std::size_t before = k == 0 ? count - 1 : k - 1;
        // With the defaults, cell 0 at -440 and cell 7 at 960 puts cell 0 at 1160. Going up in k
        // lets cell 1, if it wraps in the same frame, follow cell 0's new height.
        heights_[k] = heights_[before] + timing_->pitch;
    }
}

void ReelRing::Settle(float step) {
    for (std::size_t k = 0; k < heights_.size(); ++k) {
        // With the defaults, cell 0 rests at -240: from -243 it rises 3, from -250 it sinks to
        // -440 first.
        const float rest = timing_->RestRow(k);
        float& y = heights_[k];
        // A cell too far below its row goes round the ring to reach it.
        const float target = y >= rest - timing_->settleTolerance ? rest : timing_->wrapY;
        const float gap = target - y;
        y = std::abs(gap) <= step ? target : y + std::copysign(step, gap);
    }
}

bool ReelRing::AtRest() const {
    for (std::size_t k = 0; k < heights_.size(); ++k) {
        // Exact comparison works because Settle and Rest assign the RestRow value itself.
        if (heights_[k] != timing_->RestRow(k)) return false;
    }
    return true;
}

void ReelRing::Rest() {
    for (std::size_t k = 0; k < heights_.size(); ++k) heights_[k] = timing_->RestRow(k);
}

ReelSet::ReelSet(const ReelTiming& timing) : timing_(timing) {
    // speeds and stopAt hold kMaxReels entries, and Step indexes both by reel.
    timing_.reels = std::min(timing_.reels, ReelTiming::kMaxReels);
    // The rings keep a pointer, so they get the member timing_, not the caller's argument.
    for (std::size_t n = 0; n < timing_.reels; ++n) rings_.emplace_back(timing_, n);
    stopping_.assign(timing_.reels, false);
}

void ReelSet::Spin() {
    if (phase_ == Phase::Stopping) return;
    phase_ = Phase::Spinning;
}

void ReelSet::Stop() {
    if (phase_ != Phase::Spinning) return;
    phase_ = Phase::Stopping;
    since_stop_ = 0;
    stopping_.assign(timing_.reels, false);
}

bool ReelSet::Step(float seconds) {
    if (phase_ == Phase::AtRest) return false;
    if (phase_ == Phase::Stopping) {
        since_stop_ += seconds;
        for (std::size_t n = 0; n < rings_.size(); ++n) {
            if (since_stop_ >= timing_.stopAt[n]) stopping_[n] = true;
        }
    }
    for (std::size_t n = 0; n < rings_.size(); ++n) {
        const float step = timing_.speeds[n] * seconds;
        if (phase_ == Phase::Stopping && stopping_[n]) {
            rings_[n].Settle(step);
        } else {
            rings_[n].Scroll(step);
        }
        rings_[n].Wrap();
    }
    // With the defaults the last reel has 2.0 - 1.5 = 0.5 seconds to settle: 1850 units at 3700,
    // more than its 1600-unit ring.
    if (phase_ == Phase::Stopping && since_stop_ >= timing_.settledAt) {
        // Whatever a slot's speeds, the spin ends with every cell on its row.
        for (ReelRing& ring : rings_) ring.Rest();
        phase_ = Phase::AtRest;
        stopping_.assign(timing_.reels, false);
        return true;
    }
    return false;
}

}  // namespace slots::kit
