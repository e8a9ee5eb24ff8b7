#pragma once

#include "attacks/legend_attacks.hpp"

namespace tv {

/// A legend who also lobs a shell: the copy leaves `at`, carries a roll of hers and bursts where her foe stood. In
/// the arena it bursts on her foe's team; elsewhere on the monsters.
class LegendLauncherAttack : public LegendSoldierAttack {
protected:
    void Launch(const Template& shell, const Ref<Object>& at) const;
};

/// The prophet of the woodland rangers: a blow of his gnarled staff, a thorn seed thrown at a foe afar, and, when
/// his skill is ready, three saplings that wake in a row before him and walk into the fight.
class Attack62004 final : public LegendLauncherAttack {
public:
    Template treeObject;
    Template bullPrefab;
    Ref<Object> bullPosition;

    void Start() override;
    void Attack1() override;
    void Attack2() override;
    void Skill1() override;
};

/// The demon hunter of the rangers: twin glaives, a cross cut that catches those packed round her foe, and, when her
/// skill is ready, two hunting shades called up beside her for a short while.
class Attack62005 final : public LegendSoldierAttack {
public:
    Template ghostPrefab;

    void Attack1() override;
    void Attack2() override;
    void Skill1() override;
};

/// The ice mage of the star order: a frozen staff up close, a frost shard at a foe afar, and, when her skill is
/// ready, a rain of hail on her foe's ranks for 5 s.
class Attack63002 final : public LegendLauncherAttack {
public:
    Template bulletPrefab;
    Ref<Object> bullPosition;
    Template skill1Parent;

    void Attack1() override;
    void Attack2() override;
    void Skill1() override;
};

/// The hail cloud of the ice mage: from its first frame it drops a hailstone every 0.2 s somewhere under it, and
/// after 5 s it is gone. It goes on after she has fallen, with her id and her strength.
class Skill1__63002_Parent final : public Component {
public:
    Ref<SoldierController> soldier;
    Template skill63002;

    void Start() override;
    void SkillInstantiate();
};

/// One hailstone. Its clip calls `MakeDamage` as it shatters: each foe within 0.5 takes a fifth of a roll of hers,
/// rolled for each; then `DestroyObject`.
class Skill1__63002 final : public Component {
public:
    Ref<SoldierController> soldier;

    void MakeDamage();
    void DestroyObject() { object().Destroy(); }
};

/// The thunder mage of the star order: a blow of his rod, a crackling sweep, and, when his skill is ready, a ball of
/// lightning that rolls out ahead of him and strikes every foe it passes through.
class Attack63003 final : public LegendSoldierAttack {
public:
    Template _skill1;

    void Attack1() override;
    void Attack2() override;
    void Skill1() override;
};

/// The rolling lightning: each foe that enters it is struck once for each entry, three rolls in the arena and one
/// against monsters. Its clip calls `DestroyObject`.
class Skill1__63003 final : public Component, public ContactListener {
public:
    Ref<SoldierController> soldier;

    void OnTriggerEnter(Collider& other) override;
    void DestroyObject() { object().Destroy(); }
};

/// The warlock of the star order: his dark flame scorches a crowd up close, a hex bolt flies at a foe afar, and,
/// when his skill is ready, an imp of fire leaps out of the ground beside him.
class Attack63004 final : public LegendLauncherAttack {
public:
    Template fireObject;
    Template bullPrefab;
    Ref<Object> bullPosition;

    void Attack1() override;
    void Attack2() override;
    void Skill1() override;
};

/// The phoenix knight of the star order: a burning sweep of her wings' blade, and, when her skill is ready, a ring
/// of flame round her, then a wider one, each striking for three rolls.
class Attack63005 final : public LegendSoldierAttack {
public:
    Template Effect1;  ///< The two rings of fire, as they burst out round her.

    void Start() override;
    void Attack1() override;
    void Skill1() override;
};

/// A unit that a skill brings into battle for a while: each time it is handed out it falls after its lifetime,
/// unless something has killed it first.
class TimedSummonAttack : public SoldierAttackBase {
public:
    explicit TimedSummonAttack(float lifetime) : lifetime_(lifetime) {}

    void OnEnable() override;

private:
    float lifetime_;
};

/// The fire-born warrior that a hero's falling fire brings down where it lands, for 22 s.
class Attack61016 final : public TimedSummonAttack {
public:
    Attack61016() : TimedSummonAttack(22.f) {}
    void Attack1() override { PlainHit(RollDamage()); }
};

/// The guardians that a hero raises behind him two at a time, for 15 s.
class Attack61020 final : public TimedSummonAttack {
public:
    Attack61020() : TimedSummonAttack(15.f) {}
    void Attack1() override { PlainHit(RollDamage()); }
};

/// The prophet's sapling, which stays until cut down.
class Attack62006 final : public SoldierAttackBase {
public:
    void Attack1() override { PlainHit(RollDamage()); }
};

/// The bear that the druid becomes: her claws carry her id, and after 20 s as a bear she stands up again where it
/// stood, as herself.
class Attack62007 final : public LegendSoldierAttack {
public:
    Template prefab62003;

    void OnEnable() override;
    void Attack1() override;
    void Skill1() override;
};

/// The shades of the demon hunter and the warlock's fire imp, for 10 s: a plain bite, and a swipe that catches those
/// packed round its foe.
class Attack62008 final : public TimedSummonAttack {
public:
    Attack62008() : TimedSummonAttack(10.f) {}
    void Attack1() override { PlainHit(RollDamage()); }
    void Attack2() override;
};

/// Takes a summoned unit from its birth clip into its fight: the clip calls it as the unit stands ready. It is no
/// attack of its own, so the unit's moves stay its attack component's.
class Controller62006 final : public Component {
public:
    void BornComplete();
};

class Controller62008 final : public Component {
public:
    void OnBornComplete();
};

}  // namespace tv
