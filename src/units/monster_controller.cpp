#include "units/monster_controller.hpp"

#include "platform/animation/animator.hpp"
#include "platform/content/reflect.hpp"
#include "platform/navigation/nav_agent.hpp"

namespace tv {

TV_COMPONENT(MonsterController, MonsterBase, selfID, verticalDistanceBetweenRays, selfTag, selfLayerMask,
             targetLayerMask, animator, navAgent, Dead, OnAnimationEnd)

void MonsterController::OnCreate() {
    MonsterBase::OnCreate();
    selfTransform = &object();
}

Vec2 MonsterController::centerPoint() const {
    return Vec2(object().Position()) + Vec2{0.f, verticalDistanceBetweenRays};
}

Vec2 MonsterController::topPoint() const {
    return Vec2(object().Position()) + Vec2{0.f, 2.f * verticalDistanceBetweenRays};
}

void MonsterController::Dead() {
    if (isDead) return;
    isDead = true;
    OnKilled();
}

void MonsterController::OnAnimationEnd() {}

}  // namespace tv
