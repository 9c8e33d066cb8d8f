#include "engine/render/PixelBlend.h"

#include <algorithm>

namespace engine {

namespace {

// round(x / 255) for x in 0 .. 255 * 255.
inline std::uint32_t Div255(std::uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// The same for the two 16-bit lanes of a word at once.
inline std::uint32_t Div255Pair(std::uint32_t x) {
    x += 0x00800080u;
    return ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// `dst` under a colour of alpha `a`, given as its two channel pairs (red and
// blue, alpha and green) already multiplied by `a`: two channels at a time.
inline std::uint32_t Blend(std::uint32_t dst, std::uint32_t rb_times_a, std::uint32_t ag_times_a,
                           std::uint32_t a) {
    const std::uint32_t keep = 255 - a;
    const std::uint32_t rb = Div255Pair(rb_times_a + (dst & 0x00FF00FFu) * keep);
    const std::uint32_t ag = Div255Pair(ag_times_a + ((dst >> 8) & 0x00FF00FFu) * keep);
    return ag << 8 | rb;
}

PixelRect Inside(const PixelTarget& target, const PixelRect& rect, const PixelRect& clip) {
    return rect.Intersect(clip).Intersect({0, 0, target.width, target.height});
}

}  // namespace

void FillPixels(const PixelTarget& target, PixelRect rect, const PixelRect& clip, Rgba8 color) {
    rect = Inside(target, rect, clip);
    if (rect.Empty() || color.a == 0 || !target.pixels) return;
    const int width = rect.x1 - rect.x0;
    if (color.a == 255) {
        const std::uint32_t value =
            0xFF000000u | std::uint32_t{color.r} << 16 | std::uint32_t{color.g} << 8 | color.b;
        for (int y = rect.y0; y < rect.y1; ++y) {
            std::fill_n(target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch + rect.x0,
                        width, value);
        }
        return;
    }
    const std::uint32_t a = color.a;
    const std::uint32_t rb = (std::uint32_t{color.r} << 16 | color.b) * a;
    const std::uint32_t ag = (0x00FF0000u | color.g) * a;
    for (int y = rect.y0; y < rect.y1; ++y) {
        std::uint32_t* row =
            target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch + rect.x0;
        for (int x = 0; x < width; ++x) row[x] = Blend(row[x], rb, ag, a);
    }
}

void BlendCoverage(const PixelTarget& target, int x, int y, const std::uint8_t* coverage, int width,
                   int height, const PixelRect& clip, Rgba8 color) {
    const PixelRect rect = Inside(target, {x, y, x + width, y + height}, clip);
    if (rect.Empty() || color.a == 0 || !target.pixels || !coverage) return;
    const int count = rect.x1 - rect.x0;
    const std::uint32_t rb = std::uint32_t{color.r} << 16 | color.b;
    const std::uint32_t ag = 0x00FF0000u | color.g;
    for (int py = rect.y0; py < rect.y1; ++py) {
        std::uint32_t* row =
            target.pixels + static_cast<std::ptrdiff_t>(py) * target.pitch + rect.x0;
        const std::uint8_t* mask =
            coverage + static_cast<std::ptrdiff_t>(py - y) * width + (rect.x0 - x);
        for (int px = 0; px < count; ++px) {
            const std::uint32_t a = Div255(std::uint32_t{mask[px]} * color.a);
            row[px] = Blend(row[px], rb * a, ag * a, a);
        }
    }
}

Picture MakePicture(std::vector<std::uint32_t> pixels, int width, int height) {
    Picture picture;
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return picture;
    }
    picture.width = width;
    picture.height = height;
    picture.pixels = std::move(pixels);
    picture.rows.resize(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = picture.pixels.data() + static_cast<std::ptrdiff_t>(y) * width;
        auto alpha = [&](int x) { return row[x] >> 24; };
        Picture::Row& r = picture.rows[static_cast<std::size_t>(y)];
        r.begin = 0;
        while (r.begin < width && alpha(r.begin) == 0) ++r.begin;
        r.end = width;
        while (r.end > r.begin && alpha(r.end - 1) == 0) --r.end;
        r.opaque_begin = r.begin;
        while (r.opaque_begin < r.end && alpha(r.opaque_begin) != 255) ++r.opaque_begin;
        r.opaque_end = r.opaque_begin;
        while (r.opaque_end < r.end && alpha(r.opaque_end) == 255) ++r.opaque_end;
    }
    return picture;
}

namespace {

void BlendRun(std::uint32_t* out, const std::uint32_t* source, int count) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t s = source[i];
        const std::uint32_t a = s >> 24;
        out[i] = Blend(out[i], (s & 0x00FF00FFu) * a, (0x00FF0000u | ((s >> 8) & 0xFFu)) * a, a);
    }
}

}  // namespace

void BlendPicture(const PixelTarget& target, int x, int y, const Picture& picture,
                  const PixelRect& clip) {
    const PixelRect rect = Inside(target, {x, y, x + picture.width, y + picture.height}, clip);
    if (rect.Empty() || !target.pixels || picture.rows.empty()) return;
    // Columns of the picture the clip leaves.
    const int left = rect.x0 - x, right = rect.x1 - x;
    for (int py = rect.y0; py < rect.y1; ++py) {
        const Picture::Row& r = picture.rows[static_cast<std::size_t>(py - y)];
        std::uint32_t* row = target.pixels + static_cast<std::ptrdiff_t>(py) * target.pitch;
        const std::uint32_t* source =
            picture.pixels.data() + static_cast<std::ptrdiff_t>(py - y) * picture.width;
        auto run = [&](int from, int to, bool opaque) {
            from = std::max(from, left);
            to = std::min(to, right);
            if (to <= from) return;
            if (opaque) {
                std::copy(source + from, source + to, row + (x + from));
            } else {
                BlendRun(row + (x + from), source + from, to - from);
            }
        };
        run(r.begin, r.opaque_begin, false);
        run(r.opaque_begin, r.opaque_end, true);
        run(r.opaque_end, r.end, false);
    }
}

}  // namespace engine
