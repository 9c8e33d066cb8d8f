// The headless renderer's own fills and text blends into its ARGB8888 target.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/PixelBlend.h"

namespace engine {
namespace {

// Doubles as the background and the "untouched" marker: a draw that happened to yield this exact
// value would count as no change. At 0x40 = 64 a channel it also lets blends show: white at alpha
// 128 gives (255 * 128 + 64 * 127) / 255 = 159.9, so 0xA0.
constexpr std::uint32_t kGrey = 0xFF404040;

// `target` points into this object's own `pixels`, so a copy of a Canvas would draw into the
// original's buffer. Each case builds a fresh one in place.
struct Canvas {
    // 6 x 4 pixels with a pitch of 8, all grey; the two pixels past each
    // row's end must stay untouched.
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(8 * 4, kGrey);
    // `pixels` must stay declared above this member, because its buffer address is read here. The
    // numbers are pitch, width and height, the pitch counted in pixels and not in bytes.
    PixelTarget target{pixels.data(), 8, 6, 4};
    // No bounds check: x may run to 7, which lets a test read the two padding pixels of a row, as
    // in At(6, 1).
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * 8 + x)]; }
    // Counts over the whole buffer, padding included, so a write past a row's end raises the count
    // above what a case expects, even where no test looks at that pixel.
    int Changed() const {
        int n = 0;
        for (std::uint32_t p : pixels) n += p != kGrey;
        return n;
    }
};

// A row of every channel value.
std::vector<std::uint32_t> EveryChannelRow(std::uint32_t width) {
    // The width must be at least 256 for the row to reach all values. Red rises while green falls,
    // and since 7 and 13 are odd, alpha and blue also pass through all 256 values once in each 256
    // pixels, in other orders. Pixel 1, for example, is 0x0701FE0D.
    std::vector<std::uint32_t> pixels(width);
    for (std::uint32_t x = 0; x < width; ++x)
        pixels[x] = (x * 7 % 256) << 24 | (x % 256) << 16 | (255 - x % 256) << 8 | (x * 13 % 256);
    return pixels;
}

std::uint32_t Round255(std::uint32_t v) {
    // Adding half the divisor before a truncating division rounds to nearest: 40768 gives 81791 /
    // 510 = 160, where 40768 / 255 would give 159. An exact half can't occur, as 255 is odd. The
    // inputs here are at most 255 * 255, far from overflow.
    return (2 * v + 255) / 510;
}

// `color` at alpha `a` over `d`: each channel (s * a + d * (255 - a)) / 255
// rounded, the alpha's s being 255.
std::uint32_t RoundedBlend(Rgba8 color, std::uint32_t a, std::uint32_t d) {
    // The two weights sum to 255, so the result never exceeds 255 and can't spill into the next
    // channel when shifted. That needs `a` to be 0..255; a larger one would wrap the unsigned
    // subtraction.
    auto blend = [&](std::uint32_t s, std::uint32_t under) {
        return Round255(s * a + under * (255 - a));
    };
    // The shifts bind tighter than `&`, so `d >> 16 & 255` is the red byte. The top byte needs no
    // mask. With 255 as its source, an opaque pixel stays opaque at whatever alpha: (255 * a + 255
    // * (255 - a)) / 255 = 255.
    return blend(255, d >> 24) << 24 | blend(color.r, d >> 16 & 255) << 16 |
           blend(color.g, d >> 8 & 255) << 8 | blend(color.b, d & 255);
}

