#pragma once

#include <vector>

#include "platform/content/template.hpp"
#include "state/data_assets.hpp"
#include "state/records/pvp_records.hpp"

namespace tv {

// The phone's callers of the team power rule of state/team_power.hpp, over the game's data assets.

/// One unit's power at `level` with `rune`'s bonus; no rune adds nothing.
int HeroPower(const HeroItemBase& hero, int level, const SeedPrefs* rune);
int SoldierPower(const SoldierItemBase& soldier, int level, const SeedPrefs* rune);

/// The power of the player's own team: each unit at the level of the player's record, with the selected rune. A unit
/// without a data asset here or a record of the player's counts nothing.
int OwnTeamPower(const TeamFormation& team, const std::vector<Asset<HeroItemBase>>& heroes,
                 const std::vector<Asset<SoldierItemBase>>& soldiers);

/// The power of an opponent's team from the opponent's own snapshot: each unit at the level of its record there,
/// brought into 1..60, with one of the opponent's runes drawn for it. A unit without a record in the snapshot or
/// without data in the game adds nothing.
int OpponentPower(const TeamFormation& team, const UserSavePVPData& snapshot,
                  const std::vector<Asset<HeroItemBase>>& heroes, const std::vector<Asset<SoldierItemBase>>& soldiers);

}  // namespace tv
