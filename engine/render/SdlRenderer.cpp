/*
 * Draws a world's frame into a window through SDL's renderer or, headless, into a memory surface
 * that the PixelBlend loops also write to directly. Render has the builder turn the world into a
 * list of draw commands; DrawBuilt measures where each one lands, compares that with the last
 * drawn frame, and repaints everything or just the changed areas. Measuring and painting run
 * through the same Draw, told apart by measuring_, so the two agree on what a command covers.
 * Sprites, shapes and scaled pictures are cached with the frame number of their last use, which
 * the trimming after a drawn frame relies on.
 */
#include "engine/render/SdlRenderer.h"

#include "engine/Input.h"

#include <SDL_image.h>
#include <png.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <system_error>
#include <unordered_map>

#include "engine/AssetPaths.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/render/FullScreenCopy.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/SdlText.h"

namespace engine {

// One sprite's picture as loaded by SpriteFor. An entry with neither a texture nor a picture
// stands for a sprite that has no usable file, and Draw paints a placeholder for it; the entry is
// kept so that the file is not looked for on every frame.
struct SdlRenderer::SpriteTexture {
    // In a window, the texture; headless, the picture's own pixels, drawn by
    // PixelBlend, and a texture made from them only for what SDL still draws
    // (a round or radial fill's triangles).
    SDL_Texture* texture = nullptr;
    Picture picture;
    int width = 0;
    int height = 0;
    bool opaque = false;  // every pixel of the picture is opaque
    PixelRect opaque_box;  // headless: texels all opaque (OpaqueBox)
    int last_used = 0;     // frame number
};

namespace {

// The canvas area's own background, so the letterbox bars show where it ends.
constexpr SDL_Color kCanvasBackground{14, 14, 18, 255};

// Clamps first, so a colour brightened past 1 or pushed below 0 does not wrap round in the byte.
// 0.5 gives 127.5, which lround takes to 128.
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

Color Shade(Color c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

Color Tint(Color c, Color tint) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

float Luminance(Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// How many screen pixels one node unit covers under a transform.
float PixelsPerUnit(const Affine& t) {
    // The determinant is the factor by which areas grow, so its root is a mean scale: 2 across and
    // 8 along give 4. The absolute value is needed because the step to the screen mirrors y, which
    // makes the determinant negative for an upright node.
    return std::sqrt(std::fabs(t.Determinant()));
}

bool AxisAligned(const Affine& t) {
    // Takes a transform that already includes ToScreen, where an upright node has a negative y
    // scale. Rotation, skew, mirroring and a scale of zero all fail the test. The comparison with
    // 0 is exact, so even a tiny rotation goes the way of turned shapes.
    return t.b == 0 && t.c == 0 && t.a > 0 && t.d < 0;
}

Rect Inset(const Rect& r, float by) {
    // An inset of more than half the side is cut to half, so the result shrinks to nothing around
    // the centre and does not get a negative size: 10 taken from a rectangle 12 wide leaves x
    // moved by 6 and a width of 0.
    const float x = std::min(by, r.size.x * 0.5f), y = std::min(by, r.size.y * 0.5f);
    return {{r.min.x + x, r.min.y + y}, {r.size.x - 2 * x, r.size.y - 2 * y}};
}

// The part of a rectangle given in fractions of it (x from the left, y from the bottom).
Rect Part(const Rect& r, float x, float y, float w, float h) {
    return {{r.min.x + r.size.x * x, r.min.y + r.size.y * y}, {r.size.x * w, r.size.y * h}};
}

// An untextured axis-aligned rectangle: clipped to any area, it fills the
// same pixels it fills whole.
// (The canvas's own transform to the output flips y.)
bool IsPlainFill(const DrawCommand& command) {
    const Affine& t = command.transform;
    return command.kind == DrawKind::Fill && command.outline.empty() && t.b == 0 && t.c == 0 &&
           t.a > 0 && t.d > 0;
}

// The map from output positions to the texels of `source` (y down) that
// `rect` (node space, y up) shows under `to_screen`.
TexelMap MapToTexels(const Affine& to_screen, const Rect& rect, const PixelRect& source) {
    const double a = to_screen.a, b = to_screen.b, c = to_screen.c, d = to_screen.d;
    const double det = a * d - b * c;
    if (det == 0) return {0, 0, -1, 0, 0, -1};  // maps everything outside
    // Output to node space: x = (d * X - c * Y + px) / det, y = (a * Y - b * X + py) / det.
    const double px = c * to_screen.ty - d * to_screen.tx, py = b * to_screen.tx - a * to_screen.ty;
    // Texels per node unit along each side. For a 50 by 40 rectangle at the node's origin showing
    // 50 by 40 texels, drawn at scale 2 with its lower left corner at output (10, 100), both are
    // 1; the map becomes u = 0.5 X - 5 and v = 0.5 Y - 10, so output (10, 20) is texel (0, 0).
    const double kx = (source.x1 - source.x0) / static_cast<double>(rect.size.x);
    const double ky = (source.y1 - source.y0) / static_cast<double>(rect.size.y);
    TexelMap map;
    map.ux = kx * d / det;
    map.uy = -kx * c / det;
    map.u0 = source.x0 + kx * (px / det - rect.min.x);
    map.vx = ky * b / det;
    map.vy = -ky * a / det;
    map.v0 = source.y0 + ky * (rect.Max().y - py / det);
    return map;
}

// The whole output pixels a turned rectangle's corners lie within.
void CoveringEdges(const Affine& to_screen, const Rect& rect, float& left, float& top, float& right,
                   float& bottom) {
    // All four corners are needed, since under a turn any of them can be the outermost one.
    // Rounding outwards keeps pixels the shape only partly touches inside the bounds;
    // DrawMappedPicture then decides pixel by pixel.
    const Rect bounds = Quad{{to_screen.Apply(rect.min), to_screen.Apply({rect.Max().x, rect.min.y}),
                              to_screen.Apply(rect.Max()), to_screen.Apply({rect.min.x, rect.Max().y})}}
                            .Bounds();
    left = std::floor(bounds.min.x);
    top = std::floor(bounds.min.y);
    right = std::ceil(bounds.Max().x);
    bottom = std::ceil(bounds.Max().y);
}

// The part of `rect` a picture of `width` x `height` fills: all of it, or
// with `preserve_aspect` the largest centred part of the picture's shape.
Rect FittedRect(const DrawCommand& command, int width, int height) {
    Rect rect = command.rect;
    if (command.preserve_aspect && width > 0 && height > 0 && rect.size.x > 0 && rect.size.y > 0) {
        const float aspect = static_cast<float>(width) / height;
        // A rectangle wider than the picture loses width and one taller loses height. A square
        // picture in a 200 by 100 rectangle gets a width of 100 and starts 50 further right.
        if (rect.size.x / rect.size.y > aspect) {
            const float w = rect.size.y * aspect;
            rect.min.x += (rect.size.x - w) * 0.5f;
            rect.size.x = w;
        } else {
            const float h = rect.size.x / aspect;
            rect.min.y += (rect.size.y - h) * 0.5f;
            rect.size.y = h;
        }
    }
    return rect;
}

// Output pixel edges, kept far inside int's range.
float Edge(float v) {
    // Converting a float outside int's range to int is undefined, so edges are limited first.
    // Floats hold every whole number up to 16777216 (1 << 24) exactly, so an edge within the limit
    // is not changed. A NaN is not caught here, which is why FindOpaqueCovers and PictureCover
    // test for finite edges first.
    return std::clamp(v, -float(1 << 24), float(1 << 24));
}

// Whether every pixel of a picture is opaque.
bool IsOpaque(SDL_Surface* picture) {
    if (!picture->format->Amask && !SDL_HasColorKey(picture) && !picture->format->palette)
        return true;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return false;
    // A picture that cannot be converted or locked counts as not opaque. That answer costs only a
    // blend instead of a copy, whereas a wrong yes would paint its clear pixels.
    const bool locked = SDL_LockSurface(argb) == 0;
    bool opaque = locked;
    for (int y = 0; opaque && y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            if ((row[x] >> 24) != 255) {
                opaque = false;
                break;
            }
        }
    }
    if (locked) SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return opaque;
}

// A loaded picture's pixels as straight-alpha ARGB8888, or, when it has at
// most 256 colours (as the art tool's pictures have), as a byte a pixel into
// a palette of them; empty when it cannot be converted.
Picture PictureOf(SDL_Surface* loaded) {
    const int w = loaded->w, h = loaded->h;
    if (w <= 0 || h <= 0) return {};
    // SDL converts 256-colour and colour-keyed pictures only surface to
    // surface; the others are converted a row at a time, so the picture is
    // never held decoded and converted at once (the table felt).
    SDL_Surface* argb = nullptr;
    if (loaded->format->palette || SDL_HasColorKey(loaded)) {
        argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!argb) return {};
    }
    SDL_Surface* source = argb ? argb : loaded;
    Picture picture;
    if (SDL_LockSurface(source) == 0) {
        auto row_of = [&](int y, std::uint32_t* into) {
            return SDL_ConvertPixels(w, 1, source->format->format,
                                     static_cast<const std::uint8_t*>(source->pixels) +
                                         static_cast<std::ptrdiff_t>(y) * source->pitch,
                                     source->pitch, SDL_PIXELFORMAT_ARGB8888, into, w * 4) == 0;
        };
        std::vector<std::uint32_t> row(static_cast<std::size_t>(w));
        // Filled on the hope that the colours fit a palette. The picture is read row by row
        // through one row's buffer, and the first colour too many ends the pass.
        std::vector<std::uint8_t> indices(static_cast<std::size_t>(w) * h);
        std::vector<std::uint32_t> palette;
        std::unordered_map<std::uint32_t, std::uint8_t> index_of;
        bool fits = true, converted = true;
        for (int y = 0; y < h && fits && converted; ++y) {
            converted = row_of(y, row.data());
            for (int x = 0; x < w && fits && converted; ++x) {
                // A colour seen before keeps its index; a new one gets the palette's current size.
                // For the 257th colour that wraps to index 0, but fits turns false just below and
                // the indices are then thrown away.
                auto [it, added] =
                    index_of.try_emplace(row[static_cast<std::size_t>(x)],
                                         static_cast<std::uint8_t>(palette.size() & 0xff));
                if (added) {
                    fits = palette.size() < 256;
                    palette.push_back(it->first);
                }
                indices[static_cast<std::size_t>(y) * w + x] = it->second;
            }
        }
        if (converted && fits) {
            picture = MakeIndexedPicture(std::move(indices), std::move(palette), w, h);
        } else if (converted) {
            // Swapping with an empty vector gives the index memory back before four bytes a pixel
            // are asked for; clear() would keep it.
            std::vector<std::uint8_t>().swap(indices);
            std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
            for (int y = 0; y < h && converted; ++y) {
                converted = row_of(y, pixels.data() + static_cast<std::ptrdiff_t>(y) * w);
            }
            if (converted) picture = MakePicture(std::move(pixels), w, h);
        }
        SDL_UnlockSurface(source);
    }
    if (argb) SDL_FreeSurface(argb);
    return picture;
}

// A PNG of a palette (as the art tool writes them) read straight into a byte
// a pixel and its colours: the decoder would hand a palette with translucent
// colours over as a 4-byte picture first (the table felt, 3 MB). Empty when
// the file is not such a PNG; the decoder then reads it.
Picture ReadPalettePng(const std::filesystem::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return {};
    Picture picture;
    if ((image.format & PNG_FORMAT_FLAG_COLORMAP) && image.width > 0 && image.height > 0 &&
        image.width <= 16384 && image.height <= 16384) {
        // Colours as B, G, R, A bytes: ARGB8888 words, straight alpha.
        image.format = PNG_FORMAT_BGRA_COLORMAP;
        std::vector<std::uint8_t> indices(PNG_IMAGE_SIZE(image));
        std::vector<std::uint32_t> palette(256);
        if (png_image_finish_read(&image, nullptr, indices.data(), 0, palette.data()) &&
            image.colormap_entries >= 1 && image.colormap_entries <= 256) {
            // Cut to the colours the file has, so that an index past them makes MakeIndexedPicture
            // return an empty picture instead of naming an unset colour.
            palette.resize(image.colormap_entries);
            picture = MakeIndexedPicture(std::move(indices), std::move(palette),
                                         static_cast<int>(image.width),
                                         static_cast<int>(image.height));
        }
    }
    png_image_free(&image);
    return picture;
}

// Whether every pixel of a picture is opaque, from its rows' opaque runs.
bool IsOpaque(const Picture& picture) {
    // The test for rows matters: all_of is true on an empty range, and a picture that failed to
    // load would pass for opaque.
    return !picture.rows.empty() &&
           std::all_of(picture.rows.begin(), picture.rows.end(), [&](const Picture::Row& row) {
               return row.opaque_begin == 0 && row.opaque_end == picture.width;
           });
}

bool EnsureParentFolder(const std::filesystem::path& file, std::string& problem) {
    if (!file.has_parent_path()) return true;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        problem = "Cannot make the folder " + file.parent_path().string() + " (" + error.message() +
                  "); pick another screenshot path";
        return false;
    }
    return true;
}

}  // namespace

