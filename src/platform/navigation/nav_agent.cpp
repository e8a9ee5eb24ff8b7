/*
 * Walks agents over the current walkable area, one Walk each per step of the Agents system.
 * SetDestination only notes the target and marks the way stale; Prepare finds it when Walk or a
 * query such as Path next needs it. It first finds a corridor of mesh cells, then pulls that into
 * the corners of path_, which Walk follows from next_ on. The way is mutable state, so const
 * queries may compute it anew.
 */
#include "platform/navigation/nav_agent.hpp"

#include <algorithm>

#include "platform/content/reflect.hpp"
#include "platform/navigation/walkable_area.hpp"
#include "platform/scene/time.hpp"
#include "platform/scene/world.hpp"

namespace tv {

TV_COMPONENT(NavAgent, Component, maxSpeed, accelerationRate, stoppingDistance, avoidRadius, lookAheadDistance,
             closerPointOnInvalid)

/// Moves the live agents, in the order in which they were switched on.
class Agents final : public System {
public:
    Agents() : System(Phase::Agents) {}

    void Step() override {
        const float seconds = Time::Delta();
        // Goes over a copy, since the signals that Walk sends may switch agents on or off and so
        // change live. The test skips those that went meanwhile; new ones first walk in the next
        // step.
        for (const Ref<NavAgent>& agent : std::vector(live)) {
            if (agent && agent->IsLive()) agent->Walk(seconds);
        }
    }

