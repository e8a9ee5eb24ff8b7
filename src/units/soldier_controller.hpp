#pragma once

#include <string>
#include <vector>

#include "platform/scene/layer.hpp"
#include "units/unit_bases.hpp"

namespace tv {

class Animator;
class NavAgent;
class PVPController;

/// A soldier of the player's side (and, in the arena, of either team): it walks to the nearest enemy and fights it
/// through its attack component. What the shared battle code reads of it is declared here.
class SoldierController : public SoldierBase {
public:
    int selfID = 0;  ///< The unit id, also the attacker id of its blows.
    float hp = 0.f;  ///< The maximum.
    float currentHp = 0.f;
    int armor = 0;
    int atk = 0, atkMin = 0, atkMax = 0;
    float atkRange = 0.f;
    float verticalDistanceBetweenRays = 0.f;  ///< The centre's height above the feet, world units.

    Ref<Object> target;
    Ref<MonsterBase> monsterBase;   ///< The target's base outside the arena.
    Ref<SoldierBase> _soldierBase;  ///< The target's base in the arena.
    bool isSpecialAtk = false;      ///< The skill was due at this attack.
    bool isFacing = false;          ///< Faces left.
    bool isEnemy = false;           ///< On the arena's enemy team.
    bool isGodFire = false;

    std::string selfTag;
    LayerMask selfLayerMask;
    std::string _nameLayerMask;  ///< The name of the layer it seeks opponents on.
    LayerMask layerMask;
    Ref<Animator> animator;
    Ref<NavAgent> navAgent;
    Ref<PVPController> _pvpController;
    std::vector<Ref<Object>> summoners;  ///< The units it summoned.

    void OnCreate() override;
    Vec2 centerPoint() const override;

    /// The death step: flag, notice, leaving its side.
    void Dead();
    /// Drops the target so that the next frame searches again.
    void FindNewTarget();
    /// The tag and layers of its arena team.
    void SetUpTagPVP();
};

}  // namespace tv
