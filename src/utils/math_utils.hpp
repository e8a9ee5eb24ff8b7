#pragma once

#include <span>

#include "platform/core/math.hpp"

namespace tv {

/// Distances along the lane and angles between points, in world units and degrees unless named otherwise.
struct MathUtils {
    /// |from.x - to.x|: whether a target is in range along the lane.
    static float GetDistanceX(Vec3 from, Vec3 to) { return std::abs(from.x - to.x); }
    static float GetDistanceX(Vec2 from, Vec2 to) { return std::abs(from.x - to.x); }
    /// The direction from a to b, from -180 to 180.
    static float AngelRotate(Vec2 a, Vec2 b) { return std::atan2(b.y - a.y, b.x - a.x) * 57.29578f; }
    /// The direction from vec1 to vec2 in the plane, in radians.
    static float AngleInRad(Vec3 vec1, Vec3 vec2) { return std::atan2(vec2.y - vec1.y, vec2.x - vec1.x); }
    static float AngleInDeg(Vec3 vec1, Vec3 vec2) { return AngleInRad(vec1, vec2) * 180.f / kPi; }
    /// Unsigned, from 0 to 180; 0 when either has no length.
    static float AngleBetweenVector(Vec3 a, Vec3 b);
    /// 90 % of the way from a to b.
    static Vec3 PredictionPosition(Vec3 a, Vec3 b) { return Mix(a, b, 0.9f); }
};

/// Weighted choice on the world's random sequence.
struct RandomUtils {
    /// An index drawn with the chance weight / total; the last one (-1 for none) when the draw reaches the total.
    /// Weights must not be negative. The index comes as a float.
    static float Choose(std::span<const float> probs);
    /// The same for a given uniform draw from 0 to 1.
    static float Choose(std::span<const float> probs, float draw);
};

}  // namespace tv
