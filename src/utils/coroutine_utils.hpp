#pragma once

#include <functional>

#include "platform/core/math.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/routine.hpp"

namespace tv {

using BlinkStep = std::function<void(bool)>;
using FloatStep = std::function<void(float)>;
using PointStep = std::function<void(Vec3)>;

/// Routines for `Component::StartRoutine`, on scaled time: they halt during a pause and stop, without finishing,
/// with their component's object. `onFinish` may be empty; a step callback may not.
///
/// The first step runs inside the start call; later ones at the end of each frame, adding that frame's time.
struct CoroutineUtils {
    /// A duration of 0 or less finishes inside the start call, before the caller holds the handle.
    static Routine WaitSeconds(float duration, Action onFinish);
    /// Calls `onBlink(true)` now, then every `blinkRate` seconds with the value flipped, while the sum of the rates
    /// stays below `duration`: ceil(duration / blinkRate) calls. Finishes after the last wait.
    static Routine Blink(float duration, float blinkRate, BlinkStep onBlink, Action onFinish);
    /// Sends `minValue` first, then the value at each frame's elapsed fraction, never `maxValue` itself.
    static Routine Lerp(float duration, float minValue, float maxValue, FloatStep onStep, Action onFinish);
    static Routine Lerp(float duration, Vec3 minValue, Vec3 maxValue, PointStep onStep, Action onFinish);
};

}  // namespace tv
