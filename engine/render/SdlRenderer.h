#pragma once

// The SDL renderer: draws the world's node tree with SDL2, SDL2_ttf and
// SDL2_image, in a window or headless.
//
//   SdlRenderer renderer({.headless = true});   // no display needed
//   if (!renderer.Open()) { report renderer.Problem(); }
//   renderer.Attach(world);                     // world.Step() now draws in its render stage
//   world.StepFrames(3);
//   renderer.SaveScreenshot("out/frame.png");
//
// Each frame it builds the draw list (engine/render/DrawList.h) and
// rasterizes it: the 1706 x 960 reference canvas is fitted into the output
// keeping its aspect (World::CanvasScale / CanvasOffset), with black bars
// around it; canvas y is up, SDL's is down. Masks become clip rectangles,
// rotated and scaled nodes become textured triangles, and texts are laid out
// with the real glyph metrics of DejaVu Sans (which covers Vietnamese).
// Sprite pictures come from <assets>/sprites/<name>.png; fonts named by a
// Text come from <assets>/fonts/<name>.ttf, else the default face.
//
// Headless, a frame redraws only the areas where its draw list differs from
// the last frame's (engine/render/DirtyRegions.h): the picture is the same as
// a full redraw's, and a still screen costs next to nothing. A window redraws
// everything, since the shown buffer is not kept.
//
// A window turns the mouse and touches into the world's pointer events, and
// typed text into InputSystem::Type (see PumpEvents). Headless, it draws into
// an offscreen surface with SDL's software renderer and opens no video
// driver at all.

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/World.h"
#include "engine/render/DirtyRegions.h"
#include "engine/render/DrawList.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/SdlInput.h"
#include "engine/render/SpriteFiles.h"

namespace engine {

class TextPainter;
struct TextTexture;

struct SdlRendererOptions {
    bool headless = false;
    // Window or surface size in pixels; 0 takes the reference canvas size (a
    // window is made smaller to fit the screen).
    int width = 0;
    int height = 0;
    std::string title = "Velkora";
    bool vsync = true;
    // Empty: <assets>/sprites and <assets>/fonts.
    std::filesystem::path sprites_folder{};
    std::filesystem::path fonts_folder{};
    // Empty: TextPainter::FindDefaultFont.
    std::filesystem::path font_file{};
};

class SdlRenderer final : public RenderBackend {
  public:
    explicit SdlRenderer(SdlRendererOptions options = {});
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Opens the window (or the offscreen surface). False when it cannot, with
    // Problem() saying why and what to do.
    bool Open();
    bool IsOpen() const { return renderer_ != nullptr; }
    bool IsHeadless() const { return options_.headless; }
    const std::string& Problem() const { return problem_; }

    // Makes this the world's renderer and gives the world the output size.
    void Attach(World& world);

    // Draws the world (the world's render stage calls it).
    void Render(World& world) override;
    // The draw list of the last frame.
    const DrawList& LastFrame() const { return frame_; }
    int FramesRendered() const { return frames_; }

    // Output size in pixels.
    Vec2 OutputSize() const;

    // Writes the last frame as a PNG. Headless: at once. In a window: the
    // next Render captures its frame before showing it (the shown buffer
    // cannot be read back), and the result is logged. False on failure, with
    // Problem() set.
    bool SaveScreenshot(const std::filesystem::path& file);

    // Window only: handles the pending window, mouse, touch and keyboard
    // events. Returns false once the player asked to close the window.
    bool PumpEvents(World& world);

    SpriteFiles& Sprites() { return sprites_; }

    // Headless: the output's pixels as ARGB8888, row by row; empty in a window.
    std::vector<std::uint32_t> Pixels();

    // Headless: off makes every frame a full redraw (for comparing the two).
    void SetPartialRedraw(bool on) { partial_redraw_ = on; }
    // Headless: with `on`, a frame builds its draw list (a sprite drawn
    // without its picture is still reported) but draws its pixels only when
    // they are asked for (SaveScreenshot, Pixels), then as a full redraw. For
    // a scripted run whose pixels are seen only in its screenshots; the
    // pictures are the same as when every frame is drawn.
    void SetDrawOnDemand(bool on) { draw_on_demand_ = on; }
    // The output pixels the last frame redrew (the whole output for a full
    // redraw; none when nothing changed).
    long long LastRedrawnPixels() const { return last_redrawn_pixels_; }
    // The wall time the last Render took, in milliseconds.
    double LastRenderMilliseconds() const { return last_render_ms_; }
    // The processor time it took (of the calling thread), in milliseconds.
    double LastRenderProcessorMilliseconds() const { return last_render_processor_ms_; }

  private:
    struct SpriteTexture;

