#pragma once

#include <vector>

#include "platform/physics/collider.hpp"

namespace tv {

/// Where a ray or a swept box meets a collider.
struct RaycastHit {
    Ref<Collider> collider;
    /// On the collider's edge; for a ray that starts inside, or a point test, the ray's origin.
    Vec2 point{0.f};
    /// Out of the collider; against the ray for one that starts inside; zero for a point test.
    Vec2 normal{0.f};
    /// World units along the ray.
    float distance = 0.f;

    explicit operator bool() const { return static_cast<bool>(collider); }
};

/// Queries of the colliders as they stand at this moment, after every move, layer change and switch made before the
/// call. They test shapes, not centres, and skip what is switched off. Each returns a snapshot: overlaps in the order
/// in which the colliders were first switched on, hits by distance and then in that order. Trigger areas are found
/// too; colliders marked `is3D` only by `Hit3D`.
namespace Physics {

std::vector<Ref<Collider>> OverlapCircleAll(Vec2 center, float radius, LayerMask mask = LayerMask::All());
/// The first that `OverlapCircleAll` would give, or none.
Ref<Collider> OverlapCircle(Vec2 center, float radius, LayerMask mask = LayerMask::All());
/// Of a box that is not turned.
std::vector<Ref<Collider>> OverlapBoxAll(Vec2 center, Vec2 size, LayerMask mask = LayerMask::All());
Ref<Collider> OverlapBox(Vec2 center, Vec2 size, LayerMask mask = LayerMask::All());
std::vector<Ref<Collider>> OverlapPointAll(Vec2 point, LayerMask mask = LayerMask::All());
Ref<Collider> OverlapPoint(Vec2 point, LayerMask mask = LayerMask::All());

/// The nearest hit. `direction` need not have length 1. A ray with no length or no direction is a point test at
/// `origin`.
RaycastHit Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask = LayerMask::All());
/// Every collider on the ray, once, where the ray enters it.
std::vector<RaycastHit> RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask = LayerMask::All());
/// A box of `size`, not turned, swept from `center`. A collider that it overlaps at the start is hit at distance 0.
RaycastHit BoxCast(Vec2 center, Vec2 size, Vec2 direction, float distance, LayerMask mask = LayerMask::All());
std::vector<RaycastHit> BoxCastAll(Vec2 center, Vec2 size, Vec2 direction, float distance,
                                   LayerMask mask = LayerMask::All());

/// Whether the camera's ray through this world point meets a collider marked `is3D`.
bool Hit3D(Vec2 point, LayerMask mask = LayerMask::All());

}  // namespace Physics
}  // namespace tv
