/*
 * Turns styled text runs into placed pieces and renders each piece once as white glyphs whose
 * alpha is the coverage. Layout picks a pixel size, splits the runs into tokens, breaks lines and
 * places pieces in node units; Texture then renders one piece of such a layout, and SdlTexture or
 * StretchedCoverage derive other forms from its coverage when asked. Open has to succeed first,
 * because it fills the font list the others index. Layouts and strings are cached under text keys
 * and stamped with the frame counter that EndFrame advances, so EndFrame belongs after a frame's
 * drawing. Font faces are shared and may be resized or restyled by a later FontAt call, so a
 * TTF_Font pointer is for immediate use.
 */
#include "engine/render/SdlText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "engine/Log.h"
#include "engine/render/SpriteFiles.h"

namespace engine {
namespace {

// Cache entries unused for this many frames may go once a cache is large.
constexpr std::int64_t kKeepFrames = 120;
// A soft limit: above this count only entries idle for more than kKeepFrames go, so the cache can
// stay larger while its strings are in use.
constexpr std::size_t kTextureCacheSoftLimit = 3000;
// Bytes the string cache keeps past what the frame used (counters that count
// up make a new string every frame): a string's coverage takes a byte a
// pixel headless, a texture four in a window.
constexpr std::size_t kTextureCacheBytes = 256 * 1024;
constexpr std::size_t kLayoutCacheSoftLimit = 3000;
// Faces open per font file (a layout with plain and bold runs uses two).
constexpr int kFacesPerFile = 3;

// The last place FindDefaultFont looks, after VELKORA_FONT and the fonts folder.
const char* const kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The style bits are part of the layout and string keys and select the face, so bold plus
// underline is a different face from bold alone.
int StyleOf(const TextRun& run) {
    int style = TTF_STYLE_NORMAL;
    if (run.bold) style |= TTF_STYLE_BOLD;
    if (run.italic) style |= TTF_STYLE_ITALIC;
    if (run.underline) style |= TTF_STYLE_UNDERLINE;
    return style;
}

// The error_code overload makes a path that cannot be examined count as no file instead of
// throwing.
bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// A stretch of one run that line breaking treats as a unit. `run` indexes the request's runs;
// `width` is in rendered pixels and stays 0 until the line loop measures it.
struct Token {
    enum Kind { Word, Space, Newline } kind = Word;
    std::size_t run = 0;
    std::string text;
    int width = 0;
};

// The closing bar keeps neighbouring numbers apart: 1 then 23 gives "1|23|", while 12 then 3 gives
// "12|3|".
void AppendNumber(std::string& key, long long value) {
    key += std::to_string(value);
    key += '|';
}

}  // namespace

// Faces must be closed before TTF_Quit, and the textures belong to the SDL renderer, so the
// painter has to be destroyed before that renderer is.
TextPainter::~TextPainter() {
    for (auto& [key, entry] : textures_) FreeTextures(entry);
    for (const Face& face : faces_) TTF_CloseFont(face.font);
    if (ttf_started_) TTF_Quit();
}

// An empty VELKORA_FONT counts as unset, and one that names no file only logs a warning before the
// search goes on. An empty result means no font was found, which Open reports as its problem.
std::filesystem::path TextPainter::FindDefaultFont(const std::filesystem::path& fonts_folder) {
    if (const char* chosen = std::getenv("VELKORA_FONT"); chosen && *chosen) {
        if (IsFile(chosen)) return chosen;
        Log::Warning(std::string("VELKORA_FONT names ") + chosen +
                     ", which is not a file; using the default font instead");
    }
    if (IsFile(fonts_folder / "DejaVuSans.ttf")) return fonts_folder / "DejaVuSans.ttf";
    if (IsFile(kSystemFont)) return kSystemFont;
    return {};
}

bool TextPainter::Open(SDL_Renderer* renderer, const std::filesystem::path& default_font,
                       const std::filesystem::path& fonts_folder, std::string& problem) {
    renderer_ = renderer;
    fonts_folder_ = fonts_folder;
    const std::filesystem::path font =
        default_font.empty() ? FindDefaultFont(fonts_folder) : default_font;
    if (font.empty()) {
        problem = std::string("No font for texts: ") + kSystemFont +
                  " is missing. Install it with scripts/install-deps (package fonts-dejavu-core), "
                  "or set VELKORA_FONT to a .ttf file";
        return false;
    }
    if (!ttf_started_) {
        if (TTF_Init() != 0) {
            problem = std::string("SDL_ttf did not start: ") + TTF_GetError();
            return false;
        }
        // Remembered so that the destructor calls TTF_Quit only after a TTF_Init that succeeded.
        ttf_started_ = true;
    }
    // Index 0 is the default face from here on; FontIndex appends named fonts behind it and FontAt
    // falls back to it.
    font_files_ = {font};
    // A trial open, so that an unusable font fails here with a message rather than later as
    // missing texts. The face stays in the cache.
    if (!FontAt(0, 16, TTF_STYLE_NORMAL)) {
        problem = "The font " + font.string() + " cannot be opened (" + TTF_GetError() +
                  "); reinstall fonts-dejavu-core or set VELKORA_FONT to another .ttf file";
        // With the list empty, Layout returns null at once.
        font_files_.clear();
        return false;
    }
    return true;
}

// Maps a font name to its index in font_files_, with 0 for the default. Misses are remembered too,
// so the disk is checked and the message logged once per name; a font file added later is not
// noticed.
int TextPainter::FontIndex(std::string_view name) {
    if (name.empty()) return 0;
    if (auto it = font_by_name_.find(name); it != font_by_name_.end()) return it->second;
    int index = 0;
    // A name that fails this check is never made into a path and gets the default face.
    if (SpriteFiles::IsSafeName(name)) {
        const std::filesystem::path file = fonts_folder_ / (std::string(name) + ".ttf");
        if (IsFile(file)) {
            font_files_.push_back(file);
            index = static_cast<int>(font_files_.size()) - 1;
        }
    }
    // Slot 0 holds the default font, so a file that was found has an index of at least 1 and 0 can
    // stand for "not found".
    if (index == 0) {
        Log::Debug("No font file for \"" + std::string(name) + "\" in " + fonts_folder_.string() +
                   "; its texts use the default face");
    }
    font_by_name_.emplace(std::string(name), index);
    return index;
}

// Returns an open face of the file at this size and style, reusing the least recently used one
// when the file already has kFacesPerFile open. That changes the face under anyone still holding
// its pointer, so callers ask again before each use.
TTF_Font* TextPainter::FontAt(int font, int pixel_size, int style) {
    if (font < 0 || font >= static_cast<int>(font_files_.size())) return nullptr;
    // Counts calls as a clock for last_used, finer than frames because one layout may switch faces
    // many times.
    ++font_calls_;
    Face* oldest = nullptr;
    int open = 0;
    for (Face& face : faces_) {
        if (face.file != font) continue;
        if (face.pixel_size == pixel_size && face.style == style) {
            face.last_used = font_calls_;
            return face.font;
        }
        ++open;
        if (!oldest || face.last_used < oldest->last_used) oldest = &face;
    }
    // With faces at 16, 20 and 24 pixels open, a request for 32 takes over whichever was asked for
    // longest ago.
    if (oldest && open >= kFacesPerFile) {
        // Setting the size drops the face's glyph cache; a face that cannot
        // take the size is closed and opened again at it.
        if (TTF_SetFontSize(oldest->font, pixel_size) == 0) {
            if (oldest->style != style) TTF_SetFontStyle(oldest->font, style);
            oldest->pixel_size = pixel_size;
            oldest->style = style;
            oldest->last_used = font_calls_;
            return oldest->font;
        }
        TTF_CloseFont(oldest->font);
        // The index comes from the pointer's distance to the start of the vector; after the erase
        // `oldest` no longer points to that face and must not be used.
        faces_.erase(faces_.begin() + (oldest - faces_.data()));
    }
    TTF_Font* opened = TTF_OpenFont(font_files_[font].c_str(), pixel_size);
    if (!opened) {
        // A named font that does not open falls back to the default. The recursion ends there,
        // since font 0 returns null on failure.
        if (font != 0) return FontAt(0, pixel_size, style);
        return nullptr;
    }
    TTF_SetFontStyle(opened, style);
    TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
    faces_.push_back({opened, font, pixel_size, style, font_calls_});
    return opened;
}

// Width in pixels of the string as a whole, kerning included. Empty text and a failed measurement
// both give 0, so such text takes no room on its line.
int TextPainter::MeasureWidth(TTF_Font* font, const std::string& text) const {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Returns the placed pieces of a request, from the cache when the same one was laid out before;
// null when there is nothing to lay out or no face opens. The cache owns the result, which lasts
// until EndFrame or ReleaseUnused drops it.
const TextLayout* TextPainter::Layout(const TextRequest& request) {
    if (font_files_.empty() || !request.runs || request.font_size <= 0) return nullptr;
    const float wanted = request.font_size * request.pixels_per_unit;
    if (!(wanted >= 2.0f)) return nullptr;  // too small to read, or not a number
    // Large sizes are rounded to steps of 2 and 4 pixels, so a text that
    // grows in a scale tween reuses a few fonts and strings instead of
    // making new ones every frame; the quad still scales exactly.
    int pixel_size = static_cast<int>(std::lround(std::min(wanted, 1e6f)));
    // For example 33 becomes 34, 66 becomes 68 and 69 also becomes 68.
    if (pixel_size > 64) {
        pixel_size = (pixel_size + 2) / 4 * 4;
    } else if (pixel_size > 32) {
        pixel_size = (pixel_size + 1) / 2 * 2;
    }
    // The rounded size is only what the glyphs are rendered at: a font size of 20 at 3.5 pixels
    // per unit wants 70, renders at 72, and `unit` below becomes 20/72, so the text still measures
    // 20 units.
    pixel_size = std::clamp(pixel_size, kMinPixelSize, kMaxPixelSize);
    const int font = FontIndex(request.font);

    // The key holds what placement depends on, rounded: positions to a tenth of a unit, font size
    // to a hundredth, line spacing to a thousandth. An x of 10.02 and one of 10.04 both give 100
    // and share a layout. Pieces name their run by index, so a run's other fields need not be in
    // the key.
    key_.clear();
    key_ += request.font;
    key_ += '|';
    AppendNumber(key_, pixel_size);
    AppendNumber(key_, std::lround(request.font_size * 100));
    AppendNumber(key_, std::lround(request.rect.min.x * 10));
    AppendNumber(key_, std::lround(request.rect.min.y * 10));
    AppendNumber(key_, std::lround(request.rect.size.x * 10));
    AppendNumber(key_, std::lround(request.rect.size.y * 10));
    AppendNumber(key_, request.wrap ? 1 : 0);
    AppendNumber(key_, static_cast<int>(request.alignment));
    AppendNumber(key_, std::lround(request.line_spacing * 1000));
    for (const TextRun& run : *request.runs) {
        AppendNumber(key_, StyleOf(run));
        key_ += run.text;
        // Ends the run's text, so that it does not merge with the style number of the next run.
        key_ += '\x1e';
    }
    if (auto it = layouts_.find(key_); it != layouts_.end()) {
        it->second.last_used = frame_;
        return &it->second;
    }

    TextLayout layout;
    layout.font = font;
    layout.pixel_size = pixel_size;
    layout.last_used = frame_;
    // Node units per rendered pixel.
    const float unit = request.font_size / static_cast<float>(pixel_size);
    // Nothing is cached when no face opens, so the next request tries again.
    TTF_Font* plain = FontAt(font, pixel_size, TTF_STYLE_NORMAL);
    if (!plain) return nullptr;
    // Taken now: the face may be set to another style or size below.
    const float line_skip = static_cast<float>(TTF_FontLineSkip(plain));
    const float glyph_height = static_cast<float>(TTF_FontHeight(plain));
    // A box without width turns wrapping off; otherwise every word would count as too wide.
    const bool wrap = request.wrap && request.rect.size.x > 0;
    const float max_width = wrap ? request.rect.size.x / unit : std::numeric_limits<float>::max();

    // Tokens: words, blanks and line breaks, each within one run.
    std::vector<Token> tokens;
    for (std::size_t r = 0; r < request.runs->size(); ++r) {
        const std::string& text = (*request.runs)[r].text;
        std::size_t i = 0;
        while (i < text.size()) {
            Token token;
            token.run = r;
            // Each line break is its own token, so two in a row leave an empty line that still
            // takes up height.
            if (text[i] == '\n') {
                token.kind = Token::Newline;
                ++i;
            } else if (text[i] == ' ' || text[i] == '\t' || text[i] == '\r') {
                token.kind = Token::Space;
                std::size_t j = i;
                while (j < text.size() && (text[j] == ' ' || text[j] == '\t' || text[j] == '\r')) {
                    ++j;
                }
                // Tabs and carriage returns become one ordinary blank each. A "\r\n" thus gives a
                // blank before the break, which new_line trims away.
                token.text.assign(j - i, ' ');
                i = j;
            } else {
                token.kind = Token::Word;
                std::size_t j = i;
                while (j < text.size() && text[j] != '\n' && text[j] != ' ' && text[j] != '\t' &&
                       text[j] != '\r') {
                    ++j;
                }
                token.text = text.substr(i, j - i);
                i = j;
            }
            tokens.push_back(std::move(token));
        }
    }

    // The face of a run, asked for at each use (faces are shared).
    auto font_of = [&](std::size_t run) {
        TTF_Font* f = FontAt(font, pixel_size, StyleOf((*request.runs)[run]));
        return f ? f : FontAt(font, pixel_size, TTF_STYLE_NORMAL);
    };

    // Lines of tokens, wrapped to the width.
    std::vector<std::vector<Token>> lines(1);
    float x = 0;
    bool wrapped_line = false;
    // Ends the current line. Trailing blanks are dropped so that they do not shift a centred or
    // right-aligned line, and `by_wrap` is kept for deciding about blanks at the start of the next
    // one.
    auto new_line = [&](bool by_wrap) {
        while (!lines.back().empty() && lines.back().back().kind == Token::Space) {
            lines.back().pop_back();
        }
        lines.emplace_back();
        x = 0;
        wrapped_line = by_wrap;
    };
    for (Token& token : tokens) {
        if (token.kind == Token::Newline) {
            new_line(false);
            continue;
        }
        // This pointer holds for the whole token, because nothing below calls FontAt before the
        // next one.
        TTF_Font* f = font_of(token.run);
        token.width = MeasureWidth(f, token.text);
        if (token.kind == Token::Space) {
            // The blank at which a line was wrapped vanishes, while blanks after a real line
            // break, or at the very start, stay as indentation.
            if (lines.back().empty() && wrapped_line) continue;
            x += static_cast<float>(token.width);
            lines.back().push_back(std::move(token));
            continue;
        }
        // With 100 pixels of room and 80 used, a word of 30 moves to the next line. At x = 0 it
        // stays, as moving it would only leave an empty line; if too wide, it is split below.
        if (wrap && x > 0 && x + static_cast<float>(token.width) > max_width) new_line(true);
        // A word wider than the whole line breaks between characters.
        while (wrap && static_cast<float>(token.width) > max_width) {
            // Finds the longest prefix that fits, stepping by whole UTF-8 characters so that none
            // is cut in half. The first character is taken even when it alone is too wide, so each
            // split makes progress.
            std::size_t cut = 0, next = 0;
            while (next < token.text.size()) {
                const std::size_t step = Utf8CharLength(token.text, next);
                if (cut > 0 && static_cast<float>(MeasureWidth(
                                   f, token.text.substr(0, next + step))) > max_width) {
                    break;
                }
                next += step;
                cut = next;
            }
            // When the cut reaches the end there is nothing left to split, as with a single
            // character wider than the line; without this the loop would never end.
            if (cut == 0 || cut >= token.text.size()) break;
            Token head = token;
            head.text = token.text.substr(0, cut);
            head.width = MeasureWidth(f, head.text);
            lines.back().push_back(std::move(head));
            new_line(true);
            token.text.erase(0, cut);
            token.width = MeasureWidth(f, token.text);
        }
        x += static_cast<float>(token.width);
        lines.back().push_back(std::move(token));
    }
    // The last line never passes through new_line, so its trailing blanks are dropped here.
    while (!lines.back().empty() && lines.back().back().kind == Token::Space)
        lines.back().pop_back();

    // Place the lines: the block by the vertical alignment, each line by the
    // horizontal one.
    const Vec2 fraction = AnchorFractionFromTop(request.alignment);
    // Negative spacing counts as 0, which puts all lines at the same height. `lines` holds at
    // least one line, so the subtraction below cannot wrap around.
    const float line_height = line_skip * std::max(0.0f, request.line_spacing);
    // The last line counts with its glyph height, not the line skip. Three lines with a height of
    // 20 and glyphs of 18 make 58 pixels; in a box of 100 with a fraction of 0.5 the block starts
    // 21 below the top. A block taller than the box gives a negative `top` and sticks out.
    const float block_height = line_height * static_cast<float>(lines.size() - 1) + glyph_height;
    const float box_width = request.rect.size.x / unit;
    const float box_height = request.rect.size.y / unit;
    const float top = (box_height - block_height) * fraction.y;
    float widest = 0;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        // Merge the tokens of one run into one piece, measured whole so that
        // kerning inside it is right.
        std::vector<TextPiece> pieces;
        for (const Token& token : lines[l]) {
            // Pieces are split only where the run changes, so a line in one style is rendered as
            // one string.
            if (pieces.empty() || pieces.back().run != token.run) {
                TextPiece piece;
                piece.run = token.run;
                piece.style = StyleOf((*request.runs)[token.run]);
                pieces.push_back(std::move(piece));
            }
            pieces.back().text += token.text;
        }
        float line_width = 0;
        std::vector<int> widths;
        for (const TextPiece& piece : pieces) {
            // All widths are needed before the first piece can be placed, since the alignment
            // depends on the whole line.
            widths.push_back(MeasureWidth(font_of(piece.run), piece.text));
            line_width += static_cast<float>(widths.back());
        }
        widest = std::max(widest, line_width);
        float px = (box_width - line_width) * fraction.x;
        const float py = top + line_height * static_cast<float>(l);
        for (std::size_t p = 0; p < pieces.size(); ++p) {
            TextPiece& piece = pieces[p];
            // `px` and `py` are pixels from the box's top left corner. Node y points up, so `py`
            // is taken off the upper edge: 21 pixels at a unit of 0.5 lie 10.5 units below it.
            piece.top_left = {request.rect.min.x + px * unit, request.rect.Max().y - py * unit};
            piece.size = {static_cast<float>(widths[p]) * unit, glyph_height * unit};
            px += static_cast<float>(widths[p]);
            layout.pieces.push_back(std::move(piece));
        }
    }
    layout.extent = {widest * unit, block_height * unit};
    // key_ is also the scratch key of Texture, so nothing between the lookup above and this line
    // may call it.
    auto [it, inserted] = layouts_.emplace(key_, std::move(layout));
    return &it->second;
}

// Returns the rendered string of a piece, or null when it has nothing visible or could not be
// rendered. The key leaves out the position, so equal strings share one entry wherever they stand.
// The entry belongs to the cache and may go in EndFrame or ReleaseUnused.
TextTexture* TextPainter::Texture(const TextLayout& layout, const TextPiece& piece) {
    // Blanks draw nothing, except underlined ones, whose line has to show.
    const bool blank = piece.text.find_first_not_of(' ') == std::string::npos;
    if (piece.text.empty() || (blank && !(piece.style & TTF_STYLE_UNDERLINE))) return nullptr;
    key_.clear();
    AppendNumber(key_, layout.font);
    AppendNumber(key_, layout.pixel_size);
    AppendNumber(key_, piece.style);
    key_ += piece.text;
    // A failed rendering is cached as an entry with neither form, so it reads as null without
    // being tried again every frame.
    auto ready = [](TextTexture& entry) {
        return entry.texture || !entry.coverage.empty() ? &entry : nullptr;
    };
    if (auto it = textures_.find(key_); it != textures_.end()) {
        it->second.last_used = frame_;
        return ready(it->second);
    }
    TextTexture entry;
    entry.last_used = frame_;
    if (TTF_Font* font = FontAt(layout.font, layout.pixel_size, piece.style)) {
        if (SDL_Surface* surface =
                TTF_RenderUTF8_Blended(font, piece.text.c_str(), SDL_Color{255, 255, 255, 255})) {
            entry.width = surface->w;
            entry.height = surface->h;
            // Coverage is taken only from this format, where the alpha is the top byte of each
            // pixel; any other surface becomes a texture instead.
            if (keep_coverage_ && surface->format->format == SDL_PIXELFORMAT_ARGB8888 &&
                surface->w > 0 && surface->h > 0 && SDL_LockSurface(surface) == 0) {
                // The string is white: its alpha is all there is to keep.
                entry.coverage.resize(static_cast<std::size_t>(surface->w) * surface->h);
                // Rows are found through the pitch, as a surface row may be longer than its
                // pixels.
                for (int y = 0; y < surface->h; ++y) {
                    const auto* row = reinterpret_cast<const std::uint32_t*>(
                        static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
                    std::uint8_t* out =
                        entry.coverage.data() + static_cast<std::size_t>(y) * surface->w;
                    for (int x = 0; x < surface->w; ++x)
                        out[x] = static_cast<std::uint8_t>(row[x] >> 24);
                }
                SDL_UnlockSurface(surface);
                // A string of 100 x 20 pixels counts 2000 bytes as coverage and 8000 as a texture.
                // Whatever is added here must be taken off by the same amount when the entry goes.
                texture_bytes_ += entry.coverage.size();
            } else {
                entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
                if (entry.texture) {
                    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
                    texture_bytes_ += static_cast<std::size_t>(surface->w) * surface->h * 4;
                }
            }
            SDL_FreeSurface(surface);
        }
    }
    auto [it, inserted] = textures_.emplace(key_, std::move(entry));
    return ready(it->second);
}

namespace {

// The string as white pixels whose alpha is its coverage.
SDL_Surface* CoverageSurface(const TextTexture& entry) {
    // The caller frees the surface. Pixels without coverage are white too, so filtering between
    // neighbours changes only the alpha.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, entry.width, entry.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    for (int y = 0; y < entry.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        const std::uint8_t* mask =
            entry.coverage.data() + static_cast<std::size_t>(y) * entry.width;
        // A coverage of 0x80 becomes 0x80FFFFFF.
        for (int x = 0; x < entry.width; ++x) row[x] = std::uint32_t{mask[x]} << 24 | 0x00FFFFFFu;
    }
    return surface;
}

}  // namespace

// Frees what can be made again from the coverage and takes its bytes off the total. The coverage
// itself stays, so callers that erase the entry subtract its size themselves.
void TextPainter::FreeTextures(TextTexture& entry) {
    if (entry.texture) {
        SDL_DestroyTexture(entry.texture);
        texture_bytes_ -= static_cast<std::size_t>(entry.width) * entry.height * 4;
        entry.texture = nullptr;
    }
    texture_bytes_ -= entry.stretched.size();
    entry.stretched = {};
}

// Returns the coverage scaled to this size, one byte per pixel, or null on failure. An entry keeps
// one stretched size: asking for another replaces it and ends the use of the earlier result.
const std::vector<std::uint8_t>* TextPainter::StretchedCoverage(TextTexture& entry, int width,
                                                               int height) {
    if (!entry.stretched.empty() && entry.stretched_width == width &&
        entry.stretched_height == height) {
        return &entry.stretched;
    }
    if (entry.coverage.empty() || width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF)
        return nullptr;
    // The old bytes are taken off before the vector is cleared, so the total stays right even if
    // the stretch below fails.
    texture_bytes_ -= entry.stretched.size();
    entry.stretched.clear();
    SDL_Surface* string = CoverageSurface(entry);
    SDL_Surface* stretched =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (string && stretched && SDL_SoftStretchLinear(string, nullptr, stretched, nullptr) == 0) {
        // The factors are widened first because the largest allowed sides, 65535 each, multiply to
        // more than an int holds.
        entry.stretched.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(stretched->pixels) + y * stretched->pitch);
            for (int x = 0; x < width; ++x)
                entry.stretched[static_cast<std::size_t>(y) * width + x] =
                    static_cast<std::uint8_t>(row[x] >> 24);
        }
    }
    if (string) SDL_FreeSurface(string);
    if (stretched) SDL_FreeSurface(stretched);
    // Still empty means a surface or the stretch failed. The size is recorded only on success.
    if (entry.stretched.empty()) return nullptr;
    entry.stretched_width = width;
    entry.stretched_height = height;
    texture_bytes_ += entry.stretched.size();
    return &entry.stretched;
}