    // Draws the frame built last: its changed areas when `partial_allowed`
    // and cheaper, else all of it.
    void DrawBuilt(bool partial_allowed);
    void Rasterize();
    // The frame's opaque plain fills of some size and the pixels each fills.
    void FindOpaqueCovers();
    // The output pixels a sprite command surely paints opaque (a large
    // rectangle of its picture's opaque texels; empty: none).
    PixelRect PictureCover(const DrawCommand& command);
    // Whether what command `index` draws inside `area` lies wholly under an
    // opaque fill or picture drawn after it.
    bool Covered(std::size_t index, const PixelRect& area) const;
    // The background and every command not covered, inside `area`.
    void DrawUncovered(const PixelRect& area);
    // Draws a plain fill that large opaque fills above it partly hide only
    // where they leave it (its pixels under them would be painted over);
    // false when none of them hides enough of it to be worth the cuts.
    bool DrawAroundCovers(std::size_t index, const PixelRect& area);
    // Whether redrawing `areas` is estimated to cost less than a full redraw
    // (each area draws every command touching it, and a command costs more
    // than its pixels).
    bool PartialIsCheaper(const std::vector<PixelRect>& areas) const;
    // Redraws only `area`: its background, then every command that touches it.
    void RasterizeArea(const PixelRect& area);
    // Where each command of the frame lands, from the last frame's
    // measurements where the command is the same, else by measuring it.
    void MeasureFootprints();
    // While measuring: a primitive would touch these output pixels.
    void Measure(float x0, float y0, float x1, float y1, bool clip_sensitive);
    // Draws the canvas background under everything (the whole output, or the
    // area being redrawn).
    void DrawBackground(const PixelRect& area);
    void Draw(const DrawCommand& command);
    // False when the clip leaves nothing of the area being redrawn.
    bool SetClip(const std::optional<Rect>& clip);
    PixelRect ClipPixels(const Rect& clip) const;
    Affine ToScreen(const Affine& node_to_canvas) const;
    // The draw blend mode, switched only when it changes (each switch ends a
    // batch of draw calls).
    void SetBlend(bool blend);
    void RenderTriangles(SDL_Texture* texture, const SDL_Vertex* vertices, int count,
                         const int* indices, int index_count);
    void FillPolygon(const Affine& to_screen, const std::vector<Vec2>& points, Color color,
                     SDL_Texture* texture = nullptr, const std::vector<Vec2>* uvs = nullptr);
    void FillQuad(const Affine& to_screen, const Rect& rect, Color color,
                  SDL_Texture* texture = nullptr, Rect uv = {{0, 0}, {1, 1}});
    // Appends a rounded rectangle's triangles to the scratch buffers: its
    // corner fans, and with `with_bands` the rectangles between them.
    void AppendRoundedRect(const Affine& to_screen, const Rect& rect, float radius, SDL_Color color,
                           bool with_bands);
    // Draws and empties the scratch buffers.
    void FlushTriangles();
    void FillRoundedRect(const Affine& to_screen, const Rect& rect, float radius, Color color);
    // Headless, into the surface itself: whether the renderer's own pixel
    // loops (engine/render/PixelBlend.h) draw instead of SDL's.
    bool DrawsDirectly() const { return surface_ && !into_texture_; }
    // Fills (or blends) whole output pixels within the current clip.
    void FillDirectly(float left, float top, float right, float bottom, SDL_Color color);
    // An unturned string blended from its coverage, at its own size or
    // stretched (DrawStretchedText); false when the piece is not drawn that way.
    bool DrawTextDirectly(const Affine& to_screen, const Rect& quad, TextTexture& texture,
                          Color color);
    // Headless: a string drawn at another size than its own (`dest`), from
    // its coverage stretched once to that size (the pixels of the software
    // renderer's stretched copy that nothing clips); false when the clip or
    // the output would cut it, which leaves it to SDL's copy.
    bool DrawStretchedText(const PixelRect& dest, TextTexture& texture, SDL_Color color);
    void DrawTexts(const Affine& to_screen, const std::vector<TextRun>& runs, std::string_view font,
                   float font_size, const Rect& rect, TextAnchor alignment, bool wrap,
                   float line_spacing);
    void DrawLabel(const Affine& to_screen, std::string text, float font_size, const Rect& rect,
                   TextAnchor alignment, Color color);
    // Draws an opaque, axis-aligned placeholder or card face of at most
    // 256 pixels a side as one copy of a texture made the first time it is
    // drawn (its triangles and labels cost far more); false when the command
    // is not such a shape.
    bool DrawCachedShape(const DrawCommand& command, const Affine& to_screen);
    void TrimShapeTextures();
    // After the first frame of another scene: the pictures, shapes and
    // strings this frame did not draw are freed (a closed table's cards and
    // texts), and the freed heap goes back to the system.
    void ReleaseUnused();
    void DrawPlaceholder(const DrawCommand& command, const Affine& to_screen);
    void DrawCard(const DrawCommand& command, const Affine& to_screen);
    void DrawPolyline(const DrawCommand& command, const Affine& to_screen);
    void DrawParticles(const DrawCommand& command, const Affine& to_screen);
    SpriteTexture* SpriteFor(const std::string& sprite);
    // The sprite's texture, made from its pixels the first time SDL has to
    // draw it headless; null when it has none.
    SDL_Texture* TextureOf(SpriteTexture& sprite);
    // Headless: a sprite's picture drawn into `rect` by the renderer's own
    // loops, upright or turned, scaled or not.
    void DrawSpriteDirectly(SpriteTexture& sprite, const Affine& to_screen, const Rect& rect,
                            Color color, const Rect& uv);
    // A sprite's texels `source` drawn upright and scaled into the output
    // pixels `bounds`, tinted: the same pixels every time.
    struct ScaledKey {
        const SpriteTexture* sprite = nullptr;
        PixelRect source, bounds;
        std::uint8_t r = 255, g = 255, b = 255, a = 255;
        bool opaque = false;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        std::size_t operator()(const ScaledKey& k) const;
    };
    // Headless: the picture the scaled draw `key` (through `map`) gives, kept
    // at its drawn size once it is drawn the same way in a second frame, so
    // that it is then copied instead of sampled again; null while it is not
    // (the caller draws it through the map).
    const Picture* ScaledPictureOf(const ScaledKey& key, const TexelMap& map);
    void TrimScaledPictures();
    bool WriteSurface(SDL_Surface* surface, const std::filesystem::path& file);

