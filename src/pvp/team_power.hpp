#pragma once

#include <vector>

#include "platform/content/reflect.hpp"
#include "state/data_assets.hpp"
#include "state/records/pvp_records.hpp"

namespace tv {

/// A unit's share of its team's power: hp + 22 x armour + 8 x attack, with one rune's bonus (type 2: hp + 24 x
/// level, type 1: armour + level, type 0: attack + 2 x level).
int UnitPower(int hp, int armor, int attack, const SeedPrefs* rune);

/// The power of an opponent's team from the opponent's own snapshot: each unit at the level of its record there,
/// brought into 1..60, with one of the opponent's runes drawn for it. A unit without a record in the snapshot or
/// without data in the game adds nothing.
int OpponentPower(const TeamFormation& team, const UserSavePVPData& snapshot,
                  const std::vector<Asset<HeroItemBase>>& heroes, const std::vector<Asset<SoldierItemBase>>& soldiers);

}  // namespace tv
