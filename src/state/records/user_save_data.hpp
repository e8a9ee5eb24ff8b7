#pragma once

// The records of an account that travel to and from the game server as JSON, members in declaration order.

#include <vector>

#include "state/records/prefs.hpp"

namespace tv {

/// The whole account. It leaves out the rating and advert counts, the PVP balances and the VIP dates.
struct UserSaveData {
    int DaySaved = 0;
    int heroSelected = 0;
    int Vip = 0;
    int Diamond = 0;
    int Star = 0;
    int Potion = 0;
    std::vector<tv::StagePrefs> StagePrefs;
    std::vector<tv::HeroPrefs> HeroPrefs;
    std::vector<tv::SoldierPrefs> SoldierPrefs;
    std::vector<tv::SkillPrefs> SkillPrefs;
    std::vector<tv::ItemBagPrefs> ItemBagPrefs;
    std::vector<tv::SeedPrefs> SeedPrefs;
    std::vector<tv::AchievementPrefs> AchievementPrefs;
    std::vector<tv::DailyAchievementPrefs> DailyAchievementPrefs;
    int TrackingEnemiesDestroyed = 0;
    int TrackingEnemiesDestroyedBySoldier = 0;
    int TrackingEnemiesDestroyedByTower = 0;
    int TrackingEnemiesDestroyedByHero = 0;
    int TrackingTowerDestroyed = 0;
    int TrackingHeroUpgrade = 0;
    int TrackingStarEarned = 0;
    int TrackingBossDestroyed = 0;
    int TrackingGoldEarned = 0;
    int TrackingCastleUpgrade = 0;
    int TrackingWined = 0;
    int TrackingLosed = 0;
    int TrackingDailySoldierCalled = 0;
    int TrackingDailyUsedItemMap = 0;
    int TrackingDailyUsedSkillMap = 0;
    int TrackingDailyVideoWatched = 0;
    int TrackingDailyWined = 0;
    int vipExpire = 0;
    int DayRevavi = 0;
    std::vector<int> Tutorials;
    int isLoginPVP = 0;

    bool operator==(const UserSaveData&) const = default;
};
TV_RECORD(UserSaveData, DaySaved, heroSelected, Vip, Diamond, Star, Potion, StagePrefs, HeroPrefs, SoldierPrefs,
          SkillPrefs, ItemBagPrefs, SeedPrefs, AchievementPrefs, DailyAchievementPrefs, TrackingEnemiesDestroyed,
          TrackingEnemiesDestroyedBySoldier, TrackingEnemiesDestroyedByTower, TrackingEnemiesDestroyedByHero,
          TrackingTowerDestroyed, TrackingHeroUpgrade, TrackingStarEarned, TrackingBossDestroyed, TrackingGoldEarned,
          TrackingCastleUpgrade, TrackingWined, TrackingLosed, TrackingDailySoldierCalled, TrackingDailyUsedItemMap,
          TrackingDailyUsedSkillMap, TrackingDailyVideoWatched, TrackingDailyWined, vipExpire, DayRevavi, Tutorials,
          isLoginPVP)

/// The part of the progress that a PVP fight needs: the units, the bag and the runes.
struct UserSavePVPData {
    std::vector<tv::HeroPrefs> HeroPrefs;
    std::vector<tv::SoldierPrefs> SoldierPrefs;
    std::vector<tv::SkillPrefs> SkillPrefs;
    std::vector<tv::ItemBagPrefs> ItemBagPrefs;
    std::vector<tv::SeedPrefs> SeedPrefs;

    bool operator==(const UserSavePVPData&) const = default;
};
TV_RECORD(UserSavePVPData, HeroPrefs, SoldierPrefs, SkillPrefs, ItemBagPrefs, SeedPrefs)

}  // namespace tv
