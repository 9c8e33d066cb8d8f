#include "engine/render/PixelBlend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

// Four ARGB8888 pixels as bytes (blue, green, red, alpha each), and the
// same widened to 16 bits a channel.
typedef std::uint8_t Bytes16 __attribute__((vector_size(16)));
typedef std::uint16_t Lanes16 __attribute__((vector_size(32)));

// Four pixels under `paint` (their colour's channels, alpha 255, in each
// pixel's four 16-bit lanes) at the alphas of four coverage bytes times
// `alpha`, a channel in each lane: the same sums and rounding as Blend's.
inline void BlendFourCoverages(std::uint32_t* row, const std::uint8_t* mask, const Lanes16& paint,
                               std::uint16_t alpha) {
    Lanes16 a{mask[0], mask[0], mask[0], mask[0], mask[1], mask[1], mask[1], mask[1],
              mask[2], mask[2], mask[2], mask[2], mask[3], mask[3], mask[3], mask[3]};
    a = a * alpha + 128;
    a = (a + (a >> 8)) >> 8;
    Bytes16 bytes;
    std::memcpy(&bytes, row, sizeof bytes);
    Lanes16 sum = __builtin_convertvector(bytes, Lanes16) * (255 - a) + paint * a + 128;
    sum = (sum + (sum >> 8)) >> 8;
    bytes = __builtin_convertvector(sum, Bytes16);
    std::memcpy(row, &bytes, sizeof bytes);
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
    // Four pixels at a time, a channel in each 16-bit lane (no product of a
    // channel and an alpha needs more): the same sums as Blend's.
    const std::uint16_t b16 = static_cast<std::uint16_t>(rb & 0xFFFFu),
                        g16 = static_cast<std::uint16_t>(ag & 0xFFFFu),
                        r16 = static_cast<std::uint16_t>(rb >> 16),
                        a16 = static_cast<std::uint16_t>(ag >> 16);
    const Lanes16 source{b16, g16, r16, a16, b16, g16, r16, a16,
                         b16, g16, r16, a16, b16, g16, r16, a16};
    const std::uint16_t keep = static_cast<std::uint16_t>(255 - a);
    for (int y = rect.y0; y < rect.y1; ++y) {
        std::uint32_t* row =
            target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch + rect.x0;
        int x = 0;
        for (; x + 4 <= width; x += 4) {
            Bytes16 bytes;
            std::memcpy(&bytes, row + x, sizeof bytes);
            Lanes16 sum = __builtin_convertvector(bytes, Lanes16) * keep + source + 128;
            sum = (sum + (sum >> 8)) >> 8;
            bytes = __builtin_convertvector(sum, Bytes16);
            std::memcpy(row + x, &bytes, sizeof bytes);
        }
        for (; x < width; ++x) row[x] = Blend(row[x], rb, ag, a);
    }
}

namespace {

// Calls row_fn(row, mask) for each row of `rect` with the target's pixels and the coverage
// of a box of `width` placed at (x, y), both from rect's left edge.
template <typename RowFn>
void ForEachCoverageRow(const PixelTarget& target, const PixelRect& rect, int x, int y,
                        const std::uint8_t* coverage, int width, RowFn row_fn) {
    for (int py = rect.y0; py < rect.y1; ++py) {
        row_fn(target.pixels + static_cast<std::ptrdiff_t>(py) * target.pitch + rect.x0,
               coverage + static_cast<std::ptrdiff_t>(py - y) * width + (rect.x0 - x));
    }
}

}  // namespace