// Members are built in the order they are declared, whatever the order written here: sprites_
// reads options_ and builder_ is given sprites_, so each has to be declared after the one it uses.
SdlRenderer::SdlRenderer(SdlRendererOptions options)
    : options_(std::move(options)),
      text_(std::make_unique<TextPainter>()),
      sprites_(options_.sprites_folder.empty() ? AssetsDirectory() / "sprites"
                                               : options_.sprites_folder),
      builder_(sprites_) {}

// Textures belong to the renderer, and the renderer draws on the window or surface, so things are
// destroyed from the inside out. SDL2 frees a renderer's textures along with it; destroying one
// afterwards would touch freed memory. The video subsystem is released only if Open started it,
// which headless use does not.
SdlRenderer::~SdlRenderer() {
    for (auto& [name, sprite] : sprite_textures_) {
        if (sprite->texture) SDL_DestroyTexture(sprite->texture);
    }
    sprite_textures_.clear();
    for (auto& [key, shape] : shape_textures_) {
        if (shape.texture) SDL_DestroyTexture(shape.texture);
    }
    shape_textures_.clear();
    text_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Sets up the target, the renderer, PNG support and the fonts, in that order. False leaves the
// reason in problem_. Once renderer_ is set a further call does nothing, and other methods read a
// null renderer_ as not open.
bool SdlRenderer::Open() {
    if (renderer_) return true;
    // SDL reads this hint when a texture is created, so it has to be set before the first one is.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    int width = options_.width > 0 ? options_.width : static_cast<int>(kReferenceWidth);
    int height = options_.height > 0 ? options_.height : static_cast<int>(kReferenceHeight);
    if (options_.headless) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface_) {
            problem_ = std::string("Cannot make the offscreen surface: ") + SDL_GetError();
            return false;
        }
        // This renderer and the PixelBlend loops share the pixels of surface_. SDL may queue its
        // drawing, so a direct write has to be preceded by SDL_RenderFlush to keep the order.
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) {
            problem_ = std::string("Cannot start the software renderer: ") + SDL_GetError();
            return false;
        }
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            problem_ = std::string("Cannot open a window (") + SDL_GetError() +
                       "): no display was found. Run with --headless, or set DISPLAY or "
                       "WAYLAND_DISPLAY";
            return false;
        }
        video_started_ = true;
        if (options_.width <= 0 || options_.height <= 0) {
            // The reference size, shrunk to fit the screen.
            SDL_Rect usable;
            if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
                // The smaller of the two ratios, held to at most 1, keeps the proportions. For
                // 1920 by 1080 on a usable 1280 by 720 it is 0.613, which makes a window of 1177
                // by 662.
                const float fit =
                    std::min({1.0f, usable.w * 0.92f / width, usable.h * 0.92f / height});
                width = static_cast<int>(width * fit);
                height = static_cast<int>(height * fit);
            }
        }
        window_ =
            SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            problem_ = std::string("Cannot open a window: ") + SDL_GetError();
            return false;
        }
        Uint32 flags = SDL_RENDERER_ACCELERATED;
        if (options_.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
        renderer_ = SDL_CreateRenderer(window_, -1, flags);
        if (!renderer_) {
            Log::Info(std::string("No accelerated renderer (") + SDL_GetError() +
                      "); drawing with the software renderer");
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer_) {
            problem_ = std::string("Cannot start a renderer for the window: ") + SDL_GetError();
            return false;
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    static const bool image_started = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    image_started_ = image_started;
    if (!image_started_) {
        Log::Warning(std::string("SDL_image has no PNG support (") + IMG_GetError() +
                     "); sprites draw as placeholders and screenshots fail");
    }
    const std::filesystem::path fonts =
        options_.fonts_folder.empty() ? AssetsDirectory() / "fonts" : options_.fonts_folder;
    if (!text_->Open(renderer_, options_.font_file, fonts, problem_)) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        return false;
    }
    // Coverage is kept only headless, where DrawTextDirectly blends it; with an empty coverage
    // that method steps aside and the string is drawn as a texture.
    text_->KeepCoverage(surface_ != nullptr);
    output_ = OutputSize();
    return true;
}

Vec2 SdlRenderer::OutputSize() const {
    if (!renderer_) return {0, 0};
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return {0, 0};
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::Attach(World& world) {
    if (renderer_) world.SetScreenSize(OutputSize());
    if (float dpi = 0; window_ && SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi,
                                                    nullptr, nullptr) == 0)
        world.Input().SetScreenDpi(dpi);
    world.SetRenderer(this);
}

Affine SdlRenderer::ToScreen(const Affine& t) const {
    // Scales, shifts by the canvas offset and turns y over, since the canvas counts up from the
    // bottom and the output down from the top. With scale 2, offset (10, 20) and an output 1000
    // high, canvas point (5, 30) lands at x = 20 and y = 1000 - 20 - 60 = 920.
    const Affine canvas_to_screen{
        canvas_scale_, 0, 0, -canvas_scale_, canvas_offset_.x, output_.y - canvas_offset_.y};
    return canvas_to_screen * t;
}

void SdlRenderer::Render(World& world) {
    if (!renderer_) return;
    const auto started = std::chrono::steady_clock::now();
    const double processor_started = ThreadProcessorMilliseconds();
    output_ = OutputSize();
    if (output_.x <= 0 || output_.y <= 0) return;
    // The size goes to the world first and the canvas scale and offset are read after it, so that
    // all of them belong to the same output.
    if (world.ScreenSize() != output_) world.SetScreenSize(output_);
    canvas_scale_ = world.CanvasScale();
    canvas_offset_ = world.CanvasOffset();

    builder_.Build(world, frame_);
    built_scene_ = world.ActiveSceneName();
    // Counts built frames, drawn or not. The caches stamp their entries with this number, so an
    // entry whose stamp is lower was not used by the current frame.
    ++frames_;
    if (draw_on_demand_ && surface_ && !pending_screenshot_) {
        // Nobody looks at this frame's pixels: they are drawn, whole, when
        // a screenshot or the pixels ask for them.
        undrawn_ = true;
        last_redrawn_pixels_ = 0;
        last_render_ms_ =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                .count();
        last_render_processor_ms_ = ThreadProcessorMilliseconds() - processor_started;
        // Returning here leaves last_footprints_ alone: it keeps describing the frame that is
        // really in the surface, which is what the next drawn frame must be compared with.
        return;
    }
    DrawBuilt(partial_redraw_);
    last_render_ms_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    last_render_processor_ms_ = ThreadProcessorMilliseconds() - processor_started;
}

// Brings the target up to date with frame_. SaveScreenshot and Pixels pass false for a frame that
// was put off, which is then drawn whole. The steps depend on their order: footprints first, then
// the changed areas, the covers and the drawing, and only after that the trimming of the caches,
// which looks at what this frame used.
void SdlRenderer::DrawBuilt(bool partial_allowed) {
    undrawn_ = false;
    const bool same_placement = have_last_frame_ && last_output_ == output_ &&
                                last_canvas_scale_ == canvas_scale_ &&
                                last_canvas_offset_ == canvas_offset_;
    if (!same_placement) last_footprints_.clear();  // measured for another output
    MeasureFootprints();
    const long long whole = static_cast<long long>(output_.x) * static_cast<long long>(output_.y);
    // Only a surface keeps its pixels from frame to frame; a window's buffer may hold anything
    // after it was presented, so a window is drawn whole.
    const bool partial = partial_allowed && surface_ && same_placement;
    std::vector<PixelRect> areas;
    if (partial) areas = ChangedAreas(last_footprints_, footprints_);
    if (partial) {
        // A picture drawn scaled samples other texels when clipped: an area
        // takes in the whole of any such command it touches.
        for (bool grown = true; grown && !areas.empty();) {
            // AddArea changes the list being walked, so both loops are left at once and the search
            // starts over; the grown area may now touch yet another such command. It ends when
            // every area either misses such a command or holds it whole.
            grown = false;
            for (std::size_t i = 0; i < frame_.commands.size() && !grown; ++i) {
                const PixelRect& bounds = footprints_[i].bounds;
                if (bounds.Empty() || !footprints_[i].clip_sensitive) continue;
                for (const PixelRect& area : areas) {
                    if (area.Overlaps(bounds) && !area.Contains(bounds)) {
                        AddArea(areas, bounds);
                        grown = true;
                        break;
                    }
                }
            }
        }
    }
    long long redrawn = 0;
    for (const PixelRect& area : areas) redrawn += area.Area();
    if (!areas.empty() || !partial) FindOpaqueCovers();
    // An empty list of areas counts as cheaper, so an unchanged frame runs through the loop below
    // without drawing and reports 0 pixels.
    if (!partial || !PartialIsCheaper(areas)) {
        area_.reset();
        Rasterize();
        last_redrawn_pixels_ = whole;
    } else {
        for (const PixelRect& area : areas) RasterizeArea(area);
        area_.reset();
        last_redrawn_pixels_ = redrawn;
    }
    last_footprints_.swap(footprints_);
    have_last_frame_ = true;
    last_output_ = output_;
    last_canvas_scale_ = canvas_scale_;
    last_canvas_offset_ = canvas_offset_;
    if (built_scene_ != last_scene_) {
        // Run after the drawing, so that what the new scene drew already bears this frame's number
        // and stays. The very first scene has nothing before it to release.
        if (!last_scene_.empty()) ReleaseUnused();
        last_scene_ = built_scene_;
    }
    text_->EndFrame();
    TrimShapeTextures();
    TrimScaledPictures();

    if (pending_screenshot_) {
        const std::filesystem::path file = *pending_screenshot_;
        // Taken back before the attempt, so a screenshot that fails is reported once and not tried
        // again on each frame.
        pending_screenshot_.reset();
        const int w = static_cast<int>(output_.x), h = static_cast<int>(output_.y);
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // Read before SDL_RenderPresent, after which the back buffer's contents are no longer
        // defined.
        if (shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                         shot->pitch) == 0) {
            if (WriteSurface(shot, file)) {
                Log::Info("Screenshot written to " + file.string());
            } else {
                Log::Error(problem_);
            }
        } else {
            Log::Error(std::string("The screenshot could not be read back: ") + SDL_GetError());
        }
        if (shot) SDL_FreeSurface(shot);
    }
    if (window_) {
        SDL_RenderPresent(renderer_);
    } else {
        SDL_RenderFlush(renderer_);
    }
}

