/*
 * Launches arrows, spears, thorns and shells at units and castles and checks where they land, whom
 * they hurt and when their objects are given back. A test takes a copy from the pool, writes its
 * damage, radius and side, launches it and then runs the clock to just before or after the
 * landing. Hits show as lost health or as blows noted by a castle's body, explosions as shown
 * copies of a bare effect object. Two tests run the curve routines without a bullet and follow
 * them through callbacks. The order within a test matters, because a shot settles its side at
 * launch.
 */
#include "units/projectiles.hpp"

#include "battle_test.hpp"
#include "platform/content/reflect.hpp"
#include "units/health.hpp"
#include "utils/pool_manager.hpp"

namespace tv {

/// A castle's body: the blows that reach it through its child's collider.
class CastleBody final : public Component, public IHealth {
public:
    // Both forms of ApplyDamage add to this list and the neighbour forms do not, so its size tells
    // how often the castle was struck directly.
    std::vector<float> blows;
    void ApplyDamage(float damage) override { blows.push_back(damage); }
    void ApplyDamage(int /*id*/, float damage) override { blows.push_back(damage); }
    void ApplyDamageToNeighbourOject(float, float) override {}
    void ApplyDamageToNeighbourOject(int, float, float) override {}
    void AdditionHealth(int) override {}
};

TV_COMPONENT(CastleBody, Component)

namespace {

class ProjectilesTest : public BattleTest {
protected:
    ProjectilesTest() {
        // Nothing in this effect ends it, so its copies stay shown and Explosions() gives a
        // running total for the test.
        Define("effects/test_boom", "PoolObject: {}");
        Load("effectExplosive: effects/test_boom, ");
    }