// Makes a texture from the coverage the first time one is needed and keeps both, so the entry then
// counts for five bytes a pixel. Null when the entry has neither form.
SDL_Texture* TextPainter::SdlTexture(TextTexture& entry) {
    if (entry.texture || entry.coverage.empty()) return entry.texture;
    SDL_Surface* surface = CoverageSurface(entry);
    if (!surface) return nullptr;
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!entry.texture) return nullptr;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    texture_bytes_ += static_cast<std::size_t>(entry.width) * entry.height * 4;
    return entry.texture;
}

// Drops everything the current frame did not use, whatever the cache sizes. It has to run before
// EndFrame: once the counter has advanced, the strings just drawn would look unused as well.
void TextPainter::ReleaseUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.last_used >= frame_) {
            ++it;
            continue;
        }
        FreeTextures(it->second);
        // Must come before the erase, which destroys the vector whose size is read.
        texture_bytes_ -= it->second.coverage.size();
        it = textures_.erase(it);
    }
    std::erase_if(layouts_, [&](const auto& entry) { return entry.second.last_used < frame_; });
}

void TextPainter::EndFrame() {
    auto drop = [this](std::unordered_map<std::string, TextTexture>::iterator it) {
        FreeTextures(it->second);
        texture_bytes_ -= it->second.coverage.size();
        return textures_.erase(it);
    };
    if (textures_.size() > kTextureCacheSoftLimit) {
        for (auto it = textures_.begin(); it != textures_.end();) {
            // In frame 500 a string last used in 380 is exactly 120 frames old and stays; one from
            // 379 goes.
            it = frame_ - it->second.last_used > kKeepFrames ? drop(it) : std::next(it);
        }
    }
    if (texture_bytes_ > kTextureCacheBytes) {
        // Over budget: the least recently used go first, never one this
        // frame drew.
        std::vector<std::pair<std::int64_t, std::string>> idle;
        // Keys are copied, so erasing entries below cannot invalidate the list. If this frame's
        // own strings exceed the budget, the total stays above it.
        for (const auto& [key, entry] : textures_) {
            if (entry.last_used < frame_) idle.emplace_back(entry.last_used, key);
        }
        // Sorts by frame first, so the longest unused entries come first; the key only breaks
        // ties.
        std::sort(idle.begin(), idle.end());
        for (const auto& [last_used, key] : idle) {
            if (texture_bytes_ <= kTextureCacheBytes) break;
            drop(textures_.find(key));
        }
    }
    // Advanced after the string cache is trimmed, since that compares with the frame just drawn.
    // The layouts below are measured against the new number, so they age out one frame earlier
    // than strings.
    ++frame_;
    if (layouts_.size() > kLayoutCacheSoftLimit) {
        std::erase_if(layouts_, [&](const auto& entry) {
            return frame_ - entry.second.last_used > kKeepFrames;
        });
    }
}

}  // namespace engine
