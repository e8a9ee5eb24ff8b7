#pragma once

#include <string>
#include <vector>

#include "platform/scene/layer.hpp"
#include "units/unit_bases.hpp"

namespace tv {

class Animator;
class NavAgent;
class PVPController;

/// The hero: walks where the player taps and fights through its attack component. What the shared battle code reads
/// of it is declared here.
class PlayerController : public SoldierBase {
public:
    int selfID = 0;  ///< The hero id 90001..90007.
    int hp = 0;      ///< The maximum.
    int def = 0;     ///< Armour.
    int atk = 0, atkMin = 0, atkMax = 0;
    float atkSpeed = 0.f;  ///< Seconds between plain attacks.
    float moveSpeed = 0.f, atkRange = 0.f, lookRange = 0.f;
    float verticalDistanceBetweenRays = 0.f;
    float timeWaitAutoHP = 0.f;  ///< Seconds since it was last hurt.

    Ref<Object> target;
    Ref<MonsterBase> monsterBase;
    Ref<SoldierBase> _soldierBase;
    bool isFacing = false;
    bool isEnemy = false;
    Ref<Object> centerPivot;  ///< The middle of its body.

    std::string selfTag;
    LayerMask selfLayerMask;
    LayerMask targetLayerMask;
    LayerMask layerMask;
    Ref<Animator> animator;
    Ref<NavAgent> navAgent;
    Ref<PVPController> _pvpController;
    std::vector<Ref<Object>> summoners;

    void OnCreate() override;
    Vec2 centerPoint() const override;

    float CurrentHp() const { return currentHp_; }
    /// Raises the hero's hit-point event.
    void SetCurrentHp(float hp);

    void Dead();
    /// Whether the target still stands within reach; on a miss the last object found becomes the target.
    bool RaycastChecking();

private:
    float currentHp_ = 0.f;
};

}  // namespace tv
