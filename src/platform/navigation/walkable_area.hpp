#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/navigation/nav_mesh.hpp"
#include "platform/scene/object.hpp"

namespace tv {

/// The ground that agents walk on: an outline with holes for obstacles, in the object's local space. Holes lie inside
/// the outline, apart from it and from each other: an obstacle on the edge is a notch in the outline.
///
/// The live area switched on last is the current one, which agents use. It is cut into triangles when first asked
/// after a switch-on, a move of its object or a change of its corners. A shape that cannot be cut is a fault, and
/// the area then holds no ground.
class WalkableArea final : public Component {
public:
    std::vector<Vec2> outline;
    std::vector<std::vector<Vec2>> holes;

    /// None while no area is live.
    static Ref<WalkableArea> Current();

    /// In world units; the edge counts as inside.
    bool Contains(Vec2 point) const;
    /// The point itself when inside, else the nearest point of the ground, a hair inside it. None without ground.
    std::optional<Vec2> NearestPoint(Vec2 point) const;
    /// The corners of the shortest way, both ends included, kept `clearance` off the corners of obstacles. Empty when
    /// either end is off the ground.
    std::vector<Vec2> FindPath(Vec2 from, Vec2 to, float clearance = 0.f) const;
    /// The ground in world units. A new one after every change.
    std::shared_ptr<const NavMesh> Mesh() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    /// What the mesh was cut from.
    struct Cut {
        Affine toWorld;
        std::vector<Vec2> outline;
        std::vector<std::vector<Vec2>> holes;
    };

    mutable std::shared_ptr<const NavMesh> mesh_;
    mutable Cut cut_;
};

}  // namespace tv
