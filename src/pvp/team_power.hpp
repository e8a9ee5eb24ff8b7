#pragma once

#include <vector>

#include "platform/content/template.hpp"
#include "state/data_assets.hpp"
#include "state/records/pvp_records.hpp"

namespace tv {

/// A unit's weight in a team: hp + 22 × armour + 8 × attack, at its level with the rune's bonus (type 2: 24 hit
/// points a level, 1: one armour a level, 0: two attack a level). No rune adds nothing.
int HeroPower(const HeroItemBase& hero, int level, const SeedPrefs* rune);
int SoldierPower(const SoldierItemBase& soldier, int level, const SeedPrefs* rune);

/// The power of the player's own team: each unit at the level of the player's record, with the selected rune. A unit
/// without a data asset here or a record of the player's counts nothing.
int OwnTeamPower(const TeamFormation& team, const std::vector<Asset<HeroItemBase>>& heroes,
                 const std::vector<Asset<SoldierItemBase>>& soldiers);

}  // namespace tv
