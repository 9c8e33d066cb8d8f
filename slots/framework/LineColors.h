#pragma once

// The colours the slots draw their winning lines in, one line after another:
// eight of them, and never the same colour twice running.

#include "engine/Math.h"

namespace slots::kit {

inline constexpr int kLineColorCount = 8;

// The colour of a colour index; an index outside 0..7 gives index 0's.
engine::Color LineColor(int index);
// A colour index for the next line: uniform among the seven that differ from
// `last` (any of the eight when `last` is no colour index).
int NextLineColor(int last);

}  // namespace slots::kit
