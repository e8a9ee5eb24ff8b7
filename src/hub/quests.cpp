/*
 * Turns two constant tables into quest objects and judges them against the counters in
 * `GameStatic`. Each list's constructor goes through its table once, and a factory picks the class
 * whose `Count` reads the right counter and whose `Pay` credits the right balance. The objects
 * keep no progress: `Update` writes a met goal into the quest's record and `Reward` pays and marks
 * it taken, so lists built at different times agree. A quest and its record are tied by the id
 * alone, which is the row's place in the table.
 */
#include "hub/quests.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

#include <fmt/format.h>

#include "state/game_static.hpp"
#include "state/records/prefs.hpp"

namespace tv {
namespace {

// The place in `GameStatic::ItemBagPrefs` that `DailyAchievement4` pays into; if that list is
// reordered, this must follow.
constexpr int kGoldBagItem = 5;

void PayDiamonds(int n) {
    GameStatic::SetDiamond(GameStatic::Diamond() + n);
}

// `hero` is a unit number from the table, such as 90003, not a place in a list. Where no record is
// found, nothing is paid.
void PayHeroSouls(int hero, int n) {
    if (tv::HeroPrefs* record = GameStatic::getHeroPref(hero)) record->m_soul += n;
}

void PaySoldierSouls(int soldier, int n) {
    if (tv::SoldierPrefs* record = GameStatic::getSoldierPref(soldier)) record->m_soul += n;
}

// Gives null for an id outside the container, so a list with fewer records than quests is never
// read past its end: with 16 records, id 15 is the last that finds one. The pointer leads into the
// container itself, so `Record` looks it up anew on each call and none is kept.
template <class Records>
QuestPrefs* Entry(Records& records, int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= records.size()) return nullptr;
    return &records[static_cast<std::size_t>(id)];
}

// The main quest kinds: what each measures and how it pays.

/// Enemies killed in battles.
struct Achievement1 final : BaseAchievement {
    using BaseAchievement::BaseAchievement;
    // Read afresh on each call, here and in the other kinds, so the progress shown moves with the
    // counter while the recorded goal waits for `Update`.
    int Count() const override { return GameStatic::TrackingEnemiesDestroyed; }
    void Pay() const override { PayDiamonds(RewardValue()); }
};

/// Bosses killed.
struct Achievement2 final : BaseAchievement {
    using BaseAchievement::BaseAchievement;
    int Count() const override { return GameStatic::TrackingBossDestroyed; }
    void Pay() const override { PayDiamonds(RewardValue()); }
};

/// Battle gold earned from kills, heaps and the gold bag.
struct Achievement3 final : BaseAchievement {
    using BaseAchievement::BaseAchievement;
    int Count() const override { return GameStatic::TrackingGoldEarned; }
    void Pay() const override { PayDiamonds(RewardValue()); }
};

/// Castle levels bought in battle.
struct Achievement4 final : BaseAchievement {
    using BaseAchievement::BaseAchievement;
    int Count() const override { return GameStatic::TrackingCastleUpgrade; }
    void Pay() const override { PayDiamonds(RewardValue()); }
};

/// Battles won, for a hero's souls.
struct Achievement5 final : BaseAchievement {
    Achievement5(std::string icon, std::string reward, int id, int wined, int soulReward, int idHero)
        : BaseAchievement(std::move(icon), std::move(reward), id, wined, soulReward), idHero(idHero) {}
    int Count() const override { return GameStatic::TrackingWined; }
    void Pay() const override { PayHeroSouls(idHero, RewardValue()); }
    int idHero;
};

/// Battles lost, for a soldier's souls.
struct Achievement6 final : BaseAchievement {
    Achievement6(std::string icon, std::string reward, int id, int losed, int soulReward, int idSoldier)
        : BaseAchievement(std::move(icon), std::move(reward), id, losed, soulReward), idSoldier(idSoldier) {}
    int Count() const override { return GameStatic::TrackingLosed; }
    void Pay() const override { PaySoldierSouls(idSoldier, RewardValue()); }
    int idSoldier;
};

/// Hero levels bought.
struct Achievement7 final : BaseAchievement {
    using BaseAchievement::BaseAchievement;
    int Count() const override { return GameStatic::TrackingHeroUpgrade; }
    void Pay() const override { PayDiamonds(RewardValue()); }
};

/// Any hero, locked or not, at the target level: its measure is all or nothing.
struct Achievement8 final : BaseAchievement {
    using BaseAchievement::BaseAchievement;
    bool CheckLevelHighest() const {
        return std::ranges::any_of(GameStatic::HeroPrefs,
                                   [this](const tv::HeroPrefs& hero) { return hero.m_level >= Target(); });
    }
    // Gives the target itself or 0, so progress is 1 or 0 with nothing between. With the best hero
    // at level 19, the quest for level 10 shows "10 / 10" and the one for level 20 shows "0 / 20".
    int Count() const override { return CheckLevelHighest() ? Target() : 0; }
    void Pay() const override { PayDiamonds(RewardValue()); }
};

/// Stars earned, for diamonds (type 0), a soldier's souls (1) or a hero's (2).
struct Achievement9 final : BaseAchievement {
    Achievement9(std::string icon, std::string reward, int id, int starAchive, int rewardValue, int idReward, int type)
        : BaseAchievement(std::move(icon), std::move(reward), id, starAchive, rewardValue),
          type(type),
          idReward(idReward) {}
    int Count() const override { return GameStatic::TrackingStarEarned; }
    void Pay() const override {
        // At most one branch pays, and `idReward` counts only for types 1 and 2. Quest 32 is {9,
        // 5, 95, 61001, 1}: 5 stars pay soldier 61001 95 souls.
        if (type == 0) PayDiamonds(RewardValue());
        if (type == 1) PaySoldierSouls(idReward, RewardValue());
        if (type == 2) PayHeroSouls(idReward, RewardValue());
    }
    int type, idReward;
};

// The daily quest kinds.

/// Enemies killed since the game was launched.
struct DailyAchievement1 final : BaseAchievementDaily {
    using BaseAchievementDaily::BaseAchievementDaily;
    int Count() const override { return GameStatic::TrackingEnemiesDailyDestroyed; }
    void Pay() const override { PayDiamonds(RewardValue()); }
};

/// Battles won today.
struct DailyAchievement2 final : BaseAchievementDaily {
    using BaseAchievementDaily::BaseAchievementDaily;
    int Count() const override { return GameStatic::TrackingDailyWined; }
    void Pay() const override { PayDiamonds(RewardValue()); }
};

/// Support skills used today, for skill potions.
struct DailyAchievement3 final : BaseAchievementDaily {
    using BaseAchievementDaily::BaseAchievementDaily;
    int Count() const override { return GameStatic::TrackingDailyUsedSkillMap; }
    void Pay() const override { GameStatic::Potion += RewardValue(); }
};

/// Bag items used today, for gold bags.
struct DailyAchievement4 final : BaseAchievementDaily {
    using BaseAchievementDaily::BaseAchievementDaily;
    int Count() const override { return GameStatic::TrackingDailyUsedItemMap; }
    void Pay() const override {
        // The list needs at least six entries for the bag to be there; a shorter one is left
        // untouched.
        if (kGoldBagItem < static_cast<int>(GameStatic::ItemBagPrefs.size())) {
            GameStatic::ItemBagPrefs[kGoldBagItem].m_quantity += RewardValue();
        }
    }
};

/// Soldiers summoned today, for one rune's items.
struct DailyAchievement5 final : BaseAchievementDaily {
    DailyAchievement5(std::string icon, std::string reward, int id, int calledSoldier, int rewardValue, int type)
        : BaseAchievementDaily(std::move(icon), std::move(reward), id, calledSoldier, rewardValue), type(type) {}
    int Count() const override { return GameStatic::TrackingDailySoldierCalled; }
    void Pay() const override {
        // `type` is a place in `SeedPrefs`, and the same number picks the picture in
        // `DailyRewardIcon`, so both must keep one order of runes.
        if (type >= 0 && type < static_cast<int>(GameStatic::SeedPrefs.size())) {
            GameStatic::SeedPrefs[static_cast<std::size_t>(type)].seed += RewardValue();
        }
    }
    int type;
};

/// Rewarded adverts watched to the end today.
struct DailyAchievement6 final : BaseAchievementDaily {
    using BaseAchievementDaily::BaseAchievementDaily;
    int Count() const override { return GameStatic::TrackingDailyVideoWatched; }
    void Pay() const override { PayDiamonds(RewardValue()); }
};

/// Daily rewards taken, its own included once taken.
struct DailyAchievement7 final : BaseAchievementDaily {
    using BaseAchievementDaily::BaseAchievementDaily;
    int Count() const override {
        // Needs no counter of its own, as it reads the flags that `Reward` sets. At 15 claimed the
        // goal is met; once its own reward is taken too, the count is 16 and the text reads "16 /
        // 15".
        return static_cast<int>(std::ranges::count_if(GameStatic::DailyAchievementPrefs,
                                                      [](const QuestPrefs& quest) { return quest.earned == 1; }));
    }
    void Pay() const override { PayDiamonds(RewardValue()); }
};

/// The icon of each kind, main and daily, by kind number.
constexpr std::array<const char*, 10> kMainIcons{"",       "slain",  "boss",    "gold",  "castle",
                                                 "trophy", "broken", "hero-up", "medal", "star"};
// Kinds start at 1, so place 0 only fills the gap. A new daily kind needs an icon here as well as
// a case in `MakeDaily`.
constexpr std::array<const char*, 8> kDailyIcons{"", "slain", "trophy", "power", "bag", "banner", "advert", "scroll"};

/// One line of a quest table. `unit` is the hero or soldier paid, or the rune; `type` Achievement9's reward type.
struct Row {
    int kind;
    int target;
    int reward;
    // A row may leave out `unit` and `type`; the factories pass them on only for the kinds that
    // take them: 5, 6 and 9 of the main quests, 5 of the daily ones.
    int unit = 0;
    int type = 0;
};

// The tables in quest order: the quest's number is its place, from 1. Kind, target, reward, then the unit (or rune)
// paid and, for kind 9, what it pays: 0 diamonds, 1 a soldier's souls, 2 a hero's souls.
// clang-format off
constexpr std::array<Row, Achievements::kCount> kMain{{
    {1, 10, 5}, {1, 500, 15}, {1, 2000, 40}, {1, 5000, 60}, {1, 10000, 100},                          //  1-5 enemies
    {2, 5, 10}, {2, 20, 30}, {2, 50, 50},                                                             //  6-8 bosses
    {3, 5000, 10}, {3, 15000, 35}, {3, 50000, 50},                                                    //  9-11 gold
    {4, 20, 20}, {4, 50, 50}, {4, 100, 70},                                                           // 12-14 castle
    {5, 20, 5, 90003}, {5, 50, 5, 90005}, {5, 100, 5, 90006}, {5, 200, 5, 90002}, {5, 500, 5, 90004}, // 15-19 wins
    {6, 5, 150, 61002}, {6, 15, 250, 62002}, {6, 30, 350, 63003}, {6, 50, 550, 61004},                // 20-23 losses
    {6, 100, 850, 62005},                                                                             // 24
    {7, 1, 5}, {7, 10, 20}, {7, 15, 35}, {7, 35, 50}, {7, 50, 85}, {7, 75, 120},                      // 25-30 levels bought
    {9, 1, 10, 0, 0}, {9, 5, 95, 61001, 1}, {9, 10, 20, 0, 0}, {9, 17, 135, 61002, 1},                // 31-34 stars
    {9, 19, 135, 62002, 1}, {9, 21, 155, 63001, 1}, {9, 25, 200, 62003, 1}, {9, 35, 105, 63002, 1},   // 35-38
    {9, 40, 8, 90003, 2}, {9, 55, 380, 61004, 1}, {9, 70, 600, 62003, 1}, {9, 95, 760, 63003, 1},     // 39-42
    {9, 100, 35, 0, 0}, {9, 135, 1350, 61005, 1}, {9, 160, 20, 90002, 2},                             // 43-45
    {8, 10, 20}, {8, 20, 50}, {8, 30, 80}, {8, 40, 110}, {8, 50, 150},                                // 46-50 a hero's level
}};

// In both tables a row's place is also its record's place, so moving or inserting a row would hand
// the flags of one quest to another. The array's size is fixed by `kCount`: a row too many does
// not compile, but a missing one is filled with zeros, which gives a quest of kind 0 with target
// 0. Change the table and `kCount` together.
constexpr std::array<Row, DailyAchievements::kCount> kDaily{{
    {1, 200, 10}, {1, 1000, 25},                                                                      //  1-2 enemies
    {2, 10, 10}, {2, 30, 25},                                                                         //  3-4 wins
    {3, 10, 10}, {3, 30, 30}, {3, 50, 50},                                                            //  5-7 support skills
    {4, 5, 1}, {4, 15, 3},                                                                            //  8-9 bag items
    {5, 20, 10, 0}, {5, 100, 20, 1}, {5, 250, 30, 2},                                                 // 10-12 soldiers
    {6, 2, 25}, {6, 5, 40}, {6, 10, 65},                                                              // 13-15 adverts
    {7, 15, 100},                                                                                     // 16 dailies claimed
}};
// clang-format on

std::string MainRewardIcon(const Row& row) {
    // Souls are shown by the number of the unit they go to: {9, 40, 8, 90003, 2} gives "90003",
    // while {9, 1, 10, 0, 0} gives "diamond".
    const bool souls = row.kind == 5 || row.kind == 6 || (row.kind == 9 && row.type != 0);
    return souls ? std::to_string(row.unit) : "diamond";
}

std::string DailyRewardIcon(const Row& row) {
    static constexpr std::array<const char*, 3> kRunes{"fire rune", "water rune", "wind rune"};
    switch (row.kind) {
        case 3: return "potion";
        case 4: return "gold";
        // The index is taken as it is, so a row of kind 5 must hold a rune from 0 to 2.
        case 5: return kRunes[static_cast<std::size_t>(row.unit)];
        default: return "diamond";
    }
}

std::unique_ptr<BaseAchievement> MakeMain(const Row& row, int id) {
    // Here `reward` is the name of the reward's icon; the amount is `row.reward`.
    std::string icon = kMainIcons[static_cast<std::size_t>(row.kind)], reward = MainRewardIcon(row);
    switch (row.kind) {
        case 1: return std::make_unique<Achievement1>(icon, reward, id, row.target, row.reward);
        case 2: return std::make_unique<Achievement2>(icon, reward, id, row.target, row.reward);
        case 3: return std::make_unique<Achievement3>(icon, reward, id, row.target, row.reward);
        case 4: return std::make_unique<Achievement4>(icon, reward, id, row.target, row.reward);
        case 5: return std::make_unique<Achievement5>(icon, reward, id, row.target, row.reward, row.unit);
        case 6: return std::make_unique<Achievement6>(icon, reward, id, row.target, row.reward, row.unit);
        case 7: return std::make_unique<Achievement7>(icon, reward, id, row.target, row.reward);
        case 8: return std::make_unique<Achievement8>(icon, reward, id, row.target, row.reward);
        // Takes kind 9 and whatever has no case above, so a new kind without its own case would
        // count stars.
        default: return std::make_unique<Achievement9>(icon, reward, id, row.target, row.reward, row.unit, row.type);
    }
}

std::unique_ptr<BaseAchievementDaily> MakeDaily(const Row& row, int id) {
    std::string icon = kDailyIcons[static_cast<std::size_t>(row.kind)], reward = DailyRewardIcon(row);
    switch (row.kind) {
        case 1: return std::make_unique<DailyAchievement1>(icon, reward, id, row.target, row.reward);
        case 2: return std::make_unique<DailyAchievement2>(icon, reward, id, row.target, row.reward);
        case 3: return std::make_unique<DailyAchievement3>(icon, reward, id, row.target, row.reward);
        case 4: return std::make_unique<DailyAchievement4>(icon, reward, id, row.target, row.reward);
        case 5: return std::make_unique<DailyAchievement5>(icon, reward, id, row.target, row.reward, row.unit);
        case 6: return std::make_unique<DailyAchievement6>(icon, reward, id, row.target, row.reward);
        // Stands for kind 7; as in `MakeMain`, a new kind needs its own case before this one.
        default: return std::make_unique<DailyAchievement7>(icon, reward, id, row.target, row.reward);
    }
}

}  // namespace

