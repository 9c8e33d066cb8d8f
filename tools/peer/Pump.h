#pragma once

// For tests that talk to the peer from the main thread: drains the main
// inbox, as the frame loop does, until a condition holds or the time runs out.

#include <chrono>
#include <functional>

namespace peer {

// Returns whether the condition came true in time.
bool PumpUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Drains for the whole duration; for checking that something does NOT arrive.
void PumpFor(std::chrono::milliseconds duration);

}  // namespace peer
