#pragma once

#include <string>

#include "platform/scene/layer.hpp"
#include "units/unit_bases.hpp"

namespace tv {

class Animator;
class NavAgent;

/// A monster of the enemy side: it walks towards the player's castle and fights what it meets through its attack
/// component. What the shared battle code reads of it is declared here.
class MonsterController : public MonsterBase {
public:
    enum class State { None, Standing, Moving, Attacking, Dead };

    int selfID = 0;
    float hp = 0.f;  ///< The maximum.
    float currentHp = 0.f;
    int armor = 0;
    int atk = 0, atkMin = 0, atkMax = 0;
    float atkRange = 0.f;
    float moveSpeed = 0.f;                    ///< World units per second.
    float verticalDistanceBetweenRays = 0.f;  ///< The centre's height above the feet, world units.
    float probIndex = 0.f;                    ///< Which move `EventAttack` runs, truncated.

    Ref<Object> selfTransform;
    Ref<Object> target;
    Ref<SoldierBase> soldierBase;
    Ref<MonsterBase> monsterBase;  ///< The target's base while hypnotised.
    bool hasTarget = false;
    State currentState = State::None;
    bool isDead = false;
    bool isSpecialAtk = false;
    bool isFacing = false;  ///< Faces left.
    bool isBomb = false;

    std::string selfTag;
    LayerMask selfLayerMask;
    LayerMask targetLayerMask;
    Ref<Animator> animator;
    Ref<NavAgent> navAgent;

    void OnCreate() override;
    Vec2 centerPoint() const override;
    /// Above the head, where hit words show.
    Vec2 topPoint() const;

    void Dead();
    /// The clip has ended: the skill timer starts again.
    void OnAnimationEnd();
};

}  // namespace tv