void BlendCoverage(const PixelTarget& target, int x, int y, const std::uint8_t* coverage, int width,
                   int height, const PixelRect& clip, Rgba8 color) {
    const PixelRect rect = Inside(target, {x, y, x + width, y + height}, clip);
    if (rect.Empty() || color.a == 0 || !target.pixels || !coverage) return;
    const int count = rect.x1 - rect.x0;
    const std::uint32_t rb = std::uint32_t{color.r} << 16 | color.b;
    const std::uint32_t ag = 0x00FF0000u | color.g;
    const Lanes16 paint{color.b, color.g, color.r, 255, color.b, color.g, color.r, 255,
                        color.b, color.g, color.r, 255, color.b, color.g, color.r, 255};
    const auto blend_row = [&](std::uint32_t* row, const std::uint8_t* mask) {
        // Most of a string's box is clear: eight clear pixels at a time are
        // skipped (blending them would leave them as they are); the others
        // are blended four at a time.
        int px = 0;
        for (; px + 8 <= count; px += 8) {
            std::uint64_t eight;
            std::memcpy(&eight, mask + px, 8);
            if (eight == 0) continue;
            BlendFourCoverages(row + px, mask + px, paint, color.a);
            BlendFourCoverages(row + px + 4, mask + px + 4, paint, color.a);
        }
        for (; px < count; ++px) {
            const std::uint32_t a = Div255(std::uint32_t{mask[px]} * color.a);
            row[px] = Blend(row[px], rb * a, ag * a, a);
        }
    };
    ForEachCoverageRow(target, rect, x, y, coverage, width, blend_row);
}

namespace {

// floor(x / 255) for x in 0 .. 255 * 255.
inline std::uint32_t FloorDiv255(std::uint32_t x) {
    x += 1;
    return (x + (x >> 8)) >> 8;
}

}  // namespace

namespace {

// One pixel `d` under the white string's coverage `c` as the software
// renderer copies it (see BlendCoverageAsCopied).
inline std::uint32_t CopiedPixel(std::uint32_t d, std::uint32_t c, bool tinted, Rgba8 tint) {
    if (c == 0) return d;
    if (!tinted) {
        if (c == 255) return 0xFFFFFFFFu;
        const std::uint32_t over = 255 * c >> 8;
        auto channel = [&](int shift) {
            return (over + ((d >> shift & 0xFFu) * (255 - c) >> 8)) << shift;
        };
        return channel(24) | channel(16) | channel(8) | channel(0);
    }
    const std::uint32_t a = FloorDiv255(c * tint.a);
    auto channel = [&](std::uint32_t paint, int shift) {
        return (FloorDiv255(paint * a) + FloorDiv255((255 - a) * (d >> shift & 0xFFu))) << shift;
    };
    return channel(255, 24) | channel(tint.r, 16) | channel(tint.g, 8) | channel(tint.b, 0);
}

// Four pixels of CopiedPixel at once, a channel in each 16-bit lane; `paint`
// holds the tint's channels (alpha 255) for each of the four.
inline void CopyFourCoverages(std::uint32_t* row, const std::uint8_t* mask, bool tinted,
                              const Lanes16& paint, std::uint16_t tint_alpha) {
    const Lanes16 c{mask[0], mask[0], mask[0], mask[0], mask[1], mask[1], mask[1], mask[1],
                    mask[2], mask[2], mask[2], mask[2], mask[3], mask[3], mask[3], mask[3]};
    Bytes16 bytes;
    std::memcpy(&bytes, row, sizeof bytes);
    const Lanes16 d = __builtin_convertvector(bytes, Lanes16);
    Lanes16 out;
    if (tinted) {
        // floor(x / 255) in each lane: (x + 1 + ((x + 1) >> 8)) >> 8.
        Lanes16 a = c * tint_alpha + 1;
        a = (a + (a >> 8)) >> 8;
        Lanes16 over = paint * a + 1, under = (255 - a) * d + 1;
        out = ((over + (over >> 8)) >> 8) + ((under + (under >> 8)) >> 8);
    } else {
        out = ((255 * c) >> 8) + ((d * (255 - c)) >> 8);
        out = c == 255 ? Lanes16{} + 255 : out;
        out = c == 0 ? d : out;
    }
    bytes = __builtin_convertvector(out, Bytes16);
    std::memcpy(row, &bytes, sizeof bytes);
}

}  // namespace

