/*
 * Converts layout words to enum values and back, maps node rectangles into canvas space, and steps
 * through UTF-8 text by character. Each enum has one name table that serves both directions. The
 * rectangle helpers transform corners or a single point, and the text helpers all advance by
 * CharLength, so they agree on where a character starts, even in malformed text.
 */
#include "engine/ui/UiTypes.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/Node.h"

namespace engine {
namespace {

// The match is exact and case-sensitive: "UpperLeft" finds nothing.
template <typename E, std::size_t N>
std::optional<E> Lookup(const std::array<std::pair<std::string_view, E>, N>& table,
                        std::string_view name) {
    for (const auto& [key, value] : table) {
        if (key == name) return value;
    }
    return std::nullopt;
}

// A value outside the table yields the first entry's name, so a table must not be empty.
template <typename E, std::size_t N>
std::string_view NameOf(const std::array<std::pair<std::string_view, E>, N>& table, E value) {
    for (const auto& [key, v] : table) {
        if (v == value) return key;
    }
    return table[0].first;
}

constexpr std::array<std::pair<std::string_view, TextAnchor>, 9> kAnchors{{
    {"upperLeft", TextAnchor::UpperLeft},
    {"upperCenter", TextAnchor::UpperCenter},
    {"upperRight", TextAnchor::UpperRight},
    {"middleLeft", TextAnchor::MiddleLeft},
    {"middleCenter", TextAnchor::MiddleCenter},
    {"middleRight", TextAnchor::MiddleRight},
    {"lowerLeft", TextAnchor::LowerLeft},
    {"lowerCenter", TextAnchor::LowerCenter},
    {"lowerRight", TextAnchor::LowerRight},
}};

constexpr std::array<std::pair<std::string_view, Corner>, 4> kCorners{{
    {"upperLeft", Corner::UpperLeft},
    {"upperRight", Corner::UpperRight},
    {"lowerLeft", Corner::LowerLeft},
    {"lowerRight", Corner::LowerRight},
}};

constexpr std::array<std::pair<std::string_view, Axis>, 2> kAxes{{
    {"horizontal", Axis::Horizontal},
    {"vertical", Axis::Vertical},
}};

}  // namespace

std::optional<TextAnchor> ParseTextAnchor(std::string_view name) {
    return Lookup(kAnchors, name);
}
std::string_view ToString(TextAnchor anchor) {
    return NameOf(kAnchors, anchor);
}

// Relies on the enum's order, three columns per row from the top. MiddleRight is 5: 5 % 3 = 2
// gives x 1.0, and 5 / 3 = 1 gives y 0.5.
Vec2 AnchorFractionFromTop(TextAnchor anchor) {
    const int index = static_cast<int>(anchor);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

std::optional<Corner> ParseCorner(std::string_view name) {
    return Lookup(kCorners, name);
}
std::string_view ToString(Corner corner) {
    return NameOf(kCorners, corner);
}

std::optional<Axis> ParseAxis(std::string_view name) {
    return Lookup(kAxes, name);
}
std::string_view ToString(Axis axis) {
    return NameOf(kAxes, axis);
}

Rect Quad::Bounds() const {
    // Starts from a real corner, since starting from zero would stretch the result to the origin.
    // Corners (2,1), (4,3), (2,5), (0,3) give min (0,1) and size (4,4).
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo, hi - lo};
}

Quad WorldQuad(const Node& node) {
    const Rect local = node.LocalRect();
    const Affine world = node.WorldTransform();
    const Vec2 max = local.Max();
    // Each corner is transformed by itself, so a rotated node keeps its true shape here; WorldRect
    // then gives the larger upright box around it.
    return Quad{{world.Apply(local.min), world.Apply({max.x, local.min.y}), world.Apply(max),
                 world.Apply({local.min.x, max.y})}};
}

Rect WorldRect(const Node& node) {
    return WorldQuad(node).Bounds();
}

// The fraction is not clamped, so values outside 0 to 1 give points beyond the rectangle.
Vec2 WorldPointOfRect(const Node& node, Vec2 fraction) {
    const Rect local = node.LocalRect();
    return node.LocalToWorld(local.min + local.size.Scaled(fraction));
}

namespace {

// Length of the UTF-8 sequence that starts with `lead`; 1 for a stray byte.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    // Continuation bytes (0x80 to 0xBF) and bytes from 0xF8 up end here.
    return 1;
}

// The byte length of the character at `offset`, never past the end and never
// swallowing a byte that is not a continuation byte.
std::size_t CharLength(std::string_view text, std::size_t offset) {
    // The offset must lie inside the text; the callers check this first.
    std::size_t n = SequenceLength(static_cast<unsigned char>(text[offset]));
    // A sequence cut off by the end counts byte by byte: a final E2 82 makes two characters.
    if (offset + n > text.size()) return 1;
    for (std::size_t i = 1; i < n; ++i) {
        // In C3 41 the second byte is no continuation, so C3 stands alone and the "A" after it is
        // kept.
        if ((static_cast<unsigned char>(text[offset + i]) & 0xC0) != 0x80) return 1;
    }
    return n;
}

}  // namespace

// Returns 0 at or past the end, so a loop that advances by this needs its own end check.
std::size_t Utf8CharLength(std::string_view text, std::size_t offset) {
    return offset < text.size() ? CharLength(text, offset) : 0;
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    // CharLength is at least 1, so the loop ends. The bytes 61 C3 A9 step from 0 to 1 to 3 and
    // count 2.
    for (std::size_t i = 0; i < text.size(); i += CharLength(text, i)) ++count;
    return count;
}

std::size_t Utf8Offset(std::string_view text, std::size_t index) {
    std::size_t offset = 0;
    for (std::size_t i = 0; i < index && offset < text.size(); ++i) {
        offset += CharLength(text, offset);
    }
    return std::min(offset, text.size());
}

// Cuts only between characters as CharLength sees them; a count beyond the text returns all of it.
std::string Utf8Prefix(std::string_view text, std::size_t count) {
    return std::string(text.substr(0, Utf8Offset(text, count)));
}

}  // namespace engine
