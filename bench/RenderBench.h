#pragma once

// What the render benchmarks share: the floor a frame is measured against
// (copying one full-screen image with the same software renderer).

#include <SDL.h>

#include <benchmark/benchmark.h>

namespace bench {

// One opaque copy of a full-screen picture onto the headless target, as the
// software renderer does it: the least any frame that touches every pixel
// can cost.
inline void CopyFullScreen(benchmark::State& state, int width = 1706, int height = 960) {
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    SDL_Texture* picture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                        SDL_TEXTUREACCESS_STATIC, width, height)
                                    : nullptr;
    if (!picture) {
        state.SkipWithError(SDL_GetError());
    } else {
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
        for (auto _ : state) {
            SDL_RenderCopy(renderer, picture, nullptr, nullptr);
            SDL_RenderFlush(renderer);
        }
    }
    if (picture) SDL_DestroyTexture(picture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
}

}  // namespace bench
