/*
 * Turns the collected frame samples into two outputs: a tab-separated table with one row per
 * frame, and a line of statistics per phase. Both only read samples_, so neither depends on the
 * other having run. The summary groups samples by phase name, passes each group's times through
 * Percentile and sets the medians against the floors given by the caller.
 */
#include "app/FrameReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace velkora {

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Five values at fraction 0.5 give ceil(2.5) = 3, so index 2, the middle one. Fraction 0 gives
    // rank 0, which the next line turns into the smallest value.
    const double rank =
        std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(values.size()));
    const std::size_t index = rank < 1 ? 0 : static_cast<std::size_t>(rank) - 1;
    return values[std::min(index, values.size() - 1)];
}

bool FrameReport::Write(const std::filesystem::path& file, std::string& error) const {
    if (file.has_parent_path()) {
        // A failure here needs no report of its own: the file then does not open, and the stream
        // check at the end catches it.
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    std::ofstream out(file);
    out << "frame\tphase\tupdate_ms\trender_ms\trender_processor_ms\tredrawn_px\tcommands\n";
    char line[160];
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        const FrameSample& s = samples_[i];
        std::snprintf(line, sizeof line, "\t%.3f\t%.3f\t%.3f\t%lld\t%zu\n", s.update_ms,
                      s.render_ms, s.render_processor_ms, s.redrawn_pixels, s.commands);
        out << i + 1 << '\t' << s.phase << line;
    }
    // Buffered rows reach the file here, so that a late write error shows in the test below.
    out.flush();
    if (!out) {
        error = "Cannot write the frame report " + file.string() +
                "; check that the folder is writable";
        return false;
    }
    return true;
}

std::vector<std::string> FrameReport::Summary(double floor_ms, double processor_floor_ms) const {
    std::vector<std::string> phases;
    for (const FrameSample& s : samples_) {
        // A phase that comes back later joins its first group instead of starting a second line.
        if (std::find(phases.begin(), phases.end(), s.phase) == phases.end())
            phases.push_back(s.phase);
    }
    std::vector<std::string> lines;
    for (const std::string& phase : phases) {
        std::vector<double> update, render, processor;
        int full = 0;
        for (const FrameSample& s : samples_) {
            if (s.phase != phase) continue;
            update.push_back(s.update_ms);
            render.push_back(s.render_ms);
            processor.push_back(s.render_processor_ms);
            // Adds 1 for a full redraw. Without the first test, a sample with no output size would
            // count, since 0 >= 0.
            full += s.output_pixels > 0 && s.redrawn_pixels >= s.output_pixels;
        }
        const double render_p50 = Percentile(render, 0.5);
        const double processor_p50 = Percentile(processor, 0.5);
        char line[512];
        std::snprintf(
            line, sizeof line,
            "%s: %zu frames; update p50 %.2f ms, p90 %.2f ms; render p50 %.2f ms, p90 "
            "%.2f ms, max %.2f ms; %d full redraws; floor %.3f ms; render p50 = %.2f x floor; "
            "processor: render p50 %.2f ms, floor %.3f ms, render p50 = %.2f x floor",
            phase.c_str(), render.size(), Percentile(update, 0.5), Percentile(update, 0.9),
            render_p50, Percentile(render, 0.9), Percentile(render, 1.0), full, floor_ms,
            floor_ms > 0 ? render_p50 / floor_ms : 0.0, processor_p50, processor_floor_ms,
            processor_floor_ms > 0 ? processor_p50 / processor_floor_ms : 0.0);
        lines.emplace_back(line);
    }
    return lines;
}

}  // namespace velkora