void BlendCoverageAsCopied(const PixelTarget& target, int x, int y, const std::uint8_t* coverage,
                           int width, int height, const PixelRect& clip, Rgba8 tint) {
    const PixelRect rect = Inside(target, {x, y, x + width, y + height}, clip);
    if (rect.Empty() || !target.pixels || !coverage) return;
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    if (tinted && tint.a == 0) return;
    const Lanes16 paint{tint.b, tint.g, tint.r, 255, tint.b, tint.g, tint.r, 255,
                        tint.b, tint.g, tint.r, 255, tint.b, tint.g, tint.r, 255};
    const int count = rect.x1 - rect.x0;
    const auto copy_row = [&](std::uint32_t* row, const std::uint8_t* mask) {
        int px = 0;
        for (; px + 4 <= count; px += 4) {
            std::uint32_t four;
            std::memcpy(&four, mask + px, 4);
            if (four != 0) CopyFourCoverages(row + px, mask + px, tinted, paint, tint.a);
        }
        for (; px < count; ++px) row[px] = CopiedPixel(row[px], mask[px], tinted, tint);
    };
    ForEachCoverageRow(target, rect, x, y, coverage, width, copy_row);
}

namespace {

// Each row's clear ends and opaque run, from the alpha of its pixels.
template <typename AlphaAt>
std::vector<Picture::Row> RowRuns(int width, int height, AlphaAt alpha_at) {
    std::vector<Picture::Row> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        auto alpha = [&](int x) { return alpha_at(static_cast<std::ptrdiff_t>(y) * width + x); };
        Picture::Row& r = rows[static_cast<std::size_t>(y)];
        r.begin = 0;
        while (r.begin < width && alpha(r.begin) == 0) ++r.begin;
        r.end = width;
        while (r.end > r.begin && alpha(r.end - 1) == 0) --r.end;
        r.opaque_begin = r.begin;
        while (r.opaque_begin < r.end && alpha(r.opaque_begin) != 255) ++r.opaque_begin;
        r.opaque_end = r.opaque_begin;
        while (r.opaque_end < r.end && alpha(r.opaque_end) == 255) ++r.opaque_end;
    }
    return rows;
}

}  // namespace

Picture MakePicture(std::vector<std::uint32_t> pixels, int width, int height) {
    Picture picture;
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return picture;
    }
    picture.width = width;
    picture.height = height;
    picture.pixels = std::move(pixels);
    picture.rows = RowRuns(width, height, [&](std::ptrdiff_t i) { return picture.pixels[i] >> 24; });
    return picture;
}

Picture MakeIndexedPicture(std::vector<std::uint8_t> indices, std::vector<std::uint32_t> palette,
                           int width, int height) {
    Picture picture;
    if (width <= 0 || height <= 0 || palette.empty() || palette.size() > 256 ||
        indices.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return picture;
    }
    const std::uint8_t highest = *std::max_element(indices.begin(), indices.end());
    if (highest >= palette.size()) return picture;
    picture.width = width;
    picture.height = height;
    picture.indices = std::move(indices);
    picture.palette = std::move(palette);
    picture.rows = RowRuns(width, height, [&](std::ptrdiff_t i) {
        return picture.palette[picture.indices[i]] >> 24;
    });
    return picture;
}

void Expand(Picture& picture) {
    if (!picture.Indexed()) return;
    picture.pixels.resize(picture.indices.size());
    std::transform(picture.indices.begin(), picture.indices.end(), picture.pixels.begin(),
                   [&](std::uint8_t i) { return picture.palette[i]; });
    std::vector<std::uint8_t>().swap(picture.indices);
    std::vector<std::uint32_t>().swap(picture.palette);
}

