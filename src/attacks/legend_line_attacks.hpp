#pragma once

#include "attacks/legend_attacks.hpp"
#include "platform/animation/tween.hpp"
#include "platform/scene/routine.hpp"

namespace tv {

/// The castle guard's holy warrior: a heavy sweep of his hammer through the crowd, a straight blow on his
/// foe, and, the first time a blow leaves him below two fifths of his life, a golden ward that turns every blow aside
/// for 5 s. `Effect1` is the ward's visual, hung on him for its own lifetime.
class Attack61002 final : public LegendSoldierAttack {
public:
    Template Effect1;

    void OnEnable() override;
    void Start() override;
    void Attack1() override;
    void Attack2() override;
    void Skill1() override;

private:
    Ref<Object> ward_;
};

/// The castle guard's assassin: a shuriken thrown from afar, a slash of her knives up close, and, when her
/// skill is ready, a leap onto her foe for a triple blow that now and then ends a lesser foe outright; at the clip's
/// end she springs back to where she leapt from.
class Attack61003 final : public LegendSoldierAttack {
public:
    Template shurikenBullet;  ///< Carries a soldier's projectile.
    Ref<Object> bullStartPos;
    Vec3 savePosition{0.f};  ///< Where she stood before the leap.

    void OnEnable() override;
    void Start() override;
    void Attack1() override;
    void Attack2() override;
    void Skill1() override;
    /// The skill clip's end: back to `savePosition`, if this clip leapt.
    void AnimationEnd();

private:
    bool leapt_ = false;
};

/// The castle guard's royal knight, a lancer: a lance thrust, a sweep of its butt through the crowd, and, when his
/// skill is ready, a charge onto his foe that lands a triple blow where the charge ends.
class Attack61004 final : public LegendSoldierAttack {
public:
    void OnDisable() override;
    void Attack1() override;
    void Attack2() override;
    void Skill1() override;
    /// The charge's end: the blow lands on whoever is still his foe, if he still stands.
    void MakeDamageSkill();

private:
    Tween charge_;
};

/// The castle guard's angel: two blows of her sun staff and, when her skill is ready, 10 s of god
/// fire in which every attack calls down a pillar of holy flame on her foe's ranks from further off.
class Attack61005 final : public LegendSoldierAttack {
public:
    Template Effect3;         ///< The pillar of flame, which fades of itself.
    RoutineHandle ctGodFire;  ///< The running god fire's timer.

    void OnEnable() override;
    void Attack1() override;
    void Attack2() override;
    void Attack3() override;
    void Skill1() override;
};

/// The pillar of holy flame: its clip calls `Destroy` once it has burned out.
class Skill3__61005 final : public Component, public IReusable {
public:
    void OnObjectReuse() override {}
    void Destroy() override { object().SetActive(false); }
};

/// The woodland rangers' deer maiden: a jab of her thorn spear, a spear thrown from afar, and, when her skill is ready,
/// a charm of pollen that turns her foe to fight for her for 10 s; she then looks for another foe.
class Attack62002 final : public LegendSoldierAttack {
public:
    Template spearBullet;  ///< Carries a soldier's projectile.
    Ref<Object> bulletStartPos;
    Template Effect1;  ///< The charm's pollen, hung on the charmed foe.

    void Start() override;
    void Attack1() override;
    void Attack2() override;
    void Skill1() override;
};

/// The pollen of the deer maiden's charm, hung on the charmed foe and sized to it; after 10 s it goes back to where the
/// pool handed it out.
class Skill1__62002 final : public Component, public IReusable {
public:
    Ref<Object> rootParent;

    void OnObjectReuse() override;
    void Destroy() override;
};

/// The woodland rangers' druid: a blow of her antler staff that catches those packed round her foe and,
/// whenever a blow leaves her below 45 % of her life, she turns into the great bear, who later turns back.
class Attack62003 final : public LegendSoldierAttack {
public:
    Template bearPrefab;      ///< The bear she becomes.
    Template effectTranform;  ///< The burst of leaves that hides the change.

    void Attack1() override;
    void Skill1() override;
};

/// The burst of leaves at the druid's change: its clip calls `DestroyEffect` at its end.
class Skill1__62003Transform final : public Component {
public:
    void DestroyEffect() { object().Destroy(); }
};

}  // namespace tv
