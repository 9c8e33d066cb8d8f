/*
 * Drains the main inbox on the calling thread about once a millisecond, until a condition holds or
 * a steady-clock deadline passes.
 */
#include "tools/peer/Pump.h"

#include <thread>

#include "engine/Inbox.h"

namespace peer {

bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        engine::Inbox::Main().Drain();
        // Tested before the deadline, so even a zero timeout gets one drain and one check.
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void PumpFor(std::chrono::milliseconds duration) {
    PumpUntil([] { return false; }, duration);
}

}  // namespace peer
