#pragma once

#include <string>

#include "platform/scene/layer.hpp"
#include "units/unit_bases.hpp"

namespace tv {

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

    void OnCreate() override;
    Vec2 centerPoint() const override;

    void Dead();
};

}  // namespace tv
