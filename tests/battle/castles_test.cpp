
/*
 * Strikes, upgrades and taps the two castles and follows the effect on hit points, animation,
 * events and the battle's result. The hit points live in GameStatic, where the tests set them
 * before a blow and read them after it. Blows take effect at once, while animation states are read
 * after a frame or two. The result is -1 while undecided, 0 when lost and 1 when won. The player's
 * castle falling in the ordinary way leaves it at -1, whereas the fall of the enemy's castle sets
 * it to 1 after a delay.
 */
#include "battle/camp_a_controller.hpp"
#include "battle/camp_b_controller.hpp"
#include "platform/animation/animator.hpp"
#include "platform/animation/puppet.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/graphic.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "tapped_battle_test.hpp"
#include "units/health.hpp"

namespace tv {
namespace {

/// Both castles standing at their containers, under a camera that sees the player's.
class CastleTest : public TappedBattleTest {
protected:
    CastleTest() {
        LoadUnderCamera({3.f, 2.f});
        campA = Template::Load("battle/camp_a").Instantiate(Vec3{0.f, 1.f, 1.f})->Get<CampAController>();
        campB = Template::Load("battle/camp_b").Instantiate(Vec3{12.f, 1.f, 1.f})->Get<CampBController>();
        Step();
    }
    // The listener keeps a reference to the counter, so the counter must outlive the listener or
    // the listener must be removed first.
    void Listen(EventKey key, int& count) {
        EventManager::RegisterListener(key, &campA->object(), [&count](const EventParam&) { ++count; });
    }

