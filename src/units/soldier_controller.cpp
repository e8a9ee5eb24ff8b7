#include "units/soldier_controller.hpp"

#include "platform/animation/animator.hpp"
#include "platform/content/reflect.hpp"
#include "platform/navigation/nav_agent.hpp"

namespace tv {

TV_COMPONENT(SoldierController, SoldierBase, selfID, verticalDistanceBetweenRays, selfTag, selfLayerMask,
             _nameLayerMask, layerMask, animator, navAgent, Dead)

void SoldierController::OnCreate() {
    SoldierBase::OnCreate();
}

Vec2 SoldierController::centerPoint() const {
    return Vec2(object().Position()) + Vec2{0.f, verticalDistanceBetweenRays};
}

void SoldierController::Dead() {
    if (isDead) return;
    isDead = true;
    OnKilled();
}

void SoldierController::FindNewTarget() {
    target = nullptr;
    monsterBase = nullptr;
    _soldierBase = nullptr;
}

void SoldierController::SetUpTagPVP() {}

}  // namespace tv
