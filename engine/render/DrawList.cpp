/*
 * Flattens the node tree into draw commands and answers queries on the finished list. A build sets
 * used_ to 0, lets Visit recurse with the parent's transform, alpha and clip, and ends with
 * Finish, which cuts off leftovers of the last build. Inside Visit, a command is claimed through
 * Next, filled in place and, when it turns out to show nothing, given back by lowering used_. The
 * geometry helpers at the top cut filled and round images into smaller rectangles or fans.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/render/SpriteFiles.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Polyline.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Anything fainter than this cannot change a pixel.
constexpr float kInvisibleAlpha = 1.0f / 512.0f;

// With no clip so far, the new rectangle is the clip. Disjoint rectangles give a size clamped to 0
// rather than a negative one: x ranges 0..10 and 20..30 give lo 20, hi 10 and width 0, which
// IsEmpty then catches in Visit.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    const Vec2 lo{std::max(a->min.x, b.min.x), std::max(a->min.y, b.min.y)};
    const Vec2 hi{std::min(a->Max().x, b.Max().x), std::min(a->Max().y, b.Max().y)};
    return Rect{lo, {std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)}};
}

// Strict comparisons: rectangles that merely share an edge do not overlap.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
}

bool IsEmpty(const Rect& r) {
    return r.size.x <= 0 || r.size.y <= 0;
}

// All four corners are needed because a rotation can make any of them the extreme one. The result
// is axis-aligned, so for a rotated rectangle it is larger than the shape: a 100 by 100 square
// turned by 45 degrees gives about 141 by 141.
Rect BoundsOf(const Affine& t, const Rect& r) {
    const Vec2 max = r.Max();
    return Quad{
        {t.Apply(r.min), t.Apply({max.x, r.min.y}), t.Apply(max), t.Apply({r.min.x, max.y})}}
        .Bounds();
}

// Where a ray from `from` (inside or on the edge of `r`) leaves the rectangle.
Vec2 RayExit(const Rect& r, Vec2 from, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const Vec2 d{std::cos(radians), std::sin(radians)};
    // The nearest side the ray is heading for decides the exit, so t is the smallest of the
    // distances. Directions within kTiny of an axis skip the sides parallel to them, which avoids
    // dividing by almost zero. From (0,0) in the unit square at 45 degrees, both distances are
    // about 1.414 and the exit is the corner (1,1).
    float t = std::numeric_limits<float>::infinity();
    constexpr float kTiny = 1e-6f;
    if (d.x > kTiny) t = std::min(t, (r.Max().x - from.x) / d.x);
    if (d.x < -kTiny) t = std::min(t, (r.min.x - from.x) / d.x);
    if (d.y > kTiny) t = std::min(t, (r.Max().y - from.y) / d.y);
    if (d.y < -kTiny) t = std::min(t, (r.min.y - from.y) / d.y);
    // A ray that starts on an edge and rounds to a slightly negative distance stays at its
    // starting point.
    if (!std::isfinite(t) || t < 0) t = 0;
    return from + d * t;
}

// The filled part of a radial fill: a fan around its centre, whose edge runs
// along the rectangle from the start angle through every corner it passes.
// Angles are measured in the rectangle's own 0..1 square and then stretched
// with it, so a quarter of a 360 fill always ends in a corner.
std::vector<Vec2> RadialFan(const Rect& rect, FillMethod method, int origin, bool clockwise,
                            float amount) {
    const Rect r{{0, 0}, {1, 1}};
    const Vec2 lo = r.min, hi = r.Max(), mid = r.Center();
    // Wraps any origin into 0..3, negative ones too (-1 becomes 3), so it can index the tables
    // below.
    origin = ((origin % 4) + 4) % 4;
    Vec2 centre;
    float range_lo = 0, total = 360;
    switch (method) {
        case FillMethod::Radial90: {
            // Origins: bottom-left, top-left, top-right, bottom-right.
            static constexpr float kLow[4] = {0, -90, 180, 90};
            const Vec2 corners[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
            centre = corners[origin];
            // The lowest angle of the quarter turn that lies inside the rectangle, seen from that
            // corner: 0..90 from the bottom-left, 180..270 from the top-right.
            range_lo = kLow[origin];
            total = 90;
            break;
        }
        case FillMethod::Radial180: {
            // Origins: bottom, left, top, right (the middle of that edge).
            static constexpr float kLow[4] = {0, -90, 180, 90};
            const Vec2 edges[4] = {{mid.x, lo.y}, {lo.x, mid.y}, {mid.x, hi.y}, {hi.x, mid.y}};
            centre = edges[origin];
            range_lo = kLow[origin];
            total = 180;
            break;
        }
        default: {
            // Origins: bottom, right, top, left.
            static constexpr float kStart[4] = {-90, 0, 90, 180};
            centre = mid;
            range_lo = kStart[origin];
            total = 360;
            break;
        }
    }
    // Angles grow counter-clockwise, so a clockwise sweep is negative. A Radial90 fill from the
    // bottom-left, clockwise at 0.5, sweeps -45 from start 90 to end 45: its fan is the centre
    // (0,0), then (0,1) and (1,1).
    const float sweep = total * amount * (clockwise ? -1.0f : 1.0f);
    // A 360 fill starts at its origin whichever way it turns; the others start
    // at the end of their range that the turn leaves from.
    const float start =
        (method == FillMethod::Radial360 || !clockwise) ? range_lo : range_lo + total;
    const float end = start + sweep;

    // The start stays first and the end is added last; between them go the corners the sweep
    // passes, without which the fan would cut straight across them. A Radial360 fill at 0.5,
    // counter-clockwise from the bottom, runs from -90 to 90 and picks up the corners at -45 and
    // 45, giving the right half.
    std::vector<float> angles{start};
    const Vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    const float a_min = std::min(start, end), a_max = std::max(start, end);
    for (Vec2 corner : corners) {
        const Vec2 d = corner - centre;
        // The corner that is itself the centre has no direction.
        if (d.Length() < 1e-4f) continue;
        float a = std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
        while (a > a_min) a -= 360;
        // atan2 gives -180..180, but a range may reach 360. The angle has been turned back to
        // a_min or below and now steps up by whole turns: for a Radial180 fill from the top, the
        // bottom-left corner at about -117 is found at about 243.
        for (; a < a_max; a += 360) {
            // Strict on both sides, so a corner exactly at the start or end is not added twice.
            if (a > a_min && a < a_max) angles.push_back(a);
        }
    }
    angles.push_back(end);
    // The corners were found in rectangle order; the fan needs them in the order of the turn. Only
    // the inner angles are sorted, because start and end already stand in their places.
    if (clockwise) {
        std::sort(angles.begin() + 1, angles.end() - 1, std::greater<>());
    } else {
        std::sort(angles.begin() + 1, angles.end() - 1);
    }
    std::vector<Vec2> fan{centre};
    for (float a : angles) fan.push_back(RayExit(r, centre, a));
    for (Vec2& p : fan) p = rect.min + p.Scaled(rect.size);
    return fan;
}

// Picture coordinates (0..1, y down) of a point of the image's rectangle.
Vec2 UvOf(const Rect& r, Vec2 p) {
    // A rectangle without width or height would divide by zero, so that coordinate is taken as 0.
    // Node space has y up and pictures have y down, hence the flip of v.
    const float u = r.size.x != 0 ? (p.x - r.min.x) / r.size.x : 0;
    const float v = r.size.y != 0 ? (p.y - r.min.y) / r.size.y : 0;
    return {u, 1.0f - v};
}

// Cuts a filled image's command to its filled part. False when nothing is left.
bool ApplyFill(const Image& image, DrawCommand& command) {
    // Only amounts strictly between 0 and 1 reach the cutting below, so a radial sweep stays under
    // a full turn.
    const float amount = image.FillAmount();
    if (amount >= 1.0f) return true;
    if (amount <= 0.0f) return false;
    Rect& r = command.rect;
    switch (image.GetFillMethod()) {
        case FillMethod::Horizontal: {
            // uv holds a corner and a size, and shrinks with the rectangle so the picture is cut,
            // not squeezed. With width 200, amount 0.25 and origin 1, the rectangle moves right by
            // 150 and becomes 50 wide, and uv starts at 0.75 with width 0.25. The move needs the
            // old width, so the size is set last.
            const float w = r.size.x * amount;
            if (image.FillOrigin() == 1) {  // from the right
                r.min.x += r.size.x - w;
                command.uv = {{1 - amount, 0}, {amount, 1}};
            } else {
                command.uv = {{0, 0}, {amount, 1}};
            }
            r.size.x = w;
            return true;
        }
        case FillMethod::Vertical: {
            // As for horizontal, but uv counts from the top: filling from the bottom at 0.25 keeps
            // the picture's lowest quarter, so v starts at 0.75.
            const float h = r.size.y * amount;
            if (image.FillOrigin() == 1) {  // from the top
                r.min.y += r.size.y - h;
                command.uv = {{0, 0}, {1, amount}};
            } else {
                command.uv = {{0, 1 - amount}, {1, amount}};
            }
            r.size.y = h;
            return true;
        }
        default:
            // The rectangle stays whole here; the outline does the cutting, and its picture
            // coordinates are measured against the full rectangle.
            command.outline = RadialFan(r, image.GetFillMethod(), image.FillOrigin(),
                                        image.FillClockwise(), amount);
            command.outline_uv.reserve(command.outline.size());
            for (Vec2 p : command.outline) command.outline_uv.push_back(UvOf(r, p));
            return true;
    }
}

// The ellipse inside a rectangle, as a fan around its centre.
void Ellipse(const Rect& r, std::vector<Vec2>& fan) {
    constexpr int kSides = 32;
    fan.assign(1, r.Center());
    // One step more than there are sides: the last point falls on the first rim point again and
    // closes the fan, making 34 points with the centre.
    for (int i = 0; i <= kSides; ++i) {
        const float a = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / kSides;
        fan.push_back(r.Center() + Vec2{std::cos(a) * r.size.x, std::sin(a) * r.size.y} * 0.5f);
    }
}

}  // namespace

bool IsRoundMaterial(std::string_view material) {
    // By name only: other materials ("lobby_background", say) may well
    // contain these words and are not masks.
    return material == kRoundMaterial || material == kCircleMaterial;
}

std::string_view ToString(DrawKind kind) {
    switch (kind) {
        case DrawKind::Fill:
            return "fill";
        case DrawKind::Sprite:
            return "sprite";
        case DrawKind::Placeholder:
            return "placeholder";
        case DrawKind::Card:
            return "card";
        case DrawKind::Text:
            return "text";
        case DrawKind::Polyline:
            return "polyline";
        case DrawKind::Particles:
            return "particles";
    }
    return "?";
}

// Next hands out used commands after this call, so a field left out here would leak its value from
// the last frame into another command. The values must match the initialisers in the struct. A
// Text command keeps its old runs, so whoever asks for one must assign them.
void DrawCommand::Reset(DrawKind new_kind) {
    kind = new_kind;
    node = nullptr;
    transform = Affine{};
    rect = Rect{};
    uv = Rect{{0, 0}, {1, 1}};
    outline.clear();
    outline_uv.clear();
    color = Color{};
    clip.reset();
    sprite.clear();
    card = CardSprite{};
    preserve_aspect = false;
    text.clear();
    // A text's runs are assigned whole, element over element, keeping their
    // strings' storage.
    if (kind != DrawKind::Text) runs.clear();
    font.clear();
    font_size = 14;
    alignment = TextAnchor::UpperLeft;
    wrap = true;
    line_spacing = 1;
    line_width = 0;
    loop = false;
    dots.clear();
}

Quad DrawCommand::CanvasQuad() const {
    const Vec2 max = rect.Max();
    return Quad{{transform.Apply(rect.min), transform.Apply({max.x, rect.min.y}),
                 transform.Apply(max), transform.Apply({rect.min.x, max.y})}};
}

Rect DrawCommand::CanvasBounds() const {
    return CanvasQuad().Bounds();
}

// The pointer leads into the list's own storage, so it must not be kept across the next build.
const DrawCommand* DrawList::Find(const Node* node) const {
    for (const DrawCommand& c : commands) {
        if (c.node == node) return &c;
    }
    return nullptr;
}

const DrawCommand* DrawList::FindText(std::string_view text) const {
    for (const DrawCommand& c : commands) {
        if ((c.kind == DrawKind::Text || c.kind == DrawKind::Placeholder) && c.text == text) {
            return &c;
        }
    }
    return nullptr;
}

int DrawList::IndexOf(const Node* node) const {
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (commands[i].node == node) return static_cast<int>(i);
    }
    return -1;
}

// Writing starts again from the front, over the last build's commands, which are still in the
// list.
void DrawListBuilder::Build(const World& world, DrawList& out) {
    used_ = 0;
    for (const Node* root : world.Roots()) Visit(*root, Affine{}, 1.0f, std::nullopt, out);
    Finish(out);
}

// Starts from the parent's world transform, so the tree lands on the canvas where a full build
// would put it.
void DrawListBuilder::BuildTree(const Node& root, DrawList& out) {
    used_ = 0;
    const Affine parent = root.Parent() ? root.Parent()->WorldTransform() : Affine{};
    Visit(root, parent, 1.0f, std::nullopt, out);
    Finish(out);
}

// The cache is keyed by the component's dynamic type, and types that draw nothing are remembered
// as None too. The casts run in order and the first match wins. Visit relies on this answer for
// its static_casts.
DrawListBuilder::Role DrawListBuilder::RoleOf(const Component& component) {
    const std::type_info* type = &typeid(component);
    if (auto it = roles_.find(type); it != roles_.end()) return it->second;
    Role role = Role::None;
    if (dynamic_cast<const Image*>(&component)) {
        role = Role::Image;
    } else if (dynamic_cast<const Text*>(&component)) {
        role = Role::Text;
    } else if (dynamic_cast<const Polyline*>(&component)) {
        role = Role::Polyline;
    } else if (dynamic_cast<const ParticleSystem*>(&component)) {
        role = Role::Particles;
    } else if (dynamic_cast<const CanvasGroup*>(&component)) {
        role = Role::CanvasGroup;
    } else if (dynamic_cast<const Mask*>(&component)) {
        role = Role::Mask;
    }
    roles_.emplace(type, role);
    return role;
}

// A new command already has its defaults and needs no Reset. Adding one may move the whole vector,
// so a reference from an earlier call must not be used after this one.
DrawCommand& DrawListBuilder::Next(DrawList& out, DrawKind kind) {
    if (used_ == out.commands.size()) {
        DrawCommand& fresh = out.commands.emplace_back();
        ++used_;
        fresh.kind = kind;
        return fresh;
    }
    DrawCommand& c = out.commands[used_++];
    c.Reset(kind);
    return c;
}

void DrawListBuilder::Finish(DrawList& out) {
    out.commands.erase(out.commands.begin() + static_cast<std::ptrdiff_t>(used_),
                       out.commands.end());
}

void DrawListBuilder::Visit(const Node& node, const Affine& parent_transform, float parent_alpha,
                            const std::optional<Rect>& clip, DrawList& out) {
    if (!node.ActiveInHierarchy()) return;
    // Nothing below an empty clip can show.
    if (clip && IsEmpty(*clip)) return;

    // The node's own groups and masks first: they decide how it and its
    // children are drawn.
    float own_alpha = 1.0f;
    bool restart_alpha = false;
    const Mask* mask = nullptr;
    // A separate pass, because a group or mask may stand after the image it affects. Several
    // groups multiply their alphas, while only the first enabled mask counts.
    for (const auto& component : node.Components()) {
        if (!component->Enabled()) continue;
        const Role role = RoleOf(*component);
        if (role == Role::CanvasGroup) {
            const auto* group = static_cast<const CanvasGroup*>(component.get());
            own_alpha *= group->Alpha();
            restart_alpha = restart_alpha || group->IgnoreParentGroups();
        } else if (role == Role::Mask) {
            if (!mask) mask = static_cast<const Mask*>(component.get());
        }
    }
    // With a parent alpha of 0.5 and an own alpha of 0.5 the node draws at 0.25, or at 0.5 when a
    // group ignores its parents.
    const float alpha = (restart_alpha ? 1.0f : parent_alpha) * own_alpha;
    const Affine transform = parent_transform * node.LocalTransform();
    const Rect local = node.LocalRect();

    auto begin = [&](DrawKind kind, Color color) -> DrawCommand& {
        DrawCommand& c = Next(out, kind);
        c.node = &node;
        c.transform = transform;
        c.rect = local;
        c.color = color;
        c.clip = clip;
        return c;
    };
    // Drops a rectangle-shaped command that its clip hides completely (the
    // points of lines and particles may lie outside their node's rectangle).
    auto keep_if_visible = [&]() {
        // Looks at the last command claimed, so it must run right after that command is filled and
        // before another is begun. The bounds may be larger than a rotated shape, so a few hidden
        // commands may stay.
        const DrawCommand& c = out.commands[used_ - 1];
        if (c.clip && !Overlaps(*c.clip, c.CanvasBounds())) --used_;
    };

    for (const auto& component : node.Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        const Component* c = component.get();
        const Role role = RoleOf(*c);
        if (role == Role::Image) {
            const auto* image = static_cast<const Image*>(c);
            if (mask && !mask->ShowMaskGraphic()) continue;
            Color color = image->Color();
            color.a *= alpha;
            // Standing before the sprite lookup, this also keeps an image too faint to see from
            // having its sprite reported missing.
            if (color.a < kInvisibleAlpha) continue;
            const std::string& sprite = image->ActiveSprite();
            const bool has_picture = !sprite.empty() && sprites_.HasPicture(sprite);
            // A picture wins over a card name: the name is parsed as a card only when no picture
            // exists for it.
            const std::optional<CardSprite> card =
                has_picture || sprite.empty() ? std::nullopt : ParseCardSprite(sprite);
            const bool filled = image->FillAmount() < 1.0f && image->Type() == ImageType::Filled;
            if (!sprite.empty() && !has_picture && !card) sprites_.ReportMissing(sprite);
            // Cards and placeholders are not cut to a filled part, so a partly filled image
            // without a picture stays a plain Fill.
            DrawKind kind = DrawKind::Fill;
            if (has_picture) {
                kind = DrawKind::Sprite;
            } else if (card && !filled) {
                kind = DrawKind::Card;
            } else if (!sprite.empty() && !filled) {
                kind = DrawKind::Placeholder;
            }
            DrawCommand& command = begin(kind, color);
            command.sprite = sprite;
            command.preserve_aspect = image->PreserveAspect();
            if (card) command.card = *card;
            if (kind == DrawKind::Placeholder) {
                command.text = sprite;
                command.font_size = 12;
                command.alignment = TextAnchor::MiddleCenter;
            }
            // (An image filled whole is drawn whole.)
            if (filled && !ApplyFill(*image, command)) {
                // Gives the slot back: the next command overwrites it, or Finish removes it.
                --used_;
                continue;
            }
            // A radial fill already has its fan and keeps it; cards and placeholders are never
            // rounded.
            if (command.outline.empty() && IsRoundMaterial(image->Material()) &&
                (kind == DrawKind::Fill || kind == DrawKind::Sprite)) {
                Ellipse(command.rect, command.outline);
                for (Vec2 p : command.outline) command.outline_uv.push_back(UvOf(command.rect, p));
            }
            keep_if_visible();
        } else if (role == Role::Text) {
            const auto* text = static_cast<const Text*>(c);
            Color color = text->Color();
            color.a *= alpha;
            if (color.a < kInvisibleAlpha || text->VisibleText().empty()) continue;
            DrawCommand& command = begin(DrawKind::Text, color);
            command.text = text->VisibleText();
            command.runs = text->Runs();
            // Runs carry their own colours, so the group alpha must reach each of them. They were
            // copied afresh from the component just above, so the factor does not pile up from
            // frame to frame.
            for (TextRun& run : command.runs) run.color.a *= alpha;
            command.font = text->Font();
            command.font_size = static_cast<float>(text->FontSize());
            command.alignment = text->Alignment();
            command.wrap = text->Wrap();
            command.line_spacing = text->LineSpacing();
            keep_if_visible();
        } else if (role == Role::Polyline) {
            const auto* line = static_cast<const Polyline*>(c);
            Color color = line->Color();
            color.a *= alpha;
            // A line needs at least two points.
            if (color.a < kInvisibleAlpha || line->Points().size() < 2) continue;
            DrawCommand& command = begin(DrawKind::Polyline, color);
            command.outline = line->Points();
            command.line_width = line->Width();
            command.loop = line->Loop();
        } else if (role == Role::Particles) {
            const auto* particles = static_cast<const ParticleSystem*>(c);
            if (particles->Particles().empty() || alpha < kInvisibleAlpha) continue;
            DrawCommand& command = begin(DrawKind::Particles, Color::White().WithAlpha(alpha));
            command.dots.reserve(particles->Particles().size());
            for (const Particle& p : particles->Particles()) {
                Color dot_color = p.color;
                dot_color.a *= alpha;
                // Dead-sized or invisible dots are left out one by one; if none remain, the
                // command is given back below.
                if (dot_color.a < kInvisibleAlpha || p.size <= 0) continue;
                command.dots.push_back({p.position, p.size, dot_color});
            }
            if (command.dots.empty()) --used_;
        }
    }

    // The mask narrows the clip for the children only; the node's own commands above used the clip
    // it was given. A rotated mask clips to its axis-aligned bounds.
    std::optional<Rect> child_clip = clip;
    if (mask) child_clip = Intersect(clip, BoundsOf(transform, local));
    for (const auto& child : node.Children()) {
        Visit(*child, transform, alpha, child_clip, out);
    }
}

// The builder keeps a reference to the sprites, which works because own_sprites_ is declared
// before builder_ and so is made first and destroyed last.
RecordingRenderer::RecordingRenderer()
    : own_sprites_(std::make_unique<SpriteFiles>()), builder_(*own_sprites_) {}

// The caller's sprites must outlive this renderer.
RecordingRenderer::RecordingRenderer(SpriteFiles& sprites) : builder_(sprites) {}

// Defined here because the header only forward-declares SpriteFiles, and the unique_ptr needs the
// full type to delete it.
RecordingRenderer::~RecordingRenderer() = default;

void RecordingRenderer::Render(World& world) {
    // Every frame is built into the same list, so what LastFrame() refers to changes with each
    // call.
    builder_.Build(world, frame_);
    ++frames_;
}

}  // namespace engine