TEST(PixelBlendTest, FillsReplaceOrBlendOnlyInsideTheClipAndTheTarget) {
    // One probed pixel checks the colour and the count checks the extent, so a fill with the right
    // colour but a wrong edge still fails.
    struct Case {
        const char* what;
        PixelRect rect, clip;
        Rgba8 color;
        std::uint32_t inside;  // the colour of pixel (2, 1)
        int changed;
    };
    // Reaches past the target on every side, so only the rectangle and the target's own size limit
    // the fill.
    const PixelRect all{-100, -100, 100, 100};
    for (const Case& c : {
             // Rectangles are half open: {1, 1, 4, 3} covers x 1..3 and y 1..2, which is 6 pixels.
             // The one-pixel clip {2, 1, 3, 2} therefore leaves 1, the oversized rectangle gives
             // the full 6 * 4 = 24, and {3, 3, 3, 5} has no width and draws nothing.
             Case{"opaque replaces", {1, 1, 4, 3}, all, {255, 0, 16, 255}, 0xFFFF0010, 6},
             Case{"half over grey", {1, 1, 4, 3}, all, {255, 255, 255, 128}, 0xFFA0A0A0, 6},
             Case{"clear changes nothing", {1, 1, 4, 3}, all, {255, 0, 0, 0}, kGrey, 0},
             Case{"the clip cuts it", {0, 0, 6, 4}, {2, 1, 3, 2}, {0, 0, 0, 255}, 0xFF000000, 1},
             Case{"the target's edges cut it",
                  {-5, -5, 50, 50},
                  all,
                  {9, 9, 9, 255},
                  0xFF090909,
                  24},
             Case{"an empty rectangle", {3, 3, 3, 5}, all, {0, 0, 0, 255}, kGrey, 0},
         }) {
        Canvas canvas;
        FillPixels(canvas.target, c.rect, c.clip, c.color);
        EXPECT_EQ(canvas.At(2, 1), c.inside) << c.what;
        EXPECT_EQ(canvas.Changed(), c.changed) << c.what;
    }
}

TEST(PixelBlendTest, ATranslucentFillIsTheRoundedBlendOfEveryChannelOverAnyPixel) {
    // Rows of 259 pixels (groups of four and a tail) of every channel value,
    // under fills of several alphas, against (s * a + d * (255 - a)) / 255
    // rounded.
    constexpr std::uint32_t kWidth = 259;
    // Alphas 1 and 254 sit next to the two ends, where an error in rounding or in the weights
    // would show as a channel off by one.
    for (const Rgba8 color : {Rgba8{255, 0, 128, 1}, Rgba8{10, 200, 77, 128},
                              Rgba8{255, 255, 255, 254}, Rgba8{0, 0, 0, 176}}) {
        std::vector<std::uint32_t> pixels = EveryChannelRow(kWidth);
        // The fill overwrites its target in place, so the expected blend needs the old pixels kept
        // aside.
        const std::vector<std::uint32_t> before = pixels;
        FillPixels({pixels.data(), kWidth, kWidth, 1}, {0, 0, kWidth, 1}, {0, 0, kWidth, 1}, color);
        // Mismatches are counted and checked once for each colour, so a broken blend reports one
        // number and not hundreds of failed lines.
        int wrong = 0;
        for (std::size_t x = 0; x < kWidth; ++x)
            wrong += pixels[x] != RoundedBlend(color, color.a, before[x]);
        EXPECT_EQ(wrong, 0) << "alpha " << int(color.a);
    }
}

TEST(PixelBlendTest, CoverageBlendsTheColourByEachPixelsCoverage) {
    // A 3 x 2 mask: full, half and none on the first row, full on the second.
    const std::uint8_t mask[] = {255, 128, 0, 255, 255, 255};
    struct Case {
        const char* what;
        int x, y;
        PixelRect clip;
        Rgba8 color;
        // Row 1 is where the mask's first row lands when y is 1, the row that holds all three
        // kinds of coverage.
        std::vector<std::uint32_t> row1;  // pixels 1..3 of row 1
        int changed;
    };
    // Exactly the target's size, unlike the oversized rectangle of the fill test; only the last
    // case has a mask that reaches past it.
    const PixelRect all{0, 0, 6, 4};
    for (const Case& c : {
             // The mask's alpha and the colour's multiply. Half white under coverage 128 has a =
             // 128 * 128 / 255 = 64, and white at 64 over grey is 28544 / 255 = 112 = 0x70. Five
             // pixels change and not six, since one mask pixel is zero. At x = -1 the mask's first
             // column is lost, leaving the 128 at pixel 0 of row 1 and two full pixels on row 2,
             // hence 3.
             Case{"opaque white",
                  1,
                  1,
                  all,
                  {255, 255, 255, 255},
                  {0xFFFFFFFF, 0xFFA0A0A0, kGrey},
                  5},
             Case{
                 "half white", 1, 1, all, {255, 255, 255, 128}, {0xFFA0A0A0, 0xFF707070, kGrey}, 5},
             Case{"clipped to one column",
                  1,
                  1,
                  {2, 0, 3, 4},
                  {255, 255, 255, 255},
                  {kGrey, 0xFFA0A0A0, kGrey},
                  2},
             Case{"half off the left edge", -1, 1, all, {0, 0, 0, 255}, {kGrey, kGrey, kGrey}, 3},
         }) {
        Canvas canvas;
        // The mask has no pitch argument: its rows follow each other directly, 3 bytes each, and
        // its top left corner goes to (c.x, c.y).
        BlendCoverage(canvas.target, c.x, c.y, mask, 3, 2, c.clip, c.color);
        EXPECT_EQ((std::vector<std::uint32_t>{canvas.At(1, 1), canvas.At(2, 1), canvas.At(3, 1)}),
                  c.row1)
            << c.what;
        EXPECT_EQ(canvas.Changed(), c.changed) << c.what;
    }
}

