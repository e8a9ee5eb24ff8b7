/*
 * Tests the shared frame under the attack components by running small test-only attacks on units
 * of a loaded battle. The fixture makes a monster from a template that carries the test archer,
 * fixes its damage range and can hand it a target; a test then calls a move directly and reads hit
 * points, pools or the enemy camp's list. A move works on the target and unit that its controller
 * holds at the call, so aiming comes first. Shots also need game time to run before their damage
 * shows.
 */
#include <set>

#include "attacks/attack_base.hpp"
#include "battle_test.hpp"
#include "platform/content/reflect.hpp"
#include "platform/navigation/walkable_area.hpp"
#include "units/health.hpp"
#include "utils/pool_manager.hpp"

namespace tv {

/// An archer of the enemy side as the monsters' components are written: it names its numbers, the frame does the rest.
class TestArcher final : public MonsterAttackBase {
public:
    Template arrow, pup;

    void Start() override {
        MonsterAttackBase::Start();
        // Two archers run this in the pool test, yet the pool ends with 10 copies and not 20: a
        // later unit of the kind adds nothing to a pool that exists.
        PreparePool(arrow, 10);
    }
    void Attack1() override { ShootCurved(arrow, {.speed = 2.f, .gravity = 3.f, .radius = 0.3f}); }
    void Attack2() override { Strike(RollDamage()); }
    void Skill1() override { Summon(pup, 3); }
};

/// A legend soldier's bow, whose arrows carry its id.
class TestBow final : public SoldierAttackBase {
public:
    Template arrow;

