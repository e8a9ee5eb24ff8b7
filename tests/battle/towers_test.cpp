/*
 * Checks the towers of both sides and the spider egg in a running battle: strength by stage, blows
 * and falls, choice of targets, timing of shots and the monsters they release. TowerTest clears
 * the field first, so a test meets only what it places: towers through Place, and targets that
 * Still keeps from acting. EggTest uses the same field and lays eggs through the manager's pool
 * spawner. Tests advance time with Run and then read hit points, lists, animator states and
 * counters, so an extra Run or Step shifts the moments that later checks rely on.
 */
#include "units/towers.hpp"

#include <algorithm>

#include "battle_test.hpp"
#include "platform/animation/animator.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "units/spider_egg.hpp"

namespace tv {
namespace {

/// A battle under way on an empty field, whose towers are the game's own templates, placed where a map would stand
/// them.
class TowerTest : public LoadedBattleTest {
protected:
    TowerTest() {
        manager_->enemies.clear();
        Run(1.1f);
        // Done after the run, so that units which joined a side during it go too. Hiding alone
        // would leave them listed, and clearing alone would leave them active on the field.
        for (std::vector<Ref<Object>>* side : {&manager_->listCampA, &manager_->listCampB}) {
            for (const Ref<Object>& unit : *side)
                if (unit) unit->SetActive(false);
            side->clear();
        }
    }