    Ref<CampAController> campA;
    Ref<CampBController> campB;
};

TEST_F(CastleTest, BothCastlesJoinTheirSidesAsTowers) {
    EXPECT_EQ(manager_->_campA, &campA->object());
    EXPECT_EQ(manager_->_campB, &campB->object());
    EXPECT_TRUE(campA->isTower && campB->isTower);
    EXPECT_EQ(manager_->listCampB.back(), &campB->object());
}

TEST_F(CastleTest, ThePlayersCastleLosesHitPointsToPlainBlowsOnlyAndFallsAtNone) {
    GameStatic::SetHpCampA(100.f);
    GameStatic::SetCurrentHpCampA(100.f);
    int changes = 0;
    Listen(EventID::CampA::CURRENT_HP_CHANGED, changes);
    // Blows that carry a leading id, here 7, leave the player's castle untouched, alone or as area
    // damage. The plain forms count: 100 - 30 = 70, then 70 - 70 = 0. That makes two change
    // events, as the ignored blows send none.
    campA->ApplyDamage(7, 50.f);
    campA->ApplyDamageToNeighbourOject(7, 50.f, 1.f);
    EXPECT_FLOAT_EQ(GameStatic::CurrentHpCampA(), 100.f);
    campA->ApplyDamageToNeighbourOject(30.f, 1.f);
    EXPECT_FLOAT_EQ(GameStatic::CurrentHpCampA(), 70.f);
    Step();
    EXPECT_TRUE(campA->animator->IsInState("stand"));
    campA->ApplyDamage(70.f);
    EXPECT_EQ(changes, 2);
    Step(2);
    EXPECT_TRUE(campA->animator->IsInState("fall"));
    EXPECT_EQ(GameStatic::IsWinOrLose(), -1);  // the HUD declares the loss
}

TEST_F(CastleTest, UnderTheNoHitMissionTheFirstBlowLosesTheBattle) {
    manager_->LockMission(5);
    // A single point of damage is enough. The loss is set within the call, before the fall is seen
    // in the animator.
    campA->ApplyDamage(1.f);
    EXPECT_EQ(GameStatic::IsWinOrLose(), 0);
    Step(2);
    EXPECT_TRUE(campA->animator->IsInState("fall"));
}

TEST_F(CastleTest, EachUpgradeRaisesTheCastleInItsLevelsDrawing) {
    // Towers from the first upgrade on, banners from the second.
    for (int level = 1; level <= 5; ++level) {
        GameStatic::levelCampA = level;
        EventManager::TriggerEvent(EventID::CampA::UPGRADE_SUCCESS);
        // The level's own clip is seen after two frames, and a second later the castle must be
        // back in "stand", ready for the next upgrade.
        Step(2);
        const Ref<Puppet> puppet = campA->object().Get<Puppet>();
        EXPECT_EQ(puppet->Sheet(), SpriteSheet::Load("castles/player-" + std::to_string(level))) << level;
        EXPECT_TRUE(puppet->Part("tower-left") && puppet->Part("tower-right")) << level;
        EXPECT_EQ(static_cast<bool>(puppet->Part("banner-left")), level >= 2) << level;
        EXPECT_TRUE(campA->animator->IsInState("level" + std::to_string(level))) << level;
        Run(1.f);
        EXPECT_TRUE(campA->animator->IsInState("stand")) << level;
    }
    campA->SetFallAnimation();
    Step(2);
    EXPECT_TRUE(campA->animator->IsInState("fall"));
}

TEST_F(CastleTest, ATapOnThePlayersCastleOpensThePanelBelowTheTopLevel) {
    struct Case {
        int level;
        Vec2 at;
        bool taken;
        int opened;
    };
    // Level 4 is the last that opens the panel. At level 5 the castle still takes the tap but
    // sends no OPEN_UI. The last case taps beside the castle, so the tap is not taken at all.
    for (const Case c : {Case{0, {0.3f, 1.8f}, true, 1}, Case{4, {0.3f, 1.8f}, true, 1}, Case{5, {0.3f, 1.8f}, true, 0},
                         Case{0, {4.f, 1.f}, false, 0}}) {
        GameStatic::levelCampA = c.level;
        // Starts as the opposite of what is expected, so the tap has to write the flag in both
        // directions, true on a hit and false on a miss.
        cameraManager->hasClick = !c.taken;
        int opened = 0;
        Listen(EventID::CampA::OPEN_UI, opened);
        Tap(c.at);
        EXPECT_EQ(cameraManager->hasClick, c.taken) << c.level;
        EXPECT_EQ(opened, c.opened) << c.level;
        // The counter ends with this pass of the loop. A listener left behind would write to a
        // dead variable and would also hear the next case's event.
        EventManager::RemoveListener(EventID::CampA::OPEN_UI, &campA->object());
    }
}

TEST_F(CastleTest, TheEnemyCastlesBarShowsForASecondAfterABlowThatFindsItHidden) {
    GameStatic::HpCampB = GameStatic::CurrentHpCampB = 1000.f;
    ASSERT_FALSE(campB->hpBar->IsActiveSelf());
    HealthOf(campB->object())->ApplyDamage(100.f);
    EXPECT_TRUE(campB->hpBar->IsActiveSelf());
    EXPECT_FLOAT_EQ(campB->imgFillHp->fill, 0.9f);
    Run(0.5f);
    // Unlike the player's castle, the enemy's also loses hit points to a blow with an id: 900
    // becomes 800.
    campB->ApplyDamage(90001, 100.f);
    EXPECT_FLOAT_EQ(GameStatic::CurrentHpCampB, 800.f);
    // The second blow at 0.5 seconds does not prolong the bar. It is still up at 0.95 seconds and
    // gone at 1.05, a second after the first blow.
    Run(0.45f);
    EXPECT_TRUE(campB->hpBar->IsActiveSelf());
    Run(0.1f);
    EXPECT_FALSE(campB->hpBar->IsActiveSelf());
}

TEST_F(CastleTest, TheEnemyCastleFallsOnceAndItsFallWinsTheBattleOnce) {
    GameStatic::HpCampB = GameStatic::CurrentHpCampB = 100.f;
    int ends = 0;
    Listen(EventID::GameState::END, ends);
    // The first blow takes 100 to -50 and fells the castle; the second goes on to -200 but must
    // not count another destroyed tower. The bar's fill stops at 0 although the hit points are
    // negative.
    campB->ApplyDamage(150.f);
    campB->ApplyDamageToNeighbourOject(150.f, 1.f);
    EXPECT_FLOAT_EQ(GameStatic::CurrentHpCampB, -200.f);  // a late blow still tells in the hit points
    EXPECT_EQ(GameStatic::TrackingTowerDestroyed, 1);
    EXPECT_FALSE(campB->boxCollider->IsEnabled());
    EXPECT_FLOAT_EQ(campB->imgFillHp->fill, 0.f);
    Step(2);
    EXPECT_TRUE(campB->animator->IsInState("fall"));
    EXPECT_EQ(GameStatic::IsWinOrLose(), -1);
    Run(3.f);
    EXPECT_EQ(GameStatic::IsWinOrLose(), 1);
    // Reporting the fall again must not send a second END, since the battle is already decided.
    campB->OnCampBFalled();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(GameStatic::TrackingTowerDestroyed, 1);
}

}  // namespace
}  // namespace tv