// Finds for each command the output pixels it can touch. A footprint is taken over from the last
// frame where possible, first from the same place in the list, then by fingerprint from anywhere
// in it; only a command unknown to both is run through Draw to be measured.
void SdlRenderer::MeasureFootprints() {
    footprints_.resize(frame_.commands.size());
    bool indexed = false;       // last_measured_ holds the last frame's footprints
    std::uint64_t ordinal = 0;  // the command's place among its node's
    for (std::size_t i = 0; i < frame_.commands.size(); ++i) {
        const DrawCommand& command = frame_.commands[i];
        const std::uint64_t fingerprint = Fingerprint(command, ToScreen(command.transform));
        Footprint& footprint = footprints_[i];
        // A node's commands come one after another.
        ordinal = i > 0 && frame_.commands[i - 1].node == command.node ? ordinal + 1 : 0;
        std::uint64_t identity = 0;
        if (command.node) {
            const ObjectId id = command.node->Id();
            // Names a command by its node and its place among the node's commands, so that it
            // stays the same while the command's look or position changes. A node's third command
            // in a row has ordinal 2. Without a node the identity stays 0.
            identity = (std::uint64_t{id.index} << 32 | id.generation) * 31 + ordinal + 1;
        }
        // Mostly the same command as at this place last frame.
        if (i < last_footprints_.size() && last_footprints_[i].fingerprint == fingerprint) {
            footprint = last_footprints_[i];
            // The identity is written again, because a command that looks the same may belong to
            // another node than last time.
            footprint.identity = identity;
            continue;
        }
        if (!indexed) {
            last_measured_.clear();
            for (const Footprint& last : last_footprints_)
                last_measured_.emplace(last.fingerprint, last);
            indexed = true;
        }
        if (auto it = last_measured_.find(fingerprint); it != last_measured_.end()) {
            footprint = it->second;
            footprint.identity = identity;
            continue;
        }
        footprint = {};
        footprint.fingerprint = fingerprint;
        footprint.identity = identity;
        // The command is "drawn" with every primitive noting where it would
        // land instead of drawing.
        measuring_ = &footprint;
        Draw(command);
        // Must be null again before anything is painted: while it is set, the primitives only note
        // their bounds.
        measuring_ = nullptr;
        // Applied here because Draw sets no clip while measuring. A command clipped away or off
        // the output ends up empty and is later passed over by Covered.
        if (command.clip) footprint.bounds = footprint.bounds.Intersect(ClipPixels(*command.clip));
        footprint.bounds = footprint.bounds.Intersect(
            {0, 0, static_cast<int>(output_.x), static_cast<int>(output_.y)});
        if (footprint.bounds.Empty()) footprint.bounds = {};
    }
}

// Adds one primitive's box, in output pixels, to the footprint being measured. A box that is
// inverted, as RenderTriangles produces for no vertices, or not finite is ignored.
void SdlRenderer::Measure(float x0, float y0, float x1, float y1, bool clip_sensitive) {
    if (!(x0 <= x1 && y0 <= y1) || !std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) ||
        !std::isfinite(y1)) {
        return;
    }
    // Keeps the conversion to int within range; the caller cuts the result to the output anyway.
    // An extent from 10.2 to 20.7 becomes 9 to 22.
    const float limit = 1 << 20;
    // A pixel of margin for the rasterizer's rounding.
    const PixelRect rect{static_cast<int>(std::floor(std::max(x0, -limit))) - 1,
                         static_cast<int>(std::floor(std::max(y0, -limit))) - 1,
                         static_cast<int>(std::ceil(std::min(x1, limit))) + 1,
                         static_cast<int>(std::ceil(std::min(y1, limit))) + 1};
    // A command can draw many primitives, so the box only grows, and one that is sensitive to
    // clipping makes the whole command so.
    measuring_->bounds = measuring_->bounds.Union(rect);
    measuring_->clip_sensitive = measuring_->clip_sensitive || clip_sensitive;
}

void SdlRenderer::DrawBackground(const PixelRect& area) {
    if (DrawsDirectly()) {
        // Whatever SDL has queued must reach the surface before these direct writes, or it would
        // be drawn on top of them later.
        SDL_RenderFlush(renderer_);
        const PixelTarget target{static_cast<std::uint32_t*>(surface_->pixels), surface_->pitch / 4,
                                 surface_->w, surface_->h};
        const PixelRect canvas{
            static_cast<int>(std::lround(canvas_offset_.x)),
            static_cast<int>(
                std::lround(output_.y - canvas_offset_.y - kReferenceHeight * canvas_scale_)),
            static_cast<int>(std::lround(canvas_offset_.x + kReferenceWidth * canvas_scale_)),
            static_cast<int>(std::lround(output_.y - canvas_offset_.y))};
        // Black only in the bars around the canvas: each pixel is written once.
        const PixelRect inner = canvas.Intersect(area);
        if (inner.Empty()) {
            FillPixels(target, area, area, {0, 0, 0, 255});
            return;
        }
        constexpr Rgba8 kBlack{0, 0, 0, 255};
        // The bars above and below run the full width, those at the sides only between them, so
        // the four do not overlap. Where the canvas reaches the edge of the area, the bar there is
        // an empty rectangle.
        FillPixels(target, {area.x0, area.y0, area.x1, inner.y0}, area, kBlack);
        FillPixels(target, {area.x0, inner.y1, area.x1, area.y1}, area, kBlack);
        FillPixels(target, {area.x0, inner.y0, inner.x0, inner.y1}, area, kBlack);
        FillPixels(target, {inner.x1, inner.y0, area.x1, inner.y1}, area, kBlack);
        FillPixels(target, inner, area,
                   {kCanvasBackground.r, kCanvasBackground.g, kCanvasBackground.b, 255});
        return;
    }
    SetBlend(false);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    const SDL_Rect all{area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0};
    SDL_RenderFillRect(renderer_, &all);
    const SDL_FRect canvas{canvas_offset_.x,
                           output_.y - canvas_offset_.y - kReferenceHeight * canvas_scale_,
                           kReferenceWidth * canvas_scale_, kReferenceHeight * canvas_scale_};
    SDL_SetRenderDrawColor(renderer_, kCanvasBackground.r, kCanvasBackground.g, kCanvasBackground.b,
                           255);
    SDL_RenderFillRectF(renderer_, &canvas);
}

void SdlRenderer::Rasterize() {
    // SetBlend and SetClip skip calls that would change nothing, so their remembered state has to
    // match SDL's. Both are put back to a known start here, since the last drawing may have left
    // either in another state.
    blending_ = true;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_set_ = false;
    current_clip_.reset();
    clip_pixels_.reset();
    const PixelRect whole{0, 0, static_cast<int>(output_.x), static_cast<int>(output_.y)};
    DrawUncovered(whole);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

namespace {

// Opaque rectangles smaller than this hide too little to be worth checking.
constexpr long long kSmallestCover = 64 * 64;
// What a command costs beyond its pixels, counted in pixels.
constexpr long long kCommandCost = 1500;

}  // namespace

// Lists the large rectangles that are sure to be painted opaque, each with the index of its
// command. They are added in drawing order, which Covered and DrawAroundCovers rely on when they
// walk the list from its end and stop at their own index.
void SdlRenderer::FindOpaqueCovers() {
    covers_.clear();
    const PixelRect whole{0, 0, static_cast<int>(output_.x), static_cast<int>(output_.y)};
    for (std::size_t i = 0; i < frame_.commands.size(); ++i) {
        const DrawCommand& command = frame_.commands[i];
        if (footprints_[i].bounds.Area() < kSmallestCover) continue;
        if (command.kind == DrawKind::Sprite) {
            const PixelRect box = PictureCover(command).Intersect(whole);
            if (box.Area() >= kSmallestCover) covers_.push_back({i, box});
            continue;
        }
        // Opacity is judged after the conversion to a byte, as the painting does it: an alpha of
        // 0.999 becomes 255 and counts as opaque.
        if (!IsPlainFill(command) || ToSdl(command.color).a != 255) continue;
        const Affine t = ToScreen(command.transform);
        const Rect& r = command.rect;
        // The edges must be rounded just as FillQuad rounds them. A cover one pixel too large
        // would leave a pixel under it unpainted.
        const float edges[4] = {
            std::round(t.a * r.min.x + t.tx), std::round(t.d * r.Max().y + t.ty),
            std::round(t.a * r.Max().x + t.tx), std::round(t.d * r.min.y + t.ty)};
        if (!std::all_of(std::begin(edges), std::end(edges),
                         [](float v) { return std::isfinite(v); })) {
            continue;
        }
        // The pixels FillQuad's axis-aligned path fills, inside the clip.
        PixelRect filled{static_cast<int>(Edge(edges[0])), static_cast<int>(Edge(edges[1])),
                         static_cast<int>(Edge(edges[2])), static_cast<int>(Edge(edges[3]))};
        if (command.clip) filled = filled.Intersect(ClipPixels(*command.clip));
        filled = filled.Intersect(whole);
        if (filled.Area() >= kSmallestCover) covers_.push_back({i, filled});
    }
}

// Gives the output pixels a sprite is certain to replace, or an empty rectangle when its pixels
// might blend. The conditions have to match those under which DrawSpriteDirectly calls
// BlendPicture on the picture itself; if they were loosened here alone, what lies beneath would be
// skipped wrongly.
PixelRect SdlRenderer::PictureCover(const DrawCommand& command) {
    // Only a picture copied whole and unscaled (DrawSpriteDirectly's copy)
    // replaces its opaque texels' pixels.
    const SDL_Color c = ToSdl(command.color);
    if (!DrawsDirectly() || !command.outline.empty() || c.r != 255 || c.g != 255 || c.b != 255 ||
        c.a != 255 || command.uv.min != Vec2{0, 0} || command.uv.size != Vec2{1, 1}) {
        return {};
    }
    const Affine t = ToScreen(command.transform);
    if (!AxisAligned(t)) return {};
    SpriteTexture* sprite = SpriteFor(command.sprite);
    if (!sprite || sprite->picture.Empty() || sprite->opaque_box.Empty()) return {};
    const Rect rect = FittedRect(command, sprite->width, sprite->height);
    if (!(rect.size.x > 0 && rect.size.y > 0)) return {};
    const float left = std::round(t.a * rect.min.x + t.tx);
    const float right = std::round(t.a * rect.Max().x + t.tx);
    const float top = std::round(t.d * rect.Max().y + t.ty);
    const float bottom = std::round(t.d * rect.min.y + t.ty);
    // The rounded size has to equal the picture's, as a scaled picture mixes neighbouring texels
    // at the edge of the opaque box.
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) ||
        !std::isfinite(bottom) || right - left != static_cast<float>(sprite->picture.width) ||
        bottom - top != static_cast<float>(sprite->picture.height)) {
        return {};
    }
    const int x = static_cast<int>(Edge(left)), y = static_cast<int>(Edge(top));
    const PixelRect& box = sprite->opaque_box;
    // The box is in texels, which are pixels here: a picture landing at (100, 50) with a box from
    // (10, 10) to (200, 150) covers (110, 60) to (300, 200).
    PixelRect covered{x + box.x0, y + box.y0, x + box.x1, y + box.y1};
    if (command.clip) covered = covered.Intersect(ClipPixels(*command.clip));
    return covered;
}

