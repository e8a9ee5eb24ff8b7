#include "battle/tiled_map.hpp"

#include "platform/content/reflect.hpp"

namespace tv {

TV_ENUM(Anchor_TiledMap, LowerLeft, LowerCenter, LowerRight, MiddleLeft, MiddleCenter, MiddleRight, UpperLeft,
        UpperCenter, UpperRight)
TV_COMPONENT(TiledMap, Component, width, height, exportScale)

Vec2 TiledMap::WorldSize() const {
    const Vec2 scale = object().WorldScale();
    return {static_cast<float>(width) * scale.x * exportScale, static_cast<float>(height) * scale.y * exportScale};
}

Vec3 TiledMap::Anchor(Anchor_TiledMap anchor) const {
    const int index = static_cast<int>(anchor);
    if (index < 0 || index > 8) return Vec3{0.f};
    // Columns go left, centre, right; rows go lower, middle, upper, and the map hangs below its origin.
    const float fx = static_cast<float>(index % 3) * 0.5f;
    const float fy = static_cast<float>(index / 3) * 0.5f - 1.f;
    const Vec2 size = WorldSize();
    const Vec3 origin = object().Position();
    return {origin.x + fx * size.x, origin.y + fy * size.y, 0.f};
}

}  // namespace tv