    void Attack1() override { ShootStraight(arrow, {.speed = 2.f, .radius = 0.3f}); }
};

/// Strikes back when it is told to.
class Mirror final : public SoldierBase {
public:
    std::vector<Ref<Object>> struck;
    void ReflectDamage(Ref<Object> attacker, float /*damage*/) override { struck.push_back(attacker); }
};

// The registered names let a template fill the fields, as `TestArcher: {arrow: ..., pup: ...}`
// does below. The bow is added in code instead, so its arrow is assigned by hand.
TV_COMPONENT(TestArcher, MonsterAttackBase, arrow, pup)
TV_COMPONENT(TestBow, SoldierAttackBase, arrow)
TV_COMPONENT(Mirror, SoldierBase)

namespace {

class AttackFrameTest : public LoadedBattleTest {
protected:
    AttackFrameTest() {
        Define("npc/test_archer",
               "extends: npc/monster/11001\nTestArcher: {arrow: battle/monster_arrow, pup: npc/monster/11001}");
    }
    // Steps one frame before it writes the damage range, so that the first frame cannot replace
    // the numbers the test relies on.
    Ref<MonsterController> Archer(Vec2 at, int atkMin = 10, int atkMax = 10) {
        const Ref<Object> unit = Template::Load("npc/test_archer").Instantiate(Vec3{at, at.y});
        Step();
        const Ref<MonsterController> archer = unit->Get<MonsterController>();
        archer->atkMin = atkMin;
        archer->atkMax = atkMax;
        return archer;
    }
    // Sets the object to aim at and the controller that takes the damage together, so that both
    // name the same soldier.
    static void Aim(MonsterController& monster, const Ref<SoldierController>& at) {
        monster.target = at->selfTransform;
        monster.soldierBase = at;
    }
};

TEST_F(AttackFrameTest, ADamageRollNeverReachesItsTop) {
    const Ref<MonsterController> archer = Archer({2, 1}, 10, 13);
    const Ref<TestArcher> attack = archer->object().Get<TestArcher>();
    std::set<float> rolls;
    // If three values come up equally often, 300 rolls miss one of them with a chance of about
    // 10^-52, so the exact set can be expected.
    for (int i = 0; i < 300; ++i) rolls.insert(attack->RollDamage());
    EXPECT_EQ(rolls, (std::set<float>{10.f, 11.f, 12.f}));
    // With equal ends there is no value below the top to pick, and the roll gives that one number.
    archer->atkMax = 10;
    EXPECT_FLOAT_EQ(attack->RollDamage(), 10.f);
}

TEST_F(AttackFrameTest, AMonsterHitsItsSoldierOrWhileHypnotisedItsMonster) {
    const Ref<MonsterController> archer = Archer({2, 1});
    const Ref<IAttack> moves = archer->object().Get<IAttack>();
    moves->Attack2();  // no target: nothing, quietly

    const Ref<SoldierController> soldier = Soldier({2.5f, 1});
    Aim(*archer, soldier);
    moves->Attack2();
    EXPECT_FLOAT_EQ(soldier->currentHp, 90.f);

    const Ref<MonsterController> other = Monster({3, 1});
    archer->isHypnotize = true;
    // The soldier is cleared and the other monster filled in, so the blow has to land through
    // `monsterBase`; the soldier keeps the 90 that the first strike left.
    archer->soldierBase = nullptr;
    archer->target = other->selfTransform;
    archer->monsterBase = other;
    moves->Attack2();
    EXPECT_FLOAT_EQ(other->currentHp, 90.f);
    EXPECT_FLOAT_EQ(soldier->currentHp, 90.f);
}

TEST_F(AttackFrameTest, AShotCarriesItsCastersBlowAfterTheCasterIsGone) {
    const Ref<MonsterController> archer = Archer({1, 1}, 7, 7);
    const Ref<SoldierController> soldier = Soldier({3, 1});
    Aim(*archer, soldier);
    archer->object().Get<IAttack>()->Attack1();
    // The caster goes while its arrow is in the air, so the 7 points must have been settled at the
    // shot: 100 - 7 = 93.
    archer->object().Destroy();
    Run(0.6f);
    EXPECT_FLOAT_EQ(soldier->currentHp, 93.f);

    const Ref<SoldierController> legend = Soldier({1, 1});
    const Ref<TestBow> bow = legend->object().Add<TestBow>();
    bow->arrow = Template::Load("battle/arrow");
    bow->hitsWithId = true;
    legend->selfID = 61003;
    legend->atkMin = legend->atkMax = 50;
    // A blow of 50 exceeds these 40 points, so the arrow kills, and by then only the id it carries
    // can name the shooter. Two units at speed 2 take about a second, which the run of 1.1 s
    // covers.
    const Ref<MonsterController> monster = Monster({3, 1}, 40.f);
    legend->target = monster->selfTransform;
    legend->monsterBase = monster;
    bow->Attack1();
    legend->object().Destroy();
    Run(1.1f);
    EXPECT_TRUE(monster->isDead);
    EXPECT_EQ(GameStatic::TrackingEnemiesDestroyedBySoldier, 1) << "the kill is the legend's";
}

TEST_F(AttackFrameTest, TheFirstUnitOfAKindMakesItsPoolAndSummonsStandOnTheGround) {
    // Half a unit from the ground's right edge at x = 14, so a pup placed up to a unit away would
    // fall outside if the summon did not keep to the ground.
    const Ref<MonsterController> archer = Archer({13.5f, 1});
    Archer({2, 1});
    EXPECT_EQ(PoolManager::instance()->poolDictionary.at(Template::Load("battle/monster_arrow")).queue.size(), 10u);

    archer->object().Get<IAttack>()->Skill1();
    ASSERT_EQ(manager_->listCampB.size(), 3u);
    const Ref<WalkableArea> ground = WalkableArea::Current();
    for (const Ref<Object>& pup : manager_->listCampB) {
        EXPECT_TRUE(ground->Contains(Vec2(pup->Position())));
        EXPECT_LE(glm::distance(Vec2(pup->Position()), Vec2{13.5f, 1.f}), 1.01f);
        EXPECT_FLOAT_EQ(pup->Position().z, pup->Position().y);
    }
}

TEST_F(AttackFrameTest, ACircleHitTakesTheTagOnTheTargetLayers) {
    const Ref<MonsterController> archer = Archer({1, 1}, 5, 9);
    const Ref<SoldierController> a = Soldier({3, 1});
    const Ref<SoldierController> b = Soldier({3.3f, 1});
    const Ref<MonsterController> foe = Monster({3.1f, 1});
    const Ref<TestArcher> attack = archer->object().Get<TestArcher>();
    // The soldiers stand 0.1 and 0.2 from the centre and both count. The monster stands on the
    // centre itself and is passed over.
    EXPECT_EQ(attack->CircleHit({3.1f, 1}, 0.5f, "Soldier", 10.f), 2);
    EXPECT_FLOAT_EQ(a->currentHp, 90.f);
    EXPECT_FLOAT_EQ(b->currentHp, 90.f);
    EXPECT_FLOAT_EQ(foe->currentHp, 100.f);
    EXPECT_EQ(attack->CircleHit({3.1f, 1}, 0.5f, "Monster", 10.f), 0) << "monsters are not on its target layers";
    // Without a damage argument the hit uses the archer's own roll, 5 to 8 from a range of 5 to 9,
    // which leaves 90 - 8 = 82 up to 90 - 5 = 85.
    EXPECT_EQ(attack->CircleHit({3.1f, 1}, 0.5f, "Soldier"), 2);
    for (const auto& soldier : {a, b}) {
        EXPECT_GE(soldier->currentHp, 82.f);
        EXPECT_LE(soldier->currentHp, 85.f);
    }
}

TEST_F(AttackFrameTest, TheRelaysStealLifeAndReflect) {
    const Ref<SoldierController> thief = Soldier({2, 1}, 100.f);
    // Starting at 50 of 100 leaves room for the healing, so that a cap at full health cannot hide
    // how 10.5 is rounded.
    thief->currentHp = 50.f;
    AttackRelays::LifeSteal(*thief, 21);
    EXPECT_FLOAT_EQ(thief->currentHp, 50.f);
    thief->isLifeSteal = true;
    AttackRelays::LifeSteal(*thief, 21);
    EXPECT_FLOAT_EQ(thief->currentHp, 60.f) << "half of 21, halves to even";

    const Ref<Mirror> mirror = Make("Mirror: {}")->Get<Mirror>();
    const Ref<Object> attacker = NewObject("attacker");
    AttackRelays::Reflect(mirror, attacker, 5.f);
    EXPECT_TRUE(mirror->struck.empty());
    // The same call before and after this line shows that the relay checks the flag itself; the
    // override above records whatever reaches it.
    mirror->isReflect = true;
    AttackRelays::Reflect(mirror, attacker, 5.f);
    EXPECT_EQ(mirror->struck, std::vector<Ref<Object>>{attacker});
}

}  // namespace
}  // namespace tv
