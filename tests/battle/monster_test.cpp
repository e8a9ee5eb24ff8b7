/*
 * Drives monsters through a loaded battle and checks how they walk, choose a target, strike, die,
 * return to the pool and scale with the stage. The fixture defines a plain stat sheet and a
 * short-clip rig, loads the battle and puts a recording castle at the left end of the lane. Foe
 * then hands out monsters from the pool and Spy places recording soldiers. Some tests let the
 * monster's own state machine run, while others pin it with Aim and call a move directly, reading
 * the result off the spy. The last test needs no monster in the field: it weighs the stage data
 * with the game's formulas.
 */
#include <algorithm>

#include "battle_test.hpp"
#include "platform/animation/animator.hpp"
#include "platform/content/reflect.hpp"
#include "state/data_assets.hpp"
#include "state/formula.hpp"
#include "units/health.hpp"
#include "utils/pool_manager.hpp"

namespace tv {
namespace {

/// A soldier that records the effects it is given and takes blows without armour.
class EffectSpy final : public SoldierBase, public IHealth {
public:
    // The damage overloads add into one sum, so a test can't tell from it whether a blow came as a
    // plain hit or a splash. The two times keep the last value given and stay 0 if the effect
    // never came; healed and slowed add up.
    float taken = 0.f;
    int healed = 0;
    float armourBroken = 0.f, silenced = 0.f;
    int slowed = 0;

    void ApplyDamage(float damage) override { taken += damage; }
    void ApplyDamage(int /*id*/, float damage) override { taken += damage; }
    void ApplyDamageToNeighbourOject(float damage, float /*radius*/) override { taken += damage; }
    void ApplyDamageToNeighbourOject(int /*id*/, float damage, float /*radius*/) override { taken += damage; }
    void AdditionHealth(int hp) override { healed += hp; }
    // Spy gives its units a box 0.8 high standing on their position, so 0.4 up is the middle of
    // the body.
    Vec2 centerPoint() const override { return Vec2(object().Position()) + Vec2{0.f, 0.4f}; }
    void ArmorBreaking(float time) override { armourBroken = time; }
    void Silent(float time) override { silenced = time; }
    void Slow() override { ++slowed; }
};
TV_COMPONENT(EffectSpy, SoldierBase)

class MonsterTest : public BattleTest {
protected:
    MonsterTest() {
        Define("data/monsters/test", R"(
id: 11001
baseHp: 200
baseAtk: 20
atkRange: 0.5
atkSpeed: 1
moveSpeed: 2
killReward: 15
)");
        // Every move lands through its own relay a tenth of a second into a short clip.
        Define("rigs/test-moves", R"(
idle: {length: 1, loop: true}
walk: {length: 1, loop: true}
strike: {length: 0.3, events: [0 OnAnimationStart, 0.1 TriggerAttack1, end OnAnimationEnd]}
heavy: {length: 0.3, events: [0 OnAnimationStart, 0.1 TriggerAttack2, end OnAnimationEnd]}
special: {length: 0.3, events: [0 OnAnimationStart, 0.1 TriggerSkill1, end OnAnimationEnd]}
die: {length: 0.3, events: [end EventDeadComplete]}
)");
        // Each trigger leads to one state and each state to one clip, so the name of the current
        // state tells which move was chosen. Death can be entered from any state, and its clip
        // ends in the event that finishes the monster off.
        Define("rigs/test-monster", R"(
clips: rigs/test-moves
parameters: {run: bool, atk1: trigger, atk2: trigger, skill1: trigger, dead: trigger}
layers:
  body:
    start: idle
    any: [die on dead]
    states:
      idle: {clip: idle, go: [walk if run, strike on atk1, heavy on atk2, special on skill1]}
      walk: {clip: walk, go: [idle if !run, strike on atk1, heavy on atk2, special on skill1]}
      strike: {clip: strike, go: [idle after 1]}
      heavy: {clip: heavy, go: [idle after 1]}
      special: {clip: special, go: [idle after 1]}
      die: die
)");
        // The castle's body is a child, as in the game: a monster that reaches it aims at the castle itself.
        // The hero and the free soldiers that the battle's start brings stand aside, out of every search.
        Define("npc/soldier/50001", "tag: Soldier\nSoldierController: {}");
        Define("npc/player/90001", "tag: Soldier\nSoldierController: {}");
        Load();
        const Ref<Object> castle = Make(R"(
name: castle
layer: Soldier_Layer
EffectSpy: {isTower: true}
children:
  gate:
    tag: CampA
    BoxCollider: {size: [1, 3], offset: [0, 0.5]}
)");
        castle->SetPosition(Vec2{0.f, 1.f});
        castle_ = castle->Get<EffectSpy>();
        // The castle is set as the camp by hand. It carries the spy while the gate carries the tag
        // and the collider, so blows meant for the castle are recorded on castle_.
        manager_->_campA = castle;
        // The gate is 1 wide and centred on the castle at x = 0, so its right face, which the
        // monsters reach first, lies at 0.5.
        manager_->campAPos = Vec3{0.5f, 1.f, 0.f};
    }

