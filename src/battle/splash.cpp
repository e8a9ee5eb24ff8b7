/*
 * Plays the burst's whole show as one tween sequence, built anew on each reuse, whose completion
 * switches the object off.
 */
#include "battle/splash.hpp"

#include "platform/animation/tween.hpp"
#include "platform/content/reflect.hpp"
#include "platform/render/renderer.hpp"

namespace tv {

TV_COMPONENT(Splash, Component, grow, hold, fade, rise, Destroy)

void Splash::OnObjectReuse() {
    Object& burst = object();
    // Read on the first use alone: a later one would find the scale its previous run left.
    if (!measured_) {
        size_ = burst.localScale;
        measured_ = true;
    }
    burst.SetLocalScale(size_ / 3.f);
    const float life = grow + hold + fade;
    Sequence run(burst);
    run.Append(Tween::Scale(burst, size_, grow).SetEase(Ease::OutBack));
    if (rise != 0.f) {
        run.Insert(0.f, Tween::Move(burst, burst.Position() + Vec3{0.f, rise, 0.f}, life).SetEase(Ease::OutQuad));
    }
    if (const Ref<Renderer> renderer = Get<Renderer>()) {
        Color full = renderer->color;
        full.a = 1.f;
        renderer->color = full;
        // With the defaults the fade starts at 0.25 s and ends with the rise at 0.5 s.
        run.Insert(grow + hold, Tween::Fade(*renderer, 0.f, fade).SetEase(Ease::InQuad));
    }
    run.OnComplete([this] { Destroy(); });
}

}  // namespace tv