    // Rewrites only these three fields. The pool may return a copy that has flown before, and
    // anything else it kept from that flight is still there.
    template <class Bullet>
    Ref<Bullet> Take(std::string_view path, Vec3 at, float damage, float radius, int id = 0) {
        const Ref<Object> copy = PoolManager::instance()->ReuseObject(Template::Load(path), at);
        const Ref<Bullet> bullet = copy->Get<Bullet>();
        bullet->damage = damage;
        bullet->radiusAoe = radius;
        bullet->id = id;
        return bullet;
    }
    // The tag and the collider sit on the child, the health on the parent. A shot that finds the
    // gate has to look upwards to deliver its blow.
    Ref<Object> Castle(std::string_view tag, Vec2 at) {
        const Ref<Object> castle =
            Make("CastleBody: {}\nchildren: {gate: {tag: " + std::string(tag) + ", CircleCollider: {radius: 0.3}}}");
        castle->SetPosition(Vec3{at, 0.f});
        return castle;
    }
    static int Explosions() { return static_cast<int>(Shown(Template::Load("effects/test_boom")).size()); }
};

TEST_F(ProjectilesTest, AnArrowHitsEveryMonsterAndTheEnemyCastleWhereItLands) {
    // Both monsters are 0.4 from the landing point at x = 5, inside the radius of 0.5. The soldier
    // is only 0.2 away, so it is his side that spares him.
    const Ref<MonsterController> left = Monster({4.6f, 1}, 100.f);
    const Ref<MonsterController> right = Monster({5.4f, 1}, 100.f);
    const Ref<SoldierController> friendly = Soldier({5, 1.2f}, 100.f);
    const Ref<Object> castle = Castle("CampB", {5.2f, 1});

    const Ref<SoldierBullet> arrow = Take<SoldierBullet>("battle/arrow", {0, 1, 0}, 30.f, 0.5f, 61001);
    // An arrow's speed of 2 means a flight of 1/2 = 0.5 s, whatever the 5 units would suggest: at
    // 2 units a second it would need 2.5 s. The checks at 0.4 s and 0.6 s lie on either side of
    // that.
    arrow->LinearLaunch({0, 1, 0}, {5, 1, 0}, 2.f);
    Run(0.4f);
    EXPECT_FLOAT_EQ(left->currentHp, 100.f) << "nothing on the way";
    Run(0.2f);
    EXPECT_FLOAT_EQ(left->currentHp, 70.f);
    EXPECT_FLOAT_EQ(right->currentHp, 70.f);
    EXPECT_FLOAT_EQ(friendly->currentHp, 100.f);
    // Comparing the whole list also proves that the castle was struck once and not again on a
    // later frame.
    EXPECT_EQ(castle->Get<CastleBody>()->blows, std::vector<float>{30.f});
    EXPECT_FALSE(arrow->object().IsActive());
    EXPECT_EQ(Explosions(), 0);
}

TEST_F(ProjectilesTest, AnArrowOnceGivenAFinishMakesItsHitsExplodeEverAfter) {
    Monster({3, 1}, 1000.f);
    Vec3 landed{0.f};
    const Ref<SoldierBullet> arrow = Take<SoldierBullet>("battle/arrow", {0, 1, 0}, 10.f, 0.3f);
    arrow->CurveLaunch({0, 1}, {3, 1}, 2.f, 3.f, [&](Vec3 at) { landed = at; });
    Run(0.6f);
    EXPECT_EQ(landed, (Vec3{3, 1, 0}));
    EXPECT_EQ(Explosions(), 1);

    ASSERT_EQ(Take<SoldierBullet>("battle/arrow", {0, 1, 0}, 10.f, 0.3f), arrow) << "the same copy, back from the pool";
    arrow->CurveLaunch({0, 1}, {3, 1}, 2.f, 3.f, {});
    Run(0.6f);
    EXPECT_EQ(Explosions(), 2) << "the finish of the earlier launch stays";
    EXPECT_TRUE(arrow->object().IsActive()) << "without a finish it lies and fades";
    // The arrow landed at about 0.5 s, so by now it has lain for some 3.2 s and must have faded.
    Run(3.1f);
    EXPECT_FALSE(arrow->object().IsActive());
}

TEST_F(ProjectilesTest, AMonsterShotLandsAtDepthYAndIsGoneWithinItsLife) {
    const Ref<MonsterBullet> spear = Take<MonsterBullet>("battle/spear", {1, 1, 1}, 10.f, 0.2f);
    // The aim has a depth of 0, yet the spear ends at depth 2, the height it lands at.
    spear->LinearLaunch({1, 1, 1}, {3, 2, 0}, 20.f);
    Run(0.2f);
    EXPECT_EQ(spear->object().Position(), (Vec3{3, 2, 2}));

    const Ref<MonsterBullet> slow = Take<MonsterBullet>("battle/spear", {1, 1, 1}, 10.f, 0.2f);
    // At 2 units a second these 11 units would take 5.5 s, but the shot's life ends between 1.15 s
    // and 1.25 s, far short of the aim.
    slow->LinearLaunch({1, 1, 1}, {12, 1, 0}, 2.f);
    Run(1.15f);
    EXPECT_TRUE(slow->object().IsActive());
    Run(0.1f);
    EXPECT_FALSE(slow->object().IsActive());
    const Ref<SoldierController> waiting = Soldier({12, 1});
    // Brings the clock to 6.25 s, past the moment the shot would have arrived, so a landing that
    // was still pending would show.
    Run(5.f);
    EXPECT_FLOAT_EQ(waiting->currentHp, 100.f) << "a shot given back on its way lands nowhere";
}

TEST_F(ProjectilesTest, AShotKeepsTheSideItWasLaunchedFor) {
    // All four targets stand on one spot, so only the side can decide who is struck.
    const Ref<MonsterController> monster = Monster({3, 1}, 100.f);
    const Ref<SoldierController> soldier = Soldier({3, 1}, 100.f);
    const Ref<Object> enemyCastle = Castle("CampB", {3, 1});
    const Ref<Object> ownCastle = Castle("CampA", {3, 1});

    const Ref<MonsterBullet> turned = Take<MonsterBullet>("battle/thorn", {0, 1, 1}, 10.f, 0.3f);
    turned->isHypnotize = true;
    turned->CurveLaunch({0, 1}, {3, 1}, 4.f, 2.f, {});
    // Turned back while the thorn is in the air. A side read at the landing would hurt the soldier
    // instead of the monster.
    turned->isHypnotize = false;
    Run(0.3f);
    EXPECT_FLOAT_EQ(monster->currentHp, 90.f);
    EXPECT_EQ(enemyCastle->Get<CastleBody>()->blows.size(), 1u);
    EXPECT_FLOAT_EQ(soldier->currentHp, 100.f);
    EXPECT_TRUE(ownCastle->Get<CastleBody>()->blows.empty());

    GameStatic::isPVPMode = true;
    const Ref<SoldierController> shooter = Soldier({0, 1});
    shooter->isEnemy = true;
    const Ref<SoldierBullet> arrow = Take<SoldierBullet>("battle/arrow", {0, 1, 0}, 10.f, 0.3f);
    // The arrow learns its team from its shooter, so the link has to be set before the launch.
    arrow->_soldier = shooter;
    arrow->LinearLaunch({0, 1, 0}, {3, 1, 0}, 4.f);
    shooter->isEnemy = false;
    Run(0.3f);
    EXPECT_FLOAT_EQ(soldier->currentHp, 90.f) << "the enemy team's arrow hits soldiers";
    // Still the 90 left by the thorn: the arrow took nothing from it.
    EXPECT_FLOAT_EQ(monster->currentHp, 90.f);
}

TEST_F(ProjectilesTest, AHomingCurveFollowsItsTargetAndFliesOnToWhereItWasGivenBack) {
    const Ref<MonsterController> target = Monster({4, 1});
    const Ref<Object> flyer = NewObject("flyer");
    Vec2 last{0.f};
    flyer->Add<PoolObject>()->StartRoutine(ProjectileUtils::CurveObject(
        {0, 1}, target->selfTransform, [&](Vec2 point) { last = point; }, {}, 2.f, 3.f));
    Run(0.2f);
    // The curve set out for x = 4 and has 0.3 s of its 0.5 s left. The next 0.1 s lets it take in
    // the new place before the target goes.
    target->object().SetPosition({5, 1, 1});
    Run(0.1f);
    target->Destroy();  // parked far off, as a unit is at the end of its death
    Run(0.4f);
    EXPECT_EQ(last, (Vec2{5, 1}));
}

TEST_F(ProjectilesTest, ACurveRisesAnEighthOfItsGravityAndLandsOnItsEnd) {
    const Ref<Object> flyer = NewObject("flyer");
    std::vector<Vec2> points;
    int finished = 0;
    flyer->Add<PoolObject>()->StartRoutine(ProjectileUtils::Curve(
        {0, 0}, {2, 0}, [&](Vec2 point) { points.push_back(point); }, [&] { ++finished; }, 2.f, 5.f));
    // The first point is given as the routine starts, so 29 steps make 30 points, the whole half
    // second at speed 2. The finish is called only on the step after the last point.
    Step(29);
    EXPECT_EQ(finished, 0);
    ASSERT_EQ(points.size(), 30u);
    Step();
    EXPECT_EQ(finished, 1) << "a frame after the landing step";
    EXPECT_EQ(points.back(), (Vec2{2, 0}));
    // The fifteenth of 30 points is the middle of the flight, where the height is 5 / 8 = 0.625.
    EXPECT_NEAR(points[14].y, 0.625f, 1e-4f);
    EXPECT_NEAR(points[14].x, 1.f, 1e-4f);
}

TEST_F(ProjectilesTest, AShellHitsItsTargetTagOnly) {
    const Ref<Object> shell = PoolManager::instance()->ReuseObject(Template::Load("battle/shell"), {0, 1, 0});
    const Ref<BulletLauncher> launcher = shell->Get<BulletLauncher>();
    const Ref<SoldierController> soldier = Soldier({2, 1}, 100.f);
    const Ref<MonsterController> monster = Monster({2, 1}, 100.f);
    launcher->atkDamage = 25.f;
    // Both units stand on the aim, so the tag alone picks the one that loses 25. It is set before
    // the launch, which takes only an end point and starts from where the shell is.
    launcher->targetTag = "Soldier";
    launcher->LinearLaunch({2, 1, 0});
    Run(0.45f);
    EXPECT_FLOAT_EQ(soldier->currentHp, 75.f);
    EXPECT_FLOAT_EQ(monster->currentHp, 100.f);
    EXPECT_FALSE(shell->IsActive());
}

}  // namespace
}  // namespace tv