    template <class Kind>
    Ref<Kind> Place(const std::string& kind, Vec2 at) {
        // The y coordinate is also used as z. The Step lets the tower start up before the test
        // gets it.
        const Ref<Object> tower = Template::Load("npc/tower/" + kind).Instantiate(Vec3{at, at.y});
        Step();
        return tower->Get<Kind>();
    }
    /// A soldier or monster that stands still where it is put, so that what it takes is only what hits it there.
    template <class Unit>
    static Ref<Unit> Still(Ref<Unit> unit) {
        // Only the controller is switched off; the unit stays on the field, where it can still be
        // aimed at and hurt.
        unit->SetEnabled(false);
        return unit;
    }
    static int Out(const Template& prefab) {
        const Ref<PoolManager> pool = PoolManager::instance();
        // Asks the pool first, so a prefab it does not hold counts as 0 copies.
        return pool->Contains(prefab) ? static_cast<int>(Shown(prefab).size()) : 0;
    }
    static bool Listed(const std::vector<Ref<Object>>& side, const Object& unit) {
        // Compares addresses, so empty entries in the list match nothing.
        return std::ranges::any_of(side, [&unit](const Ref<Object>& entry) { return entry.get() == &unit; });
    }
};

TEST_F(TowerTest, HitPointsAndBlowsGrowWithTheStageRoundedHalfToEven) {
    struct Case {
        int stage, playerHp, playerDamage, boltHp, boltDamage, mortarHp, mortarDamage, denHp;
    };
    // The stage 10 row fits compound growth: 4% a stage for the player's tower and the mortar
    // (1.04^10 is about 1.480, so 800 gives 1184), and 5% for the bolt tower and the den (about
    // 1.629, so 800 gives 1303).
    for (const Case& c : {Case{0, 800, 150, 800, 350, 400, 500, 600}, Case{10, 1184, 222, 1303, 570, 592, 740, 977}}) {
        EXPECT_EQ(TowerA::HitPointsAt(c.stage), c.playerHp) << c.stage;
        EXPECT_EQ(TowerA::DamageAt(c.stage), c.playerDamage) << c.stage;
        EXPECT_EQ(TowerB::HitPointsAt(c.stage), c.boltHp) << c.stage;
        EXPECT_EQ(TowerB::DamageAt(c.stage), c.boltDamage) << c.stage;
        EXPECT_EQ(TowerB2::HitPointsAt(c.stage), c.mortarHp) << c.stage;
        EXPECT_EQ(TowerB2::DamageAt(c.stage), c.mortarDamage) << c.stage;
        EXPECT_EQ(TowerB3::HitPointsAt(c.stage), c.denHp) << c.stage;
    }
}

TEST_F(TowerTest, EveryFormOfBlowCostsWholeHitPointsOnTheTowerAlone) {
    const Ref<TowerA> ours = Place<TowerA>("player", {3.f, 1.f});
    const Ref<TowerB> theirs = Place<TowerB>("bolt", {9.f, 1.f});
    EXPECT_TRUE(Listed(manager_->listCampA, ours->object()));
    EXPECT_TRUE(Listed(manager_->listCampB, theirs->object()));
    EXPECT_FLOAT_EQ(theirs->object().Position().z, 1.f);

    struct Blow {
        float damage;
        int lost;
    };
    // Halves go to the even neighbour: 0.5 costs 0, while 1.5 and 2.5 both cost 2. That takes 4 of
    // 800 and leaves the 796 used further down.
    for (const Blow& blow : {Blow{0.5f, 0}, Blow{1.5f, 2}, Blow{2.5f, 2}}) {
        const int before = theirs->_curHP;
        theirs->ApplyDamage(blow.damage);
        EXPECT_EQ(before - theirs->_curHP, blow.lost) << blow.damage;
    }
    // Who dealt a blow, or its splash, changes nothing on either side's towers.
    const Ref<MonsterController> nearby = Still(Monster({9.3f, 1.f}, 1000.f));
    // The casts give the braced list a single element type. Each tower takes three blows of 100,
    // and the monster 0.3 away, within the splash radius of 1, must lose nothing.
    for (IHealth* tower : {static_cast<IHealth*>(ours.get()), static_cast<IHealth*>(theirs.get())}) {
        tower->ApplyDamage(90001, 100.f);
        tower->ApplyDamageToNeighbourOject(100.f, 1.f);
        tower->ApplyDamageToNeighbourOject(7003, 100.f, 1.f);
    }
    EXPECT_EQ(ours->_curHP, 500);
    EXPECT_EQ(theirs->_curHP, 796 - 300);
    EXPECT_FLOAT_EQ(nearby->currentHp, 1000.f);
    EXPECT_TRUE(theirs->canvasHealth->IsActiveSelf());
    Run(0.6f);
    EXPECT_FALSE(theirs->canvasHealth->IsActiveSelf());
}

TEST_F(TowerTest, AFallenTowerFallsAndCountsOnceAndIsGoneAfterItsFall) {
    const Ref<TowerB> tower = Place<TowerB>("bolt", {9.f, 1.f});
    int deaths = 0;
    tower->OnKilled.Add(&tower->object(), [&deaths] { ++deaths; });
    // The first blow is already far more than the tower's 800 hit points; the other two reach a
    // fallen tower and must not count again.
    tower->ApplyDamage(5000.f);
    tower->ApplyDamage(5000.f);
    tower->ApplyDamageToNeighbourOject(5000.f, 1.f);
    EXPECT_EQ(GameStatic::TrackingTowerDestroyed, 1);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(Listed(manager_->listCampB, tower->object()));
    EXPECT_FALSE(tower->box2D->IsEnabled());
    Step(2);
    EXPECT_TRUE(tower->animator->IsInState("fall"));
    Run(2.5f);
    // The handle itself turns false once the tower is destroyed; it does not keep it alive.
    EXPECT_FALSE(tower);
}

TEST_F(TowerTest, UnderANoHitMissionTheFirstBlowThePlayersTowerOutlivesLosesTheBattle) {
    for (const int kind : {2, 5}) {
        // Both missions run in one test, so the result and the missions are reset at the start of
        // each pass.
        GameStatic::SetWinOrLose(-1, false);
        manager_->UnlockMission(2);
        manager_->UnlockMission(5);
        const Ref<TowerA> felled = Place<TowerA>("player", {3.f, 1.f});
        const Ref<TowerA> hit = Place<TowerA>("player", {3.f, 2.f});
        felled->ApplyDamage(10.f);
        EXPECT_EQ(GameStatic::IsWinOrLose(), -1) << kind;
        // From here on the mission applies: the same blow of 10 that changed nothing before now
        // loses the battle, unless it fells the tower.
        manager_->LockMission(kind);
        felled->ApplyDamage(5000.f);
        EXPECT_EQ(GameStatic::IsWinOrLose(), -1) << kind;
        hit->ApplyDamage(10.f);
        EXPECT_EQ(GameStatic::IsWinOrLose(), 0) << kind;
    }
}

TEST_F(TowerTest, ThePlayersTowerShootsAMonsterInReachAndCountsItsKillAsTheTowers) {
    const Ref<TowerA> tower = Place<TowerA>("player", {3.f, 1.f});
    // 2.5 units away is out of reach, while the monster placed later at 1.5 is hit.
    const Ref<MonsterController> far = Still(Monster({5.5f, 1.f}, 1000.f));
    Run(1.f);
    EXPECT_FLOAT_EQ(far->currentHp, 1000.f);

    const Ref<MonsterController> near = Still(Monster({4.5f, 1.f}, 200.f));
    Run(0.3f);
    // One shot of 150 leaves 50 of 200; the next one kills.
    EXPECT_FLOAT_EQ(near->currentHp, 50.f);
    EXPECT_TRUE(tower->animator->IsInState("attack"));
    Run(1.f);
    EXPECT_TRUE(near->isDead);
    EXPECT_EQ(GameStatic::TrackingEnemiesDestroyedByTower, 1);
}

TEST_F(TowerTest, TheBoltTowerShootsASoldierInReachAtOnceAndThenEveryTwoSeconds) {
    Place<TowerB>("bolt", {9.f, 1.f});
    const Ref<SoldierController> soldier = Still(Soldier({7.f, 1.f}, 5000.f));
    Run(0.4f);
    EXPECT_FLOAT_EQ(soldier->currentHp, 5000.f - 350.f);
    // At 1.9 s still only the first bolt has struck; at 2.4 s the second has.
    Run(1.5f);
    EXPECT_FLOAT_EQ(soldier->currentHp, 5000.f - 350.f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(soldier->currentHp, 5000.f - 700.f);
}

TEST_F(TowerTest, TheMortarLobsOnlyAtSoldiersWellToItsLeftAndNotAtOneThatIsGone) {
    const Ref<TowerB2> mortar = Place<TowerB2>("mortar", {9.f, 1.f});
    const Ref<SoldierController> close = Still(Soldier({8.5f, 1.f}, 5000.f));
    const Ref<SoldierController> behind = Still(Soldier({10.5f, 1.f}, 5000.f));
    // Longer than the full 5 s timer, so the silence is due to where the soldiers stand and not to
    // waiting.
    Run(6.f);
    EXPECT_EQ(Out(mortar->bullet), 0);

    // Its timer starts at 2 of 5 and runs only while it has a target: the first shell leaves after 3 s.
    const Ref<SoldierController> far = Still(Soldier({5.f, 1.f}, 5000.f));
    Run(2.9f);
    EXPECT_FALSE(mortar->animator->IsInState("attack"));
    Run(0.9f);
    EXPECT_EQ(Out(mortar->bullet), 1);
    Run(2.5f);
    // A single shell of 500 has landed, on its target alone.
    EXPECT_FLOAT_EQ(far->currentHp, 4500.f);
    EXPECT_FLOAT_EQ(close->currentHp, 5000.f);
    EXPECT_FLOAT_EQ(behind->currentHp, 5000.f);

    // A target that dies while the mortar winds up draws no shell.
    for (int frame = 0; frame < 600 && !mortar->animator->IsInState("attack"); ++frame) Step();
    ASSERT_TRUE(mortar->animator->IsInState("attack"));
    // Marked dead after the attack has begun but before the shell leaves.
    far->isDead = true;
    Run(1.2f);
    EXPECT_EQ(Out(mortar->bullet), 0);
}

TEST_F(TowerTest, TheDenCallsFourMonstersEveryTenSecondsOnceTheBattleHasBegun) {
    // A template of its own lets Out count the den's monsters apart from others of the same kind.
    const Template called = Define("npc/monster/called", "extends: npc/monster/11001");
    const Ref<TowerB3> den = Place<TowerB3>("den", {9.f, 1.f});
    den->monster1 = den->monster3 = called;
    den->isStart = false;
    Run(10.5f);
    EXPECT_EQ(Out(called), 0);
    // The 10 s count from this event and not from the den's placing: none after 9.9 s, four after
    // 10.9 s.
    EventManager::TriggerEvent(EventID::GameState::START);
    Run(9.9f);
    EXPECT_EQ(Out(called), 0);
    Run(1.f);
    EXPECT_EQ(Out(called), 4);
    for (const Ref<Object>& monster : Shown(called)) {
        EXPECT_TRUE(Listed(manager_->listCampB, *monster));
        // They gather within 1 unit of a point half a unit above the den's position; the extra
        // 0.01 allows for rounding.
        EXPECT_LT(glm::distance(Vec2(monster->Position()), Vec2{9.f, 1.5f}), 1.01f);
    }
}

/// An egg laid by the pool's spawner, as a spider lays one.
class EggTest : public TowerTest {
protected:
    // Going through the manager's spawner puts the egg on side B's list, where a tower or monster
    // would be.
    Ref<SpiderEgg> Lay(Vec2 at) {
        const Ref<Object> egg = manager_->PoolSpawnMonster(Template::Load("battle/spider_egg"), Vec3{at, at.y});
        return egg->Get<SpiderEgg>();
    }
    // Member initialisers run after the base constructor, so the battle is already loaded here.
    const Template spiders = Template::Load("npc/monster/11015");
};

TEST_F(EggTest, ArmourSoftensAnEggAndEveryFormOfBlowHurtsIt) {
    const Ref<SpiderEgg> egg = Lay({6.f, 1.f});
    EXPECT_EQ(egg->centerPoint(), (Vec2{6.f, 1.f}));
    egg->hp = egg->currentHp = 1000.f;
    egg->armor = 100;
    egg->ApplyDamage(25.f);
    EXPECT_FLOAT_EQ(egg->currentHp, 950.f);
    egg->armor = 0;
    const Ref<MonsterController> beside = Still(Monster({6.3f, 1.f}, 500.f));
    const Ref<SoldierController> soldier = Still(Soldier({6.2f, 1.f}, 500.f));
    // Three blows of 50 without armour take the egg from 950 to 800, and AdditionHealth adds
    // nothing. The two splashes cost the monster beside it 50 each but spare the soldier, who is
    // nearer.
    egg->ApplyDamage(90001, 50.f);
    egg->ApplyDamageToNeighbourOject(50.f, 0.5f);
    egg->ApplyDamageToNeighbourOject(7003, 50.f, 0.5f);
    egg->AdditionHealth(500);
    EXPECT_FLOAT_EQ(egg->currentHp, 800.f);
    EXPECT_FLOAT_EQ(beside->currentHp, 400.f);
    EXPECT_FLOAT_EQ(soldier->currentHp, 500.f);
}

TEST_F(EggTest, AnEggShotDownReleasesNothingAndIgnoresLaterBlows) {
    const Ref<SpiderEgg> egg = Lay({6.f, 1.f});
    egg->hp = egg->currentHp = 100.f;
    egg->ApplyDamage(60.f);
    EXPECT_FLOAT_EQ(egg->currentHp, 40.f);
    egg->ApplyDamage(60.f);
    EXPECT_TRUE(egg->isKill && egg->isDead);
    EXPECT_FALSE(Listed(manager_->listCampB, egg->object()));
    // The value stays at -20, where the fatal blow left it (40 - 60).
    egg->ApplyDamage(60.f);
    EXPECT_FLOAT_EQ(egg->currentHp, -20.f);
    Run(2.f);
    EXPECT_EQ(Out(spiders), 0);
    EXPECT_FALSE(egg->object().IsActive());
}

TEST_F(EggTest, AnEggLeftAloneHatchesTenSpidersAroundItAfterItsThirdThrob) {
    const Ref<SpiderEgg> egg = Lay({6.f, 1.f});
    int deaths = 0;
    egg->OnKilled.Add(&egg->object(), [&deaths] { ++deaths; });
    Run(4.f);
    EXPECT_EQ(egg->countEvent, 2);
    EXPECT_FALSE(egg->isDead);
    Run(1.3f);
    EXPECT_TRUE(egg->isDead);
    // isDead without isKill tells hatching from being shot down, and even a huge later blow must
    // not change that.
    EXPECT_FALSE(egg->isKill);
    EXPECT_EQ(deaths, 1);
    egg->ApplyDamage(1e6f);
    EXPECT_FALSE(egg->isKill);
    // The spiders appear a little after the egg's death, and the egg itself leaves the field later
    // still.
    Run(0.5f);
    ASSERT_EQ(Out(spiders), 10);
    for (const Ref<Object>& spider : Shown(spiders)) {
        EXPECT_TRUE(Listed(manager_->listCampB, *spider));
        EXPECT_LE(glm::distance(Vec2(spider->Position()), Vec2{6.f, 1.f}), 1.f);
    }
    Run(1.f);
    EXPECT_FALSE(egg->object().IsActive());
}

}  // namespace
}  // namespace tv
