/*
 * Runs waits, blinks and interpolations as routines that add up their own elapsed time and call
 * `onFinish` once their loop ends. Both `Lerp` overloads share one template.
 */
#include "utils/coroutine_utils.hpp"

#include "platform/scene/time.hpp"

namespace tv {

namespace {

// The callbacks are taken by value so that the routine owns them across its suspensions.
template <class T, class Step>
Routine LerpOf(float duration, T minValue, T maxValue, Step onStep, Action onFinish) {
    // A duration of 0 or less skips the loop: no step is sent and nothing is divided by 0.
    for (float timeRunning = 0.f; timeRunning < duration; timeRunning += Time::Delta()) {
        onStep(Mix(minValue, maxValue, Clamp01(timeRunning / duration)));
        co_await EndOfFrame();
    }
    if (onFinish) onFinish();
}

}  // namespace

Routine CoroutineUtils::WaitSeconds(float duration, Action onFinish) {
    for (float timeRunning = 0.f; timeRunning < duration; timeRunning += Time::Delta()) co_await EndOfFrame();
    if (onFinish) onFinish();
}

Routine CoroutineUtils::Blink(float duration, float blinkRate, BlinkStep onBlink, Action onFinish) {
    bool off = false;
    // Counts nominal rates, not measured time: duration 1 at rate 0.3 blinks at 0, 0.3, 0.6 and
    // 0.9, then finishes after about 1.2 seconds. The rate must be above 0.
    for (float timeRunning = 0.f; timeRunning < duration; timeRunning += blinkRate) {
        onBlink(!off);
        off = !off;
        co_await Seconds(blinkRate);
    }
    if (onFinish) onFinish();
}

Routine CoroutineUtils::Lerp(float duration, float minValue, float maxValue, FloatStep onStep, Action onFinish) {
    return LerpOf(duration, minValue, maxValue, std::move(onStep), std::move(onFinish));
}

Routine CoroutineUtils::Lerp(float duration, Vec3 minValue, Vec3 maxValue, PointStep onStep, Action onFinish) {
    return LerpOf(duration, minValue, maxValue, std::move(onStep), std::move(onFinish));
}

}  // namespace tv
