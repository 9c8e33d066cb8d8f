#pragma once

// Which parts of the output a frame must redraw, found by comparing its draw
// list with the last frame's.
//
// Each command leaves a footprint: a fingerprint of everything that decides
// its pixels, the output pixels it may touch, and which command it is (its
// node and its place among that node's commands). The lists are compared
// command by command; when they differ in length, or a command stands at
// another place, the commands are paired by identity and content, and of the
// pairs only those that keep their order count as unchanged (the longest
// run of pairs in the same order in both lists). Every other command, old or
// new, is changed, and the areas to redraw are the union of their old and
// new rectangles. A pixel outside them is touched by the same unchanged
// commands in the same order in both frames, so it is the same picture;
// redrawing the areas with every command that touches them gives exactly
// what a full redraw gives.

#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

// Output pixels [x0, x1) x [y0, y1), y down.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    long long Area() const { return Empty() ? 0 : 1LL * (x1 - x0) * (y1 - y0); }
    bool Overlaps(const PixelRect& o) const {
        return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    bool Contains(const PixelRect& o) const {
        return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1;
    }
    PixelRect Union(const PixelRect& o) const;
    PixelRect Intersect(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;
};

struct Footprint {
    std::uint64_t fingerprint = 0;
    PixelRect bounds;  // empty: draws nothing
    // Draws differently when clipped to part of itself (a scaled picture).
    bool clip_sensitive = false;
    // Which command it is, for pairing the commands of two frames: its node
    // and its place among the node's commands (0: no identity; such commands
    // pair by content alone).
    std::uint64_t identity = 0;
};

// Everything of a command that decides its pixels, with the transform that
// places it on the output.
std::uint64_t Fingerprint(const DrawCommand& command, const Affine& to_screen);

// The areas to redraw, merged so that none overlaps another and at most
// `max_rects` remain; empty when the frames are the same.
std::vector<PixelRect> ChangedAreas(const std::vector<Footprint>& before,
                                    const std::vector<Footprint>& now, std::size_t max_rects = 8);

// Adds a rectangle to a set of non-overlapping ones, merging whatever it
// overlaps (and, beyond `max_rects`, the pair that grows least).
void AddArea(std::vector<PixelRect>& areas, PixelRect rect, std::size_t max_rects = 8);

}  // namespace engine
