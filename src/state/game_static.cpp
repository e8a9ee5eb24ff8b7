/*
 * Builds a new player's stage, hero and soldier records, and carries out changes and lookups on
 * the one shared `state_`. The setters store a value and then raise its bus event, so listeners
 * that read the state back see the new value. Lookups hand out pointers into the record vectors,
 * which hold only until the vector is replaced or resized, for instance by `Reset`. Quest marks
 * pass one bounds check, and the last two methods gather parts of the state for sending without
 * changing it.
 */
#include "state/game_static.hpp"

#include <algorithm>
#include <string>

#include "platform/core/log.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "state/records/user_save_data.hpp"

namespace tv {

std::vector<StagePrefs> GameStaticState::NewStages() {
    // Stars needed in all, by bands of stage indices. Stages 39..43 ask for 79, not 80.
    struct Band {
        int first, stars;
    };
    constexpr Band kBands[] = {{0, 0}, {19, 20}, {24, 30}, {29, 45}, {34, 60}, {39, 79}, {44, 95}, {49, 110}};
    constexpr int kStages = 81;
    std::vector<tv::StagePrefs> stages;
    for (int i = 0; i < kStages; ++i) {
        // Searching from the last band finds the highest one that `i` has reached: stage 26 fails
        // 49, 44, 39, 34 and 29, then meets 24 and needs 30 stars. The bands must stay in
        // ascending order, and the one starting at 0 guarantees a match, so `band` can be
        // dereferenced.
        const auto band = std::find_if(std::rbegin(kBands), std::rend(kBands), [&](Band b) { return i >= b.first; });
        stages.emplace_back(i, i == 0 ? 1 : 0, 0, band->stars);
    }
    return stages;
}

std::vector<HeroPrefs> GameStaticState::NewHeroes() {
    std::vector<tv::HeroPrefs> heroes;
    for (int i = 0; i < EnumID::kHeroCount; ++i) {
        // Index and id advance together, from 90001 at 0 to 90007 at 6, which is what lets
        // `heroSelected` serve as an index.
        heroes.emplace_back(static_cast<EnumID::PlayerID>(EnumID::kFirstHero + i), i == 0 ? 1 : 0, 1, 0, 0);
    }
    return heroes;
}

// Row order matters: `Mend` gives a loaded soldier the id, name and type of the fresh record at
// its index, so moving a row would hand its saved level to another soldier. A row added at the end
// leaves the others in place, and `Fit` appends it to shorter lists.
std::vector<SoldierPrefs> GameStaticState::NewSoldiers() {
    struct Kind {
        int id;
        const char* name;
        int type;
    };
    // The fifteen legend soldiers, then the units that skills bring, which have no name and no tier.
    constexpr Kind kKinds[] = {
        {61001, "Revavi", 1},  {61002, "Holy Warrior", 2},
        {61003, "Assasin", 3}, {61004, "Royal Knight", 4},
        {61005, "Angel", 5},   {62001, "Tree Warrior", 1},
        {62002, "Deer", 2},    {62003, "Druid", 3},
        {62004, "Prophet", 4}, {62005, "Demon Hunter", 5},
        {63001, "Fire", 1},    {63002, "Ice", 2},
        {63003, "Thunder", 3}, {63004, "Warlock", 4},
        {63005, "Phoenix", 5}, {61016, "", 0},
        {61020, "", 0},        {62006, "", 0},
        {62007, "", 0},        {62008, "", 0},
    };
    std::vector<tv::SoldierPrefs> soldiers;
    for (const Kind& kind : kKinds) soldiers.emplace_back(kind.id, kind.name, kind.type, 0, 1, 0);
    return soldiers;
}

// A battle has to start from a stored -1, set without the event: the default of 0 already counts
// as a result, and would make the first call with an event do nothing.
void GameStatic::SetWinOrLose(int value, bool hasEvent) {
    // The first result of a battle stands: a later one that would tell everybody is dropped.
    if (hasEvent && state_.isWinOrLose != -1) return;
    // Stored before the event, so a listener that reports a result again, once 0 or 1 is in place,
    // is stopped by the check above.
    state_.isWinOrLose = value;
    if (hasEvent) EventManager::TriggerEvent(EventID::GameState::END, state_.isWinOrLose);
}

namespace {
/// Stores first, so that listeners read the new value.
template <class T>
void StoreAndTell(T& field, T value, const EventKey& key) {
    field = value;
    EventManager::TriggerEvent(key);
}
}  // namespace

// Takes the new total, not a change, and does not compare it with `Gold`; any capping happens at
// the caller.
void GameStatic::SetCurrentGold(int gold) {
    StoreAndTell(state_.curGold, gold, EventID::Currency::gold);
}
void GameStatic::SetDiamond(int diamond) {
    StoreAndTell(state_.diamond, diamond, EventID::Currency::diamond);
}
void GameStatic::SetStar(int star) {
    StoreAndTell(state_.star, star, EventID::Currency::star);
}
void GameStatic::SetHpCampA(float hp) {
    StoreAndTell(state_.hpCampA, hp, EventID::CampA::HP_CHANGED);
}
void GameStatic::SetCurrentHpCampA(float hp) {
    StoreAndTell(state_.currentHpCampA, hp, EventID::CampA::CURRENT_HP_CHANGED);
}

namespace {

template <class Record, class Match>
Record* FindFirst(std::vector<Record>& records, Match match) {
    const auto found = std::find_if(records.begin(), records.end(), match);
    // Turns the end iterator into null, so callers test a plain pointer.
    return found == records.end() ? nullptr : &*found;
}

/// The quest's record, or null with a fault for an index that no quest has.
template <class Record>
Record* Quest(std::vector<Record>& records, int id) {
    // The bound is the vector's present length: with 50 records, 49 passes while 50 and -1 are
    // logged and give null.
    if (id >= 0 && static_cast<std::size_t>(id) < records.size()) return &records[static_cast<std::size_t>(id)];
    Log::Fault("no quest record " + std::to_string(id) + " among " + std::to_string(records.size()));
    return nullptr;
}

}  // namespace

HeroPrefs* GameStatic::getHeroPref(int id) {
    // Inside the class `HeroPrefs` names the vector, so the record type needs its `tv::` prefix.
    // The match is on the id, not the index: 90003 finds a record, 2 does not.
    return FindFirst(HeroPrefs, [&](const tv::HeroPrefs& hero) { return static_cast<int>(hero.m_id) == id; });
}

SoldierPrefs* GameStatic::getSoldierPref(int id) {
    return FindFirst(SoldierPrefs, [&](const tv::SoldierPrefs& soldier) { return soldier.m_id == id; });
}

SeedPrefs* GameStatic::GetSeedPrefSelected() {
    return FindFirst(SeedPrefs, [](const tv::SeedPrefs& seed) { return seed.selected == 1; });
}

void GameStatic::UnlockAchievement(int id) {
    // Despite its name, `locked` at 1 stands for a goal that was reached.
    if (auto* quest = Quest(AchievementPrefs, id)) quest->locked = 1;
}

void GameStatic::EarnAchievement(int id) {
    // Sets the mark alone: it neither looks at `locked` nor adds the reward to a balance.
    if (auto* quest = Quest(AchievementPrefs, id)) quest->earned = 1;
}

void GameStatic::UnlockDailyAchievement(int id) {
    if (auto* quest = Quest(DailyAchievementPrefs, id)) quest->locked = 1;
}

void GameStatic::EarnDailyAchievement(int id) {
    if (auto* quest = Quest(DailyAchievementPrefs, id)) quest->earned = 1;
}

UserSaveData GameStatic::ToUserSaveData() {
    const GameStaticState& s = state_;
    // Designated initializers must follow the order in which `UserSaveData` declares its members,
    // so a new field goes in at its declared place.
    return {
        .DaySaved = s.DaySaved,
        .heroSelected = s.heroSelected,
        .Vip = s.Vip,
        .Diamond = s.diamond,
        .Star = s.star,
        .Potion = s.Potion,
        .StagePrefs = s.StagePrefs,
        .HeroPrefs = s.HeroPrefs,
        .SoldierPrefs = s.SoldierPrefs,
        .SkillPrefs = s.SkillPrefs,
        .ItemBagPrefs = s.ItemBagPrefs,
        .SeedPrefs = s.SeedPrefs,
        .AchievementPrefs = s.AchievementPrefs,
        .DailyAchievementPrefs = s.DailyAchievementPrefs,
        .TrackingEnemiesDestroyed = s.TrackingEnemiesDestroyed,
        .TrackingEnemiesDestroyedBySoldier = s.TrackingEnemiesDestroyedBySoldier,
        .TrackingEnemiesDestroyedByTower = s.TrackingEnemiesDestroyedByTower,
        .TrackingEnemiesDestroyedByHero = s.TrackingEnemiesDestroyedByHero,
        .TrackingTowerDestroyed = s.TrackingTowerDestroyed,
        .TrackingHeroUpgrade = s.TrackingHeroUpgrade,
        .TrackingStarEarned = s.TrackingStarEarned,
        .TrackingBossDestroyed = s.TrackingBossDestroyed,
        .TrackingGoldEarned = s.TrackingGoldEarned,
        .TrackingCastleUpgrade = s.TrackingCastleUpgrade,
        .TrackingWined = s.TrackingWined,
        .TrackingLosed = s.TrackingLosed,
        .TrackingDailySoldierCalled = s.TrackingDailySoldierCalled,
        .TrackingDailyUsedItemMap = s.TrackingDailyUsedItemMap,
        .TrackingDailyUsedSkillMap = s.TrackingDailyUsedSkillMap,
        .TrackingDailyVideoWatched = s.TrackingDailyVideoWatched,
        .TrackingDailyWined = s.TrackingDailyWined,
        .vipExpire = s.vipExpire,
        .DayRevavi = s.DayRevavi,
        .Tutorials = s.Tutorials,
        .isLoginPVP = s.isLoginPVP,
    };
}

UserSavePVPData GameStatic::ToUserSavePVPData() {
    return {
        .HeroPrefs = HeroPrefs,
        .SoldierPrefs = SoldierPrefs,
        .SkillPrefs = SkillPrefs,
        .ItemBagPrefs = ItemBagPrefs,
        .SeedPrefs = SeedPrefs,
    };
}

}  // namespace tv