    /// A monster of the test's stats with `attack` (and its fields), handed out by the pool at `at`. Its move table is
    /// that of the attack's id.
    Ref<MonsterController> Foe(Vec2 at, const std::string& attack, const std::string& extra = "") {
        // Skips the six letters of "Attack" and takes the next five characters: "Attack11004:
        // {arrow: ...}" gives "11004". The text must therefore hold "Attack" followed by a
        // five-digit id, since the result goes straight into selfID.
        const std::string id = attack.substr(attack.find("Attack") + 6, 5);
        // The counter gives each foe a template name of its own, so foes with different attacks
        // never share a definition. The newest one can be loaded again as "test/foe-" plus foes_.
        // The attack text sits at the root of the template, which lets a caller append further
        // root keys such as children.
        const Template prefab = Define("test/foe-" + std::to_string(++foes_), R"(
tag: Monster
layer: Monster_Layer
Animator: {controller: rigs/test-monster}
NavAgent: {}
BoxCollider: {size: [0.4, 0.8], offset: [0, 0.4]}
MonsterHealth: {}
MonsterController:
  selfID: )" + id + R"(
  monsterItemBase: data/monsters/test
  animator: .
  navAgent: .
  boxCollider: .
  targetLayerMask: [Soldier_Layer, Player_Layer]
)" + attack + "\n" + extra);
        // The height on the lane is also passed as depth, as Spy does, so both sides are placed by
        // the same rule.
        const Ref<Object> unit = manager_->PoolSpawnMonster(prefab, Vec3{at, at.y});
        Step();
        return unit->Get<MonsterController>();
    }

    // The unit's layer is one of those in the monster's targetLayerMask, so a free-running monster
    // can find it. The tower flag changes nothing else about it, which lets a test compare the two
    // cases directly.
    Ref<EffectSpy> Spy(Vec2 at, bool tower = false) {
        const Ref<Object> unit =
            Make(std::string("tag: Soldier\nlayer: Soldier_Layer\nEffectSpy: {isTower: ") + (tower ? "true" : "false") +
                 "}\nBoxCollider: {size: [0.4, 0.8], offset: [0, 0.4]}\n");
        unit->SetPosition(Vec3{at, at.y});
        return unit->Get<EffectSpy>();
    }

    /// Points the monster at `spy` as its chase would, and holds it there so that only the moves called act.
    static void Aim(MonsterController& monster, const Ref<EffectSpy>& spy) {
        // Both fields must name the same unit. A target with no soldierBase is a case of its own,
        // in which guarded moves do nothing, as a test below shows.
        monster.target = &spy->object();
        monster.soldierBase = spy;
        monster.typeTarget = 0;
        monster.currentState = MonsterController::State::None;
    }

