#pragma once

// --frame-report FILE: how long each frame of a run took, so that anyone can
// measure a screen. The frame loop adds one sample per frame: its update
// (every stage of World::Step but the render) and its render, the output
// pixels redrawn and the draw commands, under a phase (the script's last
// `report` step, else the active scene). At the end the run writes the
// samples to FILE, one tab-separated line a frame, and logs one line a phase
// against the floor measured in the same run (a full-screen copy,
// engine/render/FullScreenCopy.h):
//
//   [info] Frame report: lobby-still: 600 frames; update p50 0.21 ms, p90 0.40 ms;
//          render p50 0.35 ms, p90 0.61 ms, max 9.80 ms; 2 full redraws;
//          floor 0.41 ms; render p50 = 0.85 x floor; processor: render p50 0.30 ms,
//          floor 0.36 ms, render p50 = 0.83 x floor
//
// Wall times stretch with the machine's load; processor times much less.
//
// bench/frames reads these lines.

#include <filesystem>
#include <string>
#include <vector>

namespace velkora {

struct FrameSample {
    std::string phase;
    double update_ms = 0;
    double render_ms = 0;
    double render_processor_ms = 0;  // the processor time the render took
    long long redrawn_pixels = 0;
    long long output_pixels = 0;
    std::size_t commands = 0;
};

class FrameReport {
  public:
    void Add(FrameSample sample) { samples_.push_back(std::move(sample)); }
    const std::vector<FrameSample>& Samples() const { return samples_; }

    // The samples as a table with a header line; false with `error` when the
    // file cannot be written.
    bool Write(const std::filesystem::path& file, std::string& error) const;
    // One line per phase, in the order the phases first came.
    // `floor` is the full-screen copy's median wall time, `processor_floor`
    // its processor time.
    std::vector<std::string> Summary(double floor_ms, double processor_floor_ms) const;

  private:
    std::vector<FrameSample> samples_;
};

// The value below which `fraction` of `values` lie (nearest rank); 0 for none.
double Percentile(std::vector<double> values, double fraction);

}  // namespace velkora