TEST(PixelBlendTest, LongClearStretchesOfCoverageLeaveThePixelsAndTheirNeighboursBlend) {
    // One row of 21: clear but for pixels 7 (the end of a group of eight),
    // 8 (the start of the next), 13 and 20 (past the last whole group);
    // drawn at x = 1 and clipped at both ends.
    std::vector<std::uint8_t> mask(21, 0);
    // With the draw at x = 1, mask pixel n lands on target pixel n + 1, so these four go to 8, 9,
    // 14 and 21.
    mask[7] = 255;
    mask[8] = 128;
    mask[13] = 255;
    mask[20] = 255;
    std::vector<std::uint32_t> pixels(24, kGrey);
    const PixelTarget target{pixels.data(), 24, 24, 1};
    // The clip spans x 2..20. It cuts mask pixel 0, which is clear anyway, and mask pixel 20,
    // whose target pixel 21 must therefore stay grey although its coverage is full.
    BlendCoverage(target, 1, 0, mask.data(), 21, 1, {2, 0, 21, 1}, {255, 255, 255, 255});
    for (int x = 0; x < 24; ++x) {
        // Grey is the default, which covers the clear stretches, the pixels before and after the
        // mask and the clipped pixel 21 alike.
        std::uint32_t expected = kGrey;
        if (x == 8 || x == 14) expected = 0xFFFFFFFF;
        if (x == 9) expected = 0xFFA0A0A0;
        EXPECT_EQ(pixels[static_cast<std::size_t>(x)], expected) << "pixel " << x;
    }
}

TEST(PixelBlendTest, ACoverageBlendIsTheRoundedBlendOfEveryChannelOverAnyPixel) {
    // Rows of 261 pixels (groups of eight, clear ones among them, and a tail)
    // of every channel value, under every coverage at several alphas,
    // against a = m * alpha / 255 rounded, then (s * a + d * (255 - a)) / 255
    // rounded.
    constexpr std::uint32_t kWidth = 261;
    std::vector<std::uint8_t> mask(kWidth);
    // Each fifth group of eight, starting with pixels 24..31 and then 64..71, is wholly clear. The
    // other pixels step by 37 modulo 256, so neighbours differ widely and full, partial and zero
    // coverage meet within a row.
    for (std::size_t x = 0; x < kWidth; ++x)
        mask[x] = static_cast<std::uint8_t>(x / 8 % 5 == 3 ? 0 : x * 37 % 256);
    for (const Rgba8 color : {Rgba8{255, 0, 128, 255}, Rgba8{10, 200, 77, 128},
                              Rgba8{255, 255, 255, 1}, Rgba8{0, 0, 0, 176}}) {
        std::vector<std::uint32_t> pixels = EveryChannelRow(kWidth);
        const std::vector<std::uint32_t> before = pixels;
        BlendCoverage({pixels.data(), kWidth, kWidth, 1}, 0, 0, mask.data(), kWidth, 1,
                      {0, 0, kWidth, 1}, color);
        int wrong = 0;
        for (std::size_t x = 0; x < kWidth; ++x) {
            // The order of rounding matters: the combined alpha is rounded to a whole 0..255
            // first, and that value enters the blend. Doing both in a single division could differ
            // by one in a channel.
            const std::uint32_t a = Round255(mask[x] * std::uint32_t{color.a});
            wrong += pixels[x] != RoundedBlend(color, a, before[x]);
        }
        EXPECT_EQ(wrong, 0) << "alpha " << int(color.a);
    }
}

