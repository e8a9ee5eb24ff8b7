/*
 * Repeats a caller's random draw until it lands on walkable ground, with one shared limit and
 * fallback for all spawn points.
 */
#include "battle/walkable_draw.hpp"

#include "platform/navigation/walkable_area.hpp"
#include "platform/scene/random.hpp"

namespace tv {

Vec2 DrawWalkable(const WalkableArea* area, const std::function<Vec2()>& draw) {
    Vec2 point = draw();
    if (!area) return point;
    // Counting starts at 1 for the draw already made, so the 32nd miss ends the search.
    for (int tries = 1; !area->Contains(point); ++tries) {
        if (tries == kWalkableDraws) return area->NearestPoint(point).value_or(point);
        point = draw();
    }
    return point;
}

Vec2 DrawWalkableNear(const WalkableArea* area, Vec2 centre, float radius) {
    return DrawWalkable(area, [&] { return centre + Random::InUnitCircle() * radius; });
}

}  // namespace tv
