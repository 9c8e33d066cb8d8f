/*
 * Provides the vectors, colours, rectangles and affine transforms that layout and hit-testing are
 * computed with. They are plain values: apart from the compound assignments of Vec2, operations
 * return a new value and leave their operands alone. Transforms are chained by multiplication,
 * with the parent on the left, and Inverse leads back from the outer space to the inner one.
 */
#pragma once

// Small value types for geometry and colour on the reference canvas.
// Canvas and world space share one frame: origin at the bottom-left corner,
// x to the right, y up, one unit per reference pixel.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {

constexpr float kReferenceWidth = 1706.0f;
constexpr float kReferenceHeight = 960.0f;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    // Compares the floats exactly, so two results computed along different paths may differ by
    // rounding.
    constexpr bool operator==(const Vec2&) const = default;
    constexpr Vec2 Scaled(Vec2 o) const { return {x * o.x, y * o.y}; }
    float Length() const { return std::sqrt(x * x + y * y); }
    // t is not clamped: 0 gives a, 1 gives b, and a value outside that range runs past the ends.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed wherever a Vec3 is expected and then gets z = 0.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec2 XY() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color FromRgba8(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                     std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Blends alpha like the other channels, without premultiplying, and does not clamp t.
    static constexpr Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
};

struct Rect {
    Vec2 min;   // bottom-left
    Vec2 size;
    constexpr Vec2 Max() const { return min + size; }
    constexpr Vec2 Center() const { return min + size * 0.5f; }
    // All four edges count as inside, so a point on the shared edge of two touching rectangles is
    // in both.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    constexpr bool operator==(const Rect&) const = default;
};

// A 2-D affine transform: [a c tx; b d ty].
struct Affine {
    // The defaults form the identity transform.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out the translation, for directions and distances rather than points.
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // The right-hand transform is applied first. Translation({10, 0}) * Scale({2, 2}) takes (1, 1)
    // to (12, 2); the other order gives (22, 2).
    constexpr Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b,      b * o.a + d * o.b,      a * o.c + c * o.d,
                b * o.c + d * o.d,      a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr float Determinant() const { return a * d - b * c; }
    // The inverse; a degenerate transform (scale 0) has none and gives the zero transform,
    // so callers that hit-test check Determinant() first.
    constexpr Affine Inverse() const {
        float det = Determinant();
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        float inv = 1.0f / det;
        Affine r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
        // The translation has to be undone in the inverted axes. For scale 2 and tx = 10, r.a is
        // 0.5 and r.tx is -5, so 12 goes back to 1.
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
    static Affine Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Positive angles turn counterclockwise, because y points up: 90 degrees takes (1, 0) to (0,
    // 1), up to rounding.
    static Affine Rotation(float degrees) {
        float r = degrees * std::numbers::pi_v<float> / 180.0f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
};

}  // namespace engine
