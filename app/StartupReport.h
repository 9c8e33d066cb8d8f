#pragma once

// The start-up milestones of a run (--startup-report): when the client
// reached main, the lobby scene, the game-server connection, the signed-in
// state and the signed-in balance on the lobby's top bar. The frame loop
// calls Check after every frame; each milestone is logged once, in order,
// with its frame and the wall time since main:
//
//   [info] Start-up: signed in at frame 14, 212.4 ms
//
// bench/startup reads these lines.

#include <chrono>
#include <cstddef>
#include <string>

namespace velkora {

class StartupReport {
  public:
    using Clock = std::chrono::steady_clock;

    // Logs "main" at once.
    explicit StartupReport(Clock::time_point main_entered);

    // Logs every milestone reached by the end of `frame` (1 for the first).
    void Check(int frame);
    // Whether the last milestone (the balance shown) has been reached.
    bool Done() const;

  private:
    void Reached(const char* name, int frame);

    Clock::time_point main_entered_;
    std::size_t next_ = 0;
};

}  // namespace velkora
