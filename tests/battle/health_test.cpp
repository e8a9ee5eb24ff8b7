#include "units/health.hpp"

#include "battle/pvp_controller.hpp"
#include "battle_test.hpp"
#include "platform/ui/graphic.hpp"
#include "units/boss_controller.hpp"

namespace tv {
namespace {

/// Records what the arena's pools are told.
class PoolRecord final : public PVPController {
public:
    // Amounts in call order with their sign: losses are positive, healing is negative.
    std::vector<float> enemy, player;
    void MakeDamageEnemy(float amount) override { enemy.push_back(amount); }
    void MakeDamagePlayer(float amount) override { player.push_back(amount); }
};

using HealthTest = LoadedBattleTest;

TEST_F(HealthTest, ArmourTakesItsShareAndBelowZeroCountsAsNone) {
    struct Case {
        int armor;
        float taken;
    };
    // The figures fit damage * 100 / (100 + armour): 100 armour lets 50 of 100 through, 300 lets
    // 25 through. Taken as it stands, -50 would double the blow to 200; it counts as 0 instead.
    for (const Case c : {Case{0, 100.f}, Case{100, 50.f}, Case{300, 25.f}, Case{-50, 100.f}}) {
        const Ref<SoldierController> soldier = Soldier({2, 1}, 1000.f, c.armor);
        soldier->iHealth->ApplyDamage(100.f);
        EXPECT_FLOAT_EQ(soldier->currentHp, 1000.f - c.taken) << "armour " << c.armor;
        const Ref<MonsterController> monster = Monster({4, 1}, 1000.f, c.armor);
        monster->iHealth->ApplyDamage(100.f);
        EXPECT_FLOAT_EQ(monster->currentHp, 1000.f - c.taken) << "armour " << c.armor;
    }
}

TEST_F(HealthTest, AKillIsCountedByWhoDealtIt) {
    struct Case {
        int id;
        int tower, soldier, hero;
    };
    // The attacker's id decides the credit. 63003, 50001 and 0 are credited to nobody, though the
    // kill still enters both general totals.
    for (const Case c : {Case{kTowerAttacker, 1, 0, 0}, Case{63001, 0, 1, 0}, Case{61004, 0, 1, 0},
                         Case{63003, 0, 0, 0}, Case{50001, 0, 0, 0}, Case{90002, 0, 0, 1}, Case{0, 0, 0, 0}}) {
        GameStatic::Reset();
        const Ref<MonsterController> monster = Monster({4, 1}, 10.f);
        // Two blows of 5 bring 10 hit points to exactly 0, which already counts as dead. The third
        // strikes a dead monster and must not count it again.
        monster->iHealth->ApplyDamage(c.id, 5.f);
        EXPECT_EQ(GameStatic::TrackingEnemiesDestroyed, 0);
        monster->iHealth->ApplyDamage(c.id, 5.f);
        EXPECT_TRUE(monster->isDead);
        monster->iHealth->ApplyDamage(c.id, 5.f);
        EXPECT_EQ(GameStatic::TrackingEnemiesDestroyed, 1) << c.id;
        EXPECT_EQ(GameStatic::TrackingEnemiesDailyDestroyed, 1) << c.id;
        EXPECT_EQ(GameStatic::TrackingEnemiesDestroyedByTower, c.tower) << c.id;
        EXPECT_EQ(GameStatic::TrackingEnemiesDestroyedBySoldier, c.soldier) << c.id;
        EXPECT_EQ(GameStatic::TrackingEnemiesDestroyedByHero, c.hero) << c.id;
    }
    GameStatic::Reset();
    // The overload without an id has nobody to credit, so only the general total rises.
    Monster({4, 1}, 10.f)->iHealth->ApplyDamage(20.f);
    EXPECT_EQ(GameStatic::TrackingEnemiesDestroyed, 1);
    EXPECT_EQ(GameStatic::TrackingEnemiesDestroyedByTower + GameStatic::TrackingEnemiesDestroyedBySoldier +
                  GameStatic::TrackingEnemiesDestroyedByHero,
              0);
}

TEST_F(HealthTest, ABossCountsItsFallCannotBeHealedAndShowsItsBarHalfASecond) {
    const Ref<Object> body = Make(R"(
tag: Monster
layer: Monster_Layer
BossController: {}
BossHealth: {canvasHealth: bar, imgFill: bar}
children:
  bar: {active: false, Canvas: {}, Image: {}}
)");
    const Ref<BossController> boss = body->Get<BossController>();
    const Ref<BossHealth> health = body->Get<BossHealth>();
    // Both are set because the bar shows their ratio: after a blow of 20 it is 80 / 100 = 0.8.
    boss->hp = boss->currentHp = 100.f;
    health->AdditionHealth(50);
    EXPECT_FLOAT_EQ(boss->currentHp, 100.f);

    health->ApplyDamage(20.f);
    EXPECT_TRUE(health->canvasHealth->IsActiveSelf());
    EXPECT_FLOAT_EQ(health->imgFill->fill, 0.8f);
    // Blows land at 0, 0.2 and 0.4 s and the bar is gone by 0.52 s, so the time runs from the
    // first. Restarted by each blow, it would last until 0.9 s.
    Run(0.2f);
    health->ApplyDamage(20.f);
    Run(0.2f);
    health->ApplyDamage(20.f);
    EXPECT_TRUE(health->canvasHealth->IsActiveSelf());
    Run(0.12f);
    EXPECT_FALSE(health->canvasHealth->IsActiveSelf()) << "later blows do not lengthen the half second";

    // The three blows left 40, so 50 kills. One fall raises the boss, hero and general counters
    // together.
    health->ApplyDamage(90001, 50.f);
    EXPECT_TRUE(boss->isDead);
    EXPECT_EQ(GameStatic::TrackingBossDestroyed, 1);
    EXPECT_EQ(GameStatic::TrackingEnemiesDestroyedByHero, 1);
    EXPECT_EQ(GameStatic::TrackingEnemiesDestroyed, 1);
}

TEST_F(HealthTest, LowHealthSpecialsFireOncePerLife) {
    const Ref<SoldierController> guard = Soldier({2, 1}, 100.f);
    // The special is chosen by this id, so it has to be set before the blows.
    guard->selfID = 61002;
    const Ref<SoldierHealth> shield = guard->object().Get<SoldierHealth>();
    // 70 of 100 left is still too much for the shield; the next blow leaves 35 and raises it.
    guard->iHealth->ApplyDamage(30.f);
    EXPECT_FALSE(shield->isShield);
    guard->iHealth->ApplyDamage(35.f);
    EXPECT_TRUE(shield->isShield);
    // Switching the object off and on begins a new life, as for a unit reused from a pool, and
    // must clear the flag.
    guard->object().SetActive(false);
    guard->object().SetActive(true);
    EXPECT_FALSE(shield->isShield) << "a new life has its shield again";

    const Ref<MonsterController> bomber = Monster({4, 1}, 100.f);
    bomber->selfID = 12012;
    bomber->moveSpeed = 1.f;
    // Gives the bomber something to lose; without a target here the check that it was dropped
    // would prove nothing.
    bomber->target = guard->selfTransform;
    bomber->iHealth->ApplyDamage(70.f);
    EXPECT_TRUE(bomber->isBomb);
    EXPECT_FLOAT_EQ(bomber->atkRange, 0.25f);
    EXPECT_FALSE(bomber->target);
    EXPECT_EQ(bomber->currentState, MonsterController::State::Standing);
    // Further blows below the threshold must not run the special again: the speed ends at 8, where
    // another eightfold rise would give 64.
    bomber->iHealth->ApplyDamage(1.f);
    bomber->iHealth->ApplyDamage(1.f);
    EXPECT_FLOAT_EQ(bomber->moveSpeed, 8.f);

    const Ref<MonsterController> raging = Monster({6, 1}, 100.f);
    raging->selfID = 13014;
    const Ref<MonsterHealth> rage = raging->object().Get<MonsterHealth>();
    raging->iHealth->ApplyDamage(70.f);
    EXPECT_TRUE(rage->isSkill13014);
    raging->object().SetActive(false);
    raging->object().SetActive(true);
    EXPECT_FALSE(rage->isSkill13014);
}

TEST_F(HealthTest, ASplashHitsTheTargetAndItsOwnSideOnly) {
    const Ref<SoldierController> hit = Soldier({2, 1});
    const Ref<SoldierController> near = Soldier({2.5f, 1});
    const Ref<SoldierController> far = Soldier({4, 1});
    const Ref<MonsterController> foe = Monster({2.1f, 1});
    // The circle of 0.1 falls short of the neighbour 0.5 away. The later one of 0.6 reaches it,
    // but not the soldier 2 units off.
    hit->iHealth->ApplyDamageToNeighbourOject(10.f, 0.1f);
    EXPECT_FLOAT_EQ(hit->currentHp, 90.f) << "its own collider holds its centre";
    EXPECT_FLOAT_EQ(near->currentHp, 100.f);
    hit->iHealth->ApplyDamageToNeighbourOject(90001, 10.f, 0.6f);
    // Down by 10 once more, not 20: the target is struck once, although it is also inside its own
    // circle.
    EXPECT_FLOAT_EQ(hit->currentHp, 80.f);
    EXPECT_FLOAT_EQ(near->currentHp, 90.f);
    EXPECT_FLOAT_EQ(far->currentHp, 100.f);
    EXPECT_FLOAT_EQ(foe->currentHp, 100.f) << "another tag and layer, inside the circle";
}

TEST_F(HealthTest, TheArenaPoolsGetWhatWasLostOrHealed) {
    GameStatic::isPVPMode = true;
    const Ref<SoldierController> soldier = Soldier({2, 1}, 100.f);
    const Ref<PoolRecord> pools = soldier->object().Add<PoolRecord>();
    soldier->_pvpController = pools;
    soldier->iHealth->AdditionHealth(30);
    soldier->iHealth->ApplyDamage(40.f);
    soldier->iHealth->AdditionHealth(30);
    soldier->iHealth->ApplyDamage(120.f);
    // Healing at full health adds nothing, hence the zero. Then 40 is lost (60 left), 30 healed
    // (90 left), and the blow of 120 reports just the 90 that were there, although the hit points
    // themselves drop below zero.
    EXPECT_EQ(pools->player, (std::vector<float>{-0.f, 40.f, -30.f, 90.f}));
    EXPECT_TRUE(soldier->isDead);
    EXPECT_LT(soldier->currentHp, 0.f);
    soldier->isEnemy = true;
    // Clearing the flag leaves the hit points below zero as the one reason for the enemy's pool to
    // hear nothing.
    soldier->isDead = false;
    soldier->iHealth->ApplyDamage(1.f);
    EXPECT_TRUE(pools->enemy.empty()) << "nothing counts once the hit points are gone";
}

}  // namespace
}  // namespace tv
