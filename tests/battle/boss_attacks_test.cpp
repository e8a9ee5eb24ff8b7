/*
 * Tests the bosses' attack components, their projectiles and their area effects by firing single
 * moves and reading what these take from or give to the units around. The fixture builds a boss
 * from a bare template plus the one attack component a test names, and disables its controller so
 * that the boss picks no moves of its own. Moves go through the attack interface or, for the steps
 * of a longer skill, as messages sent by name. Effects that take time are checked on both sides of
 * the moment they are due.
 */
#include "attacks/boss_attacks.hpp"

#include <functional>

#include "battle_test.hpp"
#include "platform/content/reflect.hpp"
#include "platform/scene/random.hpp"
#include "units/boss_controller.hpp"
#include "units/effect_objects.hpp"

namespace tv {
namespace {

/// A soldier that counts the slows it is given.
class SlowProbe final : public SoldierBase {
public:
    int slowed = 0;
    // Counts instead of slowing, so that a slow given anew in each frame can be told from a single
    // one that lasts.
    void Slow() override { ++slowed; }
};
TV_COMPONENT(SlowProbe, SoldierBase)

/// A monster that records the healing it is given.
class HealProbe final : public MonsterBase {
public:
    std::vector<int> heals;
    using MonsterBase::RecoverHp;
    // Keeps the flat amount and ignores time and rate. The using-declaration keeps any other
    // overloads of the name visible, which this override would otherwise hide.
    void RecoverHp(float /*time*/, float /*rate*/, int hp) override { heals.push_back(hp); }
};
TV_COMPONENT(HealProbe, MonsterBase)

class BossAttackTest : public LoadedBattleTest {
protected:
    // In the two projectile templates, `boxCollider: .` points the component at the collider on
    // its own object. The tall soldier's box is 1 high with an offset of 0.5, so it rises from the
    // feet instead of being centred on them.
    BossAttackTest() {
        Define("npc/_test_boss", R"(
tag: Monster
layer: Monster_Layer
BossController: {selfTag: Monster, selfLayerMask: Monster_Layer, targetLayerMask: Soldier_Layer}
BossHealth: {}
CircleCollider: {radius: 0.2}
)");
        Define("npc/_test_tall", R"(
tag: Soldier
layer: Soldier_Layer
SoldierController: {selfTag: Soldier, selfLayerMask: Soldier_Layer, _nameLayerMask: Monster_Layer}
SoldierHealth: {}
BoxCollider: {size: [0.3, 1], offset: [0, 0.5]}
)");
        Define("battle/test_push",
               "PushArrowEffect: {boxCollider: .}\nBoxCollider: {size: [0.4, 0.2], isTrigger: true}");
        Define("battle/test_fire", "FireEffect: {boxCollider: .}\nBoxCollider: {size: [0.4, 0.4], isTrigger: true}");
        Define("battle/test_flying", "Skill2_13006: {prefabFireMonster: npc/monster/11001}");
    }

    /// Boss `id` at `at` with the attack component `attack` ("Attack20009: {}"), rolling exactly `atk`.
    Ref<BossController> Boss(int id, const std::string& attack, Vec2 at = {5, 1}, int atk = 10) {
        // The counter gives each boss a template name of its own, so one test can define several.
        // Id and attack stand in the template and are therefore in place before the boss's first
        // frame.
        const Ref<Object> unit =
            Define("npc/test_boss_" + std::to_string(++bosses_),
                   "extends: npc/_test_boss\nBossController: {selfID: " + std::to_string(id) + "}\n" + attack)
                .Instantiate(Vec3{at, at.y});
        Step();
        const Ref<BossController> boss = unit->Get<BossController>();
        boss->SetEnabled(false);  // the test drives its moves, not its own brain
        // Equal ends leave the roll a single outcome. The numbers are written after the first
        // frame, so that start-up cannot replace them.
        boss->atk = boss->atkMin = boss->atkMax = atk;
        boss->hp = boss->currentHp = 1000.f;
        boss->gameManager = manager_;
        return boss;
    }
    static void Aim(BossController& boss, const Ref<SoldierController>& at) {
        boss.target = at->selfTransform;
        boss.soldierBase = at;
    }
    // Takes the move as a pointer to a member of the interface, so a table can name it as data and
    // the virtual call still reaches whichever attack component the boss carries.
    static void Move(BossController& boss, void (IAttack::*move)()) { ((*boss.object().Get<IAttack>()).*move)(); }

