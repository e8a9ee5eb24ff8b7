#include "pvp/team_power.hpp"

#include "state/formula.hpp"
#include "state/game_static.hpp"

namespace tv {
namespace {

struct Stats {
    int hp = 0, armor = 0, attack = 0;
};

int Weigh(Stats stats, const SeedPrefs* rune) {
    if (rune) {
        if (rune->type == 2) stats.hp += 24 * rune->level;
        if (rune->type == 1) stats.armor += rune->level;
        if (rune->type == 0) stats.attack += 2 * rune->level;
    }
    return stats.hp + 22 * stats.armor + 8 * stats.attack;
}

template <class Item>
const Item* ItemOf(const std::vector<Asset<Item>>& items, int id) {
    for (const Asset<Item>& item : items) {
        if (item && item->id == id) return item.get();
    }
    return nullptr;
}

}  // namespace

int HeroPower(const HeroItemBase& hero, int level, const SeedPrefs* rune) {
    return Weigh(
        {Formula::CalcHpHero(hero.baseHp, hero.baseHpRatio, level), Formula::CalcArmorHero(hero.baseArmor, level),
         Formula::CalcAtkHero(hero.baseAtk, hero.baseAtkRatio, level)},
        rune);
}

int SoldierPower(const SoldierItemBase& soldier, int level, const SeedPrefs* rune) {
    return Weigh({Formula::CalcHpSoldier(soldier.baseHp, level), Formula::CalcArmorSoldier(soldier.baseArmor, level),
                  Formula::CalcAtkSoldier(soldier.baseAtk, level)},
                 rune);
}

int OwnTeamPower(const TeamFormation& team, const std::vector<Asset<HeroItemBase>>& heroes,
                 const std::vector<Asset<SoldierItemBase>>& soldiers) {
    const SeedPrefs* rune = GameStatic::GetSeedPrefSelected();
    int total = 0;
    for (const HeroFormation& unit : team.heroFormation) {
        const HeroItemBase* item = ItemOf(heroes, unit.m_ID);
        const HeroPrefs* record = GameStatic::getHeroPref(unit.m_ID);
        if (item && record) total += HeroPower(*item, record->m_level, rune);
    }
    for (const SoldierFormation& unit : team.soldierFormation) {
        const SoldierItemBase* item = ItemOf(soldiers, unit.m_ID);
        const SoldierPrefs* record = GameStatic::getSoldierPref(unit.m_ID);
        if (item && record) total += SoldierPower(*item, record->m_level, rune);
    }
    return total;
}

}  // namespace tv
