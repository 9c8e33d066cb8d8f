#pragma once

// The draw list: what one frame asks to be drawn, in draw order, before any
// pixel is touched. The SDL renderer builds it and then rasterizes it; tests
// build it with a RecordingRenderer and assert on it without pixels.
//
// Draw order is the tree's: the roots in World::Roots() order, each depth-
// first with a parent before its children and earlier siblings first; on one
// node its components draw in component order. A node that is not active in
// the hierarchy draws nothing, nor do its children. Every command carries:
//   - its node's transform (node space to canvas space, y up), so scale,
//     z-rotation and the squeeze of a y- or x-rotation are already in it;
//   - its colour, whose alpha includes every enclosing CanvasGroup's
//     (alphas multiply down the tree; a group that ignores its parents starts
//     again from its own);
//   - its clip: the intersection of the enabled Masks above its node, in
//     canvas space (none when nothing clips it). A Mask clips its node's
//     descendants, not its own graphic; with showMaskGraphic off its image is
//     not drawn. Commands that fall wholly outside their clip are dropped.
//
// What each component becomes:
//   Image with no sprite            Fill: a rectangle in its colour
//   Image whose sprite has a picture Sprite: the picture tinted by the colour
//   Image whose sprite is a card     Card: a card face (rank and suit) or back
//   Image whose sprite has no picture Placeholder: a rounded rectangle in its
//                                    colour with the sprite name small inside;
//                                    the name is reported once as missing
//                                    (SpriteFiles::ReportMissing)
//   Filled image, amount below 1     Fill or Sprite, cut to the filled part:
//                                    horizontal and vertical shrink the rect
//                                    (and the picture's part, uv), radial ones
//                                    become an outline polygon (a fan)
//   Image whose material is "round"  Fill or Sprite cut to the ellipse in
//   or "circle" (an avatar mask)     its rect (an outline polygon)
//   Text                             Text, with its rich-text runs
//   Polyline                         Polyline through its points
//   ParticleSystem                   Particles, one dot per live particle

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/World.h"
#include "engine/render/CardSprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Component;
class Node;
class SpriteFiles;

enum class DrawKind { Fill, Sprite, Placeholder, Card, Text, Polyline, Particles };

std::string_view ToString(DrawKind kind);

// The materials that mask an image to the ellipse in its rect; names match
// exactly.
inline constexpr std::string_view kRoundMaterial = "round";
inline constexpr std::string_view kCircleMaterial = "circle";
bool IsRoundMaterial(std::string_view material);

struct DrawDot {
    Vec2 position;   // node space
    float size = 1;  // diameter, node units
    Color color;     // alpha includes the canvas groups
};

struct DrawCommand {
    DrawKind kind = DrawKind::Fill;
    // The node that asked for it; valid until the tree changes.
    const Node* node = nullptr;
    Affine transform;         // node space to canvas space
    Rect rect;                // node space: the area drawn
    Rect uv{{0, 0}, {1, 1}};  // Sprite: the part of the picture in `rect` (0..1, y down)
    // A radial fill or a round mask: the area drawn as a fan around
    // outline[0] (node space), with the picture's coordinates of each point
    // in outline_uv. Polyline: the line's points.
    std::vector<Vec2> outline;
    std::vector<Vec2> outline_uv;
    Color color;
    std::optional<Rect> clip;  // canvas space
    std::string sprite;
    CardSprite card;  // Card
    bool preserve_aspect = false;

    // Text, and the label of a Placeholder.
    std::string text;           // the shown text, without mark-up
    std::vector<TextRun> runs;  // Text: styled runs, alphas include the canvas groups
    std::string font;
    float font_size = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float line_spacing = 1;

    // Polyline.
    float line_width = 0;
    bool loop = false;

    // Particles.
    std::vector<DrawDot> dots;

    // Every field back to its default (a new command's), for `new_kind`;
    // the lists and strings keep their storage.
    void Reset(DrawKind new_kind);

    // The command's rectangle in canvas space.
    Quad CanvasQuad() const;
    Rect CanvasBounds() const;
};

struct DrawList {
    std::vector<DrawCommand> commands;

    void Clear() { commands.clear(); }
    std::size_t Size() const { return commands.size(); }
    // The first command of a node; null when it drew nothing.
    const DrawCommand* Find(const Node* node) const;
    // The first Text or Placeholder command whose text is `text`.
    const DrawCommand* FindText(std::string_view text) const;
    // Position of a node's first command in draw order; -1 when it drew nothing.
    int IndexOf(const Node* node) const;
};

// Walks the tree into a draw list. `sprites` answers which sprites have pictures.
class DrawListBuilder {
  public:
    explicit DrawListBuilder(SpriteFiles& sprites) : sprites_(sprites) {}

    void Build(const World& world, DrawList& out);
    // One tree only (its root's ancestors' groups and masks are not applied).
    void BuildTree(const Node& root, DrawList& out);

  private:
    void Visit(const Node& node, const Affine& parent_transform, float parent_alpha,
               const std::optional<Rect>& clip, DrawList& out);
    // The next command of `out`: one of the last build's written over (its
    // strings and lists keep their storage, so a frame like the last one
    // allocates nothing), or a new one.
    DrawCommand& Next(DrawList& out, DrawKind kind);
    // Ends a build: what the last build had beyond this one's commands goes.
    void Finish(DrawList& out);
    // What a component draws or how it shapes drawing, looked up once per
    // component type rather than cast for each component each frame.
    enum class Role : unsigned char { None, Image, Text, Polyline, Particles, CanvasGroup, Mask };
    Role RoleOf(const Component& component);

    SpriteFiles& sprites_;
    std::size_t used_ = 0;  // commands of `out` written by this build
    std::unordered_map<const std::type_info*, Role> roles_;
};

// A renderer that only records: each frame's draw list, for tests and for
// runs that want the tree checked without pixels.
class RecordingRenderer final : public RenderBackend {
  public:
    RecordingRenderer();
    explicit RecordingRenderer(SpriteFiles& sprites);
    ~RecordingRenderer() override;

    void Render(World& world) override;
    const DrawList& LastFrame() const { return frame_; }
    int FramesRendered() const { return frames_; }

  private:
    std::unique_ptr<SpriteFiles> own_sprites_;
    DrawListBuilder builder_;
    DrawList frame_;
    int frames_ = 0;
};

}  // namespace engine