    int bosses_ = 0;
};

/// One move of a striking boss on a target at the boss, with foes beside it at 0.4 and 0.65: a splash of radius r
/// reaches the first from 0.25 and the second at 0.5 (each collider has a radius of 0.2).
struct Blow {
    int id;
    std::string attack;
    void (IAttack::*move)();
    float target, near, far;  ///< Hit points lost of 100, at a roll of 10.
};

TEST_F(BossAttackTest, EachStrikingMoveHasItsOwnWeightAndReach) {
    // Read at a roll of 10, `10, 10, 0` is a splash that ends between the two foes, and `20, 0, 0`
    // is a doubled blow on the target alone. A row of zeros says that the move itself takes
    // nothing even with a target set.
    const Blow blows[] = {
        {20009, "Attack20009: {}", &IAttack::Attack1, 10, 0, 0},
        {20009, "Attack20009: {}", &IAttack::Skill1, 10, 0, 0},
        {20009, "Attack20009: {}", &IAttack::Attack2, 0, 0, 0},
        {20011, "Attack20011: {}", &IAttack::Skill1, 0, 0, 0},
        {20014, "Attack20014: {}", &IAttack::Attack1, 10, 10, 0},
        {20017, "Attack20017: {}", &IAttack::Attack2, 0, 0, 0},
        {20021, "Attack20021: {}", &IAttack::Skill1, 20, 0, 0},
        {20004, "Attack20004: {}", &IAttack::Attack2, 13, 0, 0},
        {20008, "Attack20008: {}", &IAttack::Attack2, 10, 10, 10},
        {20010, "Attack20010: {}", &IAttack::Attack1, 20, 0, 0},
        {20010, "Attack20010: {}", &IAttack::Attack2, 10, 10, 10},
        {12018, "Attack12018: {}", &IAttack::Attack1, 20, 0, 0},
        {12018, "Attack12018: {}", &IAttack::Attack2, 10, 10, 0},
        {13016, "Attack13016: {}", &IAttack::Attack1, 10, 10, 0},
    };
    for (const Blow& blow : blows) {
        SCOPED_TRACE(blow.attack);
        const Ref<BossController> boss = Boss(blow.id, blow.attack);
        const Ref<SoldierController> target = Soldier({5.2f, 1});
        const Ref<SoldierController> near = Soldier({5.6f, 1});
        const Ref<SoldierController> far = Soldier({5.85f, 1});
        Move(*boss, blow.move);  // no target: nothing
        EXPECT_FLOAT_EQ(target->currentHp, 100.f);
        Aim(*boss, target);
        Move(*boss, blow.move);
        EXPECT_FLOAT_EQ(100.f - target->currentHp, blow.target);
        EXPECT_FLOAT_EQ(100.f - near->currentHp, blow.near);
        EXPECT_FLOAT_EQ(100.f - far->currentHp, blow.far);
        // The next row puts its units on the same spots, where a splash would also catch any left
        // over from this one.
        for (const Ref<Object> unit :
             {boss->selfTransform, target->selfTransform, near->selfTransform, far->selfTransform})
            unit->Destroy();
        Step();
    }
}

TEST_F(BossAttackTest, SpecialTurnsCallOrCurseButNeverStrike) {
    // The bog witch and the ember tyrant treat a tower as a special turn; the others call, raise or curse on theirs.
    for (const auto& [id, attack, tower] :
         {std::tuple{20001, "Attack20001: {area_toxic: effects/test_spawn}", true},
          std::tuple{20008, "Attack20008: {}", false},
          std::tuple{20002, "Attack20002: {skeletonPrefab: npc/monster/11001}", false},
          std::tuple{20010, "Attack20010: {}", false}, std::tuple{13006, "Attack13006: {}", true}}) {
        SCOPED_TRACE(id);
        const Ref<BossController> boss = Boss(id, attack);
        // A tower stands beyond the witch's cloud, so that nothing but a blow could hurt it.
        const Ref<SoldierController> target = Soldier({tower ? 6.5f : 5.3f, 1});
        target->isTower = tower;
        Aim(*boss, target);
        // Each case has one cause for its special turn: a tower as the target with this flag off,
        // or an ordinary soldier with it on.
        boss->isSpecialAtk = !tower;
        std::size_t called = 0;
        for (int i = 0; i < 40; ++i) {
            const std::size_t before = manager_->listCampB.size();
            Move(*boss, &IAttack::Attack1);
            // The list's growth is summed over all the moves, since a single move need not call
            // anything.
            called += manager_->listCampB.size() - before;
        }
        EXPECT_FLOAT_EQ(target->currentHp, 100.f);
        EXPECT_GT(called, 0u) << "the stage's monsters were called at least once in forty";
        // The called monsters are destroyed and their entries dropped by hand, so the next case
        // begins with an empty list and nobody standing near its boss.
        for (const Ref<Object>& unit : manager_->listCampB) unit->Destroy();
        manager_->listCampB.clear();
        boss->object().Destroy();
        target->object().Destroy();
        Step();
    }
    // The warden's special on a tower is only its blow, doubled on its first move.
    const Ref<BossController> warden = Boss(20010, "Attack20010: {}");
    const Ref<SoldierController> tower = Soldier({5.3f, 1}, 1000.f);
    tower->isTower = true;
    Aim(*warden, tower);
    warden->isSpecialAtk = true;
    // At a roll of 10 the first move takes 20 and the second 10, so 1000 falls to 970.
    Move(*warden, &IAttack::Attack1);
    Move(*warden, &IAttack::Attack2);
    EXPECT_FLOAT_EQ(tower->currentHp, 970.f);
}

TEST_F(BossAttackTest, TheSpinCutsWhatItGatheredLeftThenRight) {
    const Ref<BossController> boss = Boss(20004, "Attack20004: {}", {5, 1}, 15);
    const Ref<SoldierController> left = Soldier({4.5f, 1});
    const Ref<SoldierController> right = Soldier({5.5f, 1});
    const Ref<SoldierController> away = Soldier({6.3f, 1});
    boss->object().Send("AttackSkillAhead");
    EXPECT_FLOAT_EQ(left->currentHp, 100.f) << "nothing gathered yet";

    // This step gathers the foes near the boss and cuts those to the left of its x of 5, for 10
    // points at a roll of 15. The soldier 1.3 away is not gathered, so the later steps pass it by
    // too.
    boss->object().Send("AttackSkillFirst");
    EXPECT_FLOAT_EQ(left->currentHp, 90.f);
    EXPECT_FLOAT_EQ(right->currentHp, 100.f);
    right->object().SetPosition(Vec3{4.8f, 1.f, 1.f});  // the gathered list is kept, the side is tested anew
    // At 4.8 the second soldier now counts as left, so this cut takes 10 from both.
    boss->object().Send("AttackSkillAhead");
    EXPECT_FLOAT_EQ(left->currentHp, 80.f);
    EXPECT_FLOAT_EQ(right->currentHp, 90.f);
    right->object().SetPosition(Vec3{5.5f, 1.f, 1.f});
    // The last cut takes the other side: the soldier back at 5.5 loses 10 more, while the left one
    // keeps its 80.
    boss->object().Send("AttackSkillBack");
    EXPECT_FLOAT_EQ(right->currentHp, 80.f);
    EXPECT_FLOAT_EQ(left->currentHp, 80.f);
    EXPECT_FLOAT_EQ(away->currentHp, 100.f);
}

TEST_F(BossAttackTest, TheHealWaveRoundsHalvesToEven) {
    // The heal is three tenths of the attack: 1.5 goes up to 2 and 4.5 down to 4, each to its even
    // neighbour, while 20 gives 6 with nothing to round.
    for (const auto& [atk, hp] : {std::pair{5, 2}, std::pair{15, 4}, std::pair{20, 6}}) {
        const Ref<BossController> sage =
            Boss(20016, "Attack20016: {fire_fly: battle/test_fire, push_arrow: battle/test_push}", {5, 1}, atk);
        const Ref<HealProbe> ally = Make(
                                        "tag: Monster\nlayer: Monster_Layer\nHealProbe: {}\nCircleCollider: {radius: "
                                        "0.2}\nposition: [6, 1]")
                                        ->Get<HealProbe>();
        const Ref<SoldierController> target = Soldier({5.3f, 1});
        Aim(*sage, target);
        sage->isSpecialAtk = true;
        // A special turn need not bring the heal, so up to 40 are tried, stopping at the first
        // one. The check after the loop keeps `front()` from being called on an empty list.
        for (int i = 0; i < 40 && ally->heals.empty(); ++i) Move(*sage, &IAttack::Attack1);
        ASSERT_FALSE(ally->heals.empty());
        EXPECT_EQ(ally->heals.front(), hp) << "atk " << atk;
        EXPECT_FLOAT_EQ(target->currentHp, 100.f) << "a special volley strikes nobody";
        sage->object().Destroy();
        ally->object().Destroy();
        target->object().Destroy();
        Step();
    }
}

TEST_F(BossAttackTest, APushArrowSlidesOneUnitASecondAndNoEarlierUseCutsItsNextShort) {
    const Template prefab = Template::Load("battle/test_push");
    const Ref<BossController> boss = Boss(13018, "Attack13018: {push_arrow: battle/test_push}");
    // A foe that stays where it stands, whatever the battle around it does.
    const Ref<SlowProbe> target =
        Make("tag: Soldier\nlayer: Soldier_Layer\nSlowProbe: {}\nposition: [7, 1]")->Get<SlowProbe>();
    boss->target = &target->object();
    boss->soldierBase = target;
    // With a single copy in the pool, each later call hands out this same arrow, so anything left
    // running from one use would show in the next.
    PoolManager::instance()->CreatePool(prefab, 1);
    boss->object().Send("CallArrow");
    const Ref<Object> arrow = Shown(prefab).at(0);
    // The aim is five beyond the foe at 7. From the boss at 5 that is seven units, or seven
    // seconds at one unit a second, but the arrow is given back after three.
    EXPECT_FLOAT_EQ(arrow->Get<PushArrowEffect>()->targetPos, 12.f);
    Run(2.f);
    EXPECT_NEAR(arrow->Position().x, 7.f, 0.05f);
    Run(1.1f);
    EXPECT_FALSE(arrow->IsActive()) << "gone three seconds after it was taken, short of its aim";

    // Taken again from elsewhere, facing left, while its first slide would still run.
    boss->object().SetPosition(Vec3{3, 1, 1});
    // True turns the boss to the left, while the arrow's own `isFace` is then false. The aim
    // becomes 7 - 5 = 2, one unit from the boss at 3, so this slide ends after one second, well
    // before the three-second limit.
    boss->isFacing = true;
    boss->object().Send("CallArrow");
    ASSERT_TRUE(arrow->IsActive());
    EXPECT_FLOAT_EQ(arrow->Get<PushArrowEffect>()->targetPos, 2.f);
    EXPECT_FALSE(arrow->Get<PushArrowEffect>()->isFace);
    Run(0.5f);
    EXPECT_NEAR(arrow->Position().x, 2.5f, 0.05f);
    Run(0.6f);
    EXPECT_FALSE(arrow->IsActive()) << "given back where its slide ends";

    // Taken again within three seconds of that hand-out: its earlier give-back no longer applies.
    boss->isFacing = false;
    // The previous hand-out was 1.1 s ago, so its three-second give-back would fall 1.9 s into
    // this use. An arrow still out at 2.5 s shows that it was dropped; the one that ends this use
    // counts from this call.
    boss->object().Send("CallArrow");
    Run(2.5f);
    EXPECT_TRUE(arrow->IsActive());
    Run(0.6f);
    EXPECT_FALSE(arrow->IsActive());
}

TEST_F(BossAttackTest, AFlyingFireLandsInAFixedTimeStunsTheUnitsInItsBoxAndLeavesAMonster) {
    const Ref<Object> fire = Template::Load("battle/test_flying").Instantiate(Vec3{-3, 3, 0});
    Step();
    const Ref<SoldierController> soldier = Soldier({10.5f, 1});
    const Ref<SoldierController> tower = Soldier({9.6f, 1});
    tower->isTower = true;
    const Ref<SoldierController> beside = Soldier({11.6f, 1});
    const Ref<Skill2_13006> flight = fire->Get<Skill2_13006>();
    // The flight carries its own blow, so damage, stun, layers and landing point are all filled in
    // before `DoMove` starts it.
    flight->damage = 30.f;
    flight->timeStun = 3.f;
    flight->targetLayerMask = LayerMask::Of("Soldier_Layer");
    flight->toPosition = Vec3{10, 1, 0};
    flight->DoMove();
    // Still in the air at 0.3 s and down by 0.45 s. Damage and the new monster both belong to the
    // landing, so neither may show at the first check.
    Run(0.3f);
    EXPECT_FLOAT_EQ(soldier->currentHp, 100.f);
    EXPECT_TRUE(manager_->listCampB.empty());
    Run(0.15f);
    EXPECT_FLOAT_EQ(soldier->currentHp, 70.f);
    EXPECT_FLOAT_EQ(tower->currentHp, 100.f) << "towers are skipped";
    EXPECT_FLOAT_EQ(beside->currentHp, 100.f) << "outside the box";
    ASSERT_EQ(manager_->listCampB.size(), 1u);
    EXPECT_FLOAT_EQ(manager_->listCampB[0]->Position().x, 10.f);
    EXPECT_FALSE(fire->IsActive()) << "without a clip it is given back on landing";
}

TEST_F(BossAttackTest, TheFrostColossusChillsTheSoldiersNearItEveryFrameWithoutAFoe) {
    const Ref<BossController> colossus = Boss(13007, "Attack13007: {area_slow: effects/test_spawn}");
    // Each probe has a collider of radius 0.2, so seen from the colossus at x = 5 the near one
    // begins at 1.3 and the other at 2.3; the chill must end between the two.
    const auto probe = [&](float x) {
        return Make("tag: Soldier\nlayer: Soldier_Layer\nSlowProbe: {}\nCircleCollider: {radius: 0.2}\nposition: [" +
                    std::to_string(x) + ", 1]")
            ->Get<SlowProbe>();
    };
    const Ref<SlowProbe> near = probe(6.5f), away = probe(7.5f);
    // The boss has no target and its controller is disabled, so the chill comes from the attack
    // component's own frame update: three frames, three slows.
    Step(3);
    EXPECT_EQ(near->slowed, 3);
    EXPECT_EQ(away->slowed, 0);
    ASSERT_EQ(colossus->object().Children().size(), 1u) << "its ring of frost";
    colossus->isDead = true;
    Step();
    EXPECT_EQ(near->slowed, 3) << "a fallen colossus chills nobody";
}

TEST_F(BossAttackTest, TheMountainKingsRowsHitATallUnitOncePerRowCrossed) {
    const Ref<BossController> king = Boss(12018, "Attack12018: {}", {5, 1}, 10);
    // With rows 0.4 apart, three can cross the tall box, which spans 0.9 to 1.9 in height, while
    // the small circle from 0.8 to 1.2 meets just one.
    king->verticalDistanceBetweenRays = 0.4f;
    const Ref<SoldierController> tall =
        Template::Load("npc/_test_tall").Instantiate(Vec3{6, 0.9f, 0.9f})->Get<SoldierController>();
    tall->hp = tall->currentHp = 1000.f;
    // Stands beyond the tall soldier as seen from the king, so its loss of 30 shows that a row
    // goes on past the first unit it hits.
    const Ref<SoldierController> small = Soldier({6.5f, 1}, 1000.f);
    const Ref<SoldierController> behind = Soldier({4, 1}, 1000.f);
    Step();
    // No target has been set: unlike the blows in the table above, the rows find their foes by
    // themselves.
    Move(*king, &IAttack::Skill2);
    EXPECT_FLOAT_EQ(tall->currentHp, 910.f) << "three rows of 30";
    EXPECT_FLOAT_EQ(small->currentHp, 970.f);
    EXPECT_FLOAT_EQ(behind->currentHp, 1000.f) << "the rows run the way it faces";
}

}  // namespace
}  // namespace tv
