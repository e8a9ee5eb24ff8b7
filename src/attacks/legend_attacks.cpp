// The legend soldiers, the heroes of the castle's three armies that the player wins with stars and calls into a
// battle from the summon slots a castle upgrade opens. Each component names its numbers and calls the shared moves.

#include "attacks/legend_attacks.hpp"

#include "platform/content/reflect.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/random.hpp"
#include "state/game_static.hpp"
#include "units/health.hpp"
#include "units/soldier_controller.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(LegendSoldierAttack, SoldierAttackBase)
TV_COMPONENT(Attack61001, LegendSoldierAttack, Effect1)
TV_COMPONENT(Skill1__61001, Component, soldier, OnEventAnimation, Destroy)

// The frame.

void LegendSoldierAttack::OnCreate() {
    SoldierAttackBase::OnCreate();
    hitsWithId = true;
}

bool LegendSoldierAttack::BaseGuard() const {
    return static_cast<bool>(Cast().targetBase);
}

bool LegendSoldierAttack::FullGuard() const {
    return soldier && soldier->target && BaseGuard();
}

// Revavi.

namespace {

/// World units around her foe that the wide swing reaches.
constexpr float kSwingRadius = 0.15f;
/// World units around the shield's landing that the bash throws back.
constexpr float kBashRadius = 0.1f;
/// Copies of the bash kept ready; the pool grows past them if a crowd of her casts at once.
constexpr int kBashPool = 10;

}  // namespace

void Attack61001::Start() {
    PreparePool(Effect1, kBashPool);
}

void Attack61001::Attack1() {
    if (BaseGuard()) HitWithId(RollDamage());
}

void Attack61001::Attack2() {
    if (BaseGuard()) Splash(RollDamage(), kSwingRadius);
}

void Attack61001::Skill1() {
    if (!soldier || !soldier->target) return;
    const Ref<Object> bash = PlaceObject(Effect1, soldier->target->Position());
    if (!bash) return;
    if (const Ref<Skill1__61001> landing = bash->Get<Skill1__61001>()) landing->soldier = soldier;
}

void Skill1__61001::OnEventAnimation() {
    if (!soldier) return;
    const SoldierController& owner = *soldier;
    const bool arena = GameStatic::isPVPMode;
    // In the arena the enemy team is tagged as monsters, so her side decides whom she throws back.
    const std::string_view tag = arena && owner.isEnemy ? "Soldier" : "Monster";
    const LayerMask mask = LayerMask::Of(owner._nameLayerMask.empty() ? "Monster_Layer" : owner._nameLayerMask);
    SoundManager::Play("ShieldBashSFX", object().Position());
    for (const Ref<Collider>& collider : Physics::OverlapCircleAll(Vec2(object().Position()), kBashRadius, mask)) {
        if (!collider || collider->object().tag != tag) continue;
        const Ref<IEffect> effect = collider->object().Get<IEffect>();
        if (!effect) continue;
        if (arena) {
            effect->PushAndSlow(!owner.isFacing);
        } else {
            effect->PushAndSlow();
        }
        if (const Ref<IHealth> health = HealthOf(collider->object())) {
            health->ApplyDamage(owner.selfID, static_cast<float>(Random::Range(owner.atkMin, owner.atkMax)));
        }
    }
}

}  // namespace tv
