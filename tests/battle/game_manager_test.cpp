/*
 * Loads whole battles through the fixture and checks what the manager sets up, when it raises its
 * events and which rules it answers for. The static GameStatic fields are the input, so a test
 * fills them before Load and subscribes with Listen after it. Run then lets battle time pass, and
 * the callbacks write into the fixture's fields, which the test compares.
 */
#include "battle_test.hpp"
#include "platform/content/reflect.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "state/formula.hpp"
#include "utils/pool_manager.hpp"

namespace tv {

/// Makes a pool of its template before the manager is set up, as another part of the scene may.
class PoolsEarly final : public Component {
public:
    Template prefab;
    // Two copies rather than the ten the manager makes itself, so the queue's length tells whose
    // pool is in use.
    void OnCreate() override { PoolManager::instance()->CreatePool(prefab, 2); }
};

// The registered name and field let the scene text create this component and fill in its prefab.
TV_COMPONENT(PoolsEarly, Component, prefab)

namespace {

/// Counts the battle's start and end events from the scene's first frame on.
class GameManagerTest : public BattleTest {
protected:
    // Call it after Load but before the first Run, or a start could pass unheard.
    void Listen() {
        listener_ = NewObject("listener");
        EventManager::RegisterListener(EventID::GameState::START, listener_.get(),
                                       [this](const EventParam&) { ++starts; });
        // The end event must carry an int, as the pointer from Get is dereferenced unchecked.
        EventManager::RegisterListener(EventID::GameState::END, listener_.get(),
                                       [this](const EventParam& param) { ends.push_back(*param.Get<int>()); });
    }

    int starts = 0;
    // Results in the order heard, so a repeated end event would show as a second element.
    std::vector<int> ends;

private:
    Ref<Object> listener_;
};

TEST_F(GameManagerTest, SetsTheBattleUpAndStartsItASecondLater) {
    GameStatic::levelCampA = 2;
    GameStatic::curStageNum = 0;
    Load();
    Listen();

    // -1 means undecided; SetResult later puts 0 or 1 there.
    EXPECT_EQ(GameStatic::IsWinOrLose(), -1);
    EXPECT_FLOAT_EQ(GameStatic::HpCampA(), static_cast<float>(Formula::CalcHpTowerA(2)));
    EXPECT_FLOAT_EQ(GameStatic::CurrentHpCampA(), GameStatic::HpCampA());
    EXPECT_FLOAT_EQ(GameStatic::HpCampB, static_cast<float>(Formula::CalcHpTowerB(0)));
    EXPECT_EQ(manager_->campAPos, (Vec3{0.32f, 0.68f, 0.f}));
    EXPECT_EQ(manager_->campBPos, (Vec3{12.32f, 0.68f, 0.f}));
    ASSERT_EQ(manager_->dicMonsters.size(), 1u);
    EXPECT_EQ(PoolManager::instance()->poolDictionary.at(manager_->dicMonsters.at("11001")).queue.size(), 10u);

    // The two runs bracket the one-second delay: nothing at 0.95 s, exactly one start by 1.05 s.
    Run(0.95f);
    EXPECT_EQ(starts, 0);
    Run(0.1f);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(manager_->_isStart);
    EXPECT_EQ(manager_->arrSoldierID, std::vector<std::string>{"50001"});
    ASSERT_EQ(manager_->listCampA.size(), 5u);  // the hero, then the base turn's four free soldiers
    // The hero stands 2 units in front of camp A: 0.32 + 2 = 2.32.
    EXPECT_EQ(manager_->listCampA[0]->Position(), (Vec3{2.32f, 0.68f, 0.68f}));
    EXPECT_EQ(manager_->listCampA[0]->name, "hero");
}

TEST_F(GameManagerTest, RecordsAWaveMonsterThatAlreadyHasAPool) {
    Load("", "  early: {PoolsEarly: {prefab: npc/monster/11001}}");
    // An existing pool must not keep the monster out of the dictionary; this also guards the
    // lookup with at() below.
    ASSERT_TRUE(manager_->dicMonsters.contains("11001"));
    EXPECT_EQ(PoolManager::instance()->poolDictionary.at(manager_->dicMonsters.at("11001")).queue.size(), 2u);
}

TEST_F(GameManagerTest, AWaveMayBringABossAlong) {
    // Both ids sit in one wave group, yet each must resolve to its own folder, boss or monster.
    Define("data/stages/boss-wave",
           "mapID: test\nenemies: [{waveGroup: [{id: '11001', num: 1}, {id: '20013', num: 1}]}]");
    Define("npc/boss/20013", "name: yeti");
    Load("levelState: [data/stages/boss-wave], ");
    ASSERT_TRUE(manager_->dicMonsters.contains("20013"));
    EXPECT_EQ(manager_->dicMonsters.at("20013").Path(), "npc/boss/20013");
    EXPECT_EQ(manager_->dicMonsters.at("11001").Path(), "npc/monster/11001");
}

TEST_F(GameManagerTest, MissionStagesWaitForTheirDialogToStart) {
    struct Case {
        int stage, mode, starts;
    };
    // Only stage 9 in modes 2 and 3 holds the start back; stage 8, or mode 1, starts unaided.
    for (const Case c : {Case{8, 2, 1}, Case{9, 1, 1}, Case{9, 2, 0}, Case{9, 3, 0}}) {
        // Reset comes before the assignments, which it would otherwise wipe.
        GameStatic::Reset();
        // Counts from zero, so 9 needs all ten entries of the list given to Load.
        GameStatic::curStageNum = c.stage;
        GameStatic::curStageMode = c.mode;
        starts = 0;
        Load(
            "levelState: [data/stages/test, data/stages/test, data/stages/test, data/stages/test, data/stages/test, "
            "data/stages/test, data/stages/test, data/stages/test, data/stages/test, data/stages/test], ");
        Listen();
        Run(1.1f);
        EXPECT_EQ(starts, c.starts) << "stage " << c.stage << " mode " << c.mode;
    }
}

TEST_F(GameManagerTest, TheFirstResultStands) {
    Load();
    Listen();
    EXPECT_TRUE(manager_->SetResult(1));
    // The refused call returns false, leaves the stored 1 alone and raises no second end event.
    EXPECT_FALSE(manager_->SetResult(0));
    EXPECT_EQ(GameStatic::IsWinOrLose(), 1);
    EXPECT_EQ(ends, std::vector<int>{1});
}

TEST_F(GameManagerTest, MissionRulesAndTheHerosRegeneration) {
    Load();
    EXPECT_TRUE(manager_->GetMissionStatus(18));
    // The 40 percent is stored but has no effect while mission 18 is unlocked: the getter gives 1
    // until the lock, then 40 / 100 = 0.4.
    manager_->SetPercentRecoverOfHero(40.f);
    EXPECT_FLOAT_EQ(manager_->PercentRecoverOfHero(), 1.f);
    manager_->LockMission(18);
    EXPECT_FALSE(manager_->GetMissionStatus(18));
    EXPECT_FLOAT_EQ(manager_->PercentRecoverOfHero(), 0.4f);
    manager_->UnlockMission(18);
    EXPECT_FLOAT_EQ(manager_->PercentRecoverOfHero(), 1.f);
    EXPECT_FALSE(manager_->GetMissionStatus(62));
}

}  // namespace
}  // namespace tv
