#pragma once

// The frame clock. World advances it once per frame by the real time that
// passed (or by a fixed step in tests); game time is real time times the
// time scale, so a time scale of 0 freezes everything that runs on game time.

#include <cstdint>

namespace engine {

class Time {
public:
    // Seconds of game time since the previous frame (scaled).
    float DeltaTime() const { return delta_; }
    // Seconds of real time since the previous frame.
    float UnscaledDeltaTime() const { return unscaled_delta_; }
    // Seconds of game time since start.
    double GameTime() const { return game_time_; }
    // Seconds of real time since start.
    double RealTime() const { return real_time_; }
    float TimeScale() const { return time_scale_; }
    void SetTimeScale(float scale) { time_scale_ = scale < 0 ? 0 : scale; }
    // Frames begun so far; the first frame is frame 1.
    std::int64_t FrameCount() const { return frame_count_; }
    int TargetFrameRate() const { return target_frame_rate_; }
    void SetTargetFrameRate(int fps) { target_frame_rate_ = fps > 0 ? fps : 60; }

    // Starts a new frame of the given real duration.
    void BeginFrame(float real_seconds) {
        if (real_seconds < 0) real_seconds = 0;
        // A long stall (a debugger, a suspended laptop) must not fast-forward
        // every timer at once.
        if (real_seconds > kMaxStep) real_seconds = kMaxStep;
        unscaled_delta_ = real_seconds;
        delta_ = real_seconds * time_scale_;
        real_time_ += unscaled_delta_;
        game_time_ += delta_;
        ++frame_count_;
    }

    static constexpr float kMaxStep = 0.25f;

private:
    float delta_ = 0;
    float unscaled_delta_ = 0;
    double game_time_ = 0;
    double real_time_ = 0;
    float time_scale_ = 1;
    std::int64_t frame_count_ = 0;
    int target_frame_rate_ = 60;
};

}  // namespace engine
