#pragma once

// The headless renderer's own fills and text blends, written straight into
// its ARGB8888 target: the software renderer blends a fill at several
// nanoseconds a pixel and a text at more, these loops at a fraction of that
// (the compiler vectorises them). Colours are straight (not premultiplied);
// a blend is out = (src * a + dst * (255 - a)) / 255 per channel, rounded,
// alpha included, so an opaque target stays opaque.

#include <cstdint>
#include <vector>

#include "engine/render/DirtyRegions.h"

namespace engine {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

// Pixels of an ARGB8888 surface: `pitch` pixels from one row to the next.
struct PixelTarget {
    std::uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
};

// Fills `rect` inside `clip` (and the target): an opaque colour replaces the
// pixels, a translucent one blends over them.
void FillPixels(const PixelTarget& target, PixelRect rect, const PixelRect& clip, Rgba8 color);

// Blends `color` through an 8-bit coverage mask (a rendered string's alpha,
// `width` x `height`, row by row) whose top-left pixel lands at (x, y),
// inside `clip` (and the target).
void BlendCoverage(const PixelTarget& target, int x, int y, const std::uint8_t* coverage, int width,
                   int height, const PixelRect& clip, Rgba8 color);

// Blends a white string whose alpha is `coverage` (`width` x `height`, its
// top-left pixel at (x, y)), tinted by `tint`, inside `clip`, with the sums of
// the software renderer's unscaled copy of such a texture, so that it gives
// that copy's pixels: untinted (white, opaque), each channel is
// (255 * c >> 8) + (d * (255 - c) >> 8); tinted, the alpha is c * tint / 255
// and the colour premultiplied by it, each product cut down to a whole value
// (c: the coverage; d: the pixel under it).
void BlendCoverageAsCopied(const PixelTarget& target, int x, int y, const std::uint8_t* coverage,
                           int width, int height, const PixelRect& clip, Rgba8 tint);

// A picture of straight-alpha ARGB8888 pixels, row by row, with the run of
// each row between its clear ends and the opaque run inside it, so that
// drawing it copies what is opaque and blends only the rest. A picture of at
// most 256 colours may be held as a byte a pixel instead (`indices` into
// `palette`, `pixels` empty): BlendPicture and DrawMappedPicture draw it as
// it is, an SDL texture wants its pixels (Expand).
struct Picture {
    struct Row {
        int begin = 0, opaque_begin = 0, opaque_end = 0, end = 0;
    };
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::vector<std::uint8_t> indices;
    std::vector<std::uint32_t> palette;
    std::vector<Row> rows;

    bool Empty() const { return rows.empty(); }
    bool Indexed() const { return !indices.empty(); }
};

Picture MakePicture(std::vector<std::uint32_t> pixels, int width, int height);
// A picture held as indices into a palette of at most 256 ARGB8888 colours;
// empty when an index lies outside the palette or the sizes disagree.
Picture MakeIndexedPicture(std::vector<std::uint8_t> indices, std::vector<std::uint32_t> palette,
                           int width, int height);
// Turns an indexed picture into one of pixels (the same colours), in place.
void Expand(Picture& picture);
// A large rectangle of the picture whose every texel is opaque, grown from
// the middle row's opaque run over the rows that share most of it (of a few
// shares, the largest box: most of an oval table felt); empty when there is
// none.
PixelRect OpaqueBox(const Picture& picture);

// Draws a picture whose top-left pixel lands at (x, y), inside `clip` (and
// the target): an opaque pixel replaces, a clear one leaves the target's,
// any other blends.
void BlendPicture(const PixelTarget& target, int x, int y, const Picture& picture,
                  const PixelRect& clip);

// How a picture drawn turned or scaled picks each pixel's colour: the texel
// under the pixel's centre, or the four around it weighted by distance.
enum class Sampling { kNearest, kBilinear };

// The affine map from an output position to a picture's texel coordinates:
// u = ux * x + uy * y + u0, v = vx * x + vy * y + v0.
struct TexelMap {
    double ux = 1, uy = 0, u0 = 0;
    double vx = 0, vy = 1, v0 = 0;
};

// Draws the part `source` (texels) of a picture through `map`: each output
// pixel inside `bounds`, `clip` and the target whose centre maps inside
// `source` takes the picture's colour there, multiplied by `tint`, and
// blends over the target (with `opaque`, replaces it, alpha ignored).
// Bilinear samples near the edges take the edge's texels. What a pixel gets
// depends only on its own place, so a clipped draw is the same pixels as a
// whole one. The picture may be held either way (pixels or indexed).
void DrawMappedPicture(const PixelTarget& target, const Picture& picture, PixelRect source,
                       const TexelMap& map, const PixelRect& bounds, const PixelRect& clip,
                       Rgba8 tint, Sampling sampling, bool opaque = false);

// What DrawMappedPicture would draw inside `bounds`, as a picture of its own
// (clear where it draws nothing): BlendPicture of it at bounds' top-left
// corner gives the same pixels as the mapped draw, at the cost of a copy. For
// a picture drawn scaled the same way frame after frame. Empty when the
// mapped draw would draw nothing.
Picture SampleMappedPicture(const Picture& picture, PixelRect source, const TexelMap& map,
                            const PixelRect& bounds, Rgba8 tint, Sampling sampling,
                            bool opaque = false);

}  // namespace engine
