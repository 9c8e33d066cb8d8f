#include "engine/render/FullScreenCopy.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace engine {

FullScreenCopy::FullScreenCopy(int width, int height) {
    target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = target_ ? SDL_CreateSoftwareRenderer(target_) : nullptr;
    picture_ = renderer_ ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, width, height)
                         : nullptr;
    if (!picture_) {
        problem_ = std::string("Cannot make the full-screen copy's target: ") + SDL_GetError();
        return;
    }
    SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
}

FullScreenCopy::~FullScreenCopy() {
    if (picture_) SDL_DestroyTexture(picture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
}

void FullScreenCopy::Copy() {
    if (!picture_) return;
    SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
    SDL_RenderFlush(renderer_);
}

double FullScreenCopy::MedianMilliseconds(int copies) {
    if (!picture_ || copies <= 0) return 0;
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(copies));
    for (int i = 0; i < copies; ++i) {
        const auto start = std::chrono::steady_clock::now();
        Copy();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::nth_element(times.begin(), times.begin() + copies / 2, times.end());
    return times[static_cast<std::size_t>(copies / 2)];
}

}  // namespace engine
