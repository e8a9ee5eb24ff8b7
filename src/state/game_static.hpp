#pragma once

#include <chrono>
#include <vector>

#include "state/records/ids.hpp"
#include "state/records/prefs.hpp"

namespace tv {

struct UserSaveData;
struct UserSavePVPData;

/// The first day that a date can hold; a date that was never set holds it.
inline constexpr std::chrono::sys_days kMinimumDate{std::chrono::year{1} / 1 / 1};

/// Every member of the game state. Its defaults are a new player's, so a save store can fill what it could not
/// read from `GameStaticState{}`.
struct GameStaticState {
    // Modes, not stored.
    bool isPVPMode = false;
    bool isArenaMode = false;  ///< Never set; nothing depends on it.
    EnumID::Language language = EnumID::Language::VN;

    // The battle, not stored.
    int curStageNum = 0;   ///< The stage's index from 0: the level of the monster and enemy castle rules.
    int curStageMode = 0;  ///< 1 plain, 2 the first mission package, 3 the second.
    int levelCampA = 0;    ///< The castle's level, 0..5.
    int isWinOrLose = 0;   ///< -1 while the battle runs, 0 lost, 1 won.
    int curGold = 0;
    int Gold = 0;  ///< The cap of `CurrentGold`.
    float currentHpCampA = 0.f;
    float hpCampA = 0.f;
    float CurrentHpCampB = 0.f;
    float HpCampB = 0.f;

    // Balances and progress, stored.
    int diamond = 0;
    int star = 0;  ///< Stars earned in all; never spent.
    int Potion = 0;
    int Vip = 0;        ///< 0..5.
    int vipExpire = 0;  ///< Days left on the VIP card.
    std::chrono::sys_days DayVIP = kMinimumDate;
    std::chrono::sys_days DayVipPurchase = kMinimumDate;
    int heroSelected = 0;  ///< Index in `HeroPrefs`.
    int DaySaved = 1;
    int DayRevavi = 0;  ///< Day of the month of the last daily check; 0 for never.
    int rate = 0;
    int coutAds = 0;
    int isLoginPVP = 0;
    int PVPCoin = 0;
    int refreshPVP = 1;
    int isRefresh = 1;
    int PVPEnergy = 0;  ///< Not stored: copied from the game server.

    // Quest counters, stored but for `TrackingEnemiesDailyDestroyed`.
    int TrackingEnemiesDestroyed = 0;
    int TrackingEnemiesDestroyedBySoldier = 0;
    int TrackingEnemiesDestroyedByTower = 0;
    int TrackingEnemiesDestroyedByHero = 0;
    int TrackingEnemiesDailyDestroyed = 0;
    int TrackingTowerDestroyed = 0;
    int TrackingStarEarned = 0;
    int TrackingHeroUpgrade = 0;
    int TrackingGoldEarned = 0;
    int TrackingCastleUpgrade = 0;
    int TrackingWined = 0;
    int TrackingLosed = 0;
    int TrackingBossDestroyed = 0;
    int TrackingDailyWined = 0;
    int TrackingDailyUsedSkillMap = 0;
    int TrackingDailyUsedItemMap = 0;
    int TrackingDailySoldierCalled = 0;
    int TrackingDailyVideoWatched = 0;

    // Record arrays, stored. A load replaces them whole, whatever their length.
    std::vector<tv::StagePrefs> StagePrefs = NewStages();
    std::vector<tv::HeroPrefs> HeroPrefs = NewHeroes();
    std::vector<tv::SoldierPrefs> SoldierPrefs = NewSoldiers();
    std::vector<tv::SkillPrefs> SkillPrefs = std::vector<tv::SkillPrefs>(4, {0, 0, 0});
    std::vector<tv::ItemBagPrefs> ItemBagPrefs = std::vector<tv::ItemBagPrefs>(6, tv::ItemBagPrefs(0));
    std::vector<tv::SeedPrefs> SeedPrefs = {{0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {2, 0, 0, 0, 0}};
    std::vector<tv::AchievementPrefs> AchievementPrefs = std::vector<tv::AchievementPrefs>(50, {0, 0});
    std::vector<tv::DailyAchievementPrefs> DailyAchievementPrefs = std::vector<tv::DailyAchievementPrefs>(16, {0, 0});
    std::vector<int> Tutorials = std::vector<int>(35, 0);  ///< 1 for each tutorial step done.
    std::vector<int> DailyLogin = std::vector<int>(30, 0);

    static std::vector<tv::StagePrefs> NewStages();
    static std::vector<tv::HeroPrefs> NewHeroes();
    static std::vector<tv::SoldierPrefs> NewSoldiers();
};

/// The process-wide game state: the player's balances and progress, the battle being played and the counters that
/// quests read. It is never instantiated. Until a load replaces it, it holds a new player's state.
///
/// Plain members are read and written directly. The setters of `CurrentGold`, `Diamond`, `Star`, `HpCampA` and
/// `CurrentHpCampA` raise their bus event after storing, every time, also when the value is unchanged; listeners run
/// before the setter returns.
class GameStatic {
    static inline GameStaticState state_;

public:
    GameStatic() = delete;

    /// Back to a new player's state.
    static void Reset() { state_ = GameStaticState{}; }

    static inline bool& isPVPMode = state_.isPVPMode;
    static inline bool& isArenaMode = state_.isArenaMode;
    static inline EnumID::Language& language = state_.language;

    static inline int& curStageNum = state_.curStageNum;
    static inline int& curStageMode = state_.curStageMode;
    static inline int& levelCampA = state_.levelCampA;
    static inline int& Gold = state_.Gold;
    static inline float& CurrentHpCampB = state_.CurrentHpCampB;
    static inline float& HpCampB = state_.HpCampB;

