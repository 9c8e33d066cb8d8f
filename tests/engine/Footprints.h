#pragma once

// Where nodes are seen on the canvas, for layout checks: a node's rectangle,
// and for a label the box its laid-out lines cover (a big label rectangle
// with a short text covers little), and what of either the masks above it
// let through. All follow the node's scale and turn.
//
//   EXPECT_FALSE(Overlap(TextFootprint(*amount), TextFootprint(*caption)));

#include <algorithm>
#include <array>
#include <optional>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace engine::testing {

// The canvas box around a local rectangle of `node`.
inline Rect CanvasBox(const Node& node, const Rect& local) {
    const std::array<Vec2, 4> corners = {local.min, Vec2{local.Max().x, local.min.y}, local.Max(),
                                         Vec2{local.min.x, local.Max().y}};
    Vec2 low = node.LocalToWorld(corners[0]);
    Vec2 high = low;
    for (const Vec2 corner : corners) {
        const Vec2 p = node.LocalToWorld(corner);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return Rect{low, high - low};
}

inline Rect Footprint(const Node& node) { return CanvasBox(node, node.LocalRect()); }

// A label's lines on the canvas; the node's rectangle for any other node.
inline Rect TextFootprint(const Node& node) {
    if (const Text* text = node.GetComponent<Text>()) return CanvasBox(node, text->LinesBounds());
    return Footprint(node);
}

// The part of a node's footprint (its lines for a label) that the masks
// above it let through; null when they hide all of it.
inline std::optional<Rect> SeenFootprint(const Node& node) {
    Rect box = TextFootprint(node);
    if (const std::optional<Rect> clip = Mask::ClipFor(node)) {
        const Vec2 low{std::max(box.min.x, clip->min.x), std::max(box.min.y, clip->min.y)};
        const Vec2 high{std::min(box.Max().x, clip->Max().x), std::min(box.Max().y, clip->Max().y)};
        if (high.x <= low.x || high.y <= low.y) return std::nullopt;
        box = Rect{low, high - low};
    }
    return box;
}

// True when the two boxes share area (touching edges do not count).
inline bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y &&
           b.min.y < a.Max().y;
}

}  // namespace engine::testing
