#pragma once

#include <string>

#include "platform/render/sprite.hpp"

namespace tv {

/// The rules that the hero, soldier, support skill and rune rosters share: the star gate before every level-up, the
/// level cap, and where a unit's pictures are found.
namespace RosterRules {

inline constexpr int kMaxLevel = 60;
/// `StarsToLevelUp` of a level at the cap.
inline constexpr int kMaxed = -1;

/// The total stars earned that a level-up from `level` asks for (stars are compared, never spent): 0 up to level 18,
/// then 9, 30, 50, 90, 115 by bands of five levels, 130 for the ten levels 44 to 53, 190 for 54 to 58 and 230 for
/// the last; `kMaxed` from level 60 on.
int StarsToLevelUp(int level);

/// The rune items that a rune's next level costs: (level + 1)^1.1 x 12; 12 to unlock it at level 0.
int RuneItemPrice(int level);
/// The soldier souls of a soldier's next level: baseSoul x 1.08^level.
int SoldierSoulPrice(int baseSoul, int level);
/// The diamonds that pay that level instead of the souls: souls x ratioDiamond.
int SoldierDiamondPrice(int souls, float ratioDiamond);

/// Writes the game to the save store now: a roster stores every change as it is made, so that a game that is ended
/// without warning keeps what was paid for.
void Save();

/// A unit's portrait, `units/ID#portrait`, or the shared stand-in while its drawing is not in yet.
Sprite Portrait(int id);
/// Skill `k` (0..3) of a hero: part `k` of the sheet `hud/skills-ID`, or the shared stand-in.
Sprite HeroSkillIcon(int heroId, int k);

}  // namespace RosterRules
}  // namespace tv
