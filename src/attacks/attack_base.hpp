#pragma once

#include <optional>
#include <string>

#include "platform/content/template.hpp"
#include "platform/scene/layer.hpp"
#include "units/projectiles.hpp"
#include "units/unit_bases.hpp"

namespace tv {

class BossController;
class MonsterController;
class PlayerController;
class SoldierController;
class WalkableArea;

/// What a move needs of its unit, copied at the moment of the cast: a projectile, skill object or summon keeps its
/// own copy, since the caster may be gone when it lands.
struct Caster {
    Ref<Object> self;
    int selfID = 0;
    int atk = 0, atkMin = 0, atkMax = 0;
    bool usesId = false;             ///< Its blows carry `selfID` as the attacker id.
    Ref<Object> target;              ///< The object attacked.
    Ref<UnitBase> targetBase;        ///< Its base by the kind's target rule; none when the guard fails.
    std::string areaTag;             ///< The tag that its area moves hit.
    LayerMask targetLayerMask;       ///< The layers that its area moves search.
    Vec2 centre{0.f};                ///< Its own centre point.
    bool hypnotised = false;         ///< A monster fighting for the player's side.
    bool isEnemy = false;            ///< On the arena's enemy team.
    Ref<SoldierController> soldier;  ///< The shooter written into a soldier's arrows.
    Ref<WalkableArea> ground;        ///< The walkable area of its agent.
};

/// How a projectile is sent. Damage is a fresh roll times `factor` unless `damage` is given.
struct Shot {
    float speed = 1.f;  ///< Share of the flight per second.
    float gravity = 0.f;
    float radius = 0.2f;  ///< Of the hit test, world units.
    float factor = 1.f;
    std::optional<float> damage;
    Ref<Object> muzzle;      ///< Where it leaves; none for the unit's centre.
    Ref<Object> spawn;       ///< Where the copy is taken out of the pool; none for where it leaves.
    std::optional<Vec2> to;  ///< Where it goes; none for the target's centre.
    LandAction onLand;       ///< Called with the landing point; it also makes the hits explode.
    bool slows = false;      ///< A monster's shot that also slows.
};

/// The frame of every attack component. The unit's controller calls the seven moves from its clips' events; a
/// component overrides the moves it has and `Start` (calling this one's first), where it makes the pools of its
/// projectiles and summons, and names its numbers through the shared moves below.
class AttackBase : public Component, public IAttack {
public:
    /// The unit as it stands now, by its kind's target rule.
    virtual Caster Cast() const = 0;

    /// A pool of `size` copies beside the units; a template that has one keeps it.
    void PreparePool(const Template& prefab, int size);

    /// A whole number from `atkMin` up to but not including `atkMax`, as a float.
    float RollDamage() const;
    /// Damage to the current target: with the attacker id for the kinds whose blows carry it. False without one.
    bool Strike(float damage) const;
    /// Always without the id.
    bool PlainHit(float damage) const;
    bool HitWithId(float damage) const;
    /// The current target and its own side around it within `radius`.
    bool Splash(float damage, float radius) const;
    /// Everything on the unit's target layers within `radius` of `at` whose object has `tag` and a health; each
    /// collider is hit once. `damage` none rolls afresh for each. Gives how many were hit.
    int CircleHit(Vec2 at, float radius, std::string_view tag, std::optional<float> damage = {}) const;
    /// The current target's effects, or none.
    Ref<IEffect> TargetEffect() const;

    /// A projectile from the pool at the muzzle with the blow and side written in, flying straight or curved.
    Ref<BulletBase> ShootStraight(const Template& bullet, const Shot& shot) const;
    Ref<BulletBase> ShootCurved(const Template& bullet, const Shot& shot) const;
    /// A copy of `prefab` from the pool at `at`, unturned: a move that mirrors its object does so itself.
    Ref<Object> PlaceObject(const Template& prefab, Vec3 at) const;
    /// A point within `radius` of `around` on the unit's ground.
    Vec2 SummonPoint(Vec2 around, float radius = 1.f) const;

protected:
    /// The current target by the kind's rule, filled into `caster`.
    static void Aim(Caster& caster, Ref<Object> target, Ref<UnitBase> base);
    void Write(BulletBase& bullet, const Caster& caster, const Shot& shot) const;
};

/// Monsters' attacks. While the monster is hypnotised its target is its `monsterBase` and its area moves hit
/// "Monster" where the move follows hypnosis.
class MonsterAttackBase : public AttackBase {
public:
    Ref<MonsterController> monster;  ///< Empty on a boss, whose component keeps its own `boss`.

    void OnCreate() override;
    Caster Cast() const override;

    /// `count` monsters of `prefab` around the unit, each on the ground.
    void Summon(const Template& prefab, int count) const;
};

/// Soldiers' attacks: camp soldiers hit without the id, legend soldiers and the summoned ones that name it with it.
class SoldierAttackBase : public AttackBase {
public:
    Ref<SoldierController> soldier;
    bool hitsWithId = false;  ///< Set by a legend soldier's component.

    void OnCreate() override;
    Caster Cast() const override;

    /// A unit summoned by this soldier at `at`.
    Ref<Object> Summon(const Template& prefab, Vec3 at) const;
};

/// The hero's attacks: every blow carries the hero's id.
class PlayerAttackBase : public AttackBase {
public:
    Ref<PlayerController> player;

    void OnCreate() override;
    Caster Cast() const override;

    Ref<Object> Summon(const Template& prefab, Vec3 at) const;
};

/// What the controllers' event relays do around a move, written once.
namespace AttackRelays {
/// A life-stealing unit heals by half its attack, rounded.
void LifeSteal(SoldierBase& unit, int atk);
/// A reflecting target strikes back at `attacker`.
void Reflect(const Ref<UnitBase>& target, Ref<Object> attacker, float damage);
/// The sound of a blow landing, at the unit.
void MeleeSound(const Object& unit);
}  // namespace AttackRelays

}  // namespace tv
