#pragma once

// The seam between a slot and the pick bonus it opens. A bonus reads the
// spin's bet, multiplier and trial flag from whichever slot opened it and
// tells that slot when it has closed, so one bonus serves any slot that
// implements the host, and a bonus never reaches for a slot of its own.
//
// A slot shows its bonus gate; the gate's component (a BonusGate) opens its
// bonus screen for the host at once, unless that screen is already open.

#include <cstdint>

#include "engine/Component.h"

namespace slots {

class BonusHost {
  public:
    virtual ~BonusHost() = default;
    virtual std::int64_t BonusBet() const = 0;
    virtual int BonusMultiplier() const = 0;
    virtual bool BonusTrial() const = 0;
    // The bonus has closed, by its end or by a failed request: the slot gives
    // its controls back and resumes auto-spin if it paused it.
    virtual void BonusClosed() = 0;
};

class BonusGate : public engine::Component {
  public:
    // Opens the bonus for `host`; false when it is open already.
    virtual bool OpenBonus(BonusHost& host) = 0;
};

}  // namespace slots
