#pragma once

#include <array>
#include <chrono>

namespace tv::VipRules {

/// The stars that reach VIP levels 1 to 5. A new level comes with seven days of the VIP card.
inline constexpr std::array<int, 5> kLevelStars{20, 45, 75, 105, 140};
inline constexpr int kTopLevel = 5;
inline constexpr int kCardDaysPerLevel = 7;
/// The VIP card's gift of each day, and its welcome gift.
inline constexpr int kCardDiamonds = 300;

/// The VIP level that this many stars earn.
int LevelForStars(int stars);

/// The calendar days, in UTC, that the VIP card counts from its last grant to `today`: none on the same day, and none
/// for a day before it, as a clock set back gives. A grant never made here (an account new to this device) counts
/// one day.
int DaysSinceGrant(std::chrono::sys_days today, std::chrono::sys_days lastGrant);

/// What a level's daily gifts hold, in the order in which they are drawn and shown.
enum class Gift { None, Diamonds, HeroSouls, Potions, SoldierSouls, Runes, Dragon };
struct GiftLine {
    Gift gift = Gift::None;
    int amount = 0;
};
using LevelGifts = std::array<GiftLine, 4>;
/// Levels 1 to 5; anything else gives none.
LevelGifts GiftsOfLevel(int level);

}  // namespace tv::VipRules
