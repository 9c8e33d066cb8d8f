#pragma once

// What the render benchmarks share: the floor a frame is measured against
// (engine/render/FullScreenCopy.h: copying one full-screen image with the
// same software renderer).

#include <benchmark/benchmark.h>

#include "engine/render/FullScreenCopy.h"

namespace bench {

inline void CopyFullScreen(benchmark::State& state, int width = 1706, int height = 960) {
    engine::FullScreenCopy copy(width, height);
    if (!copy.Ready()) {
        state.SkipWithError(copy.Problem().c_str());
        return;
    }
    for (auto _ : state) copy.Copy();
}

}  // namespace bench
