/*
 * Reads or sets the hit points of whatever unit an object carries, and folds a whole battle into
 * one 64-bit hash. ReadUnit and SetHitPoints try the same controller types in the same order and
 * act on the first one found, so a new kind of unit has to be added to both. BattleChecksum feeds
 * both camps through AddSide, which relies on ReadUnit for each unit, and then adds the totals
 * from GameStatic.
 */
#include "unit_probe.hpp"

#include <bit>

#include <fmt/format.h>

#include "battle/game_manager.hpp"
#include "state/game_static.hpp"
#include "units/boss_controller.hpp"
#include "units/monster_controller.hpp"
#include "units/player_controller.hpp"
#include "units/soldier_controller.hpp"
#include "units/spider_egg.hpp"
#include "units/towers.hpp"

namespace tv::lab {
namespace {

/// 64-bit FNV-1a over the bits of each value, in the order they are fed.
class Hash {
public:
    // Takes the four bytes from the lowest up by shifting, so the result does not depend on the
    // machine's byte order: 0x0102 goes in as 02, 01, 00, 00. The product wraps at 64 bits, as the
    // hash requires.
    void Add(std::uint32_t bits) {
        for (int shift = 0; shift < 32; shift += 8) {
            value_ ^= (bits >> shift) & 0xffu;
            value_ *= 0x100000001b3ull;
        }
    }
    // -0 equals 0 but has other bits (0x80000000), so both are fed as +0; otherwise equal
    // positions could give different hashes.
    void Add(float number) { Add(std::bit_cast<std::uint32_t>(number == 0.f ? 0.f : number)); }
    void Add(int number) { Add(static_cast<std::uint32_t>(number)); }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

// The length goes in first, so a unit that moves from the end of one camp to the start of the
// other changes the hash.
void AddSide(Hash& hash, const std::vector<Ref<Object>>& side) {
    hash.Add(static_cast<int>(side.size()));
    for (const Ref<Object>& unit : side) {
        if (!unit) {
            // An empty reference is fed as -1 rather than skipped, so the place of the gap in the
            // list counts too.
            hash.Add(-1);
            continue;
        }
        const Vec3 at = unit->Position();
        hash.Add(at.x);
        hash.Add(at.y);
        hash.Add(unit->IsActive() ? 1 : 0);
        // maxHp and state are left out, so battles that differ only there hash alike. An object of
        // no known kind adds just its place and active flag.
        if (const std::optional<UnitReading> reading = ReadUnit(*unit)) {
            hash.Add(reading->id);
            hash.Add(reading->hp);
            hash.Add(reading->dead ? 1 : 0);
        }
    }
}

/// A soldier's or a monster's controller, which name their fields alike.
template <class Controller>
UnitReading Read(const Controller& unit) {
    return {.id = unit.selfID,
            .hp = unit.currentHp,
            .maxHp = unit.hp,
            .state = static_cast<int>(unit.currentState),
            .dead = unit.isDead};
}

template <class Side>
std::optional<UnitReading> ReadTower(const Object& unit) {
    const Ref<Tower<Side>> tower = unit.Get<Tower<Side>>();
    if (!tower) return std::nullopt;
    // id and state are not set for a tower and keep their defaults, 0 and -1.
    return UnitReading{
        .hp = static_cast<float>(tower->_curHP), .maxHp = static_cast<float>(tower->_hp), .dead = tower->_dead};
}

template <class Side>
bool SetTowerHitPoints(Object& unit, float hp) {
    const Ref<Tower<Side>> tower = unit.Get<Tower<Side>>();
    if (!tower) return false;
    // The cast drops the fraction, so 99.7 sets both the maximum and the current value to 99.
    tower->_hp = tower->_curHP = static_cast<int>(hp);
    return true;
}

}  // namespace

std::optional<UnitReading> ReadUnit(const Object& unit) {
    if (const Ref<SoldierController> soldier = unit.Get<SoldierController>()) return Read(*soldier);
    if (const Ref<MonsterController> monster = unit.Get<MonsterController>()) return Read(*monster);
    if (const Ref<PlayerController> hero = unit.Get<PlayerController>()) {
        return UnitReading{.id = hero->selfID,
                           .hp = hero->CurrentHp(),
                           .maxHp = static_cast<float>(hero->hp),
                           .state = static_cast<int>(hero->currentState),
                           .dead = hero->isDead};
    }
    if (const Ref<BossController> boss = unit.Get<BossController>()) {
        return UnitReading{.id = boss->selfID, .hp = boss->currentHp, .maxHp = boss->hp, .dead = boss->isDead};
    }
    if (const std::optional<UnitReading> tower = ReadTower<SoldierBase>(unit)) return tower;
    if (const std::optional<UnitReading> tower = ReadTower<MonsterBase>(unit)) return tower;
    if (const Ref<SpiderEgg> egg = unit.Get<SpiderEgg>())
        return UnitReading{.hp = egg->currentHp, .maxHp = egg->hp, .dead = egg->isDead};
    return std::nullopt;
}

bool SetHitPoints(Object& unit, float hp) {
    if (const Ref<SoldierController> soldier = unit.Get<SoldierController>()) {
        soldier->hp = soldier->currentHp = hp;
        return true;
    }
    if (const Ref<MonsterController> monster = unit.Get<MonsterController>()) {
        monster->hp = monster->currentHp = hp;
        return true;
    }
    if (const Ref<PlayerController> hero = unit.Get<PlayerController>()) {
        hero->hp = static_cast<int>(hp);
        hero->SetCurrentHp(hp);
        return true;
    }
    if (const Ref<BossController> boss = unit.Get<BossController>()) {
        boss->hp = boss->currentHp = hp;
        return true;
    }
    if (SetTowerHitPoints<SoldierBase>(unit, hp) || SetTowerHitPoints<MonsterBase>(unit, hp)) return true;
    if (const Ref<SpiderEgg> egg = unit.Get<SpiderEgg>()) {
        egg->hp = egg->currentHp = hp;
        return true;
    }
    return false;
}

std::string BattleChecksum(const GameManager& manager) {
    Hash hash;
    AddSide(hash, manager.listCampA);
    AddSide(hash, manager.listCampB);
    hash.Add(GameStatic::CurrentHpCampA());
    hash.Add(GameStatic::CurrentHpCampB);
    hash.Add(GameStatic::CurrentGold());
    hash.Add(GameStatic::TrackingEnemiesDestroyed);
    hash.Add(GameStatic::levelCampA);
    // Padded with zeros to 16 digits, so 0xab prints as 00000000000000ab and the text has a fixed
    // width.
    return fmt::format("{:016x}", hash.value());
}

}  // namespace tv::lab
