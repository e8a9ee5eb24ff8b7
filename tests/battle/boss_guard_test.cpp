#include "battle_test.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "units/boss_controller.hpp"

namespace tv {
namespace {

/// A boss on its post at (8, 0.5) with an orc's stats, and a soldier that stands where it is put.
class BossGuardTest : public BattleTest {
protected:
    BossGuardTest() {
        Define("npc/boss/test", R"(
tag: Monster
layer: Monster_Layer
NavAgent: {}
BoxCollider: {size: [0.5, 1.6], offset: [0, 0.8]}
BossHealth: {}
BossController:
  navAgent: .
  boxCollider: .
  monsterItemBase: data/monsters/12001
  selfLayerMask: Monster_Layer
  targetLayerMask: [Soldier_Layer, Player_Layer]
)");
        Load();
        // No battle starts: no wave comes, and the last one is announced by the test.
        manager_->StopAllRoutines();
        const Ref<Object> unit = PoolManager::instance()->ReuseObject(Template::Load("npc/boss/test"), {8, 0.5f, 0.5f});
        boss = unit->Get<BossController>();
        Step();
        foe = Soldier({20, 0.5f});  // out of the way until a test places it
        foe->isStop = true;
        Step();
    }

    float BossX() const { return boss->object().Position().x; }

    Ref<BossController> boss;
    Ref<SoldierController> foe;
};

TEST_F(BossGuardTest, AFoeNearItsPostDrawsItOutAndOneTooFarLeftSendsItBack) {
    EXPECT_TRUE(boss->isBoss);
    EXPECT_EQ(boss->startPosition, (Vec3{8, 0.5f, 0.5f}));
    foe->object().SetPosition(Vec2{5.5f, 0.5f});  // 2.5 left of the post
    Run(2.f);
    EXPECT_EQ(boss->target, Ref<Object>(&foe->object()));
    EXPECT_LT(BossX(), 7.f);  // it went out to fight

    foe->object().SetPosition(Vec2{4.8f, 0.5f});  // more than 3 left of the post
    boss->timeUpdate = 0.f;
    Run(6.f);
    EXPECT_NEAR(BossX(), 8.f, 0.06f);  // home again
    EXPECT_FALSE(boss->target);
    EXPECT_EQ(boss->timeUpdate, 3.f);
}

TEST_F(BossGuardTest, FromTheLastWaveItHuntsTheNearestOfThePlayersSide) {
    foe->object().SetPosition(Vec2{1.f, 0.5f});  // far beyond its post's reach
    manager_->listCampA = {&foe->object()};
    Run(0.5f);
    EXPECT_FALSE(boss->target);

    EventManager::TriggerEvent(EventID::GameState::LAST_WAVE);
    Step(2);
    EXPECT_EQ(boss->target, Ref<Object>(&foe->object()));
    EXPECT_EQ(boss->currentState, BossController::State::Chasing);
    Run(1.5f);
    EXPECT_LT(BossX(), 7.5f);

    // Its foe's death sends it back to standing, and it finds nobody else.
    foe->Dead();
    manager_->listCampA.clear();
    Step();
    EXPECT_FALSE(boss->target);
    EXPECT_EQ(boss->currentState, BossController::State::Standing);
}

}  // namespace
}  // namespace tv
