/*
 * Works out VIP levels, the days since a grant and daily gifts from fixed tables and the values
 * passed in.
 */
#include "hub/vip_rules.hpp"

#include <algorithm>

#include "state/game_static.hpp"

namespace tv::VipRules {

int LevelForStars(int stars) {
    // Counts the thresholds reached: 50 stars pass 20 and 45, which gives level 2, and fewer than
    // 20 give 0.
    return static_cast<int>(std::ranges::count_if(kLevelStars, [stars](int needed) { return stars >= needed; }));
}

int DaysSinceGrant(std::chrono::sys_days today, std::chrono::sys_days lastGrant) {
    // Must precede the subtraction, which would count days from that placeholder.
    if (lastGrant == kMinimumDate) return 1;
    return std::max(0, static_cast<int>((today - lastGrant).count()));
}

LevelGifts GiftsOfLevel(int level) {
    using enum Gift;
    switch (level) {
        case 1: return {{{Diamonds, 30}, {HeroSouls, 1}, {Potions, 5}, {}}};
        case 2: return {{{Diamonds, 50}, {HeroSouls, 1}, {Potions, 10}, {}}};
        case 3: return {{{Diamonds, 80}, {HeroSouls, 1}, {SoldierSouls, 20}, {Dragon, 1}}};
        case 4: return {{{Diamonds, 150}, {HeroSouls, 2}, {SoldierSouls, 40}, {Runes, 20}}};
        case 5: return {{{Diamonds, 250}, {HeroSouls, 3}, {SoldierSouls, 60}, {Runes, 50}}};
        default: return {};
    }
}

}  // namespace tv::VipRules