    static int IsWinOrLose() { return state_.isWinOrLose; }
    /// Raises `EventID::GameState::END` with the result when `hasEvent`; such a call does nothing once a result is
    /// set, while a call without the event always stores its value.
    static void SetWinOrLose(int value, bool hasEvent);

    static int CurrentGold() { return state_.curGold; }
    static void SetCurrentGold(int gold);  ///< Raises `EventID::Currency::gold`.
    static float HpCampA() { return state_.hpCampA; }
    static void SetHpCampA(float hp);  ///< Raises `EventID::CampA::HP_CHANGED`.
    static float CurrentHpCampA() { return state_.currentHpCampA; }
    static void SetCurrentHpCampA(float hp);  ///< Raises `EventID::CampA::CURRENT_HP_CHANGED`.
    static int Diamond() { return state_.diamond; }
    static void SetDiamond(int diamond);  ///< Raises `EventID::Currency::diamond`.
    static int Star() { return state_.star; }
    static void SetStar(int star);  ///< Raises `EventID::Currency::star`.

    static inline int& Potion = state_.Potion;
    static inline int& Vip = state_.Vip;
    static inline int& vipExpire = state_.vipExpire;
    static inline std::chrono::sys_days& DayVIP = state_.DayVIP;
    static inline std::chrono::sys_days& DayVipPurchase = state_.DayVipPurchase;
    static inline int& heroSelected = state_.heroSelected;
    static inline int& DaySaved = state_.DaySaved;
    static inline int& DayRevavi = state_.DayRevavi;
    static inline int& rate = state_.rate;
    static inline int& coutAds = state_.coutAds;
    static inline int& isLoginPVP = state_.isLoginPVP;
    static inline int& PVPCoin = state_.PVPCoin;
    static inline int& refreshPVP = state_.refreshPVP;
    static inline int& isRefresh = state_.isRefresh;
    static inline int& PVPEnergy = state_.PVPEnergy;

    static inline int& TrackingEnemiesDestroyed = state_.TrackingEnemiesDestroyed;
    static inline int& TrackingEnemiesDestroyedBySoldier = state_.TrackingEnemiesDestroyedBySoldier;
    static inline int& TrackingEnemiesDestroyedByTower = state_.TrackingEnemiesDestroyedByTower;
    static inline int& TrackingEnemiesDestroyedByHero = state_.TrackingEnemiesDestroyedByHero;
    static inline int& TrackingEnemiesDailyDestroyed = state_.TrackingEnemiesDailyDestroyed;
    static inline int& TrackingTowerDestroyed = state_.TrackingTowerDestroyed;
    static inline int& TrackingStarEarned = state_.TrackingStarEarned;
    static inline int& TrackingHeroUpgrade = state_.TrackingHeroUpgrade;
    static inline int& TrackingGoldEarned = state_.TrackingGoldEarned;
    static inline int& TrackingCastleUpgrade = state_.TrackingCastleUpgrade;
    static inline int& TrackingWined = state_.TrackingWined;
    static inline int& TrackingLosed = state_.TrackingLosed;
    static inline int& TrackingBossDestroyed = state_.TrackingBossDestroyed;
    static inline int& TrackingDailyWined = state_.TrackingDailyWined;
    static inline int& TrackingDailyUsedSkillMap = state_.TrackingDailyUsedSkillMap;
    static inline int& TrackingDailyUsedItemMap = state_.TrackingDailyUsedItemMap;
    static inline int& TrackingDailySoldierCalled = state_.TrackingDailySoldierCalled;
    static inline int& TrackingDailyVideoWatched = state_.TrackingDailyVideoWatched;

    static inline std::vector<tv::StagePrefs>& StagePrefs = state_.StagePrefs;
    static inline std::vector<tv::HeroPrefs>& HeroPrefs = state_.HeroPrefs;
    static inline std::vector<tv::SoldierPrefs>& SoldierPrefs = state_.SoldierPrefs;
    static inline std::vector<tv::SkillPrefs>& SkillPrefs = state_.SkillPrefs;
    static inline std::vector<tv::ItemBagPrefs>& ItemBagPrefs = state_.ItemBagPrefs;
    static inline std::vector<tv::SeedPrefs>& SeedPrefs = state_.SeedPrefs;
    static inline std::vector<tv::AchievementPrefs>& AchievementPrefs = state_.AchievementPrefs;
    static inline std::vector<tv::DailyAchievementPrefs>& DailyAchievementPrefs = state_.DailyAchievementPrefs;
    static inline std::vector<int>& Tutorials = state_.Tutorials;
    static inline std::vector<int>& DailyLogin = state_.DailyLogin;

    /// The first record of that id, searching from the start; null if none has it.
    static tv::HeroPrefs* getHeroPref(int id);
    static tv::SoldierPrefs* getSoldierPref(int id);
    /// The rune whose bonus applies in battle; null when none is selected.
    static tv::SeedPrefs* GetSeedPrefSelected();

    /// Mark a main quest's goal reached and its reward taken, by quest index 0..49.
    static void UnlockAchievement(int id);
    static void EarnAchievement(int id);
    /// The same for a daily quest, 0..15.
    static void UnlockDailyAchievement(int id);
    static void EarnDailyAchievement(int id);

    /// The account as the game server keeps it, and the part of it that a PVP fight needs.
    static UserSaveData ToUserSaveData();
    static UserSavePVPData ToUserSavePVPData();
};

}  // namespace tv