TEST(PixelBlendTest, APictureCopiesItsOpaqueRunsAndBlendsTheRest) {
    // A 4 x 2 picture: clear, half red, opaque blue, opaque green; then a
    // row that is all clear.
    const std::uint32_t kHalfRed = 0x80FF0000, kBlue = 0xFF0000FF, kGreen = 0xFF00FF00;
    // Each row keeps the column where its first visible pixel starts and the half-open run of
    // opaque ones. Here column 0 is clear, 1 is translucent and 2..3 are opaque, so begin = 1 and
    // the run is 2 to 4.
    const Picture picture = MakePicture({0, kHalfRed, kBlue, kGreen, 0, 0, 0, 0}, 4, 2);
    // An ASSERT, because the lines below index `rows` and would read out of bounds if it were
    // short.
    ASSERT_EQ(picture.rows.size(), 2u);
    EXPECT_EQ(picture.rows[0].begin, 1);
    EXPECT_EQ(picture.rows[0].opaque_begin, 2);
    EXPECT_EQ(picture.rows[0].opaque_end, 4);
    // Only the equality counts for a clear row; the column at which its empty span sits is left
    // open.
    EXPECT_EQ(picture.rows[1].begin, picture.rows[1].end) << "a clear row draws nothing";
    // Three pixels can't fill 2 x 2. A bad size is reported through a picture without rows, not
    // through an error.
    EXPECT_TRUE(MakePicture({1, 2, 3}, 2, 2).rows.empty()) << "pixels that do not fill the size";

    // The same picture held as a byte a pixel draws the same pixels, and
    // expanded it has the same pixels.
    Picture indexed =
        MakeIndexedPicture({0, 1, 2, 3, 0, 0, 0, 0}, {0, kHalfRed, kBlue, kGreen}, 4, 2);
    // Index 0 names the clear palette entry, so the row spans have to be worked out from the
    // palette's alpha and not from the indices. They must match those of the pixel form exactly.
    ASSERT_TRUE(indexed.Indexed());
    // The indexed form holds no expanded pixels until Expand is called, so code that reads
    // `pixels` has to check Indexed() first.
    EXPECT_TRUE(indexed.pixels.empty());
    ASSERT_EQ(indexed.rows.size(), 2u);
    EXPECT_EQ(indexed.rows[0].begin, 1);
    EXPECT_EQ(indexed.rows[0].opaque_begin, 2);
    EXPECT_EQ(indexed.rows[0].opaque_end, 4);
    // A two-entry palette allows indices 0 and 1 only; 4 is rejected when the picture is made,
    // which leaves an empty picture in place of a lookup out of range while drawing.
    EXPECT_TRUE(MakeIndexedPicture({0, 4}, {0, kBlue}, 2, 1).Empty()) << "an index past the palette";
    EXPECT_TRUE(MakeIndexedPicture({0, 1, 0}, {0, kBlue}, 2, 2).Empty())
        << "indices that do not fill the size";

    struct Case {
        const char* what;
        int x;
        PixelRect clip;
        std::vector<std::uint32_t> row1;  // pixels 0..5 of row 1
    };
    const PixelRect all{0, 0, 6, 4};
    for (const Case& c : {
             // Colours are not premultiplied: 0x80FF0000 over grey gives red 255 * 128 / 255 + 64
             // * 127 / 255 = 160 (0xA0) and 32 (0x20) in the others. Picture column n lands on x +
             // n, so at x = 4 the half red reaches pixel 5 and the blue would fall on the padding
             // pixel 6.
             Case{"whole", 1, all, {kGrey, kGrey, 0xFFA02020, kBlue, kGreen, kGrey}},
             Case{"clipped to the blue",
                  1,
                  {3, 0, 4, 4},
                  {kGrey, kGrey, kGrey, kBlue, kGrey, kGrey}},
             Case{"off the left edge", -2, all, {kBlue, kGreen, kGrey, kGrey, kGrey, kGrey}},
             Case{"off the right edge", 4, all, {kGrey, kGrey, kGrey, kGrey, kGrey, 0xFFA02020}},
         }) {
        // The cast gives both pointers one type, without which the braced list has no type to
        // deduce. Drawing both forms against the same expected row ties them to each other as
        // well.
        for (const Picture* drawn : {&picture, static_cast<const Picture*>(&indexed)}) {
            const std::string what =
                std::string(c.what) + (drawn->Indexed() ? ", indexed" : ", pixels");
            Canvas canvas;
            BlendPicture(canvas.target, c.x, 1, *drawn, c.clip);
            std::vector<std::uint32_t> row1;
            for (int x = 0; x < 6; ++x) row1.push_back(canvas.At(x, 1));
            EXPECT_EQ(row1, c.row1) << what;
            // The picture's second row, all clear, falls on row 2, so this pixel must keep the
            // background.
            EXPECT_EQ(canvas.At(1, 2), kGrey) << what;
            EXPECT_EQ(canvas.At(6, 1), kGrey) << what << ": past the row's end";
        }
    }
    // Expand works in place, so it comes after the loop, which needs the indexed form.
    Expand(indexed);
    EXPECT_FALSE(indexed.Indexed());
    EXPECT_EQ(indexed.pixels, picture.pixels);
}

