/*
 * Turns the state of a unit's controller into blows, projectiles, placed objects and summons.
 * Shared moves that need the unit call the virtual Cast, where each kind copies its numbers,
 * target and search layers into a Caster, and then work from that copy. A shot passes through
 * Load, which takes a pooled copy and finds both ends of its flight, then Write, which puts the
 * blow on it, and only then is launched. The kinds differ in which target base they use, which tag
 * their area moves hit and whether their blows carry an attacker id. OnCreate has to find the
 * controller first; without it Cast gives little more than a position and the ground.
 */
#include "attacks/attack_base.hpp"

#include "battle/game_manager.hpp"
#include "battle/walkable_draw.hpp"
#include "platform/content/reflect.hpp"
#include "platform/navigation/walkable_area.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/random.hpp"
#include "state/game_static.hpp"
#include "units/health.hpp"
#include "units/monster_controller.hpp"
#include "units/player_controller.hpp"
#include "units/soldier_controller.hpp"
#include "utils/pool_manager.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(AttackBase, Component)
TV_COMPONENT(MonsterAttackBase, AttackBase)
TV_COMPONENT(SoldierAttackBase, AttackBase, hitsWithId)
TV_COMPONENT(PlayerAttackBase, AttackBase)

namespace {

// Can be empty, so the summoning moves test it before use.
Ref<GameManager> Manager() {
    return GameManager::Instance;
}

/// The arena's soldier-side units search the layer their own team is not on.
std::string ArenaAreaTag(bool isEnemy) {
    // "Soldier" needs both conditions. Outside the arena, or on the player's own side in it, the
    // tag is "Monster".
    return GameStatic::isPVPMode && isEnemy ? "Soldier" : "Monster";
}

}  // namespace

// The shared moves.

void AttackBase::Aim(Caster& caster, Ref<Object> target, Ref<UnitBase> base) {
    // Without a target the base is dropped too, so one left over from an earlier target is not
    // struck. The moves can therefore test `targetBase` alone.
    caster.target = target;
    caster.targetBase = target ? base : nullptr;
}

void AttackBase::PreparePool(const Template& prefab, int size) {
    const Ref<PoolManager> pool = PoolManager::instance();
    // The first size wins: if one unit made a pool of 5 for this prefab, a later call asking for
    // 10 changes nothing.
    if (!pool || !prefab || pool->Contains(prefab)) return;
    // The copies hang under the unit's parent, not the unit, so they neither move with it nor
    // depend on it.
    pool->CreatePool(prefab, size, object().Parent());
}

float AttackBase::RollDamage() const {
    const Caster caster = Cast();
    // The upper bound is left out: atkMin 10 and atkMax 13 roll 10, 11 or 12.
    return static_cast<float>(Random::Range(caster.atkMin, caster.atkMax));
}

bool AttackBase::Strike(float damage) const {
    // The hero's blows carry the id, a soldier's when `hitsWithId` is set, and a monster's do not.
    return Cast().usesId ? HitWithId(damage) : PlainHit(damage);
}

bool AttackBase::PlainHit(float damage) const {
    const Caster caster = Cast();
    // False tells the caller that no blow was dealt, either for want of a target or because its
    // base has no health.
    if (!caster.targetBase || !caster.targetBase->iHealth) return false;
    caster.targetBase->iHealth->ApplyDamage(damage);
    return true;
}

bool AttackBase::HitWithId(float damage) const {
    const Caster caster = Cast();
    if (!caster.targetBase || !caster.targetBase->iHealth) return false;
    caster.targetBase->iHealth->ApplyDamage(caster.selfID, damage);
    return true;
}

bool AttackBase::Splash(float damage, float radius) const {
    const Caster caster = Cast();
    // The blow spreads through the target's own health component, so this needs a living reference
    // to a target, where CircleHit needs only a point.
    if (!caster.targetBase || !caster.targetBase->iHealth) return false;
    if (caster.usesId) {
        caster.targetBase->iHealth->ApplyDamageToNeighbourOject(caster.selfID, damage, radius);
    } else {
        caster.targetBase->iHealth->ApplyDamageToNeighbourOject(damage, radius);
    }
    return true;
}

int AttackBase::CircleHit(Vec2 at, float radius, std::string_view tag, std::optional<float> damage) const {
    const Caster caster = Cast();
    int hits = 0;
    for (const Ref<Collider>& collider : Physics::OverlapCircleAll(at, radius, caster.targetLayerMask)) {
        // The layer mask narrows the search and the tag decides, so an object on a searched layer
        // with another tag is passed over.
        if (!collider || collider->object().tag != tag) continue;
        const Ref<IHealth> health = HealthOf(collider->object());
        if (!health) continue;
        // Without a given damage each hit rolls for itself, so two units in the same circle can
        // lose different amounts.
        const float blow = damage ? *damage : static_cast<float>(Random::Range(caster.atkMin, caster.atkMax));
        if (caster.usesId) {
            health->ApplyDamage(caster.selfID, blow);
        } else {
            health->ApplyDamage(blow);
        }
        ++hits;
    }
    return hits;
}

