#pragma once

// The client's one source of randomness (decorative choices only: coin
// scatter, idle reel faces, tips; every outcome that matters comes from the
// server). Seeded from the OS at start; tests call Seed for a repeatable run.
//
// The numbers are produced by our own generator and range reduction, so a
// given seed gives the same sequence on every compiler and standard library.
//
// All methods may be called from any thread.

#include <cstdint>

namespace engine {

class Random {
  public:
    // Restarts the sequence; the same seed gives the same numbers.
    static void Seed(std::uint64_t seed);

    // A whole number in [min, max_exclusive); min when the range is empty.
    static int Range(int min, int max_exclusive);
    // A number between min and max (either order), uniformly.
    static float Range(float min, float max);
    // A number in [0, 1).
    static float Value();
    // 64 random bits, for callers that need their own reduction.
    static std::uint64_t Next();
};

}  // namespace engine
