#pragma once

#include <functional>
#include <optional>
#include <span>

#include "state/data_assets.hpp"
#include "state/records/prefs.hpp"
#include "state/records/pvp_records.hpp"

namespace tv {

/// A unit's three stats at its level, as team power weighs them.
struct UnitStats {
    int hp = 0, armor = 0, attack = 0;
};

UnitStats HeroStats(const HeroItemBase& hero, int level);
UnitStats SoldierStats(const SoldierItemBase& soldier, int level);
/// The bonus of one rune: type 2 hp + 24 x level, type 1 armour + level, type 0 attack + 2 x level. Its unlock
/// state plays no part; none adds nothing.
void AddRune(UnitStats& stats, const SeedPrefs* rune);
/// hp + 22 x armour + 8 x attack, in 32-bit arithmetic that wraps.
int UnitPower(const UnitStats& stats);

/// Where a team's levels and runes come from: the player's own records, an opponent's snapshot, a bot's.
struct PowerSources {
    /// The data assets to search by id; the first that has the id counts.
    std::span<const HeroItemBase> heroes;
    std::span<const SoldierItemBase> soldiers;
    /// A unit's level; none leaves the unit out of the power.
    std::function<std::optional<int>(int heroId)> heroLevel;
    std::function<std::optional<int>(int soldierId)> soldierLevel;
    /// The rune of each unit, asked once a unit in team order; none for no bonus.
    std::function<const SeedPrefs*()> rune = [] { return nullptr; };
};

/// The strength of a PVP team: the sum of its units' power, heroes first. A unit without a data asset or a level
/// adds nothing.
int TeamPower(const TeamFormation& team, const PowerSources& sources);

}  // namespace tv
