#pragma once

#include <cmath>
#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace tv {

/// x runs right and y up. A `Vec3` converts to a `Vec2` by itself; its z only orders drawing (larger is farther).
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;

inline constexpr float kPi = 3.1415927f;
inline constexpr float kRadiansPerDegree = kPi / 180.f;
/// Units of art and UI in one world unit.
inline constexpr float kPixelsPerUnit = 100.f;

/// Cuts towards zero. Saturates, and gives 0 for NaN.
constexpr int ToInt(float value) {
    if (value != value) return 0;
    if (value >= 2147483648.f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

/// The nearest int, halves to even.
inline int RoundToInt(float value) {
    return ToInt(std::nearbyint(value));
}

/// Gives 0 for NaN.
constexpr float Clamp01(float value) {
    return value > 0.f ? (value < 1.f ? value : 1.f) : 0.f;
}

/// `t` is not clamped.
template <class T>
constexpr T Mix(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

inline float Distance(Vec2 a, Vec2 b) {
    return glm::length(b - a);
}

/// Length 1, or zero for a vector too short to have a direction.
inline Vec2 Normalized(Vec2 vector) {
    const float length = glm::length(vector);
    return length > 1e-5f ? vector / length : Vec2{0.f};
}

/// Channels from 0 to 1, not premultiplied.
struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float f) const { return {r * f, g * f, b * f, a * f}; }
    bool operator==(const Color&) const = default;
};

/// An axis-aligned rectangle.
struct Box {
    Vec2 min{0.f}, max{0.f};

    static Box Around(Vec2 center, Vec2 size) { return {center - size * 0.5f, center + size * 0.5f}; }
    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool Overlaps(const Box& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    bool operator==(const Box&) const = default;
};

/// Maps a point of one space into another: `origin + x * p.x + y * p.y`.
struct Affine {
    Vec2 x{1.f, 0.f}, y{0.f, 1.f}, origin{0.f};

    /// Scales, then turns anticlockwise, then moves.
    static Affine From(Vec2 position, float degrees, Vec2 scale) {
        if (degrees == 0.f) return {{scale.x, 0.f}, {0.f, scale.y}, position};
        const float cos = std::cos(degrees * kRadiansPerDegree), sin = std::sin(degrees * kRadiansPerDegree);
        return {Vec2{cos, sin} * scale.x, Vec2{-sin, cos} * scale.y, position};
    }

    Vec2 Vector(Vec2 v) const { return x * v.x + y * v.y; }
    Vec2 Point(Vec2 p) const { return origin + Vector(p); }
    float Determinant() const { return x.x * y.y - x.y * y.x; }
    /// `inner` first, then this.
    Affine operator*(const Affine& inner) const { return {Vector(inner.x), Vector(inner.y), Point(inner.origin)}; }

    /// The smallest axis-aligned box around the corners of `box` once mapped.
    Box MapBox(const Box& box) const {
        const Vec2 corners[] = {Point(box.min), Point({box.max.x, box.min.y}), Point(box.max),
                                Point({box.min.x, box.max.y})};
        Box bounds{corners[0], corners[0]};
        for (const Vec2& corner : corners) {
            bounds.min = glm::min(bounds.min, corner);
            bounds.max = glm::max(bounds.max, corner);
        }
        return bounds;
    }

    /// A mapping that squashes everything flat has no inverse; it gives one that maps everything to zero.
    Affine Inverse() const {
        const float determinant = Determinant();
        if (determinant == 0.f) return {Vec2{0.f}, Vec2{0.f}, Vec2{0.f}};
        Affine inverse{Vec2{y.y, -x.y} / determinant, Vec2{-y.x, x.x} / determinant};
        inverse.origin = -inverse.Vector(origin);
        return inverse;
    }
};

}  // namespace tv
