#pragma once

#include "platform/scene/object.hpp"
#include "utils/coroutine_utils.hpp"

namespace tv {

/// Flights for `Component::StartRoutine`, one step a frame on scaled time. `speed` is the share of the path per
/// second, so a flight lasts about 1 / speed seconds whatever its length.
struct MotionUtils {
    /// Sends `from` first, inside the start call, and never `to`. A speed of 0 never finishes.
    static Routine Linear(Vec3 from, Vec3 to, PointStep onStep, Action onFinish, float speed);
    /// Towards `to` as it moves, aiming at its position plus the offset of the `BoxCollider` on it, if any, as it
    /// was at the start. The last step lands on that point and the finish comes a frame later. A target that is
    /// destroyed on the way leaves its last aim point as the goal.
    static Routine LinearObject(Vec3 from, Ref<Object> to, PointStep onStep, Action onFinish, float speed);
    /// A parabola in the plane (z 0) through `from` at the start and `to` at the end, `gravity` / 8 above the
    /// straight line at its middle. Sends `from` first and never `to`.
    static Routine Curve(Vec3 from, Vec3 to, PointStep onStep, Action onFinish, float speed, float gravity);
};

}  // namespace tv
