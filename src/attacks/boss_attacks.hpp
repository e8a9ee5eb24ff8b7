#pragma once

#include "attacks/attack_base.hpp"

namespace tv {

class Animator;

/// The frame of a boss's attacks. A boss's controller is a `BossController`, so the component keeps its own `boss`;
/// the current target is the boss's `soldierBase`, and its area moves hit what is tagged "Soldier".
///
/// The moves that several bosses share are written here once: the call for three of the stage's monsters, the toxic
/// cloud, the fire drop, the push arrow and the green arrow.
class BossAttackBase : public MonsterAttackBase {
public:
    Ref<BossController> boss;

    void OnCreate() override;
    Caster Cast() const override;

protected:
    /// A target, and a base on it.
    bool Engaged() const;
    bool Special() const;
    /// The boss's target is a tower or a castle.
    bool AtTower() const;
    /// +1 facing right, -1 facing left.
    float Facing() const;

    /// Three monsters of the stage's two strongest kinds around the boss; no damage.
    void CallThreeMonsters() const;
    /// The cloud's visual at the boss, and a poison of atk x 0.3 a tick on every soldier within `radius` of its centre.
    void ToxicCloud(const Template& cloud, float radius) const;
    /// Five fires falling around the target, each burning the first soldier it touches by the boss's atk.
    void FireDrop(const Template& fire) const;
    /// An arrow from `from` sliding five units past the target at one unit a second, pushing and stunning the
    /// soldiers it crosses.
    void PushArrow(const Template& arrow, Vec3 from) const;
    /// An arrow from the boss's centre sliding five units ahead, pushing, slowing and hurting the soldiers it
    /// crosses; the boss heals by twice its atk.
    void GreenArrow(const Template& arrow) const;
    /// Every soldier within `radius` of the boss's centre, each by a fresh roll x `factor`.
    void RingHit(float radius, float factor) const;
    /// A draw of 0 to 99.
    static int Percent();

private:
    /// Slides a pooled arrow along x to `to` and gives it back when it gets there. A slide left over from an
    /// earlier hand-out of the same copy is stopped first, so it cannot carry the new arrow off.
    void Slide(Object& arrow, float to) const;
};

/// The flying fire that boss 13006 throws: it flies from where it was taken to `toPosition` in 0.4 s, stuns and
/// burns the soldiers in a box where it lands, and leaves a fire monster there. Its "play" clip ends with `Destroy`.
class Skill2_13006 final : public Component, public IReusable {
public:
    Ref<Animator> animator;
    Template prefabFireMonster;
    LayerMask targetLayerMask;
    Vec3 toPosition{0.f};
    float damage = 0.f;
    float timeStun = 0.f;

    void DoMove();
    void OnObjectReuse() override {}
    void Destroy() override;

private:
    void Land();
};

/// The meteor that boss 13007 calls down: its clip's impact hurts every soldier within 1.2 of it once.
class Skill1_13007 final : public Component {
public:
    LayerMask targetLayerMark;
    float damage = 0.f;

    void MakeDamage();
};

}  // namespace tv
