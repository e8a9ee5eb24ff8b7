#pragma once

#include <string>

#include "platform/scene/layer.hpp"
#include "state/data_assets.hpp"
#include "units/unit_bases.hpp"

namespace tv {

class Animator;
class BoxCollider;
class NavAgent;

/// A stage's boss. What the shared battle code reads of it is declared here.
class BossController : public MonsterBase {
public:
    int selfID = 0;
    float hp = 0.f;  ///< The maximum.
    float currentHp = 0.f;
    int armor = 0;
    int atk = 0, atkMin = 0, atkMax = 0;
    float verticalDistanceBetweenRays = 0.f;

    Ref<Object> selfTransform;
    Ref<Object> target;
    Ref<SoldierBase> soldierBase;
    bool isDead = false;
    bool isSpecialAtk = false;
    bool isFacing = false;

    std::string selfTag;
    LayerMask selfLayerMask;
    LayerMask targetLayerMask;
    Ref<NavAgent> navAgent;

    // Set on the template.
    Ref<Animator> animator;
    Ref<BoxCollider> boxCollider;
    Ref<Object> rootMotion;  ///< Mirrored by a turn.
    Asset<MonsterItemBase> monsterItemBase;
    float _lookAheadDistance = 1.f, _avoidRadius = 0.f;
    float probIndex = 0.f;  ///< Which move `EventAttack` runs, truncated.
    bool isAnimationRunning = false;

    void OnCreate() override;
    Vec2 centerPoint() const override;

    void Dead();

    // The clips' events: each relay runs its move, then a reflecting target strikes back.
    void OnAnimationStart() { isAnimationRunning = true; }
    void OnAnimationEnd() { isAnimationRunning = false; }
    void TriggerAttack1() { Relay(&IAttack::Attack1); }
    void TriggerAttack2() { Relay(&IAttack::Attack2); }
    void TriggerAttack3() { Relay(&IAttack::Attack3); }
    void TriggerSkill1() { Relay(&IAttack::Skill1); }
    void TriggerSkill2() { Relay(&IAttack::Skill2); }
    void TriggerSkill3() { Relay(&IAttack::Skill3); }
    void EventAttack();
    void EventDeadComplete() { Destroy(); }

private:
    void Relay(void (IAttack::*move)());
};

}  // namespace tv
