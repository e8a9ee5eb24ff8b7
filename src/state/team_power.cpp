/*
 * Adds up a team's power: each unit's stats come from its asset and level, take the rune's bonus
 * and are weighed into one number. These sums run in 64 bits and are then cut to 32, so a large
 * one wraps instead of overflowing an int.
 */
#include "state/team_power.hpp"

#include <cstdint>

#include "state/formula.hpp"

namespace tv {
namespace {

// Keeps the low 32 bits: 2147483648 becomes -2147483648.
int Wrap(std::int64_t value) {
    return static_cast<int>(static_cast<std::uint32_t>(value));
}

template <class Asset>
const Asset* Find(std::span<const Asset> assets, int id) {
    for (const Asset& asset : assets) {
        if (static_cast<int>(asset.id) == id) return &asset;
    }
    return nullptr;
}

}  // namespace

UnitStats HeroStats(const HeroItemBase& hero, int level) {
    return {Formula::CalcHpHero(hero.baseHp, hero.baseHpRatio, level), Formula::CalcArmorHero(hero.baseArmor, level),
            Formula::CalcAtkHero(hero.baseAtk, hero.baseAtkRatio, level)};
}

UnitStats SoldierStats(const SoldierItemBase& soldier, int level) {
    return {Formula::CalcHpSoldier(soldier.baseHp, level), Formula::CalcArmorSoldier(soldier.baseArmor, level),
            Formula::CalcAtkSoldier(soldier.baseAtk, level)};
}

// A rune raises one stat; null or any other type changes nothing. At level 3, type 0 gives 6
// attack, type 1 gives 3 armor and type 2 gives 72 hit points.
void AddRune(UnitStats& stats, const SeedPrefs* rune) {
    if (!rune) return;
    switch (rune->type) {
        case 2: stats.hp = Wrap(std::int64_t{stats.hp} + 24LL * rune->level); break;
        case 1: stats.armor = Wrap(std::int64_t{stats.armor} + rune->level); break;
        case 0: stats.attack = Wrap(std::int64_t{stats.attack} + 2LL * rune->level); break;
        default: break;
    }
}

// Hit points 100, armor 5 and attack 10 give 100 + 110 + 80 = 290.
int UnitPower(const UnitStats& stats) {
    return Wrap(std::int64_t{stats.hp} + 22LL * stats.armor + 8LL * stats.attack);
}

int TeamPower(const TeamFormation& team, const PowerSources& sources) {
    std::int64_t total = 0;
    for (const HeroFormation& unit : team.heroFormation) {
        const HeroItemBase* hero = Find(sources.heroes, unit.m_ID);
        const auto level = sources.heroLevel ? sources.heroLevel(unit.m_ID) : std::nullopt;
        // A unit without an asset or a level adds nothing, and the rest of the team still counts.
        if (!hero || !level) continue;
        UnitStats stats = HeroStats(*hero, *level);
        // Asked for again for each unit that counts, so `sources.rune` must be set whenever one
        // does.
        AddRune(stats, sources.rune());
        total += UnitPower(stats);
    }
    for (const SoldierFormation& unit : team.soldierFormation) {
        const SoldierItemBase* soldier = Find(sources.soldiers, unit.m_ID);
        const auto level = sources.soldierLevel ? sources.soldierLevel(unit.m_ID) : std::nullopt;
        if (!soldier || !level) continue;
        UnitStats stats = SoldierStats(*soldier, *level);
        AddRune(stats, sources.rune());
        total += UnitPower(stats);
    }
    return Wrap(total);
}

}  // namespace tv
