#pragma once

// Texts for the SDL renderer: fonts, line layout with real glyph metrics, and
// caches of laid-out texts and of rendered strings, so that a frame redraws
// thousands of labels without asking SDL_ttf for anything it made before.
//
// Strings are rendered white once per (string, font, pixel size, style) and
// tinted by vertex colour when drawn, so a colour tween reuses one texture.
// Layouts are kept per (text, runs, font, size, box, wrap, alignment); both
// caches drop what has not been drawn for a while.
//
// A font file is open as a few faces, each set to the pixel size and style
// last asked of it: a face holds its own tables, shaping data and glyph cache
// (about 200 kB of DejaVu Sans), and texts come in dozens of sizes (scale
// tweens, labels fitted to their box), so the face used longest ago is set
// to a new size instead of opening one more.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"

namespace engine {

// A string ready to draw: its size in pixels, and the texture, or where
// coverage is kept (headless) the string's alpha, row by row, from which a
// texture is made only when a string is drawn turned or scaled
// (TextPainter::SdlTexture).
struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
    std::int64_t last_used = 0;
    // Headless: the coverage of the string stretched to the size it was last
    // drawn at, when that is not its own (TextPainter::StretchedCoverage).
    std::vector<std::uint8_t> stretched;
    int stretched_width = 0;
    int stretched_height = 0;
};

// One piece of a laid-out text: a stretch of one run on one line.
struct TextPiece {
    std::string text;
    std::size_t run = 0;  // index into the runs it was laid out from
    int style = 0;        // TTF_STYLE_* bits
    Vec2 top_left;        // node space (y up): the piece's top-left corner
    Vec2 size;            // node units
};

struct TextLayout {
    std::vector<TextPiece> pieces;
    int font = 0;        // which loaded font file
    int pixel_size = 0;  // the size it was rendered at
    Vec2 extent;         // the laid-out block's size, node units
    std::int64_t last_used = 0;
};

struct TextRequest {
    const std::vector<TextRun>* runs = nullptr;
    std::string_view font;  // a font name ("" for the default face)
    float font_size = 14;   // node units
    Rect rect;              // node space
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float line_spacing = 1;
    float pixels_per_unit = 1;  // how many screen pixels one node unit covers
};

class TextPainter {
  public:
    // Largest and smallest pixel sizes texts are rendered at; larger texts are
    // scaled up from the largest.
    static constexpr int kMaxPixelSize = 160;
    static constexpr int kMinPixelSize = 4;

    TextPainter() = default;
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // Starts SDL_ttf with the default face; false with `problem` set when the
    // font cannot be opened.
    bool Open(SDL_Renderer* renderer, const std::filesystem::path& default_font,
              const std::filesystem::path& fonts_folder, std::string& problem);

    // Lays a text out (cached); null when it cannot (no font).
    const TextLayout* Layout(const TextRequest& request);
    // The rendered string of a piece (cached); null when it is only blank.
    TextTexture* Texture(const TextLayout& layout, const TextPiece& piece);
    // The string's texture, made from its coverage the first time it is asked for.
    SDL_Texture* SdlTexture(TextTexture& entry);
    // The string's coverage stretched to `width` x `height` with the software
    // renderer's own bilinear stretch, made the first time it is drawn at that
    // size: blended as that renderer copies it (BlendCoverageAsCopied), it
    // gives the pixels of a stretched copy of the string that nothing clips,
    // without stretching it again every frame. Null when the string keeps no
    // coverage or the stretch fails.
    const std::vector<std::uint8_t>* StretchedCoverage(TextTexture& entry, int width, int height);
    // Strings rendered from now on keep their coverage instead of a texture
    // (the headless renderer blends it into its target itself).
    void KeepCoverage(bool on) { keep_coverage_ = on; }

    // Called once per frame: forgets what has not been used for a while.
    void EndFrame();
    // Forgets every string and layout not used since the last EndFrame.
    void ReleaseUnused();

    // The default font file lookup: the VELKORA_FONT variable, the assets'
    // fonts/DejaVuSans.ttf, then the system's DejaVu Sans. Empty when none exists.
    static std::filesystem::path FindDefaultFont(const std::filesystem::path& fonts_folder);

  private:
    // Frees the string's textures and stretched copy (not its coverage) and
    // counts them off.
    void FreeTextures(TextTexture& entry);
    TTF_Font* FontAt(int font, int pixel_size, int style);
    int FontIndex(std::string_view name);
    int MeasureWidth(TTF_Font* font, const std::string& text) const;

    SDL_Renderer* renderer_ = nullptr;
    bool ttf_started_ = false;
    std::filesystem::path fonts_folder_;
    std::vector<std::filesystem::path> font_files_;  // [0] the default face
    std::map<std::string, int, std::less<>> font_by_name_;
    struct Face {
        TTF_Font* font = nullptr;
        int file = 0;  // index into font_files_
        int pixel_size = 0;
        int style = 0;
        std::uint64_t last_used = 0;  // FontAt call count
    };
    std::vector<Face> faces_;
    std::uint64_t font_calls_ = 0;
    std::unordered_map<std::string, TextTexture> textures_;
    std::size_t texture_bytes_ = 0;  // bytes held by textures_
    bool keep_coverage_ = false;
    std::unordered_map<std::string, TextLayout> layouts_;
    std::int64_t frame_ = 0;
    std::string key_;  // scratch for cache keys
};

}  // namespace engine
