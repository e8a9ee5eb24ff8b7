#pragma once

#include "platform/scene/object.hpp"

namespace tv {

/// The nine points of a map that other code places things by.
enum class Anchor_TiledMap {
    LowerLeft,
    LowerCenter,
    LowerRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    UpperLeft,
    UpperCenter,
    UpperRight
};

/// A battle map's size as its art was laid out. The map's origin is its upper-left corner and y grows upwards, so the
/// map lies to the right of and below its object.
class TiledMap final : public Component {
public:
    int width = 0, height = 0;  ///< In pixels of the art.
    float exportScale = 0.01f;  ///< World units per pixel.

    /// Width and height in world units, the object's scale applied.
    Vec2 WorldSize() const;
    /// The world position of one of the nine points, at depth 0; (0, 0, 0) for a value outside the nine.
    Vec3 Anchor(Anchor_TiledMap anchor) const;
};

}  // namespace tv
