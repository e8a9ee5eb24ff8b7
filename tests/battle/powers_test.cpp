// The objects that the support skills, the bag items and the enemy's skills put on the field.

#include <map>
#include <string>

#include "battle_test.hpp"
#include "platform/content/reflect.hpp"
#include "platform/physics/collider.hpp"
#include "units/effect_objects.hpp"
#include "units/monster_areas.hpp"
#include "units/projectiles.hpp"
#include "units/support_skills.hpp"
#include "utils/pool_manager.hpp"

namespace tv {

/// A unit of either side that counts the effects it is told of.
class EffectCounter final : public MonsterBase {
public:
    using MonsterBase::Poison;
    using MonsterBase::RecoverHp;

    // Reading a name that was never told inserts it with a count of 0, so a test can ask for an
    // effect that should not have come without checking for it first.
    std::map<std::string, int> told;
    float lastTime = 0.f;
    int lastAmount = 0;

    void Thunder() override { ++told["Thunder"]; }
    void Freeze() override { ++told["Freeze"]; }
    void Poison() override { ++told["Poison"]; }
    void Wrath() override { ++told["Wrath"]; }
    void SpeedUp() override { ++told["SpeedUp"]; }
    // Shares lastAmount and lastTime with RecoverHp, so these hold the values of whichever of the
    // two calls came last.
    void Mist(int armor, float time) override {
        ++told["Mist"];
        lastAmount = armor;
        lastTime = time;
    }
    void RecoverHp(float time, float /*rate*/, int hp) override {
        ++told["RecoverHp"];
        lastAmount = hp;
        lastTime = time;
    }
};
TV_COMPONENT(EffectCounter, MonsterBase)

/// Counts the shots launched with it and keeps the last one's blow.
class ShotCounter final : public BulletBase, public IReusable {
public:
    // Static because the tower takes its bullets from a template and the test never holds one; the
    // counts have to outlive the single copy. The fixture resets only launched, so lastId and
    // lastDamage mean something only once a shot has been counted.
    static inline int launched = 0;
    static inline int lastId = 0;
    static inline float lastDamage = 0.f;

    void OnObjectReuse() override {}
    void Destroy() override { object().SetActive(false); }
    // Reads id and damage at the moment of launch, so the shooter must have set both by then. The
    // copy switches itself off at once: it never flies or hits, and the monster's health plays no
    // part in the shot count.
    void LinearLaunch(Vec3 /*from*/, Vec3 /*to*/, float /*speed*/) override {
        ++launched;
        lastId = id;
        lastDamage = damage;
        object().SetActive(false);
    }
};
TV_COMPONENT(ShotCounter, BulletBase)

namespace {

class PowersTest : public LoadedBattleTest {
protected:
    PowersTest() {
        ShotCounter::launched = 0;
        Define("test/shell", "BoxCollider: {size: [0.7, 0.35], isTrigger: true}\nSupportFire: {boxCollider: .}");
        Define("test/hellfire", "BoxCollider: {size: [0.7, 0.35], isTrigger: true}\nFireEffect: {boxCollider: .}");
        Define("test/mist", "BoxCollider: {size: [3, 0.9], isTrigger: true}\nSupportMist: {boxCollider: .}");
        Define("test/bolt", "ShotCounter: {}");
        Define("test/tower", "SupportTower: {layerMask: Monster_Layer, bullet: test/bolt}");
        Define("test/moss",
               "AreaRecoverHpEffect: {targetLayerMask: Monster_Layer, targetLayerSoldierMask: Soldier_Layer}");
        // The name serves as both the path and the component, so "Thunder" gives test/Thunder
        // holding a Thunder. Both layers are in the mask on purpose: a unit of the wrong side can
        // then be spared only by the area's own choice, not by the mask.
        for (const char* area : {"Thunder", "Freeze", "Poison", "Wrath", "Speed"}) {
            Define(std::string("test/") + area,
                   std::string(area) + ": {timeDestroy: 1, targetLayerMask: [Monster_Layer, Soldier_Layer]}");
        }
    }