// True when a command need not be drawn in this area, either because it does not reach into it or
// because one later cover hides all of it there. The walk from the end stops at the command's own
// index, since a cover below it hides nothing. Two covers that hide it only together are not
// noticed, which costs time but does not change the picture.
bool SdlRenderer::Covered(std::size_t index, const PixelRect& area) const {
    const PixelRect drawn = footprints_[index].bounds.Intersect(area);
    if (drawn.Empty()) return true;
    for (auto it = covers_.rbegin(); it != covers_.rend() && it->first > index; ++it) {
        if (it->second.Contains(drawn)) return true;
    }
    return false;
}

void SdlRenderer::DrawUncovered(const PixelRect& area) {
    // The background shows only where no opaque rectangle lies over it.
    const bool background_covered =
        std::any_of(covers_.begin(), covers_.end(),
                    [&](const auto& cover) { return cover.second.Contains(area); });
    if (!background_covered) DrawBackground(area);
    for (std::size_t i = 0; i < frame_.commands.size(); ++i) {
        if (Covered(i, area) || DrawAroundCovers(i, area)) continue;
        Draw(frame_.commands[i]);
    }
}

// Draws a plain fill in pieces around the covers above it and returns true, or returns false when
// the caller should draw it the usual way. It is limited to fills that go through the direct
// loops; a fill has no samples that a clip could shift, so pieces and whole agree.
bool SdlRenderer::DrawAroundCovers(std::size_t index, const PixelRect& area) {
    const DrawCommand& command = frame_.commands[index];
    if (!DrawsDirectly() || !IsPlainFill(command)) return false;
    const PixelRect drawn = footprints_[index].bounds.Intersect(area);
    // The parts of the fill that no opaque fill above it hides, cut around
    // the large ones (each cut leaves at most four rectangles).
    constexpr std::size_t kMostPieces = 16;
    pieces_.assign(1, drawn);
    bool cut = false;
    for (auto it = covers_.rbegin(); it != covers_.rend() && it->first > index; ++it) {
        const PixelRect& cover = it->second;
        if (cover.Intersect(drawn).Area() < kSmallestCover) continue;
        cut_pieces_.clear();
        for (const PixelRect& piece : pieces_) {
            const PixelRect hidden = piece.Intersect(cover);
            if (hidden.Empty()) {
                cut_pieces_.push_back(piece);
                continue;
            }
            cut = true;
            // Strips above and below across the full width, then left and right between them. A
            // 100 by 100 piece with a hole from (20, 20) to (80, 80) leaves 100 by 20 twice and 20
            // by 60 twice, 6400 pixels. As the pieces do not overlap, a translucent fill still
            // blends once per pixel.
            for (const PixelRect& rest : {PixelRect{piece.x0, piece.y0, piece.x1, hidden.y0},
                                          PixelRect{piece.x0, hidden.y1, piece.x1, piece.y1},
                                          PixelRect{piece.x0, hidden.y0, hidden.x0, hidden.y1},
                                          PixelRect{hidden.x1, hidden.y0, piece.x1, hidden.y1}}) {
                if (!rest.Empty()) cut_pieces_.push_back(rest);
            }
        }
        pieces_.swap(cut_pieces_);
        // Stopping early does not change the picture: the pieces still contain everything visible,
        // and the covers not yet cut out are painted over it later.
        if (pieces_.size() > kMostPieces) break;
    }
    if (!cut) return false;
    // A plain fill clipped to a piece fills exactly its own pixels there.
    const std::optional<PixelRect> whole_area = area_;
    for (const PixelRect& piece : pieces_) {
        area_ = piece;
        // SetClip compares only the command's clip with the last one and would miss the change of
        // area_, so it is made to start afresh.
        clip_set_ = false;
        Draw(command);
    }
    area_ = whole_area;
    clip_set_ = false;
    return true;
}

// Weighs a redraw of the areas against one of the whole output by an estimate in pixels. With two
// commands of 100000 pixels and one area exactly over one of them, full is 203000 and partial 1500
// + 101500 = 103000.
bool SdlRenderer::PartialIsCheaper(const std::vector<PixelRect>& areas) const {
    if (areas.empty()) return true;
    // Each area draws every command that touches it, clipped to it.
    long long full = 0, partial = kCommandCost * static_cast<long long>(areas.size());
    for (const Footprint& footprint : footprints_) {
        if (footprint.bounds.Empty()) continue;
        full += kCommandCost + footprint.bounds.Area();
        for (const PixelRect& area : areas) {
            const long long overlap = footprint.bounds.Intersect(area).Area();
            if (overlap > 0) partial += kCommandCost + overlap;
        }
    }
    // In whole numbers this asks for partial to be below nine tenths of full, so a doubtful gain
    // leads to the plain full redraw.
    return partial * 10 < full * 9;
}

// Rasterize for one area: area_ makes SetClip cut each command's clip to it. DrawBuilt resets
// area_ after the last one.
void SdlRenderer::RasterizeArea(const PixelRect& area) {
    area_ = area;
    blending_ = true;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    clip_set_ = false;
    current_clip_.reset();
    clip_pixels_ = area;
    const SDL_Rect clip{area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0};
    SDL_RenderSetClipRect(renderer_, &clip);
    DrawUncovered(area);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

PixelRect SdlRenderer::ClipPixels(const Rect& clip) const {
    const float x0 = clip.min.x * canvas_scale_ + canvas_offset_.x;
    const float x1 = clip.Max().x * canvas_scale_ + canvas_offset_.x;
    const float top = output_.y - (clip.Max().y * canvas_scale_ + canvas_offset_.y);
    const float bottom = output_.y - (clip.min.y * canvas_scale_ + canvas_offset_.y);
    PixelRect r;
    r.x0 = static_cast<int>(std::floor(x0));
    r.y0 = static_cast<int>(std::floor(top));
    r.x1 = r.x0 + std::max(1, static_cast<int>(std::ceil(x1)) - r.x0);
    r.y1 = r.y0 + std::max(1, static_cast<int>(std::ceil(bottom)) - r.y0);
    return r;
}

// Makes SDL's clip and clip_pixels_ hold the command's clip cut to the area being redrawn; the
// direct loops read clip_pixels_, since they do not pass through SDL. False means that nothing can
// show and the command is to be skipped.
bool SdlRenderer::SetClip(const std::optional<Rect>& clip) {
    if (clip_set_ && current_clip_ == clip) return true;
    clip_set_ = true;
    current_clip_ = clip;
    std::optional<PixelRect> pixels;
    if (clip) pixels = ClipPixels(*clip);
    if (area_) pixels = pixels ? pixels->Intersect(*area_) : *area_;
    clip_pixels_ = pixels;
    if (!pixels) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return true;
    }
    // SDL takes an empty clip rectangle for no clipping at all.
    if (pixels->Empty()) {
        // current_clip_ already names the new clip although SDL still has the old one, so the
        // remembered state is declared invalid; otherwise the next command with this clip would
        // draw under the wrong one.
        clip_set_ = false;
        return false;
    }
    const SDL_Rect r{pixels->x0, pixels->y0, pixels->x1 - pixels->x0, pixels->y1 - pixels->y0};
    SDL_RenderSetClipRect(renderer_, &r);
    return true;
}

// Paints one command, or while measuring_ is set only notes its bounds. The order is the same for
// both: test the numbers, drop what is off the output, set the clip (when painting), then go by
// kind.
void SdlRenderer::Draw(const DrawCommand& command) {
    const Affine to_screen = ToScreen(command.transform);
    // A transform gone bad (a scale tweened to infinity, a NaN from a
    // division by zero in game code) draws nothing rather than garbage.
    for (float v :
         {to_screen.a, to_screen.b, to_screen.c, to_screen.d, to_screen.tx, to_screen.ty,
          command.rect.min.x, command.rect.min.y, command.rect.size.x, command.rect.size.y}) {
        if (!std::isfinite(v)) return;
    }
    // Nothing of a rectangle-shaped command off the output is drawn.
    if (command.kind != DrawKind::Polyline && command.kind != DrawKind::Particles) {
        const Vec2 max = command.rect.Max();
        const Rect screen =
            Quad{{to_screen.Apply(command.rect.min), to_screen.Apply({max.x, command.rect.min.y}),
                  to_screen.Apply(max), to_screen.Apply({command.rect.min.x, max.y})}}
                .Bounds();
        const bool text_may_overflow = command.kind == DrawKind::Text;
        if (!text_may_overflow && (screen.Max().x < 0 || screen.Max().y < 0 ||
                                   screen.min.x > output_.x || screen.min.y > output_.y)) {
            return;
        }
    }
    if (!measuring_ && !SetClip(command.clip)) return;
    switch (command.kind) {
        case DrawKind::Fill:
            if (!command.outline.empty()) {
                FillPolygon(to_screen, command.outline, command.color);
            } else {
                FillQuad(to_screen, command.rect, command.color);
            }
            break;
        case DrawKind::Sprite: {
            SpriteTexture* sprite = SpriteFor(command.sprite);
            if (!sprite || (!sprite->texture && sprite->picture.Empty())) {
                if (command.outline.empty()) {
                    if (!DrawCachedShape(command, to_screen)) DrawPlaceholder(command, to_screen);
                } else {
                    FillPolygon(to_screen, command.outline, command.color);
                }
                break;
            }
            if (!command.outline.empty()) {
                // A filled outline needs triangles with texture coordinates, which the direct
                // loops do not offer, so headless this is where the texture gets made.
                if (SDL_Texture* texture = TextureOf(*sprite)) {
                    FillPolygon(to_screen, command.outline, command.color, texture,
                                &command.outline_uv);
                }
                break;
            }
            const Rect rect = FittedRect(command, sprite->width, sprite->height);
            if (DrawsDirectly() && !sprite->picture.Empty()) {
                DrawSpriteDirectly(*sprite, to_screen, rect, command.color, command.uv);
                break;
            }
            if (!TextureOf(*sprite)) break;
            // An opaque picture drawn opaquely is copied: blending it (a
            // scaled table felt) would cost several times more for the same
            // pixels.
            SDL_SetTextureBlendMode(sprite->texture, sprite->opaque && ToSdl(command.color).a == 255
                                                         ? SDL_BLENDMODE_NONE
                                                         : SDL_BLENDMODE_BLEND);
            FillQuad(to_screen, rect, command.color, sprite->texture, command.uv);
            // Put back at once, because FillPolygon uses the sprite's texture without setting its
            // mode.
            SDL_SetTextureBlendMode(sprite->texture, SDL_BLENDMODE_BLEND);
            break;
        }
        case DrawKind::Placeholder:
            if (!DrawCachedShape(command, to_screen)) DrawPlaceholder(command, to_screen);
            break;
        case DrawKind::Card:
            if (!DrawCachedShape(command, to_screen)) DrawCard(command, to_screen);
            break;
        case DrawKind::Text:
            DrawTexts(to_screen, command.runs, command.font, command.font_size, command.rect,
                      command.alignment, command.wrap, command.line_spacing);
            break;
        case DrawKind::Polyline:
            DrawPolyline(command, to_screen);
            break;
        case DrawKind::Particles:
            DrawParticles(command, to_screen);
            break;
    }
}