bool Quest::Locked() const {
    const QuestPrefs* record = Record();
    // Without a record the quest reads as not reached, and `Earned` likewise as not taken.
    return record && record->locked == 1;
}

bool Quest::Earned() const {
    const QuestPrefs* record = Record();
    return record && record->earned == 1;
}

// The flag is set once and stays, even if the counter falls back later, so a goal once recorded is
// still reached. The test is "at least": with a target of 10, a count of 9 records nothing and 10
// does.
void Quest::Update() {
    if (Locked()) return;
    if (Count() < target_) return;
    if (QuestPrefs* record = Record()) record->locked = 1;
}

float Quest::Progress() const {
    // Both sides become floats first, as 9 / 10 in whole numbers would be 0. The target must not
    // be 0; the rows in both tables hold 1 or more.
    return static_cast<float>(Count()) / static_cast<float>(target_);
}

std::string Quest::ProgressText() const {
    return fmt::format("{} / {}", Count(), target_);
}

// The kind's own `Pay` credits the game state, then the shared part marks the record. A second
// call would pay again, so test `Locked` and `Earned` before calling.
void Quest::Reward() {
    Pay();
    if (QuestPrefs* record = Record()) record->earned = 1;
}

QuestPrefs* BaseAchievement::Record() const {
    return Entry(GameStatic::AchievementPrefs, id);
}

QuestPrefs* BaseAchievementDaily::Record() const {
    return Entry(GameStatic::DailyAchievementPrefs, id);
}

Achievements::Achievements() {
    // Ids run from 0 although the table's notes number the quests from 1: quest 32 has id 31 and
    // uses record 31.
    for (int id = 0; id < kCount; ++id) _achievements.push_back(MakeMain(kMain[static_cast<std::size_t>(id)], id));
}

DailyAchievements::DailyAchievements() {
    for (int id = 0; id < kCount; ++id) _achievements.push_back(MakeDaily(kDaily[static_cast<std::size_t>(id)], id));
}

// Fit for use as a sort's comparison: it gives false for a quest against itself, and the id
// settles what is left equal. Among unclaimed quests, 30 of 50 (0.6) comes before 5 of 10 (0.5),
// and one at 1 or more comes before those still short of their goal. Equal shares such as 5 of 10
// and 25 of 50 fall to the lower id.
bool QuestComesFirst(const Quest& a, const Quest& b) {
    if (a.Earned() != b.Earned()) return !a.Earned();
    const float pa = a.Progress(), pb = b.Progress();
    if (pa != pb) return pa > pb;
    return a.Id() < b.Id();
}

}  // namespace tv