TEST(PixelBlendTest, AMappedPictureTakesEachPixelsColourFromItsCentre) {
    const std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;
    const std::uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;
    const PixelRect all{-100, -100, 100, 100};
    // u = ux x + uy y + u0, v = vx x + vy y + v0, from output to texels.
    auto map = [](double ux, double uy, double u0, double vx, double vy, double v0) {
        // The map runs backwards, from output to picture, and is taken at pixel centres. With u =
        // x - 1, pixel 1 has its centre at 1.5, so u = 0.5, inside texel 0. A pixel whose u or v
        // falls outside the picture is left alone.
        return TexelMap{ux, uy, u0, vx, vy, v0};
    };
    struct Case {
        const char* what;
        // Held by value, so a case can build its own picture inside the table, as the translucent
        // one does.
        Picture picture;
        TexelMap map;
        PixelRect clip;
        Rgba8 tint;
        Sampling sampling;
        std::vector<std::pair<int, int>> at;  // pixels looked at
        // Runs parallel to `at`: entry n is the expected colour of the nth pixel looked at.
        std::vector<std::uint32_t> colours;
        int changed;
    };
    const Picture rgb = MakePicture({kRed, kGreen, kBlue}, 3, 1);
    const Picture ramp = MakePicture({kBlack, kWhite}, 2, 1);
    for (const Case& c : {
             // In the quarter turn u = y and v = 3 - x, so pixel (2, 1) with its centre at (2.5,
             // 1.5) has u = 1.5, the green texel, and v = 0.5. In the bilinear case pixel 2 has u
             // = 0.75, a quarter of the way from the centre of texel 0 to that of texel 1: 63.75,
             // expected as 0x3F = 63. Pixels 1 and 4 lie beyond the outer centres and take the end
             // texels unmixed.
             Case{"unturned, unscaled: a copy",
                  rgb, map(1, 0, -1, 0, 1, -2), all, {255, 255, 255, 255}, Sampling::kNearest,
                  {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}, {kGrey, kRed, kGreen, kBlue, kGrey}, 3},
             Case{"unturned, twice as wide and tall",
                  rgb, map(0.5, 0, 0, 0, 0.5, -1), all, {255, 255, 255, 255}, Sampling::kNearest,
                  {{0, 2}, {1, 3}, {2, 2}, {5, 3}}, {kRed, kRed, kGreen, kBlue}, 12},
             Case{"turned a quarter: a column",
                  rgb, map(0, 1, 0, -1, 0, 3), all, {255, 255, 255, 255}, Sampling::kNearest,
                  {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {1, 1}}, {kRed, kGreen, kBlue, kGrey, kGrey}, 3},
             Case{"scaled up, bilinear between the texel centres",
                  ramp, map(0.5, 0, -0.5, 0, 1, -1), all, {255, 255, 255, 255}, Sampling::kBilinear,
                  {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}, {kBlack, 0xFF3F3F3F, 0xFFBFBFBF, kWhite, kGrey},
                  4},
             Case{"the clip cuts it", rgb, map(1, 0, -1, 0, 1, -2), {2, 0, 3, 4}, {255, 255, 255, 255},
                  Sampling::kNearest, {{1, 2}, {2, 2}, {3, 2}}, {kGrey, kGreen, kGrey}, 1},
             Case{"off the target's left edge",
                  rgb, map(1, 0, 2, 0, 1, -2), all, {255, 255, 255, 255}, Sampling::kNearest,
                  {{0, 2}, {1, 2}}, {kBlue, kGrey}, 1},
             Case{"a tint halves the alpha and takes out the red",
                  rgb, map(1, 0, -1, 0, 1, -2), all, {0, 255, 255, 128}, Sampling::kNearest,
                  {{1, 2}, {2, 2}}, {0xFF202020, 0xFF20A020}, 3},
             Case{"a translucent texel blends",
                  MakePicture({0x80FFFFFF, 0}, 2, 1), map(1, 0, -1, 0, 1, -2), all,
                  {255, 255, 255, 255}, Sampling::kNearest, {{1, 2}, {2, 2}}, {0xFFA0A0A0, kGrey}, 1},
         }) {
        Canvas canvas;
        // The first rectangle is the part of the picture to use, in texels; the next two, bounds
        // and clip, are in output pixels. Here the bounds never limit anything, so the map, the
        // clip and the target's size decide what changes.
        DrawMappedPicture(canvas.target, c.picture, {0, 0, c.picture.width, c.picture.height}, c.map,
                          all, c.clip, c.tint, c.sampling);
        std::vector<std::uint32_t> colours;
        for (auto [x, y] : c.at) colours.push_back(canvas.At(x, y));
        EXPECT_EQ(colours, c.colours) << c.what;
        EXPECT_EQ(canvas.Changed(), c.changed) << c.what;
    }
}

