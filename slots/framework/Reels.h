#pragma once

// The reels of a slot as a pure model: each reel is a ring of cells that
// scroll down, wrap to the top and, once the server's answer is in, settle
// reel by reel on their rest rows. What differs between slots (how many
// reels and cells, the rest rows, the speeds, when each reel is told to
// stop) is data: a ReelTiming. The views (ReelView) only copy the cells'
// heights to their nodes.
//
// A spin runs through these phases:
//   AtRest    nothing moves
//   Spinning  every reel scrolls at its speed, as long as the answer takes
//   Stopping  the answer is in: at stopAt[n] reel n stops scrolling and
//             settles; at settledAt every cell stands on its rest row
// The model never stops on its own: Spinning lasts until Stop is called,
// whatever the time. Heights are in the reel's own units, y up.

#include <array>
#include <cstddef>
#include <vector>

namespace slots::kit {

struct ReelTiming {
    static constexpr std::size_t kMaxReels = 8;
    std::size_t reels = 5;
    std::size_t cells = 8;      // cells per ring
    float pitch = 200;          // distance between two neighbouring cells
    float restBase = -240;      // the rest row of cell 0; cell k rests at restBase + k * pitch
    float wrapY = -440;         // a cell at or below this height moves to the top of its ring
    float settleTolerance = 5;  // a cell this close below its row settles upwards onto it
    std::array<float, kMaxReels> speeds{2500, 2800, 3100, 3400, 3700};  // per reel, units a second
    std::array<float, kMaxReels> stopAt{0.2f, 0.6f, 0.9f, 1.2f, 1.5f};  // seconds after the answer
    float settledAt = 2.0f;  // seconds after the answer: the spin is over

    float RestRow(std::size_t cell) const { return restBase + pitch * static_cast<float>(cell); }
};

// One reel: the heights of its cells.
class ReelRing {
  public:
    ReelRing(const ReelTiming& timing, std::size_t reel);

    const std::vector<float>& Heights() const { return heights_; }
    void SetHeight(std::size_t cell, float y) { heights_.at(cell) = y; }

    // Moves every cell down by `distance`.
    void Scroll(float distance);
    // Moves every cell at or below the wrap line on top of the cell before it.
    void Wrap();
    // One frame of settling: each cell moves at most `step` towards its rest
    // row (or, when it is too far below it, down to the wrap line first).
    void Settle(float step);
    bool AtRest() const;
    // Every cell on its rest row at once.
    void Rest();

  private:
    const ReelTiming* timing_;
    std::vector<float> heights_;
};

class ReelSet {
  public:
    enum class Phase { AtRest, Spinning, Stopping };

    explicit ReelSet(const ReelTiming& timing);
    ReelSet(const ReelSet&) = delete;
    ReelSet& operator=(const ReelSet&) = delete;

    // The reels start to scroll (from rest, or on top of a spin that runs).
    void Spin();
    // The answer is in (or the spin has failed): the stop sequence starts.
    // Nothing while no spin runs or a stop already runs.
    void Stop();
    // One frame of `seconds`. True on the frame the stop sequence ends.
    bool Step(float seconds);

    Phase CurrentPhase() const { return phase_; }
    bool Moving() const { return phase_ != Phase::AtRest; }
    // Reel n has been told to stop.
    bool Stopping(std::size_t reel) const {
        return phase_ == Phase::Stopping && stopping_.at(reel);
    }
    const ReelRing& Reel(std::size_t reel) const { return rings_.at(reel); }
    ReelRing& Reel(std::size_t reel) { return rings_.at(reel); }
    std::size_t ReelCount() const { return rings_.size(); }
    const ReelTiming& Timing() const { return timing_; }

  private:
    ReelTiming timing_;
    std::vector<ReelRing> rings_;
    std::vector<bool> stopping_;
    Phase phase_ = Phase::AtRest;
    float since_stop_ = 0;
};

}  // namespace slots::kit
