#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/scene/object.hpp"
#include "platform/scene/signal.hpp"

namespace tv {

class NavMesh;

/// Walks its object over the current walkable area to a destination, on the shortest way round obstacles. Agents
/// move in their own step of the frame, after the updates.
///
/// Agents pass through each other. A destination may be given every frame; one near the last costs little. An
/// agent never walks past its destination, keeps its way while its speed is 0, forgets it when switched off, and
/// takes a move of its object from outside, by `Warp` or any other, as a new start on the way to the same
/// destination.
class NavAgent final : public Component {
public:
    float maxSpeed = 3.5f;          ///< World units per second.
    float accelerationRate = 0.f;   ///< World units per second per second; 0 sets off at full speed.
    float stoppingDistance = 0.f;   ///< Arrives this near the destination, in world units.
    float avoidRadius = 0.f;        ///< Keeps the way this far off the corners of obstacles. Agents never block.
    float lookAheadDistance = 0.f;  ///< Heads for the next corner this far before a corner, where the way is clear.
    /// A destination off the ground is moved to the nearest point on it; without this, it is refused.
    bool closerPointOnInvalid = true;

    /// In the agents' step where it arrives.
    Signal<> destinationReached;
    /// Inside `SetDestination` when it refuses one; in the agents' step when the ground under the way is gone.
    Signal<> destinationInvalid;
    /// In the agents' step where it sets off on a way, having had none.
    Signal<> navigationStarted;

    /// False, with the invalid notice, for a destination that it refuses; it then keeps the way it had.
    bool SetDestination(Vec2 point);
    /// Stands still and forgets its way; the next destination sets it going again.
    void Stop();
    /// Moves it at once; it goes on to the same destination from there.
    void Warp(Vec2 position);

    /// While it has a destination that it has not reached, and ground to get there.
    bool HasPath() const;
    /// After the nearest-point rule; none after `Stop` or arrival.
    std::optional<Vec2> Destination() const { return destination_; }
    /// World units left to walk; 0 without a way.
    float RemainingDistance() const;
    /// The corners ahead, from where it stands to the destination; empty without a way.
    std::vector<Vec2> Path() const;
    /// World units per second in the last step.
    Vec2 Velocity() const { return velocity_; }
    /// Of the last step's motion: length 1, or zero while still.
    Vec2 MovingDirection() const { return Normalized(velocity_); }
    /// Whether the current area holds the point: a destination there is valid as it is.
    bool IsValidPoint(Vec2 point) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Agents;

    void Walk(float seconds);
    /// Finds the way again if it is stale. False when there is none.
    bool Prepare() const;
    float RemainingFrom(Vec2 position) const;

    std::optional<Vec2> destination_;
    std::optional<Vec2> reached_;  ///< The destination last arrived at.
    Vec2 velocity_{0.f};
    float speed_ = 0.f;
    bool walking_ = false;

    // The way, found when first needed after a change.
    mutable std::shared_ptr<const NavMesh> mesh_;
    mutable std::vector<int> corridor_;
    mutable std::vector<Vec2> path_;
    mutable std::size_t next_ = 0;      ///< The corner of `path_` it heads for.
    mutable std::size_t lookedAt_ = 0;  ///< The corner whose look ahead was tried.
    mutable Vec2 lastPosition_{0.f};    ///< Where it left its object: anywhere else is a move from outside.
    mutable float clearance_ = 0.f;
    mutable bool stale_ = true;
};

}  // namespace tv