// Fills a plain or textured rectangle given in node space. uv is in fractions of the texture with
// y down. An upright rectangle becomes a fill or a copy, a turned or mirrored one two triangles.
void SdlRenderer::FillQuad(const Affine& to_screen, const Rect& rect, Color color,
                           SDL_Texture* texture, Rect uv) {
    if (rect.size.x <= 0 || rect.size.y <= 0) return;
    const SDL_Color c = ToSdl(color);
    if (c.a == 0) return;
    if (AxisAligned(to_screen)) {
        // Edges snap to whole pixels, so rectangles that share an edge (the
        // bands of a rounded rectangle, rows of a list) neither overlap nor
        // leave a gap.
        const float left = std::round(to_screen.a * rect.min.x + to_screen.tx);
        const float right = std::round(to_screen.a * rect.Max().x + to_screen.tx);
        const float top = std::round(to_screen.d * rect.Max().y + to_screen.ty);
        const float bottom = std::round(to_screen.d * rect.min.y + to_screen.ty);
        // A rectangle that rounds to no pixels is not drawn: 10.1 to 10.4 gives 10 to 10.
        if (right <= left || bottom <= top) return;
        const SDL_FRect dst{left, top, right - left, bottom - top};
        if (measuring_) {
            // The software renderer blits a picture unscaled when the
            // truncated size matches; otherwise it scales, and a scaled blit
            // that is clipped samples differently.
            bool scaled = false;
            if (texture) {
                int tw = 0, th = 0;
                SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
                const int sw = std::max(1, static_cast<int>(std::lround(uv.size.x * tw)));
                const int sh = std::max(1, static_cast<int>(std::lround(uv.size.y * th)));
                scaled = static_cast<int>(dst.w) != sw || static_cast<int>(dst.h) != sh;
            }
            Measure(left, top, right, bottom, scaled);
            return;
        }
        if (!texture) {
            if (DrawsDirectly()) {
                FillDirectly(left, top, right, bottom, c);
                return;
            }
            // An opaque fill is a plain fill of the pixels: blending it
            // would give the same picture at several times the cost.
            SetBlend(c.a != 255);
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer_, &dst);
            return;
        }
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        const bool whole = uv.min == Vec2{0, 0} && uv.size == Vec2{1, 1};
        SDL_Rect src{static_cast<int>(std::lround(uv.min.x * tw)),
                     static_cast<int>(std::lround(uv.min.y * th)),
                     std::max(1, static_cast<int>(std::lround(uv.size.x * tw))),
                     std::max(1, static_cast<int>(std::lround(uv.size.y * th)))};
        SDL_RenderCopyF(renderer_, texture, whole ? nullptr : &src, &dst);
        return;
    }
    const Vec2 max = rect.Max();
    // From the upper left clockwise as seen on an upright node. The texture's y runs down, so the
    // corner with the smallest x and largest y is paired with uv.min.
    const Vec2 corners[4] = {{rect.min.x, max.y}, max, {max.x, rect.min.y}, rect.min};
    const Vec2 uvs[4] = {uv.min,
                         {uv.min.x + uv.size.x, uv.min.y},
                         uv.min + uv.size,
                         {uv.min.x, uv.min.y + uv.size.y}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = to_screen.Apply(corners[i]);
        v[i] = SDL_Vertex{{p.x, p.y}, c, {uvs[i].x, uvs[i].y}};
    }
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    RenderTriangles(texture, v, 4, kIndices, 6);
}

void SdlRenderer::SetBlend(bool blend) {
    if (blend == blending_) return;
    blending_ = blend;
    SDL_SetRenderDrawBlendMode(renderer_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
}

void SdlRenderer::RenderTriangles(SDL_Texture* texture, const SDL_Vertex* vertices, int count,
                                  const int* indices, int index_count) {
    if (measuring_) {
        float x0 = std::numeric_limits<float>::max(), y0 = x0;
        float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
        for (int i = 0; i < count; ++i) {
            x0 = std::min(x0, vertices[i].position.x);
            y0 = std::min(y0, vertices[i].position.y);
            x1 = std::max(x1, vertices[i].position.x);
            y1 = std::max(y1, vertices[i].position.y);
        }
        // The software renderer may turn a textured rectangle back into a
        // scaled blit.
        Measure(x0, y0, x1, y1, texture != nullptr);
        return;
    }
    // Opaque untextured triangles need no blending; the software renderer
    // blends each triangle through a scratch surface, so skipping it matters.
    const bool opaque =
        !texture && std::all_of(vertices, vertices + count,
                                [](const SDL_Vertex& v) { return v.color.a == 255; });
    // A textured draw takes its blend mode from the texture, so the draw mode is left as it was.
    if (!texture) SetBlend(!opaque);
    SDL_RenderGeometry(renderer_, texture, vertices, count, indices, index_count);
}

void SdlRenderer::FillPolygon(const Affine& to_screen, const std::vector<Vec2>& points, Color color,
                              SDL_Texture* texture, const std::vector<Vec2>* uvs) {
    if (points.size() < 3) return;
    const SDL_Color c = ToSdl(color);
    if (c.a == 0) return;
    vertices_.clear();
    indices_.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 p = to_screen.Apply(points[i]);
        const Vec2 uv = uvs && i < uvs->size() ? (*uvs)[i] : Vec2{0, 0};
        vertices_.push_back(SDL_Vertex{{p.x, p.y}, c, {uv.x, uv.y}});
    }
    // A fan around point 0: five points give (0, 1, 2), (0, 2, 3) and (0, 3, 4). For a convex
    // outline it covers the inside exactly once.
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
        indices_.insert(indices_.end(), {0, i, i + 1});
    }
    RenderTriangles(texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                    static_cast<int>(indices_.size()));
}

namespace {

// Below this many pixels a rounded rectangle is cheaper as one batch of
// triangles than as separate rectangles.
constexpr float kSmallShapePixels = 96.0f * 96.0f;

float ClampRadius(const Rect& rect, float radius) {
    return std::clamp(radius, 0.0f, std::min(rect.size.x, rect.size.y) * 0.5f);
}

}  // namespace

