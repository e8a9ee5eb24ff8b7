/*
 * Keeps the world's list of live areas and cuts an area's corners into a mesh on demand. Switching
 * on appends to the list and switching off removes, so the current area is the last entry. The
 * queries all go through Mesh, which cuts again only when the placement or corners differ from
 * those remembered in cut_.
 */
#include "platform/navigation/walkable_area.hpp"

#include <stdexcept>

#include "platform/content/reflect.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/world.hpp"

namespace tv {

TV_COMPONENT(WalkableArea, Component, outline, holes)

namespace {

/// The live areas, in the order they were switched on.
struct Areas {
    std::vector<Ref<WalkableArea>> live;
};

bool operator==(const Affine& a, const Affine& b) {
    return a.x == b.x && a.y == b.y && a.origin == b.origin;
}

std::vector<Vec2> Placed(const Affine& toWorld, const std::vector<Vec2>& points) {
    std::vector<Vec2> placed;
    placed.reserve(points.size());
    for (const Vec2 point : points) placed.push_back(toWorld.Point(point));
    return placed;
}

}  // namespace

Ref<WalkableArea> WalkableArea::Current() {
    auto& live = world().Use<Areas>().live;
    // Handles whose area is gone are dropped first, so the last one left can be returned.
    std::erase_if(live, [](const Ref<WalkableArea>& area) { return !area; });
    return live.empty() ? Ref<WalkableArea>{} : live.back();
}

void WalkableArea::OnEnable() {
    world().Use<Areas>().live.emplace_back(this);
}

void WalkableArea::OnDisable() {
    if (!WorldExists()) return;
    std::erase_if(world().Use<Areas>().live, [&](const Ref<WalkableArea>& area) { return !area || area == this; });
    mesh_.reset();
}

std::shared_ptr<const NavMesh> WalkableArea::Mesh() const {
    const Affine toWorld = object().LocalToWorld();
    // The corner fields are public and written without notice, so comparing values is how a change
    // is found.
    if (mesh_ && cut_.toWorld == toWorld && cut_.outline == outline && cut_.holes == holes) return mesh_;
    cut_ = {toWorld, outline, holes};
    std::vector<std::vector<Vec2>> placedHoles;
    for (const auto& hole : holes) placedHoles.push_back(Placed(toWorld, hole));
    try {
        mesh_ = std::make_shared<const NavMesh>(Placed(toWorld, outline), placedHoles);
    } catch (const std::invalid_argument& error) {
        Log::Fault("the walkable area of " + object().Path() + " cannot be cut: " + error.what());
        // cut_ already holds the failed shape, so this empty mesh is reused and the fault is
        // logged once, not at each query.
        mesh_ = std::make_shared<const NavMesh>();
    }
    return mesh_;
}

bool WalkableArea::Contains(Vec2 point) const {
    return Mesh()->Contains(point);
}

std::optional<Vec2> WalkableArea::NearestPoint(Vec2 point) const {
    const auto mesh = Mesh();
    if (mesh->Empty()) return std::nullopt;
    return mesh->NearestPoint(point);
}

std::vector<Vec2> WalkableArea::FindPath(Vec2 from, Vec2 to, float clearance) const {
    std::vector<Vec2> corners;
    Mesh()->FindPath(from, to, clearance, corners);
    return corners;
}

}  // namespace tv
