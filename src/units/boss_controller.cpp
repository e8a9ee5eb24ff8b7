#include "units/boss_controller.hpp"

#include "attacks/attack_base.hpp"
#include "platform/animation/animator.hpp"
#include "platform/content/reflect.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/physics/collider.hpp"

namespace tv {

TV_COMPONENT(BossController, MonsterBase, selfID, verticalDistanceBetweenRays, selfTag, selfLayerMask, targetLayerMask,
             navAgent, animator, boxCollider, rootMotion, monsterItemBase, _lookAheadDistance, _avoidRadius, Dead,
             OnAnimationStart, OnAnimationEnd, TriggerAttack1, TriggerAttack2, TriggerAttack3, TriggerSkill1,
             TriggerSkill2, TriggerSkill3, EventAttack, EventDeadComplete)

void BossController::OnCreate() {
    MonsterBase::OnCreate();
    selfTransform = &object();
}

Vec2 BossController::centerPoint() const {
    return Vec2(object().Position()) + Vec2{0.f, verticalDistanceBetweenRays};
}

void BossController::Relay(void (IAttack::*move)()) {
    if (iAttack) ((*iAttack).*move)();
    AttackRelays::Reflect(soldierBase, &object(), static_cast<float>(atk) * 0.5f);
}

void BossController::EventAttack() {
    // Every value of `probIndex` outside 0..5 runs no move, but the reflection still comes.
    constexpr void (IAttack::*kMoves[])() = {&IAttack::Attack1, &IAttack::Attack2, &IAttack::Attack3,
                                             &IAttack::Skill1,  &IAttack::Skill2,  &IAttack::Skill3};
    const int move = static_cast<int>(probIndex);
    if (iAttack && move >= 0 && move < 6) ((*iAttack).*kMoves[move])();
    AttackRelays::Reflect(soldierBase, &object(), static_cast<float>(atkMax));
}

void BossController::Dead() {
    if (isDead) return;
    isDead = true;
    OnKilled();
}

}  // namespace tv
