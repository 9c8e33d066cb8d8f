// The headless renderer's own fills and text blends into its ARGB8888 target.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/PixelBlend.h"

namespace engine {
namespace {

constexpr std::uint32_t kGrey = 0xFF404040;

struct Canvas {
    // 6 x 4 pixels with a pitch of 8, all grey; the two pixels past each
    // row's end must stay untouched.
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(8 * 4, kGrey);
    PixelTarget target{pixels.data(), 8, 6, 4};
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * 8 + x)]; }
    int Changed() const {
        int n = 0;
        for (std::uint32_t p : pixels) n += p != kGrey;
        return n;
    }
};

TEST(PixelBlendTest, FillsReplaceOrBlendOnlyInsideTheClipAndTheTarget) {
    struct Case {
        const char* what;
        PixelRect rect, clip;
        Rgba8 color;
        std::uint32_t inside;  // the colour of pixel (2, 1)
        int changed;
    };
    const PixelRect all{-100, -100, 100, 100};
    for (const Case& c : {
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

TEST(PixelBlendTest, CoverageBlendsTheColourByEachPixelsCoverage) {
    // A 3 x 2 mask: full, half and none on the first row, full on the second.
    const std::uint8_t mask[] = {255, 128, 0, 255, 255, 255};
    struct Case {
        const char* what;
        int x, y;
        PixelRect clip;
        Rgba8 color;
        std::vector<std::uint32_t> row1;  // pixels 1..3 of row 1
        int changed;
    };
    const PixelRect all{0, 0, 6, 4};
    for (const Case& c : {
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
        BlendCoverage(canvas.target, c.x, c.y, mask, 3, 2, c.clip, c.color);
        EXPECT_EQ((std::vector<std::uint32_t>{canvas.At(1, 1), canvas.At(2, 1), canvas.At(3, 1)}),
                  c.row1)
            << c.what;
        EXPECT_EQ(canvas.Changed(), c.changed) << c.what;
    }
}

TEST(PixelBlendTest, APictureCopiesItsOpaqueRunsAndBlendsTheRest) {
    // A 4 x 2 picture: clear, half red, opaque blue, opaque green; then a
    // row that is all clear.
    const std::uint32_t kHalfRed = 0x80FF0000, kBlue = 0xFF0000FF, kGreen = 0xFF00FF00;
    const Picture picture = MakePicture({0, kHalfRed, kBlue, kGreen, 0, 0, 0, 0}, 4, 2);
    ASSERT_EQ(picture.rows.size(), 2u);
    EXPECT_EQ(picture.rows[0].begin, 1);
    EXPECT_EQ(picture.rows[0].opaque_begin, 2);
    EXPECT_EQ(picture.rows[0].opaque_end, 4);
    EXPECT_EQ(picture.rows[1].begin, picture.rows[1].end) << "a clear row draws nothing";
    EXPECT_TRUE(MakePicture({1, 2, 3}, 2, 2).rows.empty()) << "pixels that do not fill the size";

    struct Case {
        const char* what;
        int x;
        PixelRect clip;
        std::vector<std::uint32_t> row1;  // pixels 0..5 of row 1
    };
    const PixelRect all{0, 0, 6, 4};
    for (const Case& c : {
             Case{"whole", 1, all, {kGrey, kGrey, 0xFFA02020, kBlue, kGreen, kGrey}},
             Case{"clipped to the blue",
                  1,
                  {3, 0, 4, 4},
                  {kGrey, kGrey, kGrey, kBlue, kGrey, kGrey}},
             Case{"off the left edge", -2, all, {kBlue, kGreen, kGrey, kGrey, kGrey, kGrey}},
             Case{"off the right edge", 4, all, {kGrey, kGrey, kGrey, kGrey, kGrey, 0xFFA02020}},
         }) {
        Canvas canvas;
        BlendPicture(canvas.target, c.x, 1, picture, c.clip);
        std::vector<std::uint32_t> row1;
        for (int x = 0; x < 6; ++x) row1.push_back(canvas.At(x, 1));
        EXPECT_EQ(row1, c.row1) << c.what;
        EXPECT_EQ(canvas.At(1, 2), kGrey) << c.what;
        EXPECT_EQ(canvas.At(6, 1), kGrey) << c.what << ": past the row's end";
    }
}

}  // namespace
}  // namespace engine
