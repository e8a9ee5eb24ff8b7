#pragma once

#include "attacks/attack_base.hpp"
#include "platform/physics/collider.hpp"
#include "utils/reusable.hpp"

namespace tv {

/// Whom a legend's skill object strikes: outside the arena the monsters; in it, the team the legend is not on,
/// since the enemy team is tagged as monsters.
struct Foes {
    std::string_view tag;
    LayerMask mask;
};
Foes FoesOf(const SoldierController& owner);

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

/// The tree warrior of the woodland rangers: lobs a seed pod that bursts on her foe's ranks, and, when her
/// skill is ready, roots her foe where it stands with vines that wring it for 4 s.
class Attack62001 final : public LegendSoldierAttack {
public:
    Template bullet;      ///< The seed pod; it carries a soldier's projectile.
    Ref<Object> posAtk1;  ///< Where the pod leaves her hand.
    Template Effect1;     ///< The vines, which also serve as the root's own visual.

    void Start() override;
    void Attack1() override;
    void Skill1() override;
};

/// The vines of the tree warrior's root, hung on the rooted foe and sized to it; after 3 s they go back to where the
/// pool handed them out.
class Skill1__62001 final : public Component, public IReusable {
public:
    Ref<Object> rootParent;  ///< What held the copy when the pool handed it out.

    void OnObjectReuse() override;
    void Destroy() override;
};

/// A seed pod that bursts on the first monster it touches in flight, on it and on those packed round it; one that
/// meets nobody lands, fades over 3 s and goes back to the pool.
class Bullet_62001 final : public BulletBase, public IReusable, public ContactListener {
public:
    Ref<BoxCollider> boxCollider;  ///< Its trigger.

    void OnObjectReuse() override;
    void Destroy() override;
    void CurveLaunch(Vec2 from, Vec2 to, float speed) override;
    void CurveLaunch(Vec2 from, Vec2 to, float speed, float gravity, LandAction OnFinish) override;
    void OnTriggerEnter(Collider& other) override;

private:
    RoutineHandle ctLaunch_;
};

/// The fire mage of the star order: a blow of her burning staff, a sweep of it that scorches those packed round her
/// foe, and, when her skill is ready, a burst of fire on her foe's ranks. `_skill1` is the burst, made afresh for each
/// cast.
class Attack63001 final : public LegendSoldierAttack {
public:
    Template _skill1;

    void Attack1() override;
    void Attack2() override;
    void Skill1() override;
};

/// The fire mage's burst where her foe stood. Its clip calls `MakeDamage` as the fire flares: each foe within 0.7
/// takes twice a roll of hers, rolled for each, with her id; the clip then calls `DestroyObject`. It reads her stats
/// when it flares, even if she has fallen since.
class Skill1__63001 final : public Component {
public:
    Ref<SoldierController> soldier;

    void MakeDamage();
    void DestroyObject() { object().Destroy(); }
};

}  // namespace tv
