#include "hub/quests.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "state/game_static.hpp"

namespace tv {
namespace {

/// A new player's state, with the quests of both tables at hand.
class QuestsTest : public testing::Test {
protected:
    QuestsTest() { GameStatic::Reset(); }
    ~QuestsTest() override { GameStatic::Reset(); }

    Quest& Main(int number) { return *main.GetAchievements()[static_cast<std::size_t>(number - 1)]; }
    Quest& Daily(int number) { return *daily.GetDailyAchievements()[static_cast<std::size_t>(number - 1)]; }
    static void Mark(QuestPrefs& record, int locked, int earned) { record = {locked, earned}; }

    Achievements main;
    DailyAchievements daily;
};

TEST_F(QuestsTest, AGoalIsRecordedOnlyByUpdateAtItsTargetAndNeverCleared) {
    Quest& first = Main(1);  // 10 enemies
    GameStatic::TrackingEnemiesDestroyed = 9;
    first.Update();
    EXPECT_FALSE(first.Locked());
    GameStatic::TrackingEnemiesDestroyed = 10;
    EXPECT_FALSE(first.Locked()) << "a counter alone changes no record";
    first.Update();
    EXPECT_TRUE(first.Locked());
    GameStatic::TrackingEnemiesDestroyed = 0;
    first.Update();
    EXPECT_TRUE(first.Locked());

    // A flag of 2 is no flag; the next update writes 1.
    Mark(GameStatic::AchievementPrefs[1], 2, 0);
    EXPECT_FALSE(Main(2).Locked());
    GameStatic::TrackingEnemiesDestroyed = 500;
    Main(2).Update();
    EXPECT_EQ(GameStatic::AchievementPrefs[1].locked, 1);
}

TEST_F(QuestsTest, ProgressFollowsTheCounterPastTheTargetAndAfterTheClaim) {
    GameStatic::TrackingHeroUpgrade = 13;
    Quest& tenUpgrades = Main(26);
    tenUpgrades.Update();
    tenUpgrades.Reward();
    EXPECT_TRUE(tenUpgrades.Earned());
    EXPECT_FLOAT_EQ(tenUpgrades.Progress(), 1.3f);
    EXPECT_EQ(tenUpgrades.ProgressText(), "13 / 10");

    // The level quests are all or nothing, over every hero record, locked or not.
    EXPECT_EQ(Main(46).ProgressText(), "0 / 10");
    GameStatic::HeroPrefs[6].m_level = 12;
    EXPECT_EQ(Main(46).ProgressText(), "10 / 10");
    EXPECT_FLOAT_EQ(Main(46).Progress(), 1.f);
    EXPECT_EQ(Main(47).ProgressText(), "0 / 20");
}

TEST_F(QuestsTest, EachRewardGoesWhereItsTableSays) {
    struct Case {
        bool isDaily;
        int number;
        int* balance;
        int gain;
    };
    const std::vector<Case> cases{
        {false, 15, &GameStatic::getHeroPref(90003)->m_soul, 5},
        {false, 20, &GameStatic::getSoldierPref(61002)->m_soul, 150},
        {false, 32, &GameStatic::getSoldierPref(61001)->m_soul, 95},
        {false, 39, &GameStatic::getHeroPref(90003)->m_soul, 8},
        {true, 6, &GameStatic::Potion, 30},
        {true, 8, &GameStatic::ItemBagPrefs[5].m_quantity, 1},
        {true, 10, &GameStatic::SeedPrefs[0].seed, 10},
        {true, 12, &GameStatic::SeedPrefs[2].seed, 30},
    };
    for (const Case& c : cases) {
        Quest& quest = c.isDaily ? Daily(c.number) : Main(c.number);
        const int before = *c.balance, diamonds = GameStatic::Diamond();
        quest.Reward();
        EXPECT_EQ(*c.balance - before, c.gain) << (c.isDaily ? "daily " : "main ") << c.number;
        EXPECT_EQ(GameStatic::Diamond(), diamonds) << c.number;
        EXPECT_TRUE(quest.Earned()) << c.number;
    }
    Main(31).Reward();
    Daily(16).Reward();
    EXPECT_EQ(GameStatic::Diamond(), 10 + 100);
    EXPECT_EQ(Main(31).IconReward(), "diamond");
    EXPECT_EQ(Main(15).IconReward(), "90003");
    EXPECT_EQ(Daily(11).IconReward(), "water rune");
}

TEST_F(QuestsTest, TheLastDailyCountsClaimedDailiesOnly) {
    for (int n = 1; n <= 15; ++n) Mark(GameStatic::DailyAchievementPrefs[static_cast<std::size_t>(n - 1)], 1, 0);
    Daily(16).Update();
    EXPECT_EQ(Daily(16).ProgressText(), "0 / 15");
    EXPECT_FALSE(Daily(16).Locked());
    for (int n = 1; n <= 15; ++n) Daily(n).Reward();
    Daily(16).Update();
    EXPECT_TRUE(Daily(16).Locked());
    EXPECT_EQ(Daily(16).ProgressText(), "15 / 15");
}

TEST_F(QuestsTest, ListsPutUnclaimedFirstThenGreaterProgressThenLowerNumber) {
    // Quest 1 done and claimed; quest 2 at 60%, quest 3 at 15%; quests 6 to 8 stand at 0 like most.
    GameStatic::TrackingEnemiesDestroyed = 300;
    Mark(GameStatic::AchievementPrefs[0], 1, 1);
    // Quest 31 (a star) reached, unclaimed: a progress of 1.
    GameStatic::TrackingStarEarned = 1;
    Main(31).Update();
    // Quest 46 claimed with a full bar, quest 25 claimed past its target.
    GameStatic::HeroPrefs[0].m_level = 10;
    Mark(GameStatic::AchievementPrefs[45], 1, 1);
    GameStatic::TrackingHeroUpgrade = 3;
    Mark(GameStatic::AchievementPrefs[24], 1, 1);

    std::vector<const Quest*> list;
    for (const auto& quest : main.GetAchievements()) list.push_back(quest.get());
    std::ranges::sort(list, [](const Quest* a, const Quest* b) { return QuestComesFirst(*a, *b); });
    std::vector<int> numbers;
    for (const Quest* quest : list) numbers.push_back(quest->Id() + 1);

    // The claimed ones close the list, the greatest progress first: 1 (30), 25 (3), 46 (1).
    EXPECT_THAT(std::vector(numbers.end() - 3, numbers.end()), testing::ElementsAre(1, 25, 46));
    // Before them 31 (1), 2 (0.6), 26 (0.3), then 27 and 32 both at 0.2 by number, then 3 (0.15).
    EXPECT_THAT(std::vector(numbers.begin(), numbers.begin() + 6), testing::ElementsAre(31, 2, 26, 27, 32, 3));
    // Quests 6 to 8, at 0 like many, stay together and ascending.
    const auto six = std::ranges::find(numbers, 6);
    EXPECT_THAT(std::vector(six, six + 3), testing::ElementsAre(6, 7, 8));
}

}  // namespace
}  // namespace tv
