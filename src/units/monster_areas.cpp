/*
 * Runs two placed areas that search a circle round themselves every half second, and a one-off
 * poisoning of a circle. A hand-out starts a repeating routine that calls Tick and, beside it, a
 * timer that gives the area back. Each Tick takes colliders by layer, filters them by tag, and
 * acts through the unit's IEffect or IHealth.
 */
#include "units/monster_areas.hpp"

#include "platform/content/reflect.hpp"
#include "platform/physics/physics.hpp"
#include "state/constant.hpp"
#include "units/unit_bases.hpp"
#include "utils/coroutine_utils.hpp"

namespace tv {

TV_COMPONENT(PostDmgEffect, Component, targetLayerMask)
TV_COMPONENT(AreaRecoverHpEffect, Component, targetLayerMask, targetLayerSoldierMask)

namespace {

constexpr float kTick = 0.5f;  ///< Seconds between an area's searches.

constexpr float kAuraTime = 7.f, kAuraRadius = 1.5f, kAuraPercent = 30.f;
constexpr float kMossTime = 5.f, kMossRadius = 1.2f;

}  // namespace

void PostDmgEffect::OnObjectReuse() {
    timeElapsed = kAuraTime;
    StartRoutine(CoroutineUtils::Blink(
        kAuraTime, kTick, [this](bool) { Tick(); }, [this] { Destroy(); }));
    // Both the routine's end and this timer call Destroy. That does no harm, since it only
    // switches the object off.
    CallAfter(timeElapsed, [this] { Destroy(); });
}

void PostDmgEffect::Tick() {
    // Lowered before the search, so the first tick grants 6.5 s, the next 6 s, and so on. Boosts
    // given at different ticks thus run out together.
    timeElapsed -= kTick;
    for (const Ref<Collider>& collider :
         Physics::OverlapCircleAll(Vec2(object().Position()), kAuraRadius, targetLayerMask)) {
        if (!collider || collider->object().tag != Constant::MONSTER_TAG) continue;
        if (const Ref<IEffect> effect = collider->object().Get<IEffect>())
            effect->IncreaseDamage(kAuraPercent, timeElapsed);
    }
}

void AreaRecoverHpEffect::OnObjectReuse() {
    timeElapsed = kMossTime;
    // Counted from the hand-out, while the ticks start only at the end of the frame.
    CallAfter(kMossTime, [this] { Destroy(); });
    // The first tick comes at the end of the frame, once the healer has written its numbers.
    StartRoutine(TicksAfterSpawn());
}

Routine AreaRecoverHpEffect::TicksAfterSpawn() {
    co_await EndOfFrame();
    StartRoutine(CoroutineUtils::Blink(
        kMossTime, kTick, [this](bool) { Tick(); }, [this] { Destroy(); }));
}

void AreaRecoverHpEffect::Tick() {
    timeElapsed -= kTick;
    const Vec2 at = Vec2(object().Position());
    // A hypnotised healer serves the other side: another mask, another tag and SoldierBase instead
    // of MonsterBase. Towers are passed over on both sides.
    if (isHypnotize) {
        for (const Ref<Collider>& collider : Physics::OverlapCircleAll(at, kMossRadius, targetLayerSoldierMask)) {
            if (!collider || collider->object().tag != Constant::SOLDIER_TAG) continue;
            const Ref<SoldierBase> soldier = collider->object().Get<SoldierBase>();
            if (soldier && !soldier->isTower && soldier->iHealth) soldier->iHealth->AdditionHealth(hp);
        }
        return;
    }
    for (const Ref<Collider>& collider : Physics::OverlapCircleAll(at, kMossRadius, targetLayerMask)) {
        if (!collider || collider->object().tag != Constant::MONSTER_TAG) continue;
        const Ref<MonsterBase> monster = collider->object().Get<MonsterBase>();
        if (monster && !monster->isTower && monster->iHealth) monster->iHealth->AdditionHealth(hp);
    }
}

void PoisonAround(Vec2 at, float radius, LayerMask mask, std::string_view tag, const std::function<float()>& health) {
    for (const Ref<Collider>& collider : Physics::OverlapCircleAll(at, radius, mask)) {
        if (!collider || collider->object().tag != tag) continue;
        // Calls health() anew for each unit found, so a callback that draws at random can give
        // each a different strength.
        if (const Ref<IEffect> effect = collider->object().Get<IEffect>()) effect->Poison(health());
    }
}

}  // namespace tv