    std::vector<Ref<NavAgent>> live;
};

namespace {

/// World units: nearer than this is the same place.
constexpr float kSame = 1e-4f;

Vec2 PositionOf(const Component& component) {
    return Vec2(component.object().Position());
}

}  // namespace

void NavAgent::OnEnable() {
    world().Use<Agents>().live.emplace_back(this);
    lastPosition_ = PositionOf(*this);
}

void NavAgent::OnDisable() {
    Stop();
    if (!WorldExists()) return;
    if (auto* agents = world().TryUse<Agents>()) {
        // References whose agent is gone are swept out along with this one.
        std::erase_if(agents->live, [&](const Ref<NavAgent>& agent) { return !agent || agent == this; });
    }
}

bool NavAgent::IsValidPoint(Vec2 point) const {
    const auto area = WalkableArea::Current();
    return area && area->Contains(point);
}

bool NavAgent::SetDestination(Vec2 point) {
    const auto area = WalkableArea::Current();
    std::optional<Vec2> target;
    if (area && area->Contains(point)) {
        target = point;
    } else if (area && closerPointOnInvalid) {
        target = area->NearestPoint(point);
    }
    if (!target) {
        destinationInvalid();
        return false;
    }
    // The same destination again changes nothing, unless it was reached and the agent has been moved off it since.
    const bool reachedThere = reached_ && Distance(*reached_, *target) <= kSame &&
                              Distance(PositionOf(*this), *reached_) <= stoppingDistance + kSame;
    // With a stoppingDistance of 0.5, an agent that arrived 0.4 short ignores the same target;
    // moved 2 units away, it sets off again.
    if (reachedThere || (destination_ && Distance(*destination_, *target) <= kSame)) return true;
    // speed_ and walking_ stay, so a new destination on the way neither slows the agent nor sends
    // navigationStarted again.
    destination_ = target;
    reached_.reset();
    stale_ = true;
    return true;
}

void NavAgent::Stop() {
    destination_.reset();
    reached_.reset();
    corridor_.clear();
    path_.clear();
    next_ = 0;
    speed_ = 0.f;
    velocity_ = Vec2{0.f};
    walking_ = false;
    stale_ = true;
}

void NavAgent::Warp(Vec2 position) {
    object().SetPosition(position);
    corridor_.clear();
    stale_ = true;
}

bool NavAgent::HasPath() const {
    return destination_ && Prepare();
}

float NavAgent::RemainingDistance() const {
    return HasPath() ? RemainingFrom(PositionOf(*this)) : 0.f;
}

std::vector<Vec2> NavAgent::Path() const {
    if (!HasPath()) return {};
    std::vector<Vec2> ahead{PositionOf(*this)};
    // HasPath has just run Prepare, so next_ and path_ belong together here.
    ahead.insert(ahead.end(), path_.begin() + static_cast<std::ptrdiff_t>(next_), path_.end());
    return ahead;
}

bool NavAgent::Prepare() const {
    const auto area = WalkableArea::Current();
    auto mesh = area ? area->Mesh() : nullptr;
    if (!mesh || mesh->Empty()) return false;
    const Vec2 at = PositionOf(*this);
    // Corridor numbers mean something only in their own mesh. Holding the old mesh also keeps a
    // new one from getting its address and passing for it.
    if (mesh != mesh_) {
        mesh_ = std::move(mesh);
        corridor_.clear();
        stale_ = true;
    }
    if (Distance(at, lastPosition_) > kSame) {
        corridor_.clear();
        stale_ = true;
    }
    // The corridor is kept, as only the pulling depends on the radius.
    if (clearance_ != avoidRadius) stale_ = true;
    if (!stale_) return true;

    // From off the ground, the way starts with the nearest point on it. A corridor that the agent walks and that
    // runs on to the new destination is kept, so that a destination given anew every frame costs only the pulling.
    lastPosition_ = at;
    clearance_ = avoidRadius;
    const Vec2 start = mesh_->NearestPoint(at);
    const int from = mesh_->Locate(start), to = mesh_->Locate(*destination_);
    const auto first = std::ranges::find(corridor_, from);
    const auto last = std::find(first, corridor_.end(), to);
    // With a corridor of 4, 7, 9, 12, an agent in 7 and a destination in 9, what remains is 7, 9.
    // The tail goes first, because erasing the front would invalidate last. If from is not found,
    // first is the end and so is last, which leads to a new search.
    if (from >= 0 && to >= 0 && last != corridor_.end()) {
        corridor_.erase(last + 1, corridor_.end());
        corridor_.erase(corridor_.begin(), first);
    } else {
        mesh_->FindCorridor(start, *destination_, corridor_);
    }
    // stale_ stays true, so the next call tries again.
    if (corridor_.empty()) {
        path_.clear();
        return false;
    }
    mesh_->StraightPath(corridor_, start, *destination_, avoidRadius, path_);
    if (start != at) path_.insert(path_.begin(), at);
    // Entry 0 is where the agent stands, so it heads for entry 1. As next_ is never 0 from here
    // on, a lookedAt_ of 0 means that no corner was tried.
    next_ = 1;
    lookedAt_ = 0;
    stale_ = false;
    return true;
}

float NavAgent::RemainingFrom(Vec2 position) const {
    if (next_ >= path_.size()) return 0.f;
    float remaining = Distance(position, path_[next_]);
    for (std::size_t i = next_ + 1; i < path_.size(); ++i) remaining += Distance(path_[i - 1], path_[i]);
    return remaining;
}

void NavAgent::Walk(float seconds) {
    velocity_ = Vec2{0.f};
    if (!destination_) return;
    if (!Prepare()) {
        // Stops before the signal, so that a destination set by a listener is not wiped.
        Stop();
        destinationInvalid();
        return;
    }
    const bool setsOff = !walking_;
    walking_ = true;

    const Vec2 start = PositionOf(*this);
    Vec2 at = start;
    if (RemainingFrom(at) > stoppingDistance) {
        // With a rate of 2, a maxSpeed of 3.5 and steps of half a second, the speed goes 1, 2, 3,
        // 3.5.
        speed_ = accelerationRate > 0.f ? std::min(speed_ + accelerationRate * seconds, maxSpeed) : maxSpeed;
        speed_ = std::max(speed_, 0.f);
        // Corner by corner, never past the last one, which is the destination.
        for (float budget = speed_ * seconds; budget > 0.f && next_ < path_.size();) {
            if (lookAheadDistance > 0.f && next_ + 1 < path_.size() && lookedAt_ != next_ &&
                Distance(at, path_[next_]) <= lookAheadDistance) {
                // Marked before the test, so each corner costs at most one Clear, even when the
                // way is blocked.
                lookedAt_ = next_;
                if (mesh_->Clear(at, path_[next_ + 1])) {
                    ++next_;
                    continue;
                }
            }
            const Vec2 corner = path_[next_];
            const float distance = Distance(at, corner);
            // With a budget of 0.5 and a corner 0.2 away, 0.3 is left for the next stretch. A
            // distance of 0 also ends up here, which keeps it out of the division below.
            if (distance <= budget) {
                at = corner;
                budget -= distance;
                ++next_;
            } else {
                at += (corner - at) * (budget / distance);
                budget = 0.f;
            }
        }
        if (at != start) object().SetPosition(at);
        // Read back from the object, because Prepare compares with what the object gives;
        // otherwise the agent's own step could pass for a move from outside.
        lastPosition_ = PositionOf(*this);
        if (seconds > 0.f) velocity_ = (at - start) / seconds;
    }

    const bool arrives = RemainingFrom(at) <= stoppingDistance;
    if (arrives) {
        // Copied first, since Stop clears both destination_ and reached_.
        const Vec2 reached = *destination_;
        Stop();
        reached_ = reached;
    }
    // Signals come last, when the state is settled, so a listener may give a new destination. An
    // agent already near enough sends both in one step.
    if (setsOff) navigationStarted();
    if (arrives) destinationReached();
}

}  // namespace tv