TEST(PixelBlendTest, AMappedPictureAtAnOddAngleIsTheSameWhateverTheClip) {
    // A 5 x 4 picture of distinct texels, turned by 0.5 rad, half scale,
    // over a larger canvas: a clipped draw gives exactly the pixels of the
    // whole draw inside its clip, and touches nothing outside the target.
    std::vector<std::uint32_t> texels;
    // The largest factor, 19, gives channels 190, 209 and 228, so none carries into its neighbour
    // and the alpha stays 0xFF. No texel equals kGrey either, as 64 is not a multiple of 10.
    for (std::uint32_t i = 0; i < 20; ++i) texels.push_back(0xFF000000u | (i * 0x0A0B0Cu));
    const Picture picture = MakePicture(texels, 5, 4);
    const double cs = std::cos(0.5) * 0.5, sn = std::sin(0.5) * 0.5;
    // The offsets are chosen so that output point (8, 4) maps to texel corner (0, 0). From there
    // the turned picture, 10 x 8 pixels in size, stays within the 24 x 16 target, so no edge takes
    // away from the count of drawn pixels.
    const TexelMap map{cs, sn, -cs * 8 - sn * 4, -sn, cs, sn * 8 - cs * 4};
    for (Sampling sampling : {Sampling::kNearest, Sampling::kBilinear}) {
        // `clipped` has 8 pixels more than the target is told of; its last one is checked at the
        // end for a write past the final row.
        std::vector<std::uint32_t> whole(24 * 16, kGrey), clipped(24 * 16 + 8, kGrey);
        DrawMappedPicture({whole.data(), 24, 24, 16}, picture, {0, 0, 5, 4}, map, {-50, -50, 50, 50},
                          {-50, -50, 50, 50}, {255, 255, 255, 255}, sampling);
        // Lies wholly inside the target and cuts through the turned picture, so rows start and end
        // at the clip and not at the picture's slanted edges. A start position worked out
        // differently for a clipped row would show here.
        const PixelRect clip{9, 5, 13, 14};
        DrawMappedPicture({clipped.data(), 24, 24, 16}, picture, {0, 0, 5, 4}, map, {-50, -50, 50, 50},
                          clip, {255, 255, 255, 255}, sampling);
        int drawn = 0, differing = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 24; ++x) {
                const std::uint32_t w = whole[static_cast<std::size_t>(y * 24 + x)];
                const std::uint32_t c = clipped[static_cast<std::size_t>(y * 24 + x)];
                drawn += w != kGrey;
                const bool in_clip = x >= clip.x0 && x < clip.x1 && y >= clip.y0 && y < clip.y1;
                // One count covers both rules: inside the clip the pixel must equal the whole
                // draw's, outside it the background.
                differing += c != (in_clip ? w : kGrey);
            }
        }
        EXPECT_EQ(differing, 0);
        // The picture covers 5 x 4 texels at twice their size: about 80 pixels.
        EXPECT_GT(drawn, 70);
        EXPECT_LT(drawn, 90);
        EXPECT_EQ(clipped.back(), kGrey) << "past the target";
    }
}

