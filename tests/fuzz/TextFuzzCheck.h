#pragma once

// The one failure path of the small fuzz targets: a property that does not
// hold aborts, which libFuzzer reports with the input.

#include <cstdlib>

namespace fuzz {

inline void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace fuzz