// Adds a rounded rectangle to vertices_ and indices_ without drawing it, so several can go out in
// one call of FlushTriangles. radius must already be limited by ClampRadius, or the bands would
// get negative sizes and the corners cross.
void SdlRenderer::AppendRoundedRect(const Affine& to_screen, const Rect& rect, float radius,
                                    SDL_Color c, bool with_bands) {
    const Vec2 lo = rect.min, hi = rect.Max();
    auto add = [&](Vec2 p) {
        const Vec2 q = to_screen.Apply(p);
        vertices_.push_back(SDL_Vertex{{q.x, q.y}, c, {0, 0}});
    };
    if (with_bands) {
        // One band across the full width between the corners, and one above and below it between
        // the corner squares. 100 by 60 with radius 10 gives 100 by 40 and twice 80 by 10; none
        // overlap.
        const Rect bands[3] = {{{lo.x, lo.y + radius}, {rect.size.x, rect.size.y - 2 * radius}},
                               {{lo.x + radius, hi.y - radius}, {rect.size.x - 2 * radius, radius}},
                               {{lo.x + radius, lo.y}, {rect.size.x - 2 * radius, radius}}};
        for (const Rect& band : bands) {
            if (band.size.x <= 0 || band.size.y <= 0) continue;
            const int base = static_cast<int>(vertices_.size());
            add(band.min);
            add({band.Max().x, band.min.y});
            add(band.Max());
            add({band.min.x, band.Max().y});
            indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    constexpr int kSteps = 4;
    // In the order of the angles used below: corner 0 is the upper right and spans 0 to 90
    // degrees, corner 1 the upper left from 90, and so on round.
    const Vec2 centres[4] = {{hi.x - radius, hi.y - radius},
                             {lo.x + radius, hi.y - radius},
                             {lo.x + radius, lo.y + radius},
                             {hi.x - radius, lo.y + radius}};
    for (int corner = 0; corner < 4; ++corner) {
        const int base = static_cast<int>(vertices_.size());
        add(centres[corner]);
        for (int s = 0; s <= kSteps; ++s) {
            const float a = (corner * 90.0f + s * 90.0f / kSteps) * std::numbers::pi_v<float> / 180;
            add(centres[corner] + Vec2{std::cos(a), std::sin(a)} * radius);
            if (s > 0) indices_.insert(indices_.end(), {base, base + s, base + s + 1});
        }
    }
}

void SdlRenderer::FlushTriangles() {
    if (!indices_.empty()) {
        RenderTriangles(nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                        indices_.data(), static_cast<int>(indices_.size()));
    }
    vertices_.clear();
    indices_.clear();
}

void SdlRenderer::FillRoundedRect(const Affine& to_screen, const Rect& rect, float radius,
                                  Color color) {
    if (rect.size.x <= 0 || rect.size.y <= 0) return;
    radius = ClampRadius(rect, radius);
    const float ppu = PixelsPerUnit(to_screen);
    // Small on screen: the corners would not show.
    if (radius * ppu < 1.5f) {
        FillQuad(to_screen, rect, color);
        return;
    }
    const SDL_Color c = ToSdl(color);
    vertices_.clear();
    indices_.clear();
    // The size is compared in output pixels: node area times the square of the scale. Only an
    // opaque shape below 9216 pixels goes out as one batch.
    if (c.a == 255 && rect.size.x * rect.size.y * ppu * ppu < kSmallShapePixels) {
        AppendRoundedRect(to_screen, rect, radius, c, true);
        FlushTriangles();
        return;
    }
    // Three bands that do not overlap (so a translucent colour blends once)
    // and four small corner fans. Large or translucent triangles are slow in
    // the software renderer, so the bulk is drawn as rectangles.
    const Vec2 lo = rect.min, hi = rect.Max();
    FillQuad(to_screen, {{lo.x, lo.y + radius}, {rect.size.x, rect.size.y - 2 * radius}}, color);
    FillQuad(to_screen, {{lo.x + radius, hi.y - radius}, {rect.size.x - 2 * radius, radius}},
             color);
    FillQuad(to_screen, {{lo.x + radius, lo.y}, {rect.size.x - 2 * radius, radius}}, color);
    AppendRoundedRect(to_screen, rect, radius, c, false);
    FlushTriangles();
}

void SdlRenderer::DrawTexts(const Affine& to_screen, const std::vector<TextRun>& runs,
                            std::string_view font, float font_size, const Rect& rect,
                            TextAnchor alignment, bool wrap, float line_spacing) {
    TextRequest request;
    request.runs = &runs;
    request.font = font;
    request.font_size = font_size;
    request.rect = rect;
    request.alignment = alignment;
    request.wrap = wrap;
    request.line_spacing = line_spacing;
    request.pixels_per_unit = PixelsPerUnit(to_screen);
    const TextLayout* layout = text_->Layout(request);
    if (!layout) return;
    // Node units per pixel of the layout: a font size of 20 laid out at 40 pixels gives 0.5, so a
    // piece 60 pixels wide covers 30 units.
    const float unit = font_size / static_cast<float>(layout->pixel_size);
    for (const TextPiece& piece : layout->pieces) {
        TextTexture* texture = text_->Texture(*layout, piece);
        if (!texture || piece.run >= runs.size()) continue;
        const Vec2 size{texture->width * unit, texture->height * unit};
        // The layout gives the upper left corner, but a Rect starts at its lower left, so the
        // height is taken off.
        const Rect quad{{piece.top_left.x, piece.top_left.y - size.y}, size};
        if (DrawTextDirectly(to_screen, quad, *texture, runs[piece.run].color)) continue;
        if (SDL_Texture* drawn = text_->SdlTexture(*texture)) {
            FillQuad(to_screen, quad, runs[piece.run].color, drawn);
        }
    }
}

void SdlRenderer::FillDirectly(float left, float top, float right, float bottom, SDL_Color color) {
    SDL_RenderFlush(renderer_);  // what SDL still queues lies under this
    const PixelTarget target{static_cast<std::uint32_t*>(surface_->pixels), surface_->pitch / 4,
                             surface_->w, surface_->h};
    const PixelRect whole{0, 0, surface_->w, surface_->h};
    FillPixels(target,
               {static_cast<int>(Edge(left)), static_cast<int>(Edge(top)),
                static_cast<int>(Edge(right)), static_cast<int>(Edge(bottom))},
               clip_pixels_ ? *clip_pixels_ : whole, {color.r, color.g, color.b, color.a});
}

// Returns true when the string is dealt with, measured or fully transparent included, and false
// when DrawTexts should fall back to a texture. A turned string, a missing coverage mask or
// drawing into a shape's texture all lead to false.
bool SdlRenderer::DrawTextDirectly(const Affine& to_screen, const Rect& quad, TextTexture& texture,
                                   Color color) {
    if (!surface_ || into_texture_ || texture.coverage.empty() || !AxisAligned(to_screen))
        return false;
    // The same whole-pixel edges FillQuad gives the string.
    const float left = std::round(to_screen.a * quad.min.x + to_screen.tx);
    const float right = std::round(to_screen.a * quad.Max().x + to_screen.tx);
    const float top = std::round(to_screen.d * quad.Max().y + to_screen.ty);
    const float bottom = std::round(to_screen.d * quad.min.y + to_screen.ty);
    if (right <= left || bottom <= top) return false;
    const bool stretched = right - left != static_cast<float>(texture.width) ||
                           bottom - top != static_cast<float>(texture.height);
    if (measuring_) {
        // A stretched string is measured as the stretched copy it may still
        // become (one that is clipped samples differently), so a redrawn
        // area takes all of it in.
        Measure(left, top, right, bottom, stretched);
        return true;
    }
    const SDL_Color c = ToSdl(color);
    const PixelRect dest{static_cast<int>(Edge(left)), static_cast<int>(Edge(top)),
                         static_cast<int>(Edge(right)), static_cast<int>(Edge(bottom))};
    if (stretched) return DrawStretchedText(dest, texture, c);
    if (c.a == 0) return true;
    SDL_RenderFlush(renderer_);
    const PixelTarget target{static_cast<std::uint32_t*>(surface_->pixels), surface_->pitch / 4,
                             surface_->w, surface_->h};
    const PixelRect whole{0, 0, surface_->w, surface_->h};
    BlendCoverage(target, dest.x0, dest.y0, texture.coverage.data(), texture.width,
                  texture.height, clip_pixels_ ? *clip_pixels_ : whole, {c.r, c.g, c.b, c.a});
    return true;
}

// Blends a resampled mask, but only when the whole string is visible. A clipped one returns false
// and goes through SDL's copy instead, which is why DrawTextDirectly measured it as sensitive to
// clipping.
bool SdlRenderer::DrawStretchedText(const PixelRect& dest, TextTexture& texture, SDL_Color c) {
    const PixelRect whole{0, 0, surface_->w, surface_->h};
    if (!whole.Contains(dest) || (clip_pixels_ && !clip_pixels_->Contains(dest))) return false;
    const int width = dest.x1 - dest.x0, height = dest.y1 - dest.y0;
    const std::vector<std::uint8_t>* stretched = text_->StretchedCoverage(texture, width, height);
    if (!stretched) return false;
    SDL_RenderFlush(renderer_);  // what SDL still queues lies under this
    const PixelTarget target{static_cast<std::uint32_t*>(surface_->pixels), surface_->pitch / 4,
                             surface_->w, surface_->h};
    BlendCoverageAsCopied(target, dest.x0, dest.y0, stretched->data(), width, height, whole,
                          {c.r, c.g, c.b, c.a});
    return true;
}

// One line of text in one colour, made to fit the width of rect. The layout is asked for twice:
// once to learn its width and once in DrawTexts, at the smaller size if it was too wide.
void SdlRenderer::DrawLabel(const Affine& to_screen, std::string text, float font_size,
                            const Rect& rect, TextAnchor alignment, Color color) {
    if (text.empty() || font_size <= 0) return;
    std::vector<TextRun> runs(1);
    runs[0].text = std::move(text);
    runs[0].color = color;
    TextRequest request;
    request.runs = &runs;
    request.font_size = font_size;
    request.rect = rect;
    request.alignment = alignment;
    request.wrap = false;
    request.pixels_per_unit = PixelsPerUnit(to_screen);
    // A label wider than its box is drawn smaller, so it stays inside.
    if (const TextLayout* layout = text_->Layout(request);
        layout && layout->extent.x > rect.size.x && layout->extent.x > 0) {
        // A label 120 units wide in a box of 90 goes from size 20 to 15.
        font_size *= rect.size.x / layout->extent.x;
    }
    DrawTexts(to_screen, runs, "", font_size, rect, alignment, false, 1);
}

namespace {

// The largest shape drawn from a texture of it, in pixels a side: larger ones
// (panels, backgrounds) are mostly plain fills already.
constexpr int kLargestCachedShape = 256;
// Pixels the shape textures keep beyond what the frame drew.
constexpr std::size_t kShapeCacheBytes = 256 * 1024;
// The largest picture drawn scaled that is kept at its drawn size, in output
// pixels, the most all such copies hold together, and how many frames one
// stays undrawn before it goes.
constexpr long long kLargestScaledPicture = 256 * 256;
constexpr std::size_t kScaledPictureBytes = 1024 * 1024;
constexpr int kScaledPictureIdle = 120;

}  // namespace

// Draws a placeholder or card from a picture of it, made the first time that look and size is
// needed. False means nothing was drawn or measured and the caller has to draw the shape itself.
// The tests of colour, size and angle come before the measuring step, so measuring and painting
// get the same answer from them.
bool SdlRenderer::DrawCachedShape(const DrawCommand& command, const Affine& to_screen) {
    // Only opaque shapes: drawing a translucent one into a clear texture and
    // blending that would not blend the same.
    if (ToSdl(command.color).a != 255) return false;
    const Rect& rect = command.rect;
    if (rect.size.x <= 0 || rect.size.y <= 0) return false;
    const bool aligned = AxisAligned(to_screen);
    // Turned or mirrored, a shape is drawn from its picture only headless,
    // by the renderer's own loops; a window draws its triangles.
    if (!aligned && (!surface_ || into_texture_)) return false;
    float left = 0, right = 0, top = 0, bottom = 0;
    int w = 0, h = 0;
    if (aligned) {
        left = std::round(to_screen.a * rect.min.x + to_screen.tx);
        right = std::round(to_screen.a * rect.Max().x + to_screen.tx);
        top = std::round(to_screen.d * rect.Max().y + to_screen.ty);
        bottom = std::round(to_screen.d * rect.min.y + to_screen.ty);
        w = static_cast<int>(right - left);
        h = static_cast<int>(bottom - top);
    } else {
        // The picture is made upright at about its size on screen, rounded
        // up to a step so that a card growing in flight is made again only
        // every few pixels, and drawn turned from it.
        const float across = std::hypot(to_screen.a, to_screen.b) * rect.size.x;
        const float along = std::hypot(to_screen.c, to_screen.d) * rect.size.y;
        // across and along are the lengths of the sides on screen, whatever the angle. The test is
        // written negated so that a NaN is turned away too.
        if (!(across >= 1 && along >= 1) || across > kLargestCachedShape ||
            along > kLargestCachedShape) {
            return false;
        }
        // Rounds up to a multiple of 8: a side of 61.2 becomes 62 and then 64, and the shape keeps
        // that picture until it grows past 64.
        w = std::min(kLargestCachedShape, (static_cast<int>(std::ceil(across)) + 7) / 8 * 8);
        h = std::min(kLargestCachedShape, (static_cast<int>(std::ceil(along)) + 7) / 8 * 8);
        CoveringEdges(to_screen, rect, left, top, right, bottom);
    }
    if (w <= 0 || h <= 0 || w > kLargestCachedShape || h > kLargestCachedShape) return false;
    if (measuring_) {
        // An unscaled copy, or a turned one whose pixels depend on their
        // places alone.
        Measure(left, top, right, bottom, false);
        return true;
    }
    // The texture holds the shape fitted to whole pixels; the shape's own
    // proportions come from its size in node units.
    DrawCommand key_fields;
    // Only what shapes the look goes into the key. Position, clip and node are left out, so equal
    // cards anywhere on the screen share one picture.
    key_fields.kind = command.kind;
    key_fields.rect = {{0, 0}, rect.size};
    key_fields.color = command.color;
    key_fields.text = command.text;
    key_fields.font_size = command.font_size;
    key_fields.card = command.card;
    // Maps the rectangle onto the texture from (0, 0) to (w, h), with y turned over. A 50 by 70
    // rectangle starting at (10, 20) with a 100 by 140 texture has scale 2: its top at y = 90 goes
    // to 180 - 180 = 0 and its bottom at 20 to 140.
    const Affine to_texture{static_cast<float>(w) / rect.size.x,
                            0,
                            0,
                            -static_cast<float>(h) / rect.size.y,
                            -rect.min.x * static_cast<float>(w) / rect.size.x,
                            rect.Max().y * static_cast<float>(h) / rect.size.y};
    const std::uint64_t key =
        Fingerprint(key_fields, {static_cast<float>(w), 0, 0, static_cast<float>(h), 0, 0});
    auto it = shape_textures_.find(key);
    if (it == shape_textures_.end()) {
        SDL_Texture* texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!texture) return false;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // SDL keeps the output's clip and viewport while the texture is the
        // target.
        if (SDL_SetRenderTarget(renderer_, texture) != 0) {
            SDL_DestroyTexture(texture);
            return false;
        }
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        // Keeps DrawTextDirectly from writing the labels into surface_ while the texture is the
        // target.
        into_texture_ = true;
        if (command.kind == DrawKind::Card) {
            DrawCard(command, to_texture);
        } else {
            DrawPlaceholder(command, to_texture);
        }
        into_texture_ = false;
        ShapeTexture shape{texture, {}, w, h, 0};
        if (surface_) {
            // Headless, the shape is drawn from its pixels.
            std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
            // Reads from the current render target, so it has to come before the target is set
            // back.
            if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                     w * 4) == 0) {
                shape.picture = MakePicture(std::move(pixels), w, h);
                SDL_DestroyTexture(texture);
                // A null texture tells the drawing below to use picture. If the pixels could not
                // be read, the texture stays and is copied by SDL.
                shape.texture = nullptr;
            }
        }
        SDL_SetRenderTarget(renderer_, nullptr);
        it = shape_textures_.emplace(key, std::move(shape)).first;
        shape_bytes_ += static_cast<std::size_t>(w) * h * 4;
    }
    it->second.last_used = frames_;
    if (!it->second.texture) {
        SDL_RenderFlush(renderer_);
        const PixelTarget target{static_cast<std::uint32_t*>(surface_->pixels), surface_->pitch / 4,
                                 surface_->w, surface_->h};
        const PixelRect whole{0, 0, surface_->w, surface_->h};
        const PixelRect& clip = clip_pixels_ ? *clip_pixels_ : whole;
        if (aligned) {
            BlendPicture(target, static_cast<int>(left), static_cast<int>(top), it->second.picture,
                         clip);
        } else {
            const PixelRect bounds{static_cast<int>(Edge(left)), static_cast<int>(Edge(top)),
                                   static_cast<int>(Edge(right)), static_cast<int>(Edge(bottom))};
            DrawMappedPicture(target, it->second.picture, {0, 0, w, h},
                              MapToTexels(to_screen, rect, {0, 0, w, h}), bounds, clip,
                              {255, 255, 255, 255}, Sampling::kNearest);
        }
        return true;
    }
    const SDL_Rect dst{static_cast<int>(left), static_cast<int>(top), w, h};
    SDL_RenderCopy(renderer_, it->second.texture, nullptr, &dst);
    return true;
}

