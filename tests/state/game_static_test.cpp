/*
 * Checks the player's state kept in static members of GameStatic: its starting values, its reset,
 * the events its setters raise, lookups by id and the quest marks. Since that state outlives a
 * test, the fixture resets it before and after each one. It also puts an event bus into the world,
 * and Hear turns the events of one key into a list of texts, so a test can count events and see
 * their payload.
 */
#include "state/game_static.hpp"

#include <deque>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/scene/object.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "support/world_test.hpp"

namespace tv {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

class PlayerState : public WorldTest {
protected:
    void SetUp() override {
        GameStatic::Reset();
        // The bus has to exist before Hear registers anything; the hearer made next owns the
        // registrations.
        NewObject("bus")->Add<EventManager>();
        hearer_ = NewObject("hearer");
    }
    void TearDown() override {
        GameStatic::Reset();
        WorldTest::TearDown();
    }

    /// The payloads of a key's events: "none", or the int.
    std::vector<std::string>& Hear(const EventKey& key) {
        // A deque keeps earlier elements in place when it grows at the end, so the reference
        // captured below and the one returned stay valid. A vector could move them.
        auto& heard = heard_.emplace_back();
        EventManager::RegisterListener(key, hearer_.get(), [&heard](const EventParam& param) {
            const int* number = param.Get<int>();
            // An empty payload is tested first; a payload that is not an int yields a null pointer
            // and becomes "other".
            heard.push_back(param.IsNone() ? "none" : number ? std::to_string(*number) : "other");
        });
        return heard;
    }

