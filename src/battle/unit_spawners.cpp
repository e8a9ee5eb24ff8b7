// The manager's spawners and the nearest-opponent searches over the side lists.

#include <limits>

#include "battle/game_manager.hpp"
#include "battle/walkable_draw.hpp"
#include "platform/navigation/walkable_area.hpp"
#include "platform/scene/random.hpp"
#include "state/game_static.hpp"
#include "units/player_controller.hpp"
#include "units/soldier_controller.hpp"
#include "utils/pool_manager.hpp"

namespace tv {

namespace {

/// Seconds between a bought soldier's spawn effect and the soldier.
constexpr float kSpawnEffectLead = 0.25f;

// Gives null when there is no pool manager, so a caller has to test the result before it puts the
// unit in a side list.
Ref<Object> FromPool(const Template& prefab, Vec3 position, float rotation) {
    const Ref<PoolManager> pool = PoolManager::instance();
    return pool ? pool->ReuseObject(prefab, position, rotation) : nullptr;
}

// Null and objects without a `UnitBase` pass through untouched, which lets `SpawnAfterEffect` call
// this before its own null check.
void GiveManager(const Ref<Object>& unit, GameManager& manager) {
    if (!unit) return;
    if (const Ref<UnitBase> base = unit->Get<UnitBase>()) base->gameManager = &manager;
}

/// The nearest of `list` to `finder` among those `accept` takes; the earlier on a tie.
template <class Accept>
Ref<Object> Nearest(const std::vector<Ref<Object>>& list, const Object& finder, Accept&& accept) {
    const Vec3 from = finder.Position();
    float best = std::numeric_limits<float>::infinity();
    Ref<Object> nearest;
    for (const Ref<Object>& entry : list) {
        const Object* candidate = entry.get();
        // Emptied entries are skipped here, so a side list may keep references whose object is
        // gone.
        if (!candidate || !accept(*candidate)) continue;
        // The whole vector counts, depth included. With z equal to y, a unit 3 up from the finder
        // has squared distance 9 + 9 = 18 and loses to one 4 to the side, which has 16.
        const Vec3 way = candidate->Position() - from;
        // The squared length sorts the same way as the length and saves the root.
        const float distance = glm::dot(way, way);
        if (distance < best) {
            best = distance;
            nearest = entry;
        }
    }
    return nearest;
}

/// A unit summoned by `parent`'s move: pooled outside the arena; in it a fresh copy on the summoner's team, turned
/// with a hypnotised soldier.
template <class Parent>
Ref<Object> Summon(GameManager& manager, const Template& prefab, Vec3 position, float rotation, Parent& parent) {
    const bool arena = GameStatic::isPVPMode;
    // `Instantiate` takes only a position, so the rotation is set separately below for both
    // sources.
    const Ref<Object> unit = arena ? prefab.Instantiate(position) : FromPool(prefab, position, rotation);
    if (!unit) return nullptr;
    unit->SetRotation(rotation);
    GiveManager(unit, manager);
    // The summoner keeps its own list of what it called, besides the side list that the searches
    // read.
    parent.summoners.push_back(unit);
    if (!arena) {
        manager.listCampA.push_back(unit);
        return unit;
    }
    const Ref<SoldierController> summoned = unit->Get<SoldierController>();
    if (summoned) {
        // Team, controller, runes and level are copied from the summoner first; `SetUpTagPVP`
        // comes last and so finds them all in place.
        summoned->isEnemy = parent.isEnemy;
        summoned->_pvpController = parent._pvpController;
        summoned->runePVP = parent.runePVP;
        // A summon fights at its summoner's arena level, whatever the player's own records say.
        summoned->levelPVP = parent.levelPVP;
        summoned->SetUpTagPVP();
    }
    (parent.isEnemy ? manager.listPVPEnemy : manager.listPVPPlayer).push_back(unit);
    // Decided at compile time, so `isHypnotize` is never looked up on a `PlayerController`. The
    // unit already stands in its summoner's side list when `Hypnotize` runs.
    if constexpr (std::is_same_v<Parent, SoldierController>) {
        if (parent.isHypnotize && summoned) summoned->Hypnotize();
    }
    return unit;
}

}  // namespace

// The hero starts 2 units right of the castle's point, with y added to the depth: a castle at (-8,
// 1, 0) gives (-6, 1, 1).
void GameManager::SpawnPlayer(bool isEnemy) {
    SpawnSoldier(playerResource, {campAPos.x + 2.f, campAPos.y, campAPos.z + campAPos.y}, 0.f, isEnemy);
}

// Makes a fresh copy and never asks the pool. Outside the arena `isEnemy` has no effect and the
// unit joins `listCampA`; in the arena it picks the side list, and a soldier also gets its
// controller and team. Only an empty template gives null.
Ref<Object> GameManager::SpawnSoldier(const Template& prefab, Vec3 position, float rotation, bool isEnemy) {
    if (!prefab) return nullptr;
    const Ref<Object> unit = prefab.Instantiate(position);
    unit->SetRotation(rotation);
    GiveManager(unit, *this);
    if (!GameStatic::isPVPMode) {
        listCampA.push_back(unit);
        return unit;
    }
    if (const Ref<SoldierController> soldier = unit->Get<SoldierController>()) {
        soldier->_pvpController = _pvpController;
        soldier->isEnemy = isEnemy;
    }
    (isEnemy ? listPVPEnemy : listPVPPlayer).push_back(unit);
    return unit;
}

// `Summon` is a template private to this file, so each kind of summoner gets an overload that
// passes itself on with its real type.
Ref<Object> GameManager::PoolSpawnSoldier(const Template& prefab, Vec3 position, float rotation,
                                          SoldierController& parent) {
    return Summon(*this, prefab, position, rotation, parent);
}

Ref<Object> GameManager::PoolSpawnSoldier(const Template& prefab, Vec3 position, float rotation,
                                          PlayerController& parent) {
    return Summon(*this, prefab, position, rotation, parent);
}

Vec2 GameManager::DrawPointNearCastle() const {
    return DrawWalkable(walkableArea.get(), [this] {
        Vec2 offset;
        do {
            offset = Random::InUnitCircle() * 1.5f;
        } while (offset.x <= 0.5f);
        return Vec2(campAPos) + offset;
    });
}

// The point is drawn once and handed on, so the effect and the soldier share it. The soldier is
// not in `listCampA` until the routine has waited, so no search finds it during the effect.
void GameManager::PoolSpawnSoldierWithEffect(const Template& prefab) {
    const Vec2 point = DrawPointNearCastle();
    if (soldierSpawnEffect) FromPool(soldierSpawnEffect, {point, point.y}, 0.f);
    StartRoutine(SpawnAfterEffect(prefab, point));
}

// Template and point are taken by value because the coroutine goes on after its caller has
// returned; a reference could dangle by the time the wait ends.
Routine GameManager::SpawnAfterEffect(Template prefab, Vec2 point) {
    co_await Seconds(kSpawnEffectLead);
    const Ref<Object> unit = FromPool(prefab, {point, point.y}, 0.f);
    GiveManager(unit, *this);
    if (unit) listCampA.push_back(unit);
}

Ref<Object> GameManager::PoolSpawnMonster(const Template& prefab, Vec3 position, float rotation) {
    const Ref<Object> unit = FromPool(prefab, position, rotation);
    if (!unit) return nullptr;
    GiveManager(unit, *this);
    listCampB.push_back(unit);
    return unit;
}

Ref<Object> GameManager::PoolSpawnMonsterWithEffect(const Template& prefab, Vec3 position) {
    // The default radius of 1 applies. Effect and monster appear together on this point, without
    // the lead time a bought soldier has.
    const Vec2 point = DrawWalkableNear(walkableArea.get(), Vec2(position));
    if (monsterSpawnEffect) FromPool(monsterSpawnEffect, {point, 0.f}, 0.f);
    const Ref<Object> unit = FromPool(prefab, {point, 0.f}, 0.f);
    if (unit) listCampB.push_back(unit);
    return unit;
}

// `isEnemy` is the finder's own team: an enemy soldier searches the player's list and the other
// way round. Outside the arena it is ignored and `listCampB` is searched.
Ref<Object> GameManager::FindClosestEnemy(const Object& finder, bool isEnemy) {
    if (!GameStatic::isPVPMode) return Nearest(listCampB, finder, [](const Object&) { return true; });
    std::vector<Ref<Object>>& list = isEnemy ? listPVPPlayer : listPVPEnemy;
    // This shrinks the shared side list in place, so a caller must not be iterating that list when
    // it asks for the closest enemy.
    std::erase_if(list, [](const Ref<Object>& entry) { return !entry; });
    return Nearest(list, finder, [](const Object& candidate) { return candidate.IsActive(); });
}

// The limit is exclusive: with a range of 5, a unit at exactly 5 is not found. Unlike
// `FindClosestEnemy` this leaves the side lists unchanged, and in the arena it also passes over
// dead soldiers and objects without a `SoldierController`.
Ref<Object> GameManager::FindClosesEnemyWithRange(const Object& finder, float range, bool isEnemy) {
    const Vec3 from = finder.Position();
    const auto inRange = [&](const Object& candidate) { return glm::distance(candidate.Position(), from) < range; };
    if (!GameStatic::isPVPMode) return Nearest(listCampB, finder, inRange);
    return Nearest(isEnemy ? listPVPPlayer : listPVPEnemy, finder, [&](const Object& candidate) {
        const Ref<SoldierController> soldier = candidate.Get<SoldierController>();
        return soldier && candidate.IsActive() && !soldier->isDead && inRange(candidate);
    });
}

Ref<Object> GameManager::FindClosesSoldier(const Object& finder) const {
    return Nearest(listCampA, finder, [](const Object&) { return true; });
}

// Returns references of its own, so a caller may change the side lists while it walks the result.
std::vector<Ref<Object>> GameManager::UnitsWithin(const std::vector<Ref<Object>>& side, Vec2 centre, float radius) {
    std::vector<Ref<Object>> near;
    const float reach = radius * radius;
    for (const Ref<Object>& entry : side) {
        const Object* unit = entry.get();
        if (!unit || !unit->IsActive()) continue;
        // Depth is dropped here, unlike in `Nearest`, and the edge counts as inside: for radius 2
        // the reach is 4, and a unit 2 to the side has exactly 4.
        const Vec2 way = Vec2(unit->Position()) - centre;
        if (glm::dot(way, way) <= reach) near.push_back(entry);
    }
    return near;
}

}  // namespace tv