    SdlRendererOptions options_;
    std::string problem_;
    bool video_started_ = false;
    bool image_started_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless target
    std::unique_ptr<TextPainter> text_;
    SpriteFiles sprites_;
    DrawListBuilder builder_;
    DrawList frame_;
    int frames_ = 0;
    std::map<std::string, std::unique_ptr<SpriteTexture>, std::less<>> sprite_textures_;
    struct ShapeTexture {
        SDL_Texture* texture = nullptr;  // in a window
        Picture picture;                 // headless: drawn by PixelBlend

        int width = 0;
        int height = 0;
        int last_used = 0;  // frame number
    };
    std::unordered_map<std::uint64_t, ShapeTexture> shape_textures_;  // by shape
    std::size_t shape_bytes_ = 0;
    struct ScaledPicture {
        Picture picture;  // empty until it is drawn the same way again
        int first_seen = 0;
        int last_used = 0;  // frame numbers
    };
    std::unordered_map<ScaledKey, ScaledPicture, ScaledKeyHash> scaled_pictures_;
    std::size_t scaled_bytes_ = 0;
    SdlPointerInput pointer_input_;
    std::optional<std::filesystem::path> pending_screenshot_;

    // Per frame: the output and the canvas placement.
    Vec2 output_{0, 0};
    float canvas_scale_ = 1;
    Vec2 canvas_offset_;
    std::optional<Rect> current_clip_;
    bool clip_set_ = false;
    // The output pixels the current clip leaves (none: the whole output).
    std::optional<PixelRect> clip_pixels_;
    bool into_texture_ = false;  // drawing a cached shape's texture
    bool blending_ = true;
    std::vector<SDL_Vertex> vertices_;  // scratch
    std::vector<int> indices_;

    // Partial redraws.
    bool partial_redraw_ = true;
    bool draw_on_demand_ = false;
    bool undrawn_ = false;     // the frame built last has not been drawn
    std::string built_scene_;  // the active scene when it was built
    std::vector<Footprint> footprints_;                      // this frame's, per command
    std::vector<std::pair<std::size_t, PixelRect>> covers_;  // by command index
    std::vector<PixelRect> pieces_, cut_pieces_;             // scratch of DrawAroundCovers
    std::vector<Footprint> last_footprints_;
    std::unordered_map<std::uint64_t, Footprint> last_measured_;  // by fingerprint
    Footprint* measuring_ = nullptr;
    bool have_last_frame_ = false;
    Vec2 last_output_{0, 0};
    float last_canvas_scale_ = 0;
    Vec2 last_canvas_offset_;
    std::optional<PixelRect> area_;  // the area being redrawn; none: all of it
    long long last_redrawn_pixels_ = 0;
    std::string last_scene_;
    double last_render_ms_ = 0;
    double last_render_processor_ms_ = 0;
};

}  // namespace engine