TEST(PixelBlendTest, AnOpaqueBoxHoldsOnlyOpaqueTexelsAndMostOfTheShape) {
    // An oval, a rectangle with cut corners, a picture with a clear middle.
    struct Case {
        const char* what;
        int width, height;
        // A plain function pointer, so the lambdas in the table can't capture anything; sizes such
        // as 49 and 29 are therefore written out in them.
        bool (*opaque)(int x, int y);
        // Zero has a second meaning: such a case also requires the box to be empty.
        double least;  // of the opaque texels the box must hold
    };
    for (const Case& c : {
             // The largest box inside an oval holds 2 / pi, about 0.64, of its area, so 0.55
             // leaves some slack. The cut corners lose 4 + 3 + 2 + 1 = 10 texels each, leaving
             // 1460 of 1500. In the last picture rows 0..3 and 5..8 are opaque, yet an empty box
             // is expected, not one of those halves.
             Case{"an oval", 120, 60,
                  [](int x, int y) {
                      // Half a texel is added so that the centre is tested, which keeps the shape
                      // symmetric about 60 and 30.
                      const double dx = (x + 0.5 - 60) / 60, dy = (y + 0.5 - 30) / 30;
                      return dx * dx + dy * dy <= 1;
                  },
                  0.55},
             Case{"cut corners", 50, 30,
                  [](int x, int y) { return std::min(x, 49 - x) + std::min(y, 29 - y) >= 4; }, 0.8},
             Case{"a clear middle row", 20, 9, [](int, int y) { return y != 4; }, 0},
         }) {
        std::vector<std::uint32_t> texels;
        int opaque = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                // Both kinds of texel share one colour and differ only in alpha, and the lesser
                // ones are translucent, not clear, so a box that merely skipped clear texels would
                // fail.
                texels.push_back(c.opaque(x, y) ? 0xFF406080u : 0x40406080u);
                opaque += c.opaque(x, y);
            }
        }
        const PixelRect box = OpaqueBox(MakePicture(texels, c.width, c.height));
        int inside = 0;
        for (int y = box.y0; y < box.y1; ++y) {
            // One non-opaque texel adds more than all opaque ones together could, the largest
            // picture having 120 * 60 = 7200 texels. The sum thus stays below 1000000 only if the
            // box holds none.
            for (int x = box.x0; x < box.x1; ++x) inside += c.opaque(x, y) ? 1 : 1000000;
        }
        EXPECT_LT(inside, 1000000) << c.what << ": a texel in the box is not opaque";
        // An empty box would pass the check above, so this one demands a useful size.
        EXPECT_GE(box.Area(), c.least * opaque) << c.what;
        if (c.least == 0) {
            EXPECT_TRUE(box.Empty()) << c.what;
        }
    }
}

