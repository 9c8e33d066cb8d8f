#pragma once

// Small shared types of the widgets: alignments, corners and the name tables
// that let layouts write them as words ("middleCenter", "upperRight").

#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {

// Where content sits inside a rectangle (text alignment, a layout group's
// child alignment).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// "upperLeft", "middleCenter", ...; null for an unknown name.
std::optional<TextAnchor> ParseTextAnchor(std::string_view name);
std::string_view ToString(TextAnchor anchor);
// The anchor as fractions of the free space: x 0 left .. 1 right, y 0 top .. 1 bottom.
Vec2 AnchorFractionFromTop(TextAnchor anchor);

enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
std::optional<Corner> ParseCorner(std::string_view name);
std::string_view ToString(Corner corner);

enum class Axis { Horizontal, Vertical };
std::optional<Axis> ParseAxis(std::string_view name);
std::string_view ToString(Axis axis);

// A rectangle's four corners in canvas space, bottom-left first, counter-clockwise.
struct Quad {
    Vec2 corners[4];
    // The smallest axis-aligned rectangle around the quad.
    Rect Bounds() const;
};

class Node;
// The node's rectangle in canvas (world) space.
Quad WorldQuad(const Node& node);
Rect WorldRect(const Node& node);
// A point of `node`'s rectangle given in fractions (0,0 bottom-left .. 1,1 top-right), in canvas
// space.
Vec2 WorldPointOfRect(const Node& node, Vec2 fraction);

// Byte length of the UTF-8 character at `offset` (1 for a malformed byte).
std::size_t Utf8CharLength(std::string_view text, std::size_t offset);
// Number of UTF-8 code points (a malformed byte counts as one character).
std::size_t Utf8Length(std::string_view text);
// Byte offset of code point `index` (the size when past the end).
std::size_t Utf8Offset(std::string_view text, std::size_t index);
// The first `count` code points.
std::string Utf8Prefix(std::string_view text, std::size_t count);

}  // namespace engine
