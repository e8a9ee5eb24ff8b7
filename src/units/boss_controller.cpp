#include "units/boss_controller.hpp"

#include "platform/content/reflect.hpp"
#include "platform/navigation/nav_agent.hpp"

namespace tv {

TV_COMPONENT(BossController, MonsterBase, selfID, verticalDistanceBetweenRays, selfTag, selfLayerMask, targetLayerMask,
             navAgent, Dead)

void BossController::OnCreate() {
    MonsterBase::OnCreate();
    selfTransform = &object();
}

Vec2 BossController::centerPoint() const {
    return Vec2(object().Position()) + Vec2{0.f, verticalDistanceBetweenRays};
}

void BossController::Dead() {
    if (isDead) return;
    isDead = true;
    OnKilled();
}

}  // namespace tv