    Ref<Object> hearer_;
    std::deque<std::vector<std::string>> heard_;
};

TEST_F(PlayerState, StartsAsANewPlayer) {
    EXPECT_EQ(GameStatic::Diamond(), 0);
    EXPECT_EQ(GameStatic::Star(), 0);
    EXPECT_EQ(GameStatic::Potion, 0);
    EXPECT_EQ(GameStatic::Vip, 0);
    EXPECT_EQ(GameStatic::DaySaved, 1);
    EXPECT_EQ(GameStatic::refreshPVP, 1);
    EXPECT_EQ(GameStatic::isRefresh, 1);
    EXPECT_EQ(GameStatic::DayVIP, kMinimumDate);
    EXPECT_EQ(GameStatic::language, EnumID::Language::VN);

    ASSERT_EQ(GameStatic::HeroPrefs.size(), 7u);
    // The constructor takes id, unlock, level, skill and soul: the first hero starts unlocked at
    // level 1, the last one locked.
    EXPECT_EQ(GameStatic::HeroPrefs[0], HeroPrefs(EnumID::PlayerID::ID_90001, 1, 1, 0, 0));
    EXPECT_EQ(GameStatic::HeroPrefs[6], HeroPrefs(EnumID::PlayerID::ID_90007, 0, 1, 0, 0));

    ASSERT_EQ(GameStatic::SoldierPrefs.size(), 20u);
    EXPECT_THAT(GameStatic::SoldierPrefs, Each(Field(&SoldierPrefs::m_unlock, 0)));
    EXPECT_THAT(GameStatic::SoldierPrefs, Each(Field(&SoldierPrefs::m_level, 1)));
    EXPECT_EQ(GameStatic::SoldierPrefs[2], SoldierPrefs(61003, "Assasin", 3, 0, 1, 0));
    EXPECT_EQ(GameStatic::SoldierPrefs[14], SoldierPrefs(63005, "Phoenix", 5, 0, 1, 0));
    EXPECT_EQ(GameStatic::SoldierPrefs[15], SoldierPrefs(61016, "", 0, 0, 1, 0));
    // Ids do not follow from the slot: slot 2 holds 61003, slot 14 holds 63005 and slot 19 holds
    // 62008, so records are looked up by id.
    EXPECT_EQ(GameStatic::SoldierPrefs[19].m_id, 62008);

    ASSERT_EQ(GameStatic::StagePrefs.size(), 81u);
    EXPECT_EQ(GameStatic::StagePrefs[0], StagePrefs(0, 1, 0, 0));
    EXPECT_EQ(GameStatic::StagePrefs[80], StagePrefs(80, 0, 0, 110));
    // The pairs sit on both sides of a step: stage 18 needs 0 stars and 19 needs 20, stage 23
    // still 20 and 24 already 30. A step shifted by one stage fails here.
    const std::pair<int, int> stars[] = {{18, 0},  {19, 20}, {23, 20}, {24, 30}, {29, 45}, {34, 60},
                                         {38, 60}, {39, 79}, {43, 79}, {44, 95}, {48, 95}, {49, 110}};
    for (const auto& [stage, needed] : stars) EXPECT_EQ(GameStatic::StagePrefs[stage].starCondition, needed) << stage;
    for (int i = 1; i < 81; ++i) EXPECT_EQ(GameStatic::StagePrefs[i].unlock, 0) << i;

    EXPECT_EQ(GameStatic::SkillPrefs, std::vector<SkillPrefs>(4, {0, 0, 0}));
    EXPECT_EQ(GameStatic::ItemBagPrefs.size(), 6u);
    EXPECT_THAT(GameStatic::SeedPrefs,
                ElementsAre(SeedPrefs(0, 0, 0, 0, 0), SeedPrefs(1, 0, 0, 0, 0), SeedPrefs(2, 0, 0, 0, 0)));
    EXPECT_EQ(GameStatic::AchievementPrefs, std::vector<AchievementPrefs>(50, {0, 0}));
    EXPECT_EQ(GameStatic::DailyAchievementPrefs, std::vector<DailyAchievementPrefs>(16, {0, 0}));
    EXPECT_EQ(GameStatic::Tutorials, std::vector<int>(35, 0));
    EXPECT_EQ(GameStatic::DailyLogin, std::vector<int>(30, 0));
}

TEST_F(PlayerState, ResetsToANewPlayer) {
    GameStatic::SetDiamond(900);
    GameStatic::TrackingEnemiesDailyDestroyed = 12;
    // An emptied list shows that Reset rebuilds the records as well as the plain numbers.
    GameStatic::HeroPrefs.clear();
    GameStatic::curStageNum = 7;
    GameStatic::Reset();
    EXPECT_EQ(GameStatic::Diamond(), 0);
    EXPECT_EQ(GameStatic::TrackingEnemiesDailyDestroyed, 0);
    EXPECT_EQ(GameStatic::HeroPrefs.size(), 7u);
    EXPECT_EQ(GameStatic::curStageNum, 0);
}

TEST_F(PlayerState, SettersRaiseTheirEventEveryTimeAndTheRestStaySilent) {
    auto& gold = Hear(EventID::Currency::gold);
    auto& diamond = Hear(EventID::Currency::diamond);
    auto& star = Hear(EventID::Currency::star);
    auto& hp = Hear(EventID::CampA::HP_CHANGED);
    auto& currentHp = Hear(EventID::CampA::CURRENT_HP_CHANGED);
    auto& end = Hear(EventID::GameState::END);
    for (int twice = 0; twice < 2; ++twice) {  // the second time the values are unchanged
        GameStatic::SetCurrentGold(120);
        GameStatic::SetDiamond(5);
        GameStatic::SetStar(3);
        GameStatic::SetHpCampA(3121.f);
        GameStatic::SetCurrentHpCampA(3000.f);
    }
    // These are plain members without a setter, so writing them raises nothing: the gold list
    // still ends with two entries.
    GameStatic::Gold = 3000;
    GameStatic::Potion = 4;
    GameStatic::HpCampB = 3000.f;
    EXPECT_EQ(GameStatic::CurrentGold(), 120);
    EXPECT_EQ(GameStatic::Diamond(), 5);
    EXPECT_EQ(GameStatic::Star(), 3);
    EXPECT_EQ(GameStatic::HpCampA(), 3121.f);
    EXPECT_EQ(GameStatic::CurrentHpCampA(), 3000.f);
    for (auto* events : {&gold, &diamond, &star, &hp, &currentHp}) {
        EXPECT_THAT(*events, ElementsAre("none", "none"));
    }

    GameStatic::SetWinOrLose(-1, false);
    EXPECT_EQ(GameStatic::IsWinOrLose(), -1);
    EXPECT_THAT(end, IsEmpty());
    // With -1 stored, a told result is accepted: it is stored, and END carries it as an int, heard
    // as "0".
    GameStatic::SetWinOrLose(0, true);
    EXPECT_EQ(GameStatic::IsWinOrLose(), 0);
    EXPECT_THAT(end, ElementsAre("0"));
    // The first result stands against a later one that would be told; a quiet write still goes through.
    GameStatic::SetWinOrLose(1, true);
    EXPECT_EQ(GameStatic::IsWinOrLose(), 0);
    EXPECT_THAT(end, ElementsAre("0"));
    GameStatic::SetWinOrLose(1, false);
    EXPECT_EQ(GameStatic::IsWinOrLose(), 1);
}

TEST_F(PlayerState, TheSetterHasStoredTheValueBeforeListenersHearIt) {
    int seen = -1;
    // The event carries no value, so a listener has to read the getter. Raised before the store,
    // it would show the old amount.
    EventManager::RegisterListener(EventID::Currency::gold, hearer_.get(),
                                   [&](const EventParam&) { seen = GameStatic::CurrentGold(); });
    GameStatic::SetCurrentGold(250);
    EXPECT_EQ(seen, 250);
}

TEST_F(PlayerState, FindsRecordsByIdFromTheStart) {
    // Compares addresses: the lookup returns the stored record itself, not a copy, and null for an
    // unknown id.
    EXPECT_EQ(GameStatic::getHeroPref(90003), &GameStatic::HeroPrefs[2]);
    EXPECT_EQ(GameStatic::getHeroPref(90008), nullptr);
    EXPECT_EQ(GameStatic::getSoldierPref(62001), &GameStatic::SoldierPrefs[5]);
    EXPECT_EQ(GameStatic::getSoldierPref(50001), nullptr);
    // Gives slots 5 and 9 the same id; the search begins at the first slot, so slot 5 wins.
    GameStatic::SoldierPrefs[9].m_id = 62001;
    EXPECT_EQ(GameStatic::getSoldierPref(62001), &GameStatic::SoldierPrefs[5]);

    EXPECT_EQ(GameStatic::GetSeedPrefSelected(), nullptr);
    GameStatic::SeedPrefs[1].selected = 2;  // only 1 means selected
    EXPECT_EQ(GameStatic::GetSeedPrefSelected(), nullptr);
    GameStatic::SeedPrefs[2].selected = 1;
    EXPECT_EQ(GameStatic::GetSeedPrefSelected(), &GameStatic::SeedPrefs[2]);
}

TEST_F(PlayerState, MarksQuestsReachedAndClaimed) {
    GameStatic::UnlockAchievement(49);
    GameStatic::EarnAchievement(49);
    GameStatic::UnlockDailyAchievement(0);
    // The first number is the field stored as "locked", and the Unlock call sets it to 1, so 1
    // there means reached. The second is "earned", set by the Earn call.
    EXPECT_EQ(GameStatic::AchievementPrefs[49], AchievementPrefs(1, 1));
    EXPECT_EQ(GameStatic::AchievementPrefs[48], AchievementPrefs(0, 0));
    EXPECT_EQ(GameStatic::DailyAchievementPrefs[0], DailyAchievementPrefs(1, 0));
    GameStatic::EarnDailyAchievement(0);
    EXPECT_EQ(GameStatic::DailyAchievementPrefs[0], DailyAchievementPrefs(1, 1));

    // The 50 quests have the indices 0 to 49, so 50 and, for the daily ones, -1 fall outside. Each
    // such call records one fault.
    GameStatic::UnlockAchievement(50);
    GameStatic::EarnDailyAchievement(-1);
    EXPECT_EQ(Log::TakeFaults().size(), 2u);
}

}  // namespace
}  // namespace tv
