/*
 * Plays the burst's whole life as one sequence, which destroys the object when it completes.
 */
#include "hub/pop.hpp"

#include "platform/animation/tween.hpp"
#include "platform/content/reflect.hpp"
#include "platform/render/renderer.hpp"

namespace tv {

TV_COMPONENT(Pop, Component, grow, hold, fade, turn)

void Pop::OnEnable() {
    Object& burst = object();
    // Read before the scale is zeroed, or the burst would grow to nothing.
    const Vec2 size = burst.localScale;
    burst.localScale = Vec2{0.f};
    Sequence life(burst);
    life.Append(Tween::Scale(burst, size, grow).SetEase(Ease::OutBack));
    life.Insert(0.f, Tween::RotateLocal(burst, burst.localRotation + turn, grow + hold + fade, RotateMode::Beyond360)
                         .SetEase(Ease::Linear));
    if (const Ref<Renderer> renderer = Get<Renderer>()) {
        // With the defaults the fade runs from 0.17 to 0.37 s and ends with the turn.
        life.Insert(grow + hold, Tween::Fade(*renderer, 0.f, fade).SetEase(Ease::InQuad));
    }
    life.OnComplete([&burst] { burst.Destroy(); });
}

}  // namespace tv