PixelRect OpaqueBox(const Picture& picture) {
    if (picture.rows.empty()) return {};
    const int middle = picture.height / 2;
    const Picture::Row& r = picture.rows[static_cast<std::size_t>(middle)];
    // The rows kept must share at least `eighths` of the middle run: a
    // rounder shape (an oval table) has its largest box at a narrower share.
    PixelRect best;
    for (int eighths = 8; eighths >= 4; --eighths) {
        int x0 = r.opaque_begin, x1 = r.opaque_end;
        const int least = std::max(1, (x1 - x0) * eighths / 8);
        if (x1 - x0 < least) return {};
        auto take = [&](int y) {
            const Picture::Row& row = picture.rows[static_cast<std::size_t>(y)];
            const int from = std::max(x0, row.opaque_begin), to = std::min(x1, row.opaque_end);
            if (to - from < least) return false;
            x0 = from;
            x1 = to;
            return true;
        };
        int y0 = middle, y1 = middle + 1;
        while (y0 > 0 && take(y0 - 1)) --y0;
        while (y1 < picture.height && take(y1)) ++y1;
        const PixelRect box{x0, y0, x1, y1};
        if (box.Area() > best.Area()) best = box;
    }
    return best;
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
    // An indexed picture's opaque run is looked up straight into the target;
    // the runs that blend are looked up into colours first.
    std::vector<std::uint32_t> looked_up(picture.Indexed() ? picture.width : 0);
    for (int py = rect.y0; py < rect.y1; ++py) {
        const Picture::Row& r = picture.rows[static_cast<std::size_t>(py - y)];
        std::uint32_t* row = target.pixels + static_cast<std::ptrdiff_t>(py) * target.pitch;
        const std::ptrdiff_t first = static_cast<std::ptrdiff_t>(py - y) * picture.width;
        auto run = [&](int from, int to, bool opaque) {
            from = std::max(from, left);
            to = std::min(to, right);
            if (to <= from) return;
            std::uint32_t* out = row + (x + from);
            if (!picture.Indexed()) {
                const std::uint32_t* source = picture.pixels.data() + first + from;
                if (opaque) {
                    std::copy(source, source + (to - from), out);
                } else {
                    BlendRun(out, source, to - from);
                }
                return;
            }
            const std::uint8_t* indices = picture.indices.data() + first + from;
            const std::uint32_t* palette = picture.palette.data();
            if (opaque) {
                for (int i = 0; i < to - from; ++i) out[i] = palette[indices[i]];
                return;
            }
            for (int i = 0; i < to - from; ++i) looked_up[i] = palette[indices[i]];
            BlendRun(out, looked_up.data(), to - from);
        };
        run(r.begin, r.opaque_begin, false);
        run(r.opaque_begin, r.opaque_end, true);
        run(r.opaque_end, r.end, false);
    }
}

}  // namespace engine

