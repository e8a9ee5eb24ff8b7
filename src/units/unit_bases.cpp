#include "units/unit_bases.hpp"

#include "platform/content/reflect.hpp"
#include "platform/navigation/nav_agent.hpp"

namespace tv {

TV_COMPONENT(UnitBase, Component, isTower, useableHeight, useableWidth, Destroy)
TV_COMPONENT(SoldierBase, UnitBase, isUnit, isPlayer)
TV_COMPONENT(MonsterBase, UnitBase)

void UnitBase::OnCreate() {
    iReusable = object().Get<IReusable>();
    iDeath = object().Get<IDeath>();
    iHealth = object().Get<IHealth>();
    iAttack = object().Get<IAttack>();
    iEffect = object().Get<IEffect>();
}

void UnitBase::Destroy() {
    object().SetActive(false);
    object().SetPosition(RESET_POSITION);
    object().SetLocalScale(RESET_SCALE);
}

void SoldierBase::OnCreate() {
    UnitBase::OnCreate();
    selfTransform = &object();
}

void UnitBase::StopAtTarget(NavAgent* agent) {
    if (!agent) return;
    agent->Stop();
    agent->avoidRadius = 0.f;
    agent->lookAheadDistance = 0.f;
}

}  // namespace tv