// Drops the shapes unused for longest until the rest fit the limit. Those used by this frame are
// not candidates, so a frame that needs more than the limit keeps it all. The pairs sort by frame
// number first, with the key only breaking ties.
void SdlRenderer::TrimShapeTextures() {
    if (shape_bytes_ <= kShapeCacheBytes) return;
    std::vector<std::pair<int, std::uint64_t>> idle;
    for (const auto& [key, shape] : shape_textures_) {
        if (shape.last_used < frames_) idle.emplace_back(shape.last_used, key);
    }
    std::sort(idle.begin(), idle.end());
    for (const auto& [last_used, key] : idle) {
        if (shape_bytes_ <= kShapeCacheBytes) break;
        auto it = shape_textures_.find(key);
        shape_bytes_ -= static_cast<std::size_t>(it->second.width) * it->second.height * 4;
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        shape_textures_.erase(it);
    }
}

void SdlRenderer::ReleaseUnused() {
    std::erase_if(sprite_textures_, [&](const auto& entry) {
        if (entry.second->last_used >= frames_) return false;
        if (entry.second->texture) SDL_DestroyTexture(entry.second->texture);
        return true;
    });
    std::erase_if(shape_textures_, [&](const auto& entry) {
        if (entry.second.last_used >= frames_) return false;
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        shape_bytes_ -= static_cast<std::size_t>(entry.second.width) * entry.second.height * 4;
        return true;
    });
    // Every copy goes with the scene: a sprite freed here may be the one a
    // copy was made from.
    scaled_pictures_.clear();
    scaled_bytes_ = 0;
    text_->ReleaseUnused();
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

SDL_Texture* SdlRenderer::TextureOf(SpriteTexture& sprite) {
    if (sprite.texture || sprite.picture.Empty()) return sprite.texture;
    // The surface made below points at these pixels rather than copying them, so they must exist
    // as 32-bit values and outlive the surface. The texture gets its own copy, and only the
    // surface is freed.
    Expand(sprite.picture);
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormatFrom(
        sprite.picture.pixels.data(), sprite.picture.width, sprite.picture.height, 32,
        sprite.picture.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!pixels) return nullptr;
    sprite.texture = SDL_CreateTextureFromSurface(renderer_, pixels);
    SDL_FreeSurface(pixels);
    if (sprite.texture) SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_BLEND);
    return sprite.texture;
}

void SdlRenderer::DrawSpriteDirectly(SpriteTexture& sprite, const Affine& to_screen,
                                     const Rect& rect, Color color, const Rect& uv) {
    if (rect.size.x <= 0 || rect.size.y <= 0) return;
    const SDL_Color c = ToSdl(color);
    if (c.a == 0) return;
    Picture& picture = sprite.picture;
    // The part of the picture shown, in whole texels.
    const int sx = static_cast<int>(std::lround(std::clamp(uv.min.x, 0.0f, 1.0f) * picture.width));
    const int sy = static_cast<int>(std::lround(std::clamp(uv.min.y, 0.0f, 1.0f) * picture.height));
    const int sw = std::max(1, static_cast<int>(std::lround(std::clamp(uv.size.x, 0.0f, 1.0f) *
                                                            picture.width)));
    const int sh = std::max(1, static_cast<int>(std::lround(std::clamp(uv.size.y, 0.0f, 1.0f) *
                                                            picture.height)));
    const PixelRect source{sx, sy, sx + sw, sy + sh};
    const bool aligned = AxisAligned(to_screen);
    float left, top, right, bottom;
    if (aligned) {
        // The whole-pixel edges every axis-aligned rectangle gets.
        left = std::round(to_screen.a * rect.min.x + to_screen.tx);
        right = std::round(to_screen.a * rect.Max().x + to_screen.tx);
        top = std::round(to_screen.d * rect.Max().y + to_screen.ty);
        bottom = std::round(to_screen.d * rect.min.y + to_screen.ty);
        if (right <= left || bottom <= top) return;
    } else {
        CoveringEdges(to_screen, rect, left, top, right, bottom);
    }
    if (measuring_) {
        // Every pixel depends on its place alone, clipped or not.
        Measure(left, top, right, bottom, false);
        return;
    }
    SDL_RenderFlush(renderer_);  // what SDL still queues lies under this
    const PixelTarget target{static_cast<std::uint32_t*>(surface_->pixels), surface_->pitch / 4,
                             surface_->w, surface_->h};
    const PixelRect whole{0, 0, surface_->w, surface_->h};
    const PixelRect& clip = clip_pixels_ ? *clip_pixels_ : whole;
    const PixelRect bounds{static_cast<int>(Edge(left)), static_cast<int>(Edge(top)),
                           static_cast<int>(Edge(right)), static_cast<int>(Edge(bottom))};
    const Rgba8 tint{c.r, c.g, c.b, c.a};
    const bool plain = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    const int dw = bounds.x1 - bounds.x0, dh = bounds.y1 - bounds.y0;
    // A tint, a part of the picture or any change of size rules the plain copy out. PictureCover
    // counts on this branch being taken under its own conditions.
    if (aligned && plain && sx == 0 && sy == 0 && sw == picture.width && sh == picture.height &&
        dw == sw && dh == sh) {
        BlendPicture(target, bounds.x0, bounds.y0, picture, clip);  // an unscaled copy
        return;
    }
    // Upright, a scaled picture is sampled between texels; turned, from the
    // nearest one.
    const Sampling sampling =
        aligned && (dw != sw || dh != sh) ? Sampling::kBilinear : Sampling::kNearest;
    TexelMap map = MapToTexels(to_screen, rect, source);
    // The general map works from the unrounded rectangle; here the snapped one counts. 100 texels
    // onto 50 pixels from x = 20 give u = 2 x - 40, so pixel edge 20 is texel 0 and edge 70 is
    // texel 100.
    if (aligned) {
        // Exactly the snapped rectangle onto the source.
        map = {static_cast<double>(sw) / dw, 0, sx - bounds.x0 * static_cast<double>(sw) / dw,
               0, static_cast<double>(sh) / dh, sy - bounds.y0 * static_cast<double>(sh) / dh};
    }
    const bool opaque = sprite.opaque && c.a == 255;
    if (aligned && sampling == Sampling::kBilinear) {
        const ScaledKey key{&sprite, source, bounds, tint.r, tint.g, tint.b, tint.a, opaque};
        if (const Picture* scaled = ScaledPictureOf(key, map)) {
            BlendPicture(target, bounds.x0, bounds.y0, *scaled, clip);
            return;
        }
    }
    DrawMappedPicture(target, picture, source, map, bounds, clip, tint, sampling, opaque);
}

std::size_t SdlRenderer::ScaledKeyHash::operator()(const ScaledKey& k) const {
    std::size_t h = std::hash<const void*>{}(k.sprite);
    auto mix = [&](long long v) { h = (h ^ static_cast<std::size_t>(v)) * 0x100000001B3ull; };
    for (int v : {k.source.x0, k.source.y0, k.source.x1, k.source.y1, k.bounds.x0, k.bounds.y0,
                  k.bounds.x1, k.bounds.y1}) {
        mix(v);
    }
    mix(static_cast<long long>(k.r) << 24 | k.g << 16 | k.b << 8 | k.a);
    mix(k.opaque);
    return h;
}

// Hands out a kept scaled copy, made on the second frame in which the same sprite is drawn the
// same way. At first sight only the key is noted, and null sends the caller to the usual sampling.
// Since the bounds are part of the key, a sprite that moved by a pixel counts as new.
const Picture* SdlRenderer::ScaledPictureOf(const ScaledKey& key, const TexelMap& map) {
    const long long pixels = key.bounds.Area();
    if (pixels > kLargestScaledPicture) return nullptr;
    auto it = scaled_pictures_.find(key);
    if (it == scaled_pictures_.end()) {
        // Seen once: drawn the usual way. Only what is drawn the same way in
        // a later frame (not a coin in flight) is worth a copy.
        scaled_pictures_.emplace(key, ScaledPicture{{}, frames_, frames_});
        return nullptr;
    }
    ScaledPicture& entry = it->second;
    // Refreshed even when no copy exists yet, so that the key survives TrimScaledPictures until
    // the next frame.
    entry.last_used = frames_;
    if (!entry.picture.Empty()) return &entry.picture;
    // One frame can draw the same sprite several times, for instance once per changed area; that
    // does not yet show that it repeats.
    if (entry.first_seen == frames_) return nullptr;
    const std::size_t bytes = static_cast<std::size_t>(pixels) * 4;
    // With the limit reached, nothing is thrown out to make room; the sprite goes on being sampled
    // until idle copies are trimmed.
    if (scaled_bytes_ + bytes > kScaledPictureBytes) return nullptr;
    entry.picture = SampleMappedPicture(key.sprite->picture, key.source, map, key.bounds,
                                        {key.r, key.g, key.b, key.a}, Sampling::kBilinear,
                                        key.opaque);
    if (entry.picture.Empty()) return nullptr;
    scaled_bytes_ += bytes;
    return &entry.picture;
}

void SdlRenderer::TrimScaledPictures() {
    // A copy not drawn for a while goes (the frames drawn only in part do not
    // draw every picture); one seen once and not again goes at once.
    std::erase_if(scaled_pictures_, [&](const auto& entry) {
        const ScaledPicture& scaled = entry.second;
        // A copy last drawn in frame 100 goes in frame 221, when the distance first exceeds 120.
        const bool idle = scaled.picture.Empty() ? scaled.last_used < frames_
                                                 : frames_ - scaled.last_used > kScaledPictureIdle;
        if (idle && !scaled.picture.Empty()) {
            scaled_bytes_ -= static_cast<std::size_t>(scaled.picture.width) *
                             scaled.picture.height * 4;
        }
        return idle;
    });
}

void SdlRenderer::DrawPlaceholder(const DrawCommand& command, const Affine& to_screen) {
    const Rect& r = command.rect;
    const float ppu = PixelsPerUnit(to_screen);
    const float radius = std::min(8.0f, std::min(r.size.x, r.size.y) * 0.2f);
    // 1.5 pixels in node units, so 0.75 at a scale of 2; a scale of zero gives no border instead
    // of a division by zero.
    const float border = ppu > 0 ? 1.5f / ppu : 0;
    const Rect inner = Inset(r, border);
    const float inner_radius = std::max(0.0f, radius - border);
    const SDL_Color fill = ToSdl(command.color);
    if (fill.a == 255 && radius * ppu >= 1.5f &&
        r.size.x * r.size.y * ppu * ppu < kSmallShapePixels) {
        // Border and face in one batch.
        vertices_.clear();
        indices_.clear();
        // The border goes into the batch first, since triangles are drawn in order and the face
        // must lie on top.
        AppendRoundedRect(to_screen, r, ClampRadius(r, radius), ToSdl(Shade(command.color, 0.62f)),
                          true);
        AppendRoundedRect(to_screen, inner, ClampRadius(inner, inner_radius), fill, true);
        FlushTriangles();
    } else {
        FillRoundedRect(to_screen, r, radius, Shade(command.color, 0.62f));
        FillRoundedRect(to_screen, inner, inner_radius, command.color);
    }
    const float font_size = std::min(command.font_size, r.size.y * 0.42f);
    if (font_size * ppu < 7.0f) return;
    const Color ink = Luminance(command.color) > 0.55f
                          ? Color{0.1f, 0.1f, 0.12f, command.color.a}
                          : Color{0.96f, 0.96f, 0.96f, command.color.a};
    // A large placeholder (a background, a panel) names itself in its corner,
    // out of the way of what is drawn on it.
    const bool large = r.size.x * ppu > 360 && r.size.y * ppu > 180;
    DrawLabel(to_screen, command.text, font_size, Inset(r, large ? radius + 4 : radius * 0.5f),
              large ? TextAnchor::UpperLeft : TextAnchor::MiddleCenter, ink);
}

