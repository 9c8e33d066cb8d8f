#pragma once

// A clock two processes share through a small file: a headless scripted
// client publishes its frame clock there (velkora --frame-clock FILE), and
// the local protocol peer counts its scenario's waits on it and publishes
// when the next of them ends. So a scripted run waits for the peer's timed
// pushes in frames, not in wall time, and runs every other frame as fast as
// it can. The peer counts there too the game frames it has answered, so the
// client knows when a reply it still waits for is not coming on receipt.
//
//   engine::SharedClock clock;
//   if (!clock.Open(file, error)) { report error; }
//   clock.PublishTime(world.GetTime().RealTime());   // the client, each frame
//   clock.PublishNextDue(due);                       // the peer, as its waits change
//   clock.PublishHandled(frames);                    // the peer, after answering one
//
// The file holds three 64-bit numbers (the time and the next due in
// microseconds, the frames handled), read and written atomically through a
// shared mapping; either side may create it.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

namespace engine {

class SharedClock {
  public:
    // When no wait is pending.
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    SharedClock() = default;
    ~SharedClock();
    SharedClock(const SharedClock&) = delete;
    SharedClock& operator=(const SharedClock&) = delete;

    // Maps the file (created, with the time 0 and no wait due, when missing or
    // too short). False with `error` saying why.
    bool Open(const std::filesystem::path& file, std::string& error);
    bool IsOpen() const { return slots_ != nullptr; }

    // The client's frame clock, in seconds.
    void PublishTime(double seconds);
    double Time() const;
    // When the peer's next wait ends on that clock (kNever: none pending).
    void PublishNextDue(double seconds);
    double NextDue() const;
    // How many game frames the peer has received, on every connection; what
    // answers one on receipt is on its way by the time it is counted.
    void PublishHandled(std::uint64_t frames);
    std::uint64_t Handled() const;

  private:
    std::atomic<std::int64_t>* slots_ = nullptr;  // [0] time, [1] next due, in µs; [2] handled
};

}  // namespace engine