Ref<IEffect> AttackBase::TargetEffect() const {
    const Caster caster = Cast();
    return caster.targetBase ? caster.targetBase->iEffect : nullptr;
}

void AttackBase::Write(BulletBase& bullet, const Caster& caster, const Shot& shot) const {
    // 0 marks a blow without an attacker id.
    bullet.id = caster.usesId ? caster.selfID : 0;
    // The factor applies to the roll only: a roll of 20 with factor 1.5 deals 30, but a given
    // damage of 20 stays 20.
    bullet.damage =
        shot.damage ? *shot.damage : static_cast<float>(Random::Range(caster.atkMin, caster.atkMax)) * shot.factor;
    bullet.radiusAoe = shot.radius;
    bullet.isHypnotize = caster.hypnotised;
    // These fields exist only on certain bullet kinds, so each is written if the copy has that
    // component. Pooled copies are used again, so `timeSlow` is written even when false, or an
    // earlier slowing shot would leave it set.
    if (const Ref<SoldierBullet> arrow = bullet.object().Get<SoldierBullet>()) arrow->_soldier = caster.soldier;
    if (const Ref<LightBullet> bolt = bullet.object().Get<LightBullet>()) bolt->_soldier = caster.soldier;
    if (const Ref<MonsterBullet> shell = bullet.object().Get<MonsterBullet>()) shell->timeSlow = shot.slows;
}

namespace {

struct Flight {
    Ref<BulletBase> bullet;
    Vec3 from{0.f}, to{0.f};
};

/// A copy of `prefab` at the muzzle, aimed at the shot's point or the target's centre. None without a target.
Flight Load(const Template& prefab, const Caster& caster, const Shot& shot) {
    // A shot with its own destination needs no target; any other gives an empty Flight, which the
    // callers turn into null.
    if (!shot.to && !caster.targetBase) return {};
    const Vec3 from = shot.muzzle ? shot.muzzle->Position() : Vec3{caster.centre, 0.f};
    const Vec2 to = shot.to ? *shot.to : caster.targetBase->centerPoint();
    const Ref<PoolManager> pool = PoolManager::instance();
    // The copy may appear at `spawn`, but the flight is still reckoned from the muzzle, or from
    // the unit's centre when no muzzle is given.
    const Vec3 out = shot.spawn ? shot.spawn->Position() : from;
    const Ref<Object> copy = pool && prefab ? pool->ReuseObject(prefab, out) : nullptr;
    if (!copy) return {};
    return {copy->Get<BulletBase>(), from, {to, 0.f}};
}

}  // namespace

Ref<BulletBase> AttackBase::ShootStraight(const Template& bullet, const Shot& shot) const {
    const Caster caster = Cast();
    const Flight flight = Load(bullet, caster, shot);
    if (!flight.bullet) return nullptr;
    // The blow is written before the launch, so the bullet never flies with values from its last
    // use.
    Write(*flight.bullet, caster, shot);
    flight.bullet->LinearLaunch(flight.from, flight.to, shot.speed);
    return flight.bullet;
}

Ref<BulletBase> AttackBase::ShootCurved(const Template& bullet, const Shot& shot) const {
    const Caster caster = Cast();
    const Flight flight = Load(bullet, caster, shot);
    if (!flight.bullet) return nullptr;
    Write(*flight.bullet, caster, shot);
    // The curve is worked out in the plane, so the muzzle's z is dropped here, while the straight
    // launch keeps it.
    flight.bullet->CurveLaunch(Vec2(flight.from), Vec2(flight.to), shot.speed, shot.gravity, shot.onLand);
    return flight.bullet;
}

Ref<Object> AttackBase::PlaceObject(const Template& prefab, Vec3 at) const {
    const Ref<PoolManager> pool = PoolManager::instance();
    return pool && prefab ? pool->ReuseObject(prefab, at) : nullptr;
}

Vec2 AttackBase::SummonPoint(Vec2 around, float radius) const {
    return DrawWalkableNear(Cast().ground.get(), around, radius);
}

// Monsters.

void MonsterAttackBase::OnCreate() {
    monster = object().Get<MonsterController>();
}

Caster MonsterAttackBase::Cast() const {
    Caster caster;
    caster.self = &object();
    caster.centre = Vec2(object().Position());
    caster.ground = WalkableArea::Current();
    // Without a controller the caster keeps only itself, its position and the ground; its attack
    // stays 0 and it has no target.
    if (!monster) return caster;
    const MonsterController& unit = *monster;
    caster.selfID = unit.selfID;
    caster.atk = unit.atk;
    caster.atkMin = unit.atkMin;
    caster.atkMax = unit.atkMax;
    caster.centre = unit.centerPoint();
    caster.hypnotised = unit.isHypnotize;
    caster.targetLayerMask = unit.targetLayerMask;
    // Hypnosis turns the monster on its own kind, so the tag changes from "Soldier" to "Monster".
    caster.areaTag = unit.isHypnotize ? "Monster" : "Soldier";
    // A hypnotised monster uses `monsterBase` even if it still has a `soldierBase`; an ordinary
    // one falls back to `monsterBase` only when it has no `soldierBase`.
    if (!unit.isHypnotize && unit.soldierBase) {
        Aim(caster, unit.target, unit.soldierBase);
    } else {
        Aim(caster, unit.target, unit.monsterBase);
    }
    return caster;
}