    // Hands out a copy with its template's values. Whatever a test writes into it must be written
    // before the next Step, as the real droppers do in the frame of the hand-out.
    static Ref<Object> Place(const std::string& prefab, Vec2 at) {
        return PoolManager::instance()->ReuseObject(Template::Load(prefab), Vec3{at, 0.f});
    }
    /// A unit that counts what it is told, tagged and layered for its side.
    Ref<EffectCounter> Counter(Vec2 at, bool monster = true) {
        // The component is a MonsterBase for both sides, so only the tag and the layer make a unit
        // a soldier here.
        const Ref<Object> unit = Make(std::string("tag: ") + (monster ? "Monster" : "Soldier") +
                                      "\nlayer: " + (monster ? "Monster_Layer" : "Soldier_Layer") +
                                      "\nCircleCollider: {radius: 0.2}\nEffectCounter: {}");
        unit->SetPosition(Vec3{at, 0.f});
        return unit->Get<EffectCounter>();
    }
};

TEST_F(PowersTest, AShellFallsOntoItsMarkAndBurnsOnlyTheFirstMonsterThatIsNoTower) {
    GameStatic::SkillPrefs[0].level = 10;
    // The tower shares its spot with the first monster, so distance cannot be what spares it.
    const Ref<MonsterController> tower = Monster({5.f, 1.f}, 1000.f);
    tower->isTower = true;
    const Ref<MonsterController> first = Monster({5.f, 1.f}, 1000.f), second = Monster({5.1f, 1.f}, 1000.f);

    // The dropper aims the shell after the hand-out, in the same frame.
    const Ref<Object> shell = Place("test/shell", {5.f, 0.f});
    shell->Get<SupportFire>()->targetPos = Vec3{5.f, 1.f, 0.f};
    // The shell starts at 1 + 4 = 5 and has come down 2 after half a second. The full 4 take about
    // a second, which the next 0.6 s complete.
    Run(0.5f);
    EXPECT_NEAR(shell->Position().y, 3.f, 0.1f);  // halfway down from 4 above its mark
    EXPECT_FLOAT_EQ(first->currentHp, 1000.f);
    Run(0.6f);
    EXPECT_FLOAT_EQ(shell->Position().y, 1.f);
    EXPECT_FLOAT_EQ(tower->currentHp, 1000.f);
    // The sum leaves open which of the two burns. A hit on both would leave 2000 - 834 = 1166.
    EXPECT_FLOAT_EQ(first->currentHp + second->currentHp, 2000.f - 417.f);  // 233 x 1.06^10, once
    EXPECT_FALSE(shell->Get<Collider>()->IsEnabled());
}

TEST_F(PowersTest, AHellfireFallsFromOverItsAimAndBurnsOneSoldier) {
    const Ref<SoldierController> a = Soldier({3.f, 0.f}, 500.f), b = Soldier({3.1f, 0.f}, 500.f);
    const Ref<Object> fire = Place("test/hellfire", {3.f, 0.f});
    const Ref<FireEffect> effect = fire->Get<FireEffect>();
    // The aim's height only sets where the fall begins, 2 + 4 = 6. The fire lands at height 0,
    // where it was handed out and where the soldiers stand.
    effect->targetPos = Vec3{3.f, 2.f, 0.f};
    effect->damage = 50.f;
    Step();
    EXPECT_NEAR(fire->Position().y, 6.f, 0.2f);  // 4 above the aim's height, over where it was handed out
    Run(0.6f);
    EXPECT_FLOAT_EQ(fire->Position().y, 0.f);
    EXPECT_FLOAT_EQ(a->currentHp + b->currentHp, 950.f);
}

TEST_F(PowersTest, AHealingGroundHealsByTheValuesItsHealerWritesAfterTheHandOut) {
    const Ref<SoldierController> soldier = Soldier({4.f, 0.f}, 100.f);
    // Below full health, so that there is room for the 7 points to show: 50 + 7 = 57.
    soldier->currentHp = 50.f;
    const Ref<Object> moss = Place("test/moss", {4.f, 0.f});
    moss->Get<AreaRecoverHpEffect>()->hp = 7;
    moss->Get<AreaRecoverHpEffect>()->isHypnotize = true;
    Step();
    EXPECT_FLOAT_EQ(soldier->currentHp, 57.f);  // the first tick, at the end of the frame it came in
}

TEST_F(PowersTest, TheMistHardensTheSoldiersWhoWalkIntoIt) {
    const Ref<EffectCounter> inside = Counter({6.f, 0.f}, false), monster = Counter({6.2f, 0.f});
    const Ref<EffectCounter> later = Counter({10.f, 0.f}, false);
    Place("test/mist", {6.f, 0.f});
    // The box is 3 wide, so it covers x from 4.5 to 7.5: the first soldier and the monster are
    // inside it, the one at 10 is not.
    Step();
    EXPECT_EQ(inside->told["Mist"], 1);
    EXPECT_EQ(inside->lastAmount, 48);
    EXPECT_FLOAT_EQ(inside->lastTime, 5.f);
    EXPECT_EQ(monster->told["Mist"], 0);
    later->object().SetPosition(Vec3{6.5f, 0.f, 0.f});
    Run(1.f);
    EXPECT_EQ(later->told["Mist"], 1);
    Run(4.5f);  // gone after 5 s
    // He has to leave and come back, because only a fresh entry could harden him again. By now
    // more than 5.5 s have passed, so the count must stay at 1.
    later->object().SetPosition(Vec3{10.f, 0.f, 0.f});
    Step();
    later->object().SetPosition(Vec3{6.5f, 0.f, 0.f});
    Step();
    EXPECT_EQ(later->told["Mist"], 1);
}

TEST_F(PowersTest, EachBagItemActsOnceOnItsOwnSideWithinItsBox) {
    struct Case {
        const char* item;
        // The key in EffectCounter::told, which is not always the item's name: the Speed item
        // calls SpeedUp.
        const char* told;
        bool onMonsters;
        float reach;  ///< Half the box's width.
    };
    const Case cases[] = {
        {"Thunder", "Thunder", true, 1.f}, {"Freeze", "Freeze", true, 1.5f},  {"Poison", "Poison", true, 1.425f},
        {"Wrath", "Wrath", false, 1.4f},   {"Speed", "SpeedUp", false, 1.4f},
    };
    float x = 0.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // The units of earlier cases stay on the field, so each case moves 10 further on, well
        // beyond the widest reach of 1.5.
        x += 10.f;
        const Ref<EffectCounter> near = Counter({x + c.reach - 0.1f, 0.f}, c.onMonsters);
        // The units' colliders have a radius of 0.2, so this one must stand more than that outside
        // the box. For Thunder the edge is at 11, its centre at 11.3 and its circle begins at
        // 11.1.
        const Ref<EffectCounter> far = Counter({x + c.reach + 0.3f, 0.f}, c.onMonsters);
        // Stands in the very middle of the area, so only its side can keep the effect from it.
        const Ref<EffectCounter> foe = Counter({x, 0.f}, !c.onMonsters);
        const Ref<Object> area = Place(std::string("test/") + c.item, {x, 0.f});
        Run(0.5f);
        EXPECT_EQ(near->told[c.told], 1);
        EXPECT_EQ(far->told[c.told], 0);
        EXPECT_EQ(foe->told[c.told], 0);
        Run(0.6f);
        EXPECT_FALSE(area->IsActiveSelf());
    }
}

TEST_F(PowersTest, ThunderStrikesEverySecondItLivesAndPoisonSparesBossesAndTowers) {
    // The first strike comes at once and the others a second apart: a life of 3 s has strikes at
    // 0, 1 and 2, while 3.5 s leaves room for one more at 3.
    for (const auto& [life, strikes] : {std::pair{"3", 3}, std::pair{"3.5", 4}}) {
        const Ref<EffectCounter> monster = Counter({40.f + strikes, 0.f});
        Define(std::string("test/storm-") + life,
               std::string("Thunder: {targetLayerMask: Monster_Layer, timeDestroy: ") + life + "}");
        Place(std::string("test/storm-") + life, {40.f + strikes, 0.f});
        // Outlasts both lives, so the first storm is over before the second monster appears one
        // unit away. The second storm may reach the first monster, but that count has been read by
        // then.
        Run(5.f);
        EXPECT_EQ(monster->told["Thunder"], strikes) << life << " s";
    }

    // All three stand well within the poison's reach of 1.425. The plain one shows that the area
    // did act, without which the two zeros would prove nothing.
    const Ref<EffectCounter> boss = Counter({60.f, 0.f}), tower = Counter({60.1f, 0.f}), plain = Counter({60.2f, 0.f});
    boss->isBoss = true;
    tower->isTower = true;
    Place("test/Poison", {60.f, 0.f});
    Step();
    EXPECT_EQ(boss->told["Poison"] + tower->told["Poison"], 0);
    EXPECT_EQ(plain->told["Poison"], 1);
}

TEST_F(PowersTest, TheWatchtowerShootsAFifthOfASecondApartButNeverTheCastleOrATower) {
    struct Case {
        const char* what;
        bool castleFirst, onlyATower;
        int shotsInASecond;
    };
    const Case cases[] = {
        {"a monster in range", false, false, 4},
        {"the enemy castle is the first in range", true, false, 0},
        {"only an enemy tower", false, true, 0},
    };
    float x = 0.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Monsters and the castle of earlier cases are not removed, so each tower gets ground of
        // its own.
        x += 20.f;
        ShotCounter::launched = 0;
        // Put down before the monster and nearer to the tower. No shot at all is expected,
        // although a monster that could be shot stands one unit behind: the tower does not pass on
        // to the next in range.
        if (c.castleFirst)
            Make("tag: CampB\nlayer: Monster_Layer\nCircleCollider: {radius: 0.5}")->SetPosition({x + 1.f, 0.f, 0.f});
        const Ref<MonsterController> monster = Monster({x + 2.f, 0.f}, 1000.f);
        monster->isTower = c.onlyATower;
        const Ref<Object> tower = Place("test/tower", {x, 0.f});
        Run(1.f);
        EXPECT_EQ(ShotCounter::launched, c.shotsInASecond);
        if (c.shotsInASecond > 0) {
            EXPECT_EQ(ShotCounter::lastId, kTowerAttacker);
            EXPECT_FLOAT_EQ(ShotCounter::lastDamage, 180.f);
            // Together with the first second this makes 10.5 s, past the end of its shooting, so
            // another second must add nothing to the count.
            Run(9.5f);  // it stops shooting 10 s after it rose
            const int shot = ShotCounter::launched;
            Run(1.f);
            EXPECT_EQ(ShotCounter::launched, shot);
        }
        // Keeps this tower from adding shots to the count of the next case.
        tower->SetActive(false);
    }
}

