/*
 * Runs what a boss drops or shoots at soldiers. A hand-out leaves a fire waiting with its collider
 * off, the next LateUpdate starts the fall, and the end of the fall arms it for one hit. Arrows
 * are armed at once and end on a timer, and each arrow kind adds its own touch effect.
 */
#include "units/skill_drops.hpp"

#include "platform/animation/animator.hpp"
#include "platform/animation/tween.hpp"
#include "platform/content/reflect.hpp"
#include "state/constant.hpp"
#include "units/health.hpp"
#include "units/unit_contracts.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(FireEffect, Component, animator, boxCollider, Dead, Destroy)
TV_COMPONENT(BossArrow, Component, boxCollider, Destroy)
TV_COMPONENT(PushArrowEffect, BossArrow)
TV_COMPONENT(ArrowGreenEffect, BossArrow)

namespace {

constexpr float kFallTime = 0.5f, kFallHeight = 4.f;
/// Seconds an arrow lives, wherever its slide has got to.
constexpr float kArrowLife = 3.f;
constexpr float kPushStun = 3.f;

bool IsSoldier(const Collider& other) {
    return other.object().tag == Constant::SOLDIER_TAG;
}

}  // namespace

void FireEffect::OnObjectReuse() {
    if (boxCollider) boxCollider->SetEnabled(false);
    // A reused fire may still have a fall running from its last use, whose end would switch the
    // collider on too early.
    Tween::KillAll(object());
    falling_ = true;
}

void FireEffect::LateUpdate() {
    if (!falling_) return;
    falling_ = false;
    const Vec3 ground = object().Position();
    // The object still stands on its landing spot, so `ground` is read before the lift. With
    // targetPos.y 1 the fall starts at y 5 and ends at the object's own old y.
    object().SetPosition({ground.x, targetPos.y + kFallHeight, ground.z});
    Tween::Move(object(), ground, kFallTime).SetEase(Ease::Linear).OnComplete(*this, [this] {
        if (boxCollider) boxCollider->SetEnabled(true);
        if (animator) animator->SetTrigger("play");
        SoundManager::Play("FireBurstSFX", object().Position());
    });
}

void FireEffect::OnTriggerEnter(Collider& other) {
    if (!boxCollider || !boxCollider->IsEnabled() || !IsSoldier(other)) return;
    const Ref<IHealth> health = HealthOf(other.object());
    if (!health) return;
    // Switched off only once a health is found, so a soldier without one does not use up the fire.
    boxCollider->SetEnabled(false);
    health->ApplyDamage(damage);
}

void FireEffect::Dead() {
    if (boxCollider) boxCollider->SetEnabled(false);
    if (animator) animator->SetTrigger("dead");
}

void FireEffect::Destroy() {
    if (boxCollider) boxCollider->SetEnabled(false);
    falling_ = false;
    object().SetActive(false);
}

void BossArrow::OnObjectReuse() {
    if (boxCollider) boxCollider->SetEnabled(true);
    // Drops the timer of an earlier use, which would otherwise end this flight early.
    CancelCalls("Destroy");
    CallAfter(kArrowLife, "Destroy");
}

void BossArrow::Destroy() {
    object().SetActive(false);
}

void PushArrowEffect::OnTriggerEnter(Collider& other) {
    if (!IsSoldier(other)) return;
    if (const Ref<IEffect> effect = other.object().Get<IEffect>()) effect->PushAndStun(kPushStun, isFace);
}

void ArrowGreenEffect::OnTriggerEnter(Collider& other) {
    if (!IsSoldier(other)) return;
    const Ref<IEffect> effect = other.object().Get<IEffect>();
    if (!effect) return;
    effect->PushAndSlow(!isFlip);
    if (const Ref<IHealth> health = HealthOf(other.object())) health->ApplyDamage(damage);
}

}  // namespace tv