namespace engine {

namespace {

// The pixels x of a row (by their centres, folded into `q`) where
// lo <= p * x + q < hi, as [first, last).
void SolveSpan(double p, double q, double lo, double hi, long long& first, long long& last) {
    constexpr double kFar = 1e9;
    if (p == 0) {
        if (!(lo <= q && q < hi)) first = last;
        return;
    }
    double from, to;
    if (p > 0) {
        from = std::ceil((lo - q) / p);
        to = std::ceil((hi - q) / p);
    } else {
        from = std::floor((hi - q) / p) + 1;
        to = std::floor((lo - q) / p) + 1;
    }
    first = std::max(first, static_cast<long long>(std::clamp(from, -kFar, kFar)));
    last = std::min(last, static_cast<long long>(std::clamp(to, -kFar, kFar)));
}

// A pixel's four channels spread over 16-bit lanes, and back.
inline std::uint64_t Spread(std::uint32_t p) {
    const std::uint64_t x = p;
    return (x & 0x00FF00FFu) | (x & 0xFF00FF00u) << 24;
}
inline std::uint32_t Gather(std::uint64_t x) {
    return static_cast<std::uint32_t>((x & 0x00FF00FFu) | (x >> 24 & 0xFF00FF00u));
}

// Linear blend of two spread pixels, all four channels at once: `f` of 256
// towards `b`.
inline std::uint64_t Lerp(std::uint64_t a, std::uint64_t b, std::uint64_t f) {
    return ((a * (256 - f) + b * f) >> 8) & 0x00FF00FF00FF00FFull;
}

inline std::uint32_t Modulate(std::uint32_t s, Rgba8 tint) {
    const std::uint32_t a = Div255((s >> 24) * tint.a);
    const std::uint32_t r = Div255(((s >> 16) & 0xFFu) * tint.r);
    const std::uint32_t g = Div255(((s >> 8) & 0xFFu) * tint.g);
    const std::uint32_t b = Div255((s & 0xFFu) * tint.b);
    return a << 24 | r << 16 | g << 8 | b;
}

inline void Put(std::uint32_t& out, std::uint32_t s, bool opaque) {
    const std::uint32_t a = s >> 24;
    if (opaque || a == 255) {
        out = s | 0xFF000000u;
    } else if (a != 0) {
        out = Blend(out, (s & 0x00FF00FFu) * a, (0x00FF0000u | ((s >> 8) & 0xFFu)) * a, a);
    }
}

// A picture's texel by its index (row * width + column), held as pixels or
// as indices into a palette.
struct PixelTexels {
    const std::uint32_t* pixels;
    std::uint32_t operator()(std::ptrdiff_t i) const { return pixels[i]; }
};
struct IndexedTexels {
    const std::uint8_t* indices;
    const std::uint32_t* palette;
    std::uint32_t operator()(std::ptrdiff_t i) const { return palette[indices[i]]; }
};

// Where a mapped draw's pixels go: `pixels` holds the output rectangle
// `area`, row by row, `pitch` pixels apart. Each sample blends over the pixel
// there, or with `store`, replaces it as it is (what the blend would blend).
struct Sink {
    std::uint32_t* pixels;
    int pitch;
    PixelRect area;
    bool opaque;
    std::uint32_t* At(long long x, int y) const {
        return pixels + static_cast<std::ptrdiff_t>(y - area.y0) * pitch + (x - area.x0);
    }
};

template <bool kStore>
inline void Write(std::uint32_t& out, std::uint32_t s, bool opaque) {
    if constexpr (kStore) {
        out = opaque ? s | 0xFF000000u : s;
    } else {
        Put(out, s, opaque);
    }
}

constexpr double kOne = 65536.0;  // texel coordinates are 16.16 fixed point

// Bilinear, upright and scaled (a background drawn larger): the texels and
// weight of each column are the same on every row, and each row blends its two
// source rows once per source column before blending along the row.
template <bool kStore, typename Texels>
void DrawScaledUpright(const Sink& sink, Texels texel, int width, const PixelRect& source,
                       const TexelMap& map, const PixelRect& rect, Rgba8 tint, bool tinted) {
    const double qu = map.ux * 0.5 + map.u0;
    long long first = rect.x0, last = rect.x1;
    SolveSpan(map.ux, qu, source.x0, source.x1, first, last);
    const std::int64_t du = std::llround(map.ux * kOne);
    const std::int64_t row_u = std::llround(qu * kOne);
    const std::int64_t lo_u = std::int64_t{source.x0} << 16, hi_u = std::int64_t{source.x1} << 16;
    auto inside_u = [&](long long x) {
        const std::int64_t u = row_u + du * x;
        return u >= lo_u && u < hi_u;
    };
    while (first < last && !inside_u(first)) ++first;
    while (first < last && !inside_u(last - 1)) --last;
    if (first >= last) return;
    const int count = static_cast<int>(last - first);
    std::vector<int> left(static_cast<std::size_t>(count)), right(left.size());
    std::vector<std::uint32_t> weight(left.size());
    int lowest = source.x1, highest = source.x0;
    for (int i = 0; i < count; ++i) {
        const std::int32_t bu = static_cast<std::int32_t>(row_u + du * (first + i)) - 32768;
        left[i] = std::max(bu >> 16, source.x0);
        right[i] = std::min((bu >> 16) + 1, source.x1 - 1);
        weight[i] = (static_cast<std::uint32_t>(bu) >> 8) & 0xFFu;
        lowest = std::min({lowest, left[i], right[i]});
        highest = std::max({highest, left[i], right[i]});
    }
    for (int i = 0; i < count; ++i) {
        left[i] -= lowest;
        right[i] -= lowest;
    }
    std::vector<std::uint64_t> columns(static_cast<std::size_t>(highest - lowest + 1));
    const std::int64_t lo_v = std::int64_t{source.y0} << 16, hi_v = std::int64_t{source.y1} << 16;
    for (int y = rect.y0; y < rect.y1; ++y) {
        const double qv = map.vy * (y + 0.5) + map.v0;
        if (!(source.y0 <= qv && qv < source.y1)) continue;
        const std::int64_t v = std::llround(qv * kOne);
        if (v < lo_v || v >= hi_v) continue;
        const std::int32_t bv = static_cast<std::int32_t>(v) - 32768;
        const std::uint64_t fy = (static_cast<std::uint32_t>(bv) >> 8) & 0xFFu;
        const std::ptrdiff_t top =
            static_cast<std::ptrdiff_t>(std::max(bv >> 16, source.y0)) * width + lowest;
        const std::ptrdiff_t bottom =
            static_cast<std::ptrdiff_t>(std::min((bv >> 16) + 1, source.y1 - 1)) * width + lowest;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const auto at = static_cast<std::ptrdiff_t>(c);
            columns[c] = Lerp(Spread(texel(top + at)), Spread(texel(bottom + at)), fy);
        }
        std::uint32_t* out = sink.At(first, y);
        for (int i = 0; i < count; ++i) {
            std::uint32_t s = Gather(Lerp(columns[static_cast<std::size_t>(left[i])],
                                          columns[static_cast<std::size_t>(right[i])], weight[i]));
            if (tinted) s = Modulate(s, tint);
            Write<kStore>(out[i], s, sink.opaque);
        }
    }
}

template <bool kStore, typename Texels>
void DrawMapped(const Sink& sink, Texels texel, const Picture& picture, const PixelRect& source,
                const TexelMap& map, const PixelRect& rect, Rgba8 tint, Sampling sampling) {
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    const int pitch = picture.width;
    if (sampling == Sampling::kBilinear && map.uy == 0 && map.vx == 0) {
        DrawScaledUpright<kStore>(sink, texel, pitch, source, map, rect, tint, tinted);
        return;
    }
    const std::int64_t du = std::llround(map.ux * kOne), dv = std::llround(map.vx * kOne);
    for (int y = rect.y0; y < rect.y1; ++y) {
        // The row's map, by pixel centres: u = ux * x + qu.
        const double qu = map.ux * 0.5 + map.uy * (y + 0.5) + map.u0;
        const double qv = map.vx * 0.5 + map.vy * (y + 0.5) + map.v0;
        long long first = rect.x0, last = rect.x1;
        SolveSpan(map.ux, qu, source.x0, source.x1, first, last);
        SolveSpan(map.vx, qv, source.y0, source.y1, first, last);
        if (first >= last) continue;
        // Each pixel's texel position from its own x, whatever the clip.
        const std::int64_t row_u = std::llround(qu * kOne), row_v = std::llround(qv * kOne);
        auto u_at = [&](long long x) { return row_u + du * x; };
        auto v_at = [&](long long x) { return row_v + dv * x; };
        // Rounding may put an end pixel just outside the source: the span
        // shrinks until both ends (so, the map being linear, all of it) are inside.
        const std::int64_t lo_u = std::int64_t{source.x0} << 16, hi_u = std::int64_t{source.x1} << 16;
        const std::int64_t lo_v = std::int64_t{source.y0} << 16, hi_v = std::int64_t{source.y1} << 16;
        auto inside = [&](long long x) {
            const std::int64_t u = u_at(x), v = v_at(x);
            return u >= lo_u && u < hi_u && v >= lo_v && v < hi_v;
        };
        while (first < last && !inside(first)) ++first;
        while (first < last && !inside(last - 1)) --last;
        if (first >= last) continue;
        std::uint32_t* out = sink.At(first, y);
        // Inside the span every position fits 32 bits.
        std::int32_t u = static_cast<std::int32_t>(u_at(first));
        std::int32_t v = static_cast<std::int32_t>(v_at(first));
        const std::int32_t su = static_cast<std::int32_t>(du), sv = static_cast<std::int32_t>(dv);
        const int count = static_cast<int>(last - first);
        if (sampling == Sampling::kNearest) {
            for (int i = 0; i < count; ++i, u += su, v += sv) {
                std::uint32_t s = texel(static_cast<std::ptrdiff_t>(v >> 16) * pitch + (u >> 16));
                if (tinted) s = Modulate(s, tint);
                Write<kStore>(out[i], s, sink.opaque);
            }
            continue;
        }
        const int right_edge = source.x1 - 1, bottom_edge = source.y1 - 1;
        for (int i = 0; i < count; ++i, u += su, v += sv) {
            // Texel centres lie at half coordinates; at the edges the edge's
            // texels stand in for the missing neighbours.
            const std::int32_t bu = u - 32768, bv = v - 32768;
            const int x0 = std::max(bu >> 16, source.x0), y0 = std::max(bv >> 16, source.y0);
            const int x1 = std::min((bu >> 16) + 1, right_edge);
            const int y1 = std::min((bv >> 16) + 1, bottom_edge);
            const std::uint32_t fx = (static_cast<std::uint32_t>(bu) >> 8) & 0xFFu;
            const std::uint32_t fy = (static_cast<std::uint32_t>(bv) >> 8) & 0xFFu;
            const std::ptrdiff_t top = static_cast<std::ptrdiff_t>(y0) * pitch;
            const std::ptrdiff_t bottom = static_cast<std::ptrdiff_t>(y1) * pitch;
            std::uint32_t s =
                Gather(Lerp(Lerp(Spread(texel(top + x0)), Spread(texel(top + x1)), fx),
                            Lerp(Spread(texel(bottom + x0)), Spread(texel(bottom + x1)), fx), fy));
            if (tinted) s = Modulate(s, tint);
            Write<kStore>(out[i], s, sink.opaque);
        }
    }
}

// Whether a mapped draw of `picture` can be made at all (positions are held
// in 16.16 fixed point, the picture's pixels must all be there).
bool Mappable(const Picture& picture, const TexelMap& map) {
    const std::size_t size =
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    if (picture.Indexed() ? picture.indices.size() != size || picture.palette.empty()
                          : picture.pixels.size() != size) {
        return false;
    }
    for (double v : {map.ux, map.uy, map.u0, map.vx, map.vy, map.v0}) {
        if (!std::isfinite(v)) return false;
    }
    return picture.width <= 32767 && picture.height <= 32767 && std::fabs(map.ux) <= 16384 &&
           std::fabs(map.vx) <= 16384;
}

template <bool kStore>
void DrawMappedInto(const Sink& sink, const Picture& picture, const PixelRect& source,
                    const TexelMap& map, const PixelRect& rect, Rgba8 tint, Sampling sampling) {
    if (picture.Indexed()) {
        DrawMapped<kStore>(sink, IndexedTexels{picture.indices.data(), picture.palette.data()},
                           picture, source, map, rect, tint, sampling);
    } else {
        DrawMapped<kStore>(sink, PixelTexels{picture.pixels.data()}, picture, source, map, rect,
                           tint, sampling);
    }
}

}  // namespace

