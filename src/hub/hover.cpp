/*
 * Starts one endless tween from the resting place: up by `height` in half of `period`, back in the
 * other half.
 */
#include "hub/hover.hpp"

#include "platform/animation/tween.hpp"
#include "platform/content/reflect.hpp"

namespace tv {

TV_COMPONENT(Hover, Component, height, period)

void Hover::Start() {
    Object& self = object();
    Tween::MoveLocal(self, self.localPosition + Vec3{0.f, height, 0.f}, period * 0.5f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
}

}  // namespace tv
