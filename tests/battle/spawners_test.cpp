/*
 * Checks how the manager finds opponents, how it spawns soldiers and monsters into the list of
 * their side, and how a spawn point is drawn on walkable ground. Outside the arena the sides are
 * listCampA and listCampB; once a test sets GameStatic::isPVPMode they are listPVPPlayer and
 * listPVPEnemy. Spawns that come with an effect are checked against the effect's timing or place
 * as well.
 */
#include "battle/walkable_draw.hpp"
#include "battle_test.hpp"
#include "platform/navigation/walkable_area.hpp"
#include "utils/pool_manager.hpp"

namespace tv {
namespace {

using SpawnersTest = LoadedBattleTest;

TEST_F(SpawnersTest, TheNearestOpponentComesFromTheEnemyList) {
    const Ref<Object> finder = NewObject("finder");
    EXPECT_FALSE(manager_->FindClosestEnemy(*finder, false));

    const Ref<Object> far = Monster({5, 0})->selfTransform;
    const Ref<Object> first = Monster({0, 2})->selfTransform;
    const Ref<Object> tied = Monster({0, -2})->selfTransform;
    const Ref<Object> rim = Monster({3, 0})->selfTransform;
    // The list order matters here: `first` and `tied` both end up 2 from the finder, and the tie
    // goes to the one added earlier. `rim` is 3 away and `far` is switched off.
    for (const Ref<Object>& unit : {far, first, tied, rim}) manager_->AddToMonsterContainer(unit);
    rim->SetPosition(Vec3{3.f, 0.f, 0.f});
    first->SetPosition(Vec3{0.f, 2.f, 0.f});
    tied->SetPosition(Vec3{0.f, -2.f, 0.f});
    far->SetActive(false);

    EXPECT_EQ(manager_->FindClosestEnemy(*finder, false), first);
    EXPECT_EQ(manager_->FindClosestEnemy(*finder, true), first) << "outside the arena the flag picks no other list";
    EXPECT_EQ(manager_->FindClosesEnemyWithRange(*finder, 2.f, false), nullptr) << "strictly closer only";
    EXPECT_EQ(manager_->FindClosesEnemyWithRange(*finder, 2.01f, false), first);

    // A bare object with no SoldierController is still found: for this search, being in the
    // soldier list is enough.
    const Ref<Object> castle = NewObject("castle");
    manager_->AddToSoldierContainer(castle);
    EXPECT_EQ(manager_->FindClosesSoldier(*finder), castle);
}

TEST_F(SpawnersTest, ALookAroundWalksASideListInItsOrder) {
    const Ref<Object> far = Monster({5, 1})->selfTransform;
    const Ref<Object> edge = Monster({3, 1})->selfTransform;
    const Ref<Object> off = Monster({1.5f, 1})->selfTransform;
    const Ref<Object> near = Monster({1, 1.5f})->selfTransform;
    off->SetActive(false);
    // Seen from (1, 1), `edge` is exactly 2 away and counts, so this range includes its rim,
    // unlike FindClosesEnemyWithRange. `near` is only 0.5 away but comes second, because the
    // result keeps the list's order. `far` is 4 away, `off` is inactive, and the null entry must
    // be passed over.
    const std::vector<Ref<Object>> side{far, edge, off, near, nullptr};
    EXPECT_EQ(GameManager::UnitsWithin(side, {1, 1}, 2.f), (std::vector<Ref<Object>>{edge, near}));
    EXPECT_TRUE(GameManager::UnitsWithin({}, {1, 1}, 2.f).empty());
}

TEST_F(SpawnersTest, TheArenaListsDropTheDestroyedAndFindOnlySoldiersInRange) {
    GameStatic::isPVPMode = true;
    const Ref<Object> finder = NewObject("finder");
    const Ref<Object> gone = NewObject("gone");
    const Ref<Object> hero = NewObject("hero");
    hero->SetLocalPosition({1.f, 0.f, 0.f});
    manager_->listPVPEnemy = {gone, hero};
    gone->Destroy();
    Step();

    EXPECT_EQ(manager_->FindClosestEnemy(*finder, false), hero);
    // Read after the search on purpose: by then the entry of the destroyed object has to be gone
    // from the list itself, not just skipped.
    EXPECT_EQ(manager_->listPVPEnemy.size(), 1u);
    EXPECT_FALSE(manager_->FindClosesEnemyWithRange(*finder, 5.f, false)) << "a hero has no soldier controller";

    const Ref<SoldierController> soldier = Soldier({2, 0});
    manager_->listPVPEnemy.push_back(soldier->selfTransform);
    EXPECT_EQ(manager_->FindClosesEnemyWithRange(*finder, 5.f, false), soldier->selfTransform);
    // The soldier stays in the list and its object stays active, so `isDead` alone takes it out of
    // the search.
    soldier->isDead = true;
    EXPECT_FALSE(manager_->FindClosesEnemyWithRange(*finder, 5.f, false));
}

TEST_F(SpawnersTest, ABoughtSoldierComesAQuarterSecondAfterItsEffect) {
    const Template footman = Template::Load("npc/soldier/50001");
    manager_->PoolSpawnSoldierWithEffect(footman);
    Run(0.1f);
    manager_->PoolSpawnSoldierWithEffect(footman);
    const auto effects = [] { return Shown(Template::Load("effects/test_spawn")).size(); };
    EXPECT_EQ(effects(), 2u);
    EXPECT_TRUE(manager_->listCampA.empty());
    // The two orders were placed at 0 and 0.1 s, so they fall due at about 0.25 and 0.35 s. This
    // run ends at 0.27 s, with only the first soldier out, and the next at 0.37 s, with both.
    Run(0.17f);
    ASSERT_EQ(manager_->listCampA.size(), 1u);
    Run(0.1f);
    ASSERT_EQ(manager_->listCampA.size(), 2u);
    for (const Ref<Object>& unit : manager_->listCampA) {
        const Vec3 at = unit->Position();
        EXPECT_GT(at.x, manager_->campAPos.x + 0.5f);
        EXPECT_LE(glm::distance(Vec2(at), Vec2(manager_->campAPos)), 1.5f);
        // A bought soldier's depth equals its y, whereas the monster from a tower below comes at
        // depth 0.
        EXPECT_FLOAT_EQ(at.z, at.y);
        EXPECT_EQ(unit->Get<SoldierController>()->gameManager, manager_);
    }
}

TEST_F(SpawnersTest, SummonsJoinTheirSummonerAndTheArenaTeam) {
    const Template footman = Template::Load("npc/soldier/50001");
    const Ref<SoldierController> summoner = Soldier({1, 0});
    const Ref<Object> pooled = manager_->PoolSpawnSoldier(footman, {2, 0, 0}, 0.f, *summoner);
    EXPECT_EQ(summoner->summoners, std::vector<Ref<Object>>{pooled});
    EXPECT_EQ(manager_->listCampA.back(), pooled);

    // The first summon was made with the arena off and went to listCampA, so listPVPPlayer below
    // holds the second one alone.
    GameStatic::isPVPMode = true;
    summoner->isEnemy = true;
    summoner->isHypnotize = true;
    const Ref<Object> fresh = manager_->PoolSpawnSoldier(footman, {2, 0, 0}, 0.f, *summoner);
    // The summon of a hypnotised enemy is hypnotised with it, so it fights on the player's team.
    EXPECT_TRUE(manager_->listPVPEnemy.empty());
    EXPECT_EQ(manager_->listPVPPlayer, std::vector<Ref<Object>>{fresh});
    // The summon takes over both flags. It stays marked as an enemy, and the hypnosis on top of
    // that is what puts it in the player's list.
    EXPECT_TRUE(fresh->Get<SoldierController>()->isEnemy);
    EXPECT_TRUE(fresh->Get<SoldierController>()->isHypnotize);
    EXPECT_EQ(fresh->Get<SoldierController>()->gameManager, manager_);
}

TEST_F(SpawnersTest, APoolMonsterTakesTheManagerAndTheEnemyList) {
    const Ref<Object> monster = manager_->PoolSpawnMonster(Template::Load("npc/monster/11001"), {4, 1, 1});
    EXPECT_EQ(manager_->listCampB, std::vector<Ref<Object>>{monster});
    EXPECT_EQ(monster->Get<MonsterController>()->gameManager, manager_);
    // The point is used as given, with no draw around it.
    EXPECT_EQ(monster->Position(), (Vec3{4, 1, 1}));
}

TEST_F(SpawnersTest, AMonsterFromATowerComesWithItsEffectOnTheGroundAtDepthZero) {
    manager_->monsterSpawnEffect = Template::Load("effects/test_spawn");
    // The ground ends near x = 14, so part of the circle of radius 1 around this point lies off
    // it. The monster may therefore stand elsewhere than asked, and the effect is compared with
    // where it stands.
    const Ref<Object> monster =
        manager_->PoolSpawnMonsterWithEffect(Template::Load("npc/monster/11001"), {13.8f, 2.9f, 0});
    const Vec3 at = monster->Position();
    EXPECT_TRUE(WalkableArea::Current()->Contains(Vec2(at)));
    EXPECT_LE(glm::distance(Vec2(at), Vec2{13.8f, 2.9f}), 1.f);
    EXPECT_EQ(at.z, 0.f);
    EXPECT_EQ(manager_->listCampB, std::vector<Ref<Object>>{monster});
    const std::vector<Ref<Object>> shown = Shown(manager_->monsterSpawnEffect);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(Vec2(shown[0]->Position()), Vec2(at));
}

TEST_F(SpawnersTest, ASpawnPointDrawIsBoundedAndFallsBackToTheNearestGround) {
    const Ref<WalkableArea> ground = WalkableArea::Current();
    int draws = 0;
    // Each draw gives (20, 0), off the ground, so the count must stop at kWalkableDraws and the
    // result is the nearest ground, near x = 14.
    const Vec2 off = DrawWalkable(ground.get(), [&] {
        ++draws;
        return Vec2{20.f, 0.f};
    });
    EXPECT_EQ(draws, kWalkableDraws);
    EXPECT_TRUE(ground->Contains(off));
    EXPECT_NEAR(off.x, 14.f, 0.01f);

    draws = 0;
    // Draws 1 and 2 miss and draw 3 gives (1, 1), which is on the ground and comes back unchanged.
    EXPECT_EQ(DrawWalkable(ground.get(),
                           [&] {
                               return ++draws < 3 ? Vec2{20.f, 0.f} : Vec2{1.f, 1.f};
                           }),
              (Vec2{1.f, 1.f}));
    // With no ground there is nothing to test a draw against, so it is returned even though the
    // same point was refused above.
    EXPECT_EQ(DrawWalkable(nullptr, [] { return Vec2{20.f, 0.f}; }), (Vec2{20.f, 0.f}));
}

}  // namespace
}  // namespace tv
