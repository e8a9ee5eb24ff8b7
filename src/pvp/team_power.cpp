#include "pvp/team_power.hpp"

#include <algorithm>

#include "platform/scene/random.hpp"
#include "state/formula.hpp"

namespace tv {
namespace {

constexpr int kTopLevel = 60;

template <class T>
const T* FindById(const std::vector<Asset<T>>& assets, int id) {
    for (const Asset<T>& asset : assets) {
        if (asset && asset->id == id) return asset.get();
    }
    return nullptr;
}

const SeedPrefs* DrawRune(const std::vector<SeedPrefs>& runes) {
    if (runes.empty()) return nullptr;
    return &runes[static_cast<std::size_t>(Random::Range(0, static_cast<int>(runes.size())))];
}

}  // namespace

int UnitPower(int hp, int armor, int attack, const SeedPrefs* rune) {
    if (rune && rune->level > 0) {
        if (rune->type == 2) hp += 24 * rune->level;
        if (rune->type == 1) armor += rune->level;
        if (rune->type == 0) attack += 2 * rune->level;
    }
    return hp + 22 * armor + 8 * attack;
}

int OpponentPower(const TeamFormation& team, const UserSavePVPData& snapshot,
                  const std::vector<Asset<HeroItemBase>>& heroes, const std::vector<Asset<SoldierItemBase>>& soldiers) {
    int total = 0;
    for (const HeroFormation& unit : team.heroFormation) {
        const auto record = std::ranges::find_if(
            snapshot.HeroPrefs, [&](const HeroPrefs& hero) { return static_cast<int>(hero.m_id) == unit.m_ID; });
        const HeroItemBase* base = FindById(heroes, unit.m_ID);
        if (record == snapshot.HeroPrefs.end() || !base) continue;
        const int level = std::clamp(record->m_level, 1, kTopLevel);
        total += UnitPower(
            Formula::CalcHpHero(base->baseHp, base->baseHpRatio, level), Formula::CalcArmorHero(base->baseArmor, level),
            Formula::CalcAtkHero(base->baseAtk, base->baseAtkRatio, level), DrawRune(snapshot.SeedPrefs));
    }
    for (const SoldierFormation& unit : team.soldierFormation) {
        const auto record = std::ranges::find_if(
            snapshot.SoldierPrefs, [&](const SoldierPrefs& soldier) { return soldier.m_id == unit.m_ID; });
        const SoldierItemBase* base = FindById(soldiers, unit.m_ID);
        if (record == snapshot.SoldierPrefs.end() || !base) continue;
        const int level = std::clamp(record->m_level, 1, kTopLevel);
        total +=
            UnitPower(Formula::CalcHpSoldier(base->baseHp, level), Formula::CalcArmorSoldier(base->baseArmor, level),
                      Formula::CalcAtkSoldier(base->baseAtk, level), DrawRune(snapshot.SeedPrefs));
    }
    return total;
}

}  // namespace tv
