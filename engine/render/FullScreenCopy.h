#pragma once

// The floor a frame is measured against: one opaque copy of a full-screen
// picture onto a headless target by SDL's software renderer, the least any
// frame that touches every pixel can cost. The benchmarks (bench/) and
// `velkora --frame-report` measure it beside the frames they time, so a
// figure and its floor come from the same minute of a shared machine.
//
//   engine::FullScreenCopy floor(1706, 960);
//   if (floor.Ready()) floor.Copy();             // one copy, flushed
//   auto times = floor.Median(31);               // or a median of copies
//
// On a loaded machine wall times stretch with the load; the processor time
// a thread spent (ThreadProcessorMilliseconds) much less so: the reports give both.

#include <SDL.h>

#include <string>

namespace engine {

// The processor time the calling thread has used, in milliseconds.
double ThreadProcessorMilliseconds();

class FullScreenCopy {
  public:
    FullScreenCopy(int width, int height);
    ~FullScreenCopy();
    FullScreenCopy(const FullScreenCopy&) = delete;
    FullScreenCopy& operator=(const FullScreenCopy&) = delete;

    // False when SDL could not make the target, with Problem() saying why.
    bool Ready() const { return picture_ != nullptr; }
    const std::string& Problem() const { return problem_; }

    void Copy();
    struct Times {
        double wall_ms = 0;
        double processor_ms = 0;  // of the calling thread
    };
    // The median wall and processor times of `copies` copies (0 when not ready).
    Times Median(int copies);

  private:
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* picture_ = nullptr;
    std::string problem_;
};

}  // namespace engine