void MonsterAttackBase::Summon(const Template& prefab, int count) const {
    const Ref<GameManager> manager = Manager();
    if (!manager) return;
    const Vec2 around = Vec2(object().Position());
    for (int i = 0; i < count; ++i) {
        const Vec2 point = SummonPoint(around);
        // Each monster gets a point of its own, and its z takes the value of y: a point at (3, -2)
        // spawns at (3, -2, -2).
        manager->PoolSpawnMonster(prefab, {point, point.y});
    }
}

// Soldiers.

void SoldierAttackBase::OnCreate() {
    soldier = object().Get<SoldierController>();
}

Caster SoldierAttackBase::Cast() const {
    Caster caster;
    caster.self = &object();
    caster.centre = Vec2(object().Position());
    caster.ground = WalkableArea::Current();
    if (!soldier) return caster;
    const SoldierController& unit = *soldier;
    caster.selfID = unit.selfID;
    caster.atk = unit.atk;
    caster.atkMin = unit.atkMin;
    caster.atkMax = unit.atkMax;
    caster.usesId = hitsWithId;
    caster.centre = unit.centerPoint();
    caster.isEnemy = unit.isEnemy;
    caster.soldier = soldier;
    // A soldier with no layer name of its own searches the monsters' layer.
    caster.targetLayerMask = LayerMask::Of(unit._nameLayerMask.empty() ? "Monster_Layer" : unit._nameLayerMask);
    caster.areaTag = ArenaAreaTag(unit.isEnemy);
    // In the arena the opponents are soldiers and heroes, not monsters, so the target's base is
    // read from another field.
    if (GameStatic::isPVPMode) {
        Aim(caster, unit.target, unit._soldierBase);
    } else {
        Aim(caster, unit.target, unit.monsterBase);
    }
    return caster;
}

Ref<Object> SoldierAttackBase::Summon(const Template& prefab, Vec3 at) const {
    const Ref<GameManager> manager = Manager();
    // The soldier itself is handed on with the spawn, so without a controller nothing is summoned
    // and null comes back.
    return manager && soldier ? manager->PoolSpawnSoldier(prefab, at, 0.f, *soldier) : nullptr;
}

// The hero.

void PlayerAttackBase::OnCreate() {
    player = object().Get<PlayerController>();
}

Caster PlayerAttackBase::Cast() const {
    Caster caster;
    caster.self = &object();
    caster.centre = Vec2(object().Position());
    caster.ground = WalkableArea::Current();
    // Set before the test for a controller, so it holds for any Caster the hero's attacks make.
    caster.usesId = true;
    if (!player) return caster;
    const PlayerController& hero = *player;
    caster.selfID = hero.selfID;
    caster.atk = hero.atk;
    caster.atkMin = hero.atkMin;
    caster.atkMax = hero.atkMax;
    caster.centre = hero.centerPoint();
    caster.isEnemy = hero.isEnemy;
    caster.targetLayerMask = hero.targetLayerMask;
    caster.areaTag = ArenaAreaTag(hero.isEnemy);
    if (GameStatic::isPVPMode) {
        Aim(caster, hero.target, hero._soldierBase);
    } else {
        Aim(caster, hero.target, hero.monsterBase);
    }
    return caster;
}

Ref<Object> PlayerAttackBase::Summon(const Template& prefab, Vec3 at) const {
    const Ref<GameManager> manager = Manager();
    // Shares the soldiers' spawn call, with the hero passed as the summoner.
    return manager && player ? manager->PoolSpawnSoldier(prefab, at, 0.f, *player) : nullptr;
}

// The relays.

void AttackRelays::LifeSteal(SoldierBase& unit, int atk) {
    // Heals by the attack value passed in, not by the damage that got through: an attack of 24
    // gives back 12.
    if (unit.isLifeSteal && unit.iHealth) unit.iHealth->AdditionHealth(RoundToInt(static_cast<float>(atk) * 0.5f));
}

void AttackRelays::Reflect(const Ref<UnitBase>& target, Ref<Object> attacker, float damage) {
    // Does nothing for a missing target or one that does not reflect, so callers need not test
    // first.
    if (target && target->isReflect) target->ReflectDamage(attacker, damage);
}

void AttackRelays::MeleeSound(const Object& unit) {
    SoundManager::Play("MeleeAttackSFX", unit.Position());
}

}  // namespace tv