// Draws a card from nested rounded rectangles and labels. The measures are shares of the card's
// own size, so it keeps its look when scaled, apart from the thin edge of the face, which is held
// at 1.2 pixels. The command's colour is multiplied into every part.
void SdlRenderer::DrawCard(const DrawCommand& command, const Affine& to_screen) {
    const Rect& r = command.rect;
    const float m = std::min(r.size.x, r.size.y);
    const float radius = m * 0.09f;
    const Color tint = command.color;
    if (command.card.back) {
        FillRoundedRect(to_screen, r, radius, Tint({0.96f, 0.96f, 0.96f, 1}, tint));
        FillRoundedRect(to_screen, Inset(r, m * 0.06f), radius * 0.7f,
                        Tint({0.62f, 0.1f, 0.14f, 1}, tint));
        FillRoundedRect(to_screen, Inset(r, m * 0.16f), radius * 0.5f,
                        Tint({0.76f, 0.2f, 0.24f, 1}, tint));
        return;
    }
    FillRoundedRect(to_screen, r, radius, Tint({0.45f, 0.45f, 0.48f, 1}, tint));
    const float ppu = PixelsPerUnit(to_screen);
    FillRoundedRect(to_screen, Inset(r, ppu > 0 ? 1.2f / ppu : 0), radius,
                    Tint(Color::White(), tint));
    const Color ink = Tint(
        command.card.IsRed() ? Color{0.82f, 0.08f, 0.1f, 1} : Color{0.08f, 0.08f, 0.1f, 1}, tint);
    const float h = r.size.y;
    // Part counts from the bottom, so the rank's box at 0.7 is near the top: on a card of 100 by
    // 140 it runs from 98 to 135.8 in height, with text of size 33.6.
    DrawLabel(to_screen, command.card.RankLabel(), h * 0.24f, Part(r, 0.08f, 0.7f, 0.6f, 0.27f),
              TextAnchor::UpperLeft, ink);
    DrawLabel(to_screen, command.card.SuitSymbol(), h * 0.18f, Part(r, 0.08f, 0.5f, 0.4f, 0.2f),
              TextAnchor::UpperLeft, ink);
    DrawLabel(to_screen, command.card.SuitSymbol(), h * 0.46f, Part(r, 0.2f, 0.04f, 0.76f, 0.56f),
              TextAnchor::MiddleCenter, ink);
}

// Turns each segment into a quad in output pixels and sends them all as one batch. The points are
// transformed first and widened afterwards, so the line keeps an even width under a transform that
// scales the two axes differently.
void SdlRenderer::DrawPolyline(const DrawCommand& command, const Affine& to_screen) {
    const std::vector<Vec2>& points = command.outline;
    if (points.size() < 2) return;
    const SDL_Color c = ToSdl(command.color);
    // At least half a pixel to each side, so a thin line does not drop out when the node is scaled
    // down.
    const float half =
        std::clamp(command.line_width * PixelsPerUnit(to_screen) * 0.5f, 0.5f, 4096.0f);
    vertices_.clear();
    indices_.clear();
    // Four points make three segments, or four when closed; the modulo below then leads the last
    // one back to point 0.
    const std::size_t segments = command.loop ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const Vec2 a = to_screen.Apply(points[i]);
        const Vec2 b = to_screen.Apply(points[(i + 1) % points.size()]);
        const Vec2 d = b - a;
        const float length = d.Length();
        if (!(length > 0) || !std::isfinite(length)) continue;
        // Each segment is a quad, stretched by half the width at both ends so
        // that the joints close.
        const Vec2 along = d / length * half;
        // Turned by a right angle. From (0, 0) to (10, 0) with half 2, along is (2, 0) and across
        // (0, 2), and the quad spans x from -2 to 12 and y from -2 to 2.
        const Vec2 across{-along.y, along.x};
        const int base = static_cast<int>(vertices_.size());
        for (Vec2 p :
             {a - along + across, b + along + across, b + along - across, a - along - across}) {
            vertices_.push_back(SDL_Vertex{{p.x, p.y}, c, {0, 0}});
        }
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (indices_.empty()) return;
    RenderTriangles(nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                    static_cast<int>(indices_.size()));
}

// Draws the dots in output space in a single batch, which is cheaper than a call for each. Dots
// are not turned or squeezed with the node; only the mean scale affects their size.
void SdlRenderer::DrawParticles(const DrawCommand& command, const Affine& to_screen) {
    const float ppu = PixelsPerUnit(to_screen);
    vertices_.clear();
    indices_.clear();
    constexpr int kSides = 8;
    for (const DrawDot& dot : command.dots) {
        const Vec2 p = to_screen.Apply(dot.position);
        const float radius = std::max(0.5f, dot.size * ppu * 0.5f);
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(radius)) continue;
        if (p.x + radius < 0 || p.y + radius < 0 || p.x - radius > output_.x ||
            p.y - radius > output_.y) {
            continue;
        }
        const SDL_Color c = ToSdl(dot.color);
        const int base = static_cast<int>(vertices_.size());
        // Under two pixels of radius a square can hardly be told from a disc and needs two
        // triangles instead of eight.
        if (radius < 2.0f) {
            for (Vec2 corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
                const Vec2 q = p + corner * radius;
                vertices_.push_back(SDL_Vertex{{q.x, q.y}, c, {0, 0}});
            }
            indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            continue;
        }
        vertices_.push_back(SDL_Vertex{{p.x, p.y}, c, {0, 0}});
        for (int s = 0; s < kSides; ++s) {
            const float a = s * 2 * std::numbers::pi_v<float> / kSides;
            const Vec2 q = p + Vec2{std::cos(a), std::sin(a)} * radius;
            vertices_.push_back(SDL_Vertex{{q.x, q.y}, c, {0, 0}});
        }
        for (int s = 0; s < kSides; ++s) {
            // The modulo closes the ring: with eight sides the last triangle joins base + 8 to
            // base + 1.
            indices_.insert(indices_.end(), {base, base + 1 + s, base + 1 + (s + 1) % kSides});
        }
    }
    if (indices_.empty()) return;
    RenderTriangles(nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                    static_cast<int>(indices_.size()));
}

// Returns the cached entry, loading the picture on first use. A failure is cached as well, so its
// warning is not repeated while the entry stays. The pointer remains valid when other sprites are
// added, as the entry itself lives behind a unique_ptr, until ReleaseUnused or the destructor
// drops it.
SdlRenderer::SpriteTexture* SdlRenderer::SpriteFor(const std::string& sprite) {
    if (auto it = sprite_textures_.find(sprite); it != sprite_textures_.end()) {
        it->second->last_used = frames_;
        return it->second.get();
    }
    auto entry = std::make_unique<SpriteTexture>();
    entry->last_used = frames_;
    const std::filesystem::path& file = sprites_.PictureOf(sprite);
    if (!file.empty() && image_started_) {
        if (surface_) {
            // Headless, the palette reader goes first; only if it returns nothing does SDL_image
            // decode the file. A window has no use for the pixels and goes straight to a texture.
            entry->picture = ReadPalettePng(file);
            entry->opaque = IsOpaque(entry->picture);
        }
        if (SDL_Surface* picture = entry->picture.Empty() ? IMG_Load(file.c_str()) : nullptr) {
            if (surface_) {
                entry->picture = PictureOf(picture);
                entry->opaque = IsOpaque(entry->picture);
            } else {
                entry->opaque = IsOpaque(picture);
                entry->texture = SDL_CreateTextureFromSurface(renderer_, picture);
            }
            SDL_FreeSurface(picture);
        }
        if (entry->texture) {
            SDL_SetTextureBlendMode(entry->texture, SDL_BLENDMODE_BLEND);
            SDL_QueryTexture(entry->texture, nullptr, nullptr, &entry->width, &entry->height);
        } else if (!entry->picture.Empty()) {
            entry->width = entry->picture.width;
            entry->height = entry->picture.height;
            entry->opaque_box = OpaqueBox(entry->picture);
        } else {
            Log::Warning("The picture " + file.string() + " cannot be loaded (" + IMG_GetError() +
                         "); the sprite \"" + sprite + "\" draws as a placeholder");
        }
    }
    return sprite_textures_.emplace(sprite, std::move(entry)).first->second.get();
}

bool SdlRenderer::WriteSurface(SDL_Surface* surface, const std::filesystem::path& file) {
    if (!EnsureParentFolder(file, problem_)) return false;
    if (IMG_SavePNG(surface, file.c_str()) != 0) {
        problem_ = "Cannot write the screenshot " + file.string() + " (" + IMG_GetError() +
                   "); check that the folder is writable";
        return false;
    }
    return true;
}

// In a window the picture is taken at the next drawn frame, so true means only that the request
// was noted, and a failure then is logged. Headless, the file is written before this returns.
bool SdlRenderer::SaveScreenshot(const std::filesystem::path& file) {
    if (!renderer_) {
        problem_ = "No screenshot: the renderer is not open";
        return false;
    }
    if (!surface_) {
        pending_screenshot_ = file;
        return true;
    }
    if (undrawn_) DrawBuilt(false);
    SDL_RenderFlush(renderer_);
    // The PNG writer wants RGBA bytes and would convert the surface into a
    // copy as large as the screen: the pixels are reordered in place for it
    // instead, and back afterwards (a lossless swap of channels).
    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormatFrom(
        surface_->pixels, surface_->w, surface_->h, 32, surface_->pitch, SDL_PIXELFORMAT_RGBA32);
    // Both formats take four bytes a pixel, so the conversion can work in place. If it is refused,
    // surface_ is written in its own format.
    if (!rgba || SDL_ConvertPixels(surface_->w, surface_->h, surface_->format->format,
                                   surface_->pixels, surface_->pitch, SDL_PIXELFORMAT_RGBA32,
                                   surface_->pixels, surface_->pitch) != 0) {
        if (rgba) SDL_FreeSurface(rgba);
        return WriteSurface(surface_, file);
    }
    const bool written = WriteSurface(rgba, file);
    // Done whether or not the file was written: the renderer and the direct loops go on treating
    // these pixels as ARGB8888.
    SDL_ConvertPixels(surface_->w, surface_->h, SDL_PIXELFORMAT_RGBA32, surface_->pixels,
                      surface_->pitch, surface_->format->format, surface_->pixels, surface_->pitch);
    SDL_FreeSurface(rgba);
    return written;
}

std::vector<std::uint32_t> SdlRenderer::Pixels() {
    if (!surface_ || !renderer_) return {};
    if (undrawn_) DrawBuilt(false);
    SDL_RenderFlush(renderer_);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(surface_->w) * surface_->h);
    for (int y = 0; y < surface_->h; ++y) {
        // A row of the surface may be longer than its pixels, so the rows are found by pitch and
        // copied one at a time.
        const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * surface_->w, row,
                    static_cast<std::size_t>(surface_->w) * 4);
    }
    return pixels;
}

// Empties the event queue and returns false once a quit was among the events; the ones after it
// are still handled. Without a window no events are read and the answer is true.
bool SdlRenderer::PumpEvents(World& world) {
    if (!window_) return true;
    bool keep_running = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                              event.window.event == SDL_WINDOWEVENT_RESIZED)) {
            world.SetScreenSize(OutputSize());
            continue;
        }
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        if (pointer_input_.Handle(event, world, {static_cast<float>(ww), static_cast<float>(wh)},
                                  OutputSize())) {
            keep_running = false;
        }
    }
    return keep_running;
}

}  // namespace engine