void DrawMappedPicture(const PixelTarget& target, const Picture& picture, PixelRect source,
                       const TexelMap& map, const PixelRect& bounds, const PixelRect& clip,
                       Rgba8 tint, Sampling sampling, bool opaque) {
    source = source.Intersect({0, 0, picture.width, picture.height});
    const PixelRect rect = Inside(target, bounds, clip);
    if (rect.Empty() || source.Empty() || !target.pixels || tint.a == 0 ||
        !Mappable(picture, map)) {
        return;
    }
    const Sink sink{target.pixels, target.pitch, {0, 0, target.width, target.height}, opaque};
    DrawMappedInto<false>(sink, picture, source, map, rect, tint, sampling);
}

Picture SampleMappedPicture(const Picture& picture, PixelRect source, const TexelMap& map,
                            const PixelRect& bounds, Rgba8 tint, Sampling sampling, bool opaque) {
    source = source.Intersect({0, 0, picture.width, picture.height});
    const int width = bounds.x1 - bounds.x0, height = bounds.y1 - bounds.y0;
    if (bounds.Empty() || source.Empty() || tint.a == 0 || !Mappable(picture, map)) return {};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0);
    const Sink sink{pixels.data(), width, bounds, opaque};
    DrawMappedInto<true>(sink, picture, source, map, bounds, tint, sampling);
    return MakePicture(std::move(pixels), width, height);
}

}  // namespace engine
