#include "units/player_controller.hpp"

#include "platform/animation/animator.hpp"
#include "platform/content/reflect.hpp"
#include "platform/navigation/nav_agent.hpp"

namespace tv {

TV_COMPONENT(PlayerController, SoldierBase, selfID, verticalDistanceBetweenRays, centerPivot, selfTag, selfLayerMask,
             targetLayerMask, layerMask, animator, navAgent, Dead)

void PlayerController::OnCreate() {
    SoldierBase::OnCreate();
}

Vec2 PlayerController::centerPoint() const {
    return Vec2(object().Position()) + Vec2{0.f, verticalDistanceBetweenRays};
}

void PlayerController::SetCurrentHp(float hp) {
    currentHp_ = hp;
}

void PlayerController::Dead() {
    if (isDead) return;
    isDead = true;
    OnKilled();
}

bool PlayerController::RaycastChecking() {
    return static_cast<bool>(target);
}

}  // namespace tv