    Ref<EffectSpy> castle_;
    int foes_ = 0;
};

// At a speed of 2 the monster could cover 4 units in the first two seconds, so passing x = 6 from
// 8 leaves room for a slow start. The gate's face is 7.5 away, under four seconds' walk, so eight
// seconds in all leave time for blows.
TEST_F(MonsterTest, WalksTheLaneToTheCastleAndBattersIt) {
    const Ref<MonsterController> monster = Foe({8, 1}, "Attack11001: {}");
    Run(2.f);
    EXPECT_LT(monster->object().Position().x, 6.f);
    EXPECT_EQ(monster->target, Ref<Object>(&castle_->object()));
    Run(6.f);
    EXPECT_EQ(monster->currentState, MonsterController::State::Attacking);
    EXPECT_GT(castle_->taken, 0.f);
}

// The soldier stands between the monster and the castle. Left alone, the monster could walk the
// 5.5 units to the gate within the three seconds, so the untouched castle shows that the soldier
// held it up.
TEST_F(MonsterTest, TurnsOnASoldierThatComesNearAndForgetsItWhenItDies) {
    const Ref<MonsterController> monster = Foe({6, 1}, "Attack11001: {}");
    const Ref<EffectSpy> soldier = Spy({4, 1});
    Run(3.f);
    EXPECT_EQ(monster->target, Ref<Object>(&soldier->object()));
    EXPECT_GT(soldier->taken, 0.f);
    EXPECT_EQ(castle_->taken, 0.f);

    // No step runs between the soldier's death and the checks, so the monster has to drop both
    // references and its attack state inside the notice itself, not at its next update.
    soldier->OnKilled();
    EXPECT_FALSE(monster->target);
    EXPECT_FALSE(monster->soldierBase);
    EXPECT_EQ(monster->currentState, MonsterController::State::Standing);
}

TEST_F(MonsterTest, DeathPaysItsRewardOnceAndLeavesItsSide) {
    for (const bool goldAllowed : {true, false}) {
        // The mission flag decides whether the kill pays. Gold is set back to 100 in each round,
        // so the reward of 15 gives 115 when it is allowed and leaves 100 when it isn't.
        manager_->missions.Set(13, goldAllowed);
        GameStatic::SetCurrentGold(100);
        const Ref<MonsterController> monster = Foe({6, 1}, "Attack11001: {}");
        int notices = 0;
        monster->OnKilled.Add(&monster->object(), [&] { ++notices; });
        ASSERT_TRUE(std::ranges::count(manager_->listCampB, Ref<Object>(&monster->object())));

        // The blow far exceeds the monster's 200 hit points and kills it. The call to Dead that
        // follows is a second death of the same monster, which must add neither gold nor a notice.
        monster->iHealth->ApplyDamage(10000.f);
        monster->Dead();
        EXPECT_EQ(GameStatic::CurrentGold(), goldAllowed ? 115 : 100);
        EXPECT_EQ(notices, 1);
        EXPECT_FALSE(std::ranges::count(manager_->listCampB, Ref<Object>(&monster->object())));
        // The death clip lasts 0.3 s and its event comes at the end, so a second is ample. Until
        // then the monster is dead but still shown.
        Run(1.f);
        EXPECT_FALSE(monster->object().IsActive()) << "the death clip gives it back to the pool";
    }
}

// Stage and mode are set before the monster is made, because the stats are worked out when it is
// handed out. At stage 10 the hit points grow by 1.63, from 200 to 326, and the same factor takes
// an attack of 20 to 32.6, expected as 33. Mode 3 gives one and a half times both. The range is
// rolled within a tenth of its base of 0.5.
TEST_F(MonsterTest, StatsGrowWithTheStageAndTheMissionModes) {
    struct Case {
        int stage, mode;
        float hp;
        int atk;
    };
    for (const Case c : {Case{0, 1, 200.f, 20}, Case{10, 1, 326.f, 33}, Case{0, 3, 300.f, 30}}) {
        GameStatic::curStageNum = c.stage;
        GameStatic::curStageMode = c.mode;
        const Ref<MonsterController> monster = Foe({6, 1}, "Attack11001: {}");
        EXPECT_EQ(monster->hp, c.hp) << "stage " << c.stage << " mode " << c.mode;
        EXPECT_EQ(monster->atk, c.atk) << "stage " << c.stage << " mode " << c.mode;
        EXPECT_GE(monster->atkRange, 0.45f);
        EXPECT_LE(monster->atkRange, 0.55f);
    }
}

TEST_F(MonsterTest, AMonsterParkedWhileHypnotisedComesBackOnItsOwnSide) {
    const Ref<MonsterController> monster = Foe({6, 1}, "Attack11001: {}");
    const Template prefab = Template::Load("test/foe-" + std::to_string(foes_));
    // These four changes put the monster on the player's side by hand: the flag, the tag, the
    // layer and the layers it hunts. Each must be undone on reuse, or a fresh enemy would fight
    // for the player.
    monster->isHypnotize = true;
    monster->object().tag = "Soldier";
    monster->object().SetLayer(Layer::Named("Soldier_Layer"));
    monster->targetLayerMask = LayerMask::Of("Monster_Layer");
    monster->Dead();
    Run(1.f);
    ASSERT_FALSE(monster->object().IsActive());

    const Ref<Object> again = PoolManager::instance()->ReuseObject(prefab, Vec3{6.f, 1.f, 1.f});
    // If the pool handed out another object, the checks below would pass without showing that
    // anything was restored.
    ASSERT_EQ(again, Ref<Object>(&monster->object()));
    EXPECT_FALSE(monster->isHypnotize);
    EXPECT_FALSE(monster->isDead);
    EXPECT_EQ(again->tag, "Monster");
    EXPECT_EQ(again->layer, Layer::Named("Monster_Layer"));
    EXPECT_EQ(monster->targetLayerMask, LayerMask::Of("Soldier_Layer") | LayerMask::Of("Player_Layer"));
}

// EventAttack is called directly, without waiting for the clip. Both rounds must do damage, so a
// tower's armourBroken of 0 means that the effect was withheld and not that the blow missed.
TEST_F(MonsterTest, TheEventOfASpecialBlowBreaksAUnitsArmourBeforeTheMoveButNeverATowers) {
    for (const bool tower : {false, true}) {
        const Ref<MonsterController> monster = Foe({6, 1}, "Attack11001: {}");
        const Ref<EffectSpy> soldier = Spy({5.6f, 1}, tower);
        Aim(*monster, soldier);
        monster->isSpecialAtk = true;
        monster->EventAttack();
        EXPECT_EQ(soldier->armourBroken, tower ? 0.f : 12.f);
        EXPECT_GT(soldier->taken, 0.f);
    }
}

TEST_F(MonsterTest, ABlowRollsBetweenItsBoundsOnTheTargetOrOnTheMonsterItFightsForThePlayer) {
    const Ref<MonsterController> monster = Foe({6, 1}, "Attack11001: {}");
    const Ref<EffectSpy> soldier = Spy({5.6f, 1});
    Aim(*monster, soldier);
    monster->iAttack->Attack1();
    // The roll includes its lower bound and excludes its upper one. One blow has landed on a fresh
    // spy, so taken is exactly that roll.
    EXPECT_GE(soldier->taken, static_cast<float>(monster->atkMin));
    EXPECT_LT(soldier->taken, static_cast<float>(monster->atkMax));

    const Ref<MonsterController> other = Foe({5, 1}, "Attack11001: {}");
    // The soldier stays set as soldierBase. The flag alone must turn the blow to monsterBase,
    // which is why the soldier's sum is compared with its value from before.
    monster->isHypnotize = true;
    monster->monsterBase = other;
    const float before = soldier->taken;
    monster->iAttack->Attack1();
    EXPECT_EQ(soldier->taken, before);
    EXPECT_LT(other->currentHp, other->hp);
}

// Real soldiers are used here because a spy only adds a splash to its own sum and never passes it
// on to neighbours. Measured from the target, one stands 0.25 away and the other 1.5, on either
// side of the splash radius.
TEST_F(MonsterTest, ASplashHurtsTheTargetsNeighboursWithinItsRadiusOnly) {
    const Ref<MonsterController> monster = Foe({6, 1}, "Attack12008: {}");
    const Ref<SoldierController> target = Soldier({5.5f, 1}, 1000.f);
    const Ref<SoldierController> beside = Soldier({5.5f, 1.25f}, 1000.f);
    const Ref<SoldierController> far = Soldier({4.f, 1}, 1000.f);
    monster->target = &target->object();
    monster->soldierBase = target;
    monster->iAttack->Attack2();
    EXPECT_LT(target->currentHp, 1000.f);
    EXPECT_LT(beside->currentHp, 1000.f);
    EXPECT_EQ(far->currentHp, 1000.f);
}

TEST_F(MonsterTest, ArrowsAndBoltsFlyToTheTargetAndHurtItWhereTheyLand) {
    for (const std::string attack :
         {"Attack11004: {arrow: battle/monster_arrow}", "Attack12007: {bulletPrefab: battle/fire_bolt}",
          "Attack13009: {bulletPrefab: battle/frost_shard}"}) {
        const Ref<MonsterController> monster = Foe({6, 1}, attack);
        const Ref<EffectSpy> soldier = Spy({3.5f, 1});
        Aim(*monster, soldier);
        monster->iAttack->Attack1();
        // No step has run since the attack, so any damage here would have been dealt at launch
        // instead of on landing.
        EXPECT_EQ(soldier->taken, 0.f) << attack << ": still in flight";
        Run(1.f);
        EXPECT_GT(soldier->taken, 0.f) << attack;
        // The target is removed and the monster's death played out before the next round, so the
        // next projectile meets one soldier and one monster.
        soldier->object().Destroy();
        monster->Dead();
        Run(1.f);
    }
}

// The range is fixed at 1 in place of the rolled one: a target 0.4 away is in reach, while one at
// 3 gets no throw at all. Starting from 100 hit points of 200 leaves room for the heal to show in
// full.
TEST_F(MonsterTest, ThrownWeaponsHealTheThrowerByHalfTheBlowOnlyAgainstUnits) {
    struct Case {
        std::string attack;
        bool tower;
        float across;
        bool thrown;
    };
    const std::string spear =
        "Attack12004: {spear: battle/spear, atk1Pos: hand}\nchildren: {hand: {position: [0.2, 0.6]}}";
    const std::string hammer = "Attack12005: {hammer: battle/hammer}";
    for (const Case& c : {Case{spear, false, 0.4f, true}, Case{spear, true, 0.4f, true},
                          Case{hammer, false, 0.4f, true}, Case{spear, false, 3.f, false}}) {
        const Ref<MonsterController> monster = Foe({6, 1}, c.attack);
        monster->atkRange = 1.f;
        monster->currentHp = 100.f;
        const Ref<EffectSpy> soldier = Spy({6.f - c.across, 1}, c.tower);
        Aim(*monster, soldier);
        monster->iAttack->Attack1();
        Run(1.f);
        const bool healed = c.thrown && !c.tower;
        EXPECT_EQ(monster->currentHp > 100.f, healed) << c.attack << " at " << c.across;
        EXPECT_EQ(soldier->taken > 0.f, c.thrown) << c.attack << " at " << c.across;
        if (healed) {
            // The damage loses its fraction first and is then halved as a whole number: a blow of
            // 21.7 becomes 21 and heals 10.
            EXPECT_EQ(monster->currentHp - 100.f, static_cast<float>(static_cast<int>(soldier->taken) / 2));
        }
        soldier->object().Destroy();
        monster->Dead();
        Run(1.f);
    }
}

// The hand is put 3 units up, far above the body, so the two possible starting points can't be
// confused. After one step the spear must be less than half a unit above the thrower's middle.
TEST_F(MonsterTest, AThrownWeaponAppearsInTheHandButFliesFromTheThrowersMiddle) {
    const Ref<MonsterController> monster =
        Foe({6, 1}, "Attack12004: {spear: battle/spear, atk1Pos: hand}\nchildren: {hand: {position: [0, 3]}}");
    monster->atkRange = 3.f;
    Aim(*monster, Spy({4.f, 1}));
    monster->iAttack->Attack1();
    const std::vector<Ref<Object>> spears = Shown(Template::Load("battle/spear"));
    ASSERT_EQ(spears.size(), 1u);
    Step();
    EXPECT_LT(spears[0]->Position().y, monster->centerPoint().y + 0.5f) << "it left from the hand, high above";
}

// The post has the tag, layer and collider of a soldier but no unit component, so soldierBase
// stays empty. The move must notice this before it spawns anything, or an egg or a burst would be
// left behind.
TEST_F(MonsterTest, AGuardedMoveOnATargetWithoutAUnitBaseLeavesNoTrace) {
    const Ref<Object> post = Make("tag: Soldier\nlayer: Soldier_Layer\nBoxCollider: {size: [0.4, 0.8]}\n");
    post->SetPosition(Vec3{5.6f, 1.f, 1.f});
    struct Case {
        std::string attack;
        std::string spawned;
    };
    for (const Case& c :
         {Case{"Attack11016: {eggPrefab: npc/monster/11015}", "npc/monster/11015"},
          Case{"Attack11014: {bulletPrefab: battle/monster/water_burst}", "battle/monster/water_burst"}}) {
        const Ref<MonsterController> monster = Foe({6, 1}, c.attack);
        monster->target = post;
        monster->currentState = MonsterController::State::None;
        monster->isSpecialAtk = true;
        const std::size_t enemies = manager_->listCampB.size();
        monster->iAttack->Attack1();
        EXPECT_EQ(manager_->listCampB.size(), enemies) << c.attack;
        const Template spawned = Template::Load(c.spawned);
        // A template the pool doesn't hold has handed out nothing, so there are no copies to look
        // for.
        if (PoolManager::instance()->Contains(spawned)) {
            EXPECT_TRUE(Shown(spawned).empty()) << c.attack;
        }
        monster->Dead();
        Run(1.f);
    }
}

// Unlike the event of the special blow above, this move replaces its damage on a unit: armour is
// broken for 12 and taken stays 0. Against a tower it is the other way round.
TEST_F(MonsterTest, AnArmourBreakerCracksAUnitInsteadOfHurtingItButHitsATower) {
    for (const bool tower : {false, true}) {
        const Ref<MonsterController> monster = Foe({6, 1}, "Attack12002: {}");
        const Ref<EffectSpy> soldier = Spy({5.6f, 1}, tower);
        Aim(*monster, soldier);
        monster->isSpecialAtk = true;
        monster->iAttack->Attack1();
        EXPECT_EQ(soldier->armourBroken, tower ? 0.f : 12.f);
        EXPECT_EQ(soldier->taken > 0.f, tower);
    }
}

TEST_F(MonsterTest, ASilencingBlowHurtsAndSilencesOnlyWhenSpecial) {
    for (const bool special : {false, true}) {
        const Ref<MonsterController> monster = Foe({6, 1}, "Attack13002: {}");
        const Ref<EffectSpy> soldier = Spy({5.6f, 1});
        Aim(*monster, soldier);
        monster->isSpecialAtk = special;
        monster->iAttack->Attack1();
        EXPECT_GT(soldier->taken, 0.f);
        EXPECT_EQ(soldier->silenced, special ? 10.f : 0.f);
    }
}

TEST_F(MonsterTest, ASummonerCallsFiveOfItsKinAroundItOntoItsSide) {
    const Ref<MonsterController> monster = Foe({6, 1}, "Attack11006: {skeletonPrefab: npc/monster/11001}");
    const std::size_t before = manager_->listCampB.size();
    monster->iAttack->Skill1();
    // The five must be in the list as soon as the move returns. They are appended, so the entries
    // from index before onwards are the newcomers, and each must stand within 1 unit of the
    // summoner.
    ASSERT_EQ(manager_->listCampB.size(), before + 5);
    for (std::size_t i = before; i < manager_->listCampB.size(); ++i) {
        EXPECT_LE(Distance(Vec2(manager_->listCampB[i]->Position()), Vec2{6.f, 1.f}), 1.f);
    }
}

TEST_F(MonsterTest, TheMoveTableStartsTheClipOfItsChoiceAndAnIdWithoutAnEntryStartsNone) {
    // An archer shoots at a foe far off and stabs one at its feet; a brood mother's table starts nothing.
    struct Case {
        std::string attack;
        float across;
        std::string state;
    };
    for (const Case& c :
         {Case{"Attack11004: {arrow: battle/monster_arrow}", 2.f, "strike"},
          Case{"Attack11004: {arrow: battle/monster_arrow}", 0.3f, "heavy"}, Case{"Attack11017: {}", 0.3f, "idle"}}) {
        const Ref<MonsterController> monster = Foe({6, 1}, c.attack);
        // With a shooting range of 3, the foe 2 units away can be shot but not stabbed, while the
        // one at 0.3 is close enough for the stab.
        monster->rangeNormal = 3.f;
        const Ref<EffectSpy> soldier = Spy({6.f - c.across, 1});
        Aim(*monster, soldier);
        monster->hasTarget = true;
        // Aim has just set the state to None, so this must come after it. Here the state machine
        // itself has to pick the move.
        monster->currentState = MonsterController::State::Attacking;
        Step(3);
        EXPECT_TRUE(monster->animator->IsInState(c.state)) << c.attack << " at " << c.across;
        soldier->object().Destroy();
        monster->Dead();
        Run(1.f);
    }
}

TEST_F(MonsterTest, TheFirstRegionsStagesGrowHarderGently) {
    // A stage's weight: the hit points of all it sends at that stage's level, each worth more behind its armour. After
    // the first stage, which teaches, each stage weighs more than the one before and less than 1.7 times as much.
    float before = 0.f;
    for (int number = 1; number <= 9; ++number) {
        const Asset<LevelItemBase> stage = LoadAsset<LevelItemBase>("data/stages/" + std::to_string(number));
        ASSERT_TRUE(stage) << number;
        // Stages count from 1 and levels from 0, so the first stage is weighed with unraised
        // stats.
        const int level = number - 1;
        float weight = 0.f;
        for (const WaveGroup& wave : stage->enemies) {
            for (const WaveItem& item : wave.waveGroup) {
                const Asset<MonsterItemBase> monster = LoadAsset<MonsterItemBase>("data/monsters/" + item.id);
                ASSERT_TRUE(monster) << item.id;
                const float armour = static_cast<float>(Formula::CalcArmorMonster(monster->baseArmor, level));
                // Armour counts as a percentage on top of the hit points: ten monsters of 200 with
                // an armour of 50 weigh 2000 * 150 / 100 = 3000.
                weight += static_cast<float>(item.num * Formula::CalcHpMonster(monster->baseHp, level)) *
                          (100.f + armour) / 100.f;
            }
        }
        // Stage 2 isn't compared, since its predecessor is the teaching stage, but its weight is
        // still stored below for stage 3 to be measured against.
        if (number > 2) {
            EXPECT_GT(weight, before) << "stage " << number;
            EXPECT_LT(weight, 1.7f * before) << "stage " << number;
        }
        before = weight;
    }
}

}  // namespace
}  // namespace tv
