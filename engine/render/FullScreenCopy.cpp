/*
 * Times copying a screen-sized texture onto a surface with SDL's software renderer. The
 * constructor prepares surface, renderer and texture, Copy does one copy, and Median repeats it
 * and reports the middle wall and processor times.
 */
#include "engine/render/FullScreenCopy.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace engine {

FullScreenCopy::FullScreenCopy(int width, int height) {
    target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // Each step runs only if the one before succeeded, so a non-null picture_ proves that all
    // three exist.
    renderer_ = target_ ? SDL_CreateSoftwareRenderer(target_) : nullptr;
    picture_ = renderer_ ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, width, height)
                         : nullptr;
    if (!picture_) {
        problem_ = std::string("Cannot make the full-screen copy's target: ") + SDL_GetError();
        return;
    }
    // Plain overwriting, with no blending by alpha.
    SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
}

FullScreenCopy::~FullScreenCopy() {
    // Reverse order of creation: the texture belongs to the renderer, which draws into the
    // surface.
    if (picture_) SDL_DestroyTexture(picture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
}

void FullScreenCopy::Copy() {
    if (!picture_) return;
    SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
    // SDL may queue the copy; without the flush the timing could miss the actual work.
    SDL_RenderFlush(renderer_);
}

FullScreenCopy::Times FullScreenCopy::Median(int copies) {
    if (!picture_ || copies <= 0) return {};
    std::vector<double> wall, processor;
    for (int i = 0; i < copies; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const double started = ThreadProcessorMilliseconds();
        Copy();
        processor.push_back(ThreadProcessorMilliseconds() - started);
        wall.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    const auto middle = static_cast<std::ptrdiff_t>(copies / 2);
    // Each list is ordered on its own, so the two medians may come from different copies. For an
    // even count this takes the upper middle: index 2 of 4.
    std::nth_element(wall.begin(), wall.begin() + middle, wall.end());
    std::nth_element(processor.begin(), processor.begin() + middle, processor.end());
    return {wall[static_cast<std::size_t>(middle)], processor[static_cast<std::size_t>(middle)]};
}

double ThreadProcessorMilliseconds() {
    // Counts the calling thread's processor time only, not time spent waiting. 2 s and 500,000,000
    // ns give 2500.
    timespec now{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0) return 0;
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace engine