TEST(PixelBlendTest, ASampledPictureAndAnIndexedOneDrawTheSamePixelsAsTheMappedDraw) {
    // A 6 x 5 picture with opaque, translucent and clear texels, held as
    // pixels and as a palette, over a target whose every pixel differs.
    std::vector<std::uint32_t> texels;
    for (std::uint32_t i = 0; i < 30; ++i) {
        // Multiples of 5 are clear, the remaining multiples of 3 translucent and the rest opaque:
        // 6, 8 and 16 of the 30 texels.
        const std::uint32_t alpha = i % 5 == 0 ? 0 : i % 3 == 0 ? 0x60 : 0xFF;
        texels.push_back(alpha << 24 | (i * 0x081C2Du & 0xFFFFFFu));
    }
    const Picture pixels = MakePicture(texels, 6, 5);
    // One palette entry for each texel, with index i at texel i, so looking up the palette gives
    // back exactly the pixels of the other form.
    std::vector<std::uint32_t> palette(texels.begin(), texels.end());
    std::vector<std::uint8_t> indices(30);
    for (std::uint8_t i = 0; i < 30; ++i) indices[i] = i;
    const Picture indexed = MakeIndexedPicture(indices, palette, 6, 5);
    ASSERT_TRUE(indexed.Indexed());
    constexpr int kW = 40, kH = 30;
    std::vector<std::uint32_t> background(kW * kH);
    for (std::size_t i = 0; i < background.size(); ++i) {
        // The multiplier is odd, so the low 24 bits differ for all 1200 pixels, and a draw shifted
        // by one pixel can't match by chance on a flat background. The mask keeps the product out
        // of the alpha byte.
        background[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 0x2F1B07u & 0xFFFFFFu);
    }
    const double cs = std::cos(0.4) * 0.3, sn = std::sin(0.4) * 0.3;
    struct Case {
        const char* what;
        TexelMap map;
        PixelRect bounds;
        Sampling sampling;
        Rgba8 tint;
        bool opaque;
    };
    for (const Case& c : {
             // The offsets tie the map to the bounds. In the first case u at x = 7 is 3 and v at y
             // = 9 is 0, so drawing starts in the middle of the picture's width. The turned case
             // maps output (14, 10) to (3, 2.5), the centre of the 6 x 5 picture.
             Case{"scaled down upright, bilinear", {0.79, 0, 3 - 0.79 * 7, 0, 0.83, -0.83 * 9},
                  {7, 9, 11, 15}, Sampling::kBilinear, {255, 255, 255, 255}, false},
             Case{"scaled up upright, bilinear, tinted", {0.27, 0, 0.3 - 0.27 * 5, 0, 0.31, -0.31 * 4},
                  {5, 4, 27, 20}, Sampling::kBilinear, {200, 120, 255, 180}, false},
             Case{"scaled up upright, bilinear, opaque", {0.27, 0, -0.27 * 5, 0, 0.31, -0.31 * 4},
                  {5, 4, 27, 20}, Sampling::kBilinear, {255, 255, 255, 255}, true},
             Case{"turned, nearest", {cs, sn, 3 - cs * 14 - sn * 10, -sn, cs, 2.5 + sn * 14 - cs * 10},
                  {3, 2, 37, 28}, Sampling::kNearest, {255, 255, 255, 255}, false},
         }) {
        // The second clip cuts into the bounds of all four cases without missing any, so each
        // still draws something.
        for (const PixelRect& clip : {PixelRect{0, 0, kW, kH}, PixelRect{9, 6, 20, 13}}) {
            std::vector<std::uint32_t> mapped = background, from_indexed = background,
                                       sampled = background;
            const PixelTarget target{mapped.data(), kW, kW, kH};
            DrawMappedPicture(target, pixels, {0, 0, 6, 5}, c.map, c.bounds, clip, c.tint,
                              c.sampling, c.opaque);
            DrawMappedPicture({from_indexed.data(), kW, kW, kH}, indexed, {0, 0, 6, 5}, c.map,
                              c.bounds, clip, c.tint, c.sampling, c.opaque);
            // Sampling takes no clip: the copy covers the whole bounds, and the clip applies only
            // when it is blended. The copy's own top left is the bounds' corner, so it has to be
            // drawn at bounds.x0, bounds.y0 to line up.
            const Picture copy =
                SampleMappedPicture(indexed, {0, 0, 6, 5}, c.map, c.bounds, c.tint, c.sampling,
                                    c.opaque);
            ASSERT_FALSE(copy.Empty()) << c.what;
            BlendPicture({sampled.data(), kW, kW, kH}, c.bounds.x0, c.bounds.y0, copy, clip);
            // Without this, three targets that nothing had been drawn into would agree and the
            // comparisons below would prove nothing.
            EXPECT_NE(mapped, background) << c.what;
            EXPECT_EQ(from_indexed, mapped) << c.what;
            EXPECT_EQ(sampled, mapped) << c.what;
        }
    }
    // The bounds run from x = 4 to 4, so they have no width; the result is an empty picture.
    EXPECT_TRUE(SampleMappedPicture(pixels, {0, 0, 6, 5}, {1, 0, 0, 0, 1, 0}, {4, 4, 4, 9},
                                    {255, 255, 255, 255}, Sampling::kNearest)
                    .Empty())
        << "nothing to draw";
}

}  // namespace
}  // namespace engine