TEST_F(PowersTest, ARopeMarkLastsTheHoldsOwnTimeAndGoesHomeToItsPool) {
    const Template rope = Define("test/rope", "SnareEffect: {}");
    PoolManager::instance()->CreatePool(rope, 1);
    const Ref<SoldierController> held = Soldier({2.f, 0.f});
    const Ref<Object> mark = manager_->AddRopeEffect(rope, Vec3{0.f, 0.5f, 0.f}, &held->object(), 1.5f);
    // Read while the mark still hangs on the soldier, since this is the parent it must return to.
    // Left under the soldier, it would share his fate instead of waiting in its pool.
    const Ref<Object> home = mark->Get<SnareEffect>()->rootParent;
    EXPECT_EQ(mark->Parent().get(), &held->object());
    Run(1.4f);
    EXPECT_TRUE(mark->IsActiveSelf());
    Run(0.2f);  // a time of 1.5 s is not taken for 2
    EXPECT_FALSE(mark->IsActiveSelf());
    EXPECT_EQ(mark->Parent(), home);
}

TEST_F(PowersTest, ASkillObjectHitsTheSideOppositeItsCaster) {
    const Ref<EffectCounter> monster = Counter({1.f, 0.f}), soldier = Counter({2.f, 0.f}, false);
    EXPECT_EQ(OpposingTag(monster->object()), "Soldier");
    EXPECT_EQ(OpposingTag(soldier->object()), "Monster");
    // The tag is still "Monster", so the flag alone turns the answer round.
    monster->isHypnotize = true;
    EXPECT_EQ(OpposingTag(monster->object()), "Monster");
}

}  // namespace
}  // namespace tv
