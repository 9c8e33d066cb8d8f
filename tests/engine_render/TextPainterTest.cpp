#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/AssetPaths.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/SdlText.h"

namespace engine {
namespace {

std::vector<TextRun> Runs(std::initializer_list<std::pair<const char*, bool>> parts) {
    std::vector<TextRun> runs;
    for (const auto& [text, bold] : parts) {
        TextRun run;
        run.text = text;
        run.bold = bold;
        runs.push_back(run);
    }
    return runs;
}

// A painter on a small software target, keeping strings as coverage as the
// headless renderer does.
class Painter {
  public:
    Painter() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        std::string problem;
        open_ = painter_.Open(renderer_, {}, AssetsDirectory() / "fonts", problem);
        painter_.KeepCoverage(true);
    }
    ~Painter() {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool IsOpen() const { return open_; }

    // Everything a text's layout and strings come to: each piece's place and
    // size, and the coverage of its string.
    struct Drawn {
        std::vector<float> places;
        std::vector<std::vector<std::uint8_t>> strings;
        bool operator==(const Drawn&) const = default;
    };
    Drawn Draw(const std::vector<TextRun>& runs, float font_size, bool wrap) {
        TextRequest request;
        request.runs = &runs;
        request.font_size = font_size;
        request.rect = {{0, 0}, {180, 120}};
        request.wrap = wrap;
        Drawn drawn;
        const TextLayout* layout = painter_.Layout(request);
        if (!layout) return drawn;
        drawn.places = {layout->extent.x, layout->extent.y};
        for (const TextPiece& piece : layout->pieces) {
            drawn.places.insert(drawn.places.end(), {piece.top_left.x, piece.top_left.y,
                                                     piece.size.x, piece.size.y});
            const TextTexture* string = painter_.Texture(*layout, piece);
            drawn.strings.push_back(string ? string->coverage : std::vector<std::uint8_t>{});
        }
        return drawn;
    }

    // Pixels that differ between the string stretched to `dest` by the
    // software renderer and the string's stretched coverage blended there as
    // that renderer copies it, both tinted by `tint` over the same background
    // (opaque and translucent pixels).
    int StretchedCopyDiffers(const std::string& text, float font_size, const SDL_Rect& dest,
                             SDL_Color tint) {
        const std::vector<TextRun> runs = Runs({{text.c_str(), false}});
        TextRequest request;
        request.runs = &runs;
        request.font_size = font_size;
        request.rect = {{0, 0}, {180, 120}};
        const TextLayout* layout = painter_.Layout(request);
        if (!layout || layout->pieces.empty()) return -1;
        TextTexture* string = painter_.Texture(*layout, layout->pieces[0]);
        if (!string) return -1;
        auto* pixels = static_cast<std::uint32_t*>(surface_->pixels);
        auto background = [&] {
            for (std::uint32_t i = 0; i < 64 * 64; ++i)
                pixels[i] = i * 2654435761u | (i % 3 ? 0xFF000000u : 0);
        };
        const std::vector<std::uint8_t>* stretched =
            painter_.StretchedCoverage(*string, dest.w, dest.h);
        SDL_Texture* whole = painter_.SdlTexture(*string);
        if (!stretched || !whole) return -1;
        background();
        SDL_SetTextureColorMod(whole, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(whole, tint.a);
        SDL_RenderCopy(renderer_, whole, nullptr, &dest);
        SDL_RenderFlush(renderer_);
        const std::vector<std::uint32_t> expected(pixels, pixels + 64 * 64);
        background();
        BlendCoverageAsCopied({pixels, 64, 64, 64}, dest.x, dest.y, stretched->data(), dest.w,
                              dest.h, {0, 0, 64, 64}, {tint.r, tint.g, tint.b, tint.a});
        const std::vector<std::uint32_t> copied(pixels, pixels + 64 * 64);
        int differ = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) differ += expected[i] != copied[i];
        return differ;
    }

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    TextPainter painter_;
    bool open_ = false;
};

// A font file is open as a few faces that are set to each new size and
// style: a text laid out and drawn after dozens of other sizes and styles
// came and went is the same as on a painter that never saw them.
TEST(TextPainterTest, FacesSetToAnotherSizeLayAndDrawLikeFreshOnes) {
    struct Case {
        const char* name;
        std::vector<TextRun> runs;
        float font_size;
        bool wrap;
    };
    const std::vector<Case> cases = {
        {"plain", Runs({{"Tiến lên 1,300,000", false}}), 14, false},
        {"plain and bold, wrapped",
         Runs({{"Chúc mừng ", false}, {"NHẤT", true}, {" ván sau may mắn hơn", false}}), 18,
         true},
        {"large, scaled up from the largest size", Runs({{"Tứ quý", true}}), 210, false},
    };
    Painter churned;
    ASSERT_TRUE(churned.IsOpen());
    const std::vector<TextRun> other = Runs({{"Phỏm ", false}, {"Ù", true}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sizes of a scale tween, in both styles, then the case itself.
        for (float size = 3; size < 60; size += 1.5f) churned.Draw(other, size, true);
        Painter fresh;
        ASSERT_TRUE(fresh.IsOpen());
        const Painter::Drawn expected = fresh.Draw(c.runs, c.font_size, c.wrap);
        ASSERT_FALSE(expected.strings.empty());
        EXPECT_EQ(churned.Draw(c.runs, c.font_size, c.wrap), expected);
    }
}

// A string drawn a little smaller or larger than it was rendered is drawn
// headless from its coverage stretched once: blended, it must give exactly
// the pixels of the software renderer's own stretched copy (bilinear, as the
// renderer asks for), tinted or not, smaller, larger or both.
TEST(TextPainterTest, AStringStretchedOnceCopiesLikeTheRenderersStretchedCopy) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Painter painter;
    ASSERT_TRUE(painter.IsOpen());
    for (const SDL_Rect dest : {SDL_Rect{3, 5, 40, 20}, SDL_Rect{0, 0, 61, 30},
                                SDL_Rect{10, 20, 25, 9}, SDL_Rect{1, 2, 50, 12}}) {
        for (const SDL_Color tint : {SDL_Color{255, 255, 255, 255}, SDL_Color{250, 204, 72, 255},
                                     SDL_Color{40, 200, 99, 130}, SDL_Color{255, 255, 255, 90}}) {
            EXPECT_EQ(painter.StretchedCopyDiffers("00:41", 22, dest, tint), 0)
                << dest.w << "x" << dest.h << " tint " << int(tint.r) << "," << int(tint.a);
        }
    }
}

}  // namespace
}  // namespace engine
