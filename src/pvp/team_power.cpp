/*
 * Sums a team's power unit by unit from the unit's asset, its level and a rune. OwnTeamPower takes
 * levels from the player's records and gives all units the one selected rune. OpponentPower reads
 * the opponent's snapshot and draws a rune anew for each unit, so two calls for the same team can
 * give different totals. In both, a unit without an asset or a record adds nothing.
 */
#include "pvp/team_power.hpp"

#include <algorithm>

#include "platform/scene/random.hpp"
#include "state/game_static.hpp"
#include "state/team_power.hpp"

namespace tv {
namespace {

constexpr int kTopLevel = 60;

template <class Item>
const Item* ItemOf(const std::vector<Asset<Item>>& items, int id) {
    // Empty assets are skipped and the first match wins. The pointer stays owned by the list,
    // which must outlive its use.
    for (const Asset<Item>& item : items) {
        if (item && item->id == id) return item.get();
    }
    return nullptr;
}

// With no runes the result is null, and the unit is computed with that.
const SeedPrefs* DrawRune(const std::vector<SeedPrefs>& runes) {
    if (runes.empty()) return nullptr;
    return &runes[static_cast<std::size_t>(Random::Range(0, static_cast<int>(runes.size())))];
}

}  // namespace

int HeroPower(const HeroItemBase& hero, int level, const SeedPrefs* rune) {
    UnitStats stats = HeroStats(hero, level);
    // The rune has to go into the stats before UnitPower turns them into a single number.
    AddRune(stats, rune);
    return UnitPower(stats);
}

int SoldierPower(const SoldierItemBase& soldier, int level, const SeedPrefs* rune) {
    UnitStats stats = SoldierStats(soldier, level);
    AddRune(stats, rune);
    return UnitPower(stats);
}

int OwnTeamPower(const TeamFormation& team, const std::vector<Asset<HeroItemBase>>& heroes,
                 const std::vector<Asset<SoldierItemBase>>& soldiers) {
    // Looked up once, before the loops, so heroes and soldiers share the same rune.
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

int OpponentPower(const TeamFormation& team, const UserSavePVPData& snapshot,
                  const std::vector<Asset<HeroItemBase>>& heroes, const std::vector<Asset<SoldierItemBase>>& soldiers) {
    int total = 0;
    for (const HeroFormation& unit : team.heroFormation) {
        const auto record = std::ranges::find_if(
            snapshot.HeroPrefs, [&](const HeroPrefs& hero) { return static_cast<int>(hero.m_id) == unit.m_ID; });
        const HeroItemBase* item = ItemOf(heroes, unit.m_ID);
        if (record == snapshot.HeroPrefs.end() || !item) continue;
        // The snapshot's level is held within 1 to 60, so 0 counts as 1 and 75 as 60; OwnTeamPower
        // uses its levels as stored.
        total += HeroPower(*item, std::clamp(record->m_level, 1, kTopLevel), DrawRune(snapshot.SeedPrefs));
    }
    // Soldiers follow the same steps as the heroes, including a fresh rune for each one counted.
    for (const SoldierFormation& unit : team.soldierFormation) {
        const auto record = std::ranges::find_if(
            snapshot.SoldierPrefs, [&](const SoldierPrefs& soldier) { return soldier.m_id == unit.m_ID; });
        const SoldierItemBase* item = ItemOf(soldiers, unit.m_ID);
        if (record == snapshot.SoldierPrefs.end() || !item) continue;
        total += SoldierPower(*item, std::clamp(record->m_level, 1, kTopLevel), DrawRune(snapshot.SeedPrefs));
    }
    return total;
}

}  // namespace tv
