#pragma once

#include "attacks/attack_base.hpp"
#include "utils/reusable.hpp"

namespace tv {

/// The legend soldiers' moves: their blows carry the soldier's id, and in the arena they strike the other team's
/// soldiers. Each move first asks for the target's base, and some for the target object too; without them it does
/// nothing.
class LegendSoldierAttack : public SoldierAttackBase {
public:
    void OnCreate() override;

protected:
    /// The target's base is there.
    bool BaseGuard() const;
    /// The target and its base are there.
    bool FullGuard() const;
};

/// Revavi, shieldbearer of the castle: a mace blow on her foe, a wide swing that catches those packed around it,
/// and, when her skill is ready, a bash of her tower shield that throws back and slows whoever stands at her foe's
/// feet. `Effect1` is the bash's visual, which lands the bash from its own clip.
class Attack61001 final : public LegendSoldierAttack {
public:
    Template Effect1;

    void Start() override;
    void Attack1() override;
    void Attack2() override;
    void Skill1() override;
};

/// The bash of Revavi's shield where her foe stands. Its clip calls `OnEventAnimation` as the shield lands: each
/// foe within a hand's breadth of it is pushed back, slowed, and takes a blow of her own roll with her id. The clip
/// then calls `Destroy`. It reads her stats when it lands, even if she has fallen since.
class Skill1__61001 final : public Component, public IReusable {
public:
    Ref<SoldierController> soldier;

    void OnEventAnimation();
    void OnObjectReuse() override {}
    void Destroy() override { object().SetActive(false); }
};

}  // namespace tv
