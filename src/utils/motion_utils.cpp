/*
 * Moves a point along a line, after a moving object or over a parabola, as coroutines that report
 * positions through a callback. Each adds frame time times speed to its progress, yields until the
 * end of the frame, and calls the optional finish once progress reaches 1.
 */
#include "utils/motion_utils.hpp"

#include <algorithm>

#include "platform/physics/collider.hpp"
#include "platform/scene/time.hpp"

namespace tv {

Routine MotionUtils::Linear(Vec3 from, Vec3 to, PointStep onStep, Action onFinish, float speed) {
    float progress = 0.f;
    do {
        onStep(Mix(from, to, Clamp01(progress)));
        progress += Time::Delta() * speed;
        co_await EndOfFrame();
    } while (progress < 1.f);
    if (onFinish) onFinish();
}

Routine MotionUtils::LinearObject(Vec3 from, Ref<Object> to, PointStep onStep, Action onFinish, float speed) {
    const Ref<BoxCollider> box = to->Get<BoxCollider>();
    const Vec3 aim(box ? box->offset : Vec2{0.f}, 0.f);
    Vec3 target = to->Position() + aim;
    for (float progress = 0.f; progress < 1.f;) {
        // Without the cap a long frame would carry the last step past the target.
        progress = std::min(progress + Time::Delta() * speed, 1.f);
        // A target gone back to its pool is parked far away: fly on to where it was last seen.
        if (to && to->IsActive()) target = to->Position() + aim;
        onStep(Mix(from, target, progress));
        co_await EndOfFrame();
    }
    if (onFinish) onFinish();
}

Routine MotionUtils::Curve(Vec3 from, Vec3 to, PointStep onStep, Action onFinish, float speed, float gravity) {
    const float vx = to.x - from.x;
    // Half of gravity is added to the rise and cancels the drop at t = 1: from 0 to 2 with gravity
    // 8, vy is 6, and 6 - 4 = 2.
    const float vy = to.y + gravity * 0.5f - from.y;
    float t = 0.f;
    do {
        onStep({from.x + vx * t, from.y + vy * t - 0.5f * gravity * t * t, 0.f});
        t += Time::Delta() * speed;
        co_await EndOfFrame();
    } while (t < 1.f);
    if (onFinish) onFinish();
}

}  // namespace tv
