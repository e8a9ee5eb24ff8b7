#pragma once

#include <functional>

#include "platform/core/math.hpp"

namespace tv {

class WalkableArea;

/// How many draws a spawn point gets before it falls back to the nearest walkable point.
inline constexpr int kWalkableDraws = 32;

/// The one way a spawn point is drawn near something: `draw` again until the point lies on `area`'s ground, at most
/// `kWalkableDraws` times, then the walkable point nearest the last draw. Without an area or ground, the first draw.
Vec2 DrawWalkable(const WalkableArea* area, const std::function<Vec2()>& draw);

/// A point of the disc of `radius` around `centre`, on the ground as above.
Vec2 DrawWalkableNear(const WalkableArea* area, Vec2 centre, float radius = 1.f);

}  // namespace tv
