/*
 * Puts real soldiers, monsters, a boss and the hero through their status effects and checks that
 * what an effect changes is given back when it ends. The fixture defines the hero and a small
 * boss, loads the battle with the signs of kSigns, and Place hands out units from the pool. The
 * first test takes a Snapshot of a unit, lets Overlap fire its effects at random moments and
 * compares the states. The other tests hold single rules: pushes, death and reuse, signs that
 * moved on, changed sides, poison ticks and skill blocks. A unit gets a Step after it is placed,
 * before effects are applied to it.
 */
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "battle/pvp_controller.hpp"
#include "battle_test.hpp"
#include "platform/animation/animator.hpp"
#include "platform/core/paths.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/navigation/walkable_area.hpp"
#include "platform/scene/time.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "units/boss_controller.hpp"
#include "units/player_controller.hpp"
#include "utils/reusable.hpp"

namespace tv {
namespace {

/// Every sign that status effects hang on units, as the battle scene names them.
constexpr const char* kSigns =
    "effectSpeedUp: battle/powers/speed_mark, effectWrath: battle/powers/wrath_mark, effectFreeze: "
    "battle/powers/freeze_mark, "
    "effectPoison: battle/powers/poison_mark, effectLifeSteal: battle/status/life_steal, "
    "effectSilent: battle/status/silence, effectCry: battle/status/lock, effectSnare: battle/powers/snare_mark, "
    "slowEffect: battle/status/slow, armorBreakingEffect: battle/status/armor_break, "
    "stunEffect: battle/status/stun, damageEffect: battle/status/damage_up, "
    "buffDeffEffect: battle/status/defence_up, supportHpEffect: battle/powers/support_heal_mark, ";

/// What effects may change on a unit, with the flags, side and signs that they may leave behind.
struct Snapshot {
    // Flags and whole numbers are widened to double so that one list holds them. A failure prints
    // the list without names, so read it in the order in which the unit's lambda fills it.
    std::vector<double> values;
    std::string side;
    // Only a count: one sign swapped for another of a different kind would not show here.
    int signs = 0;

    // Compares doubles exactly, so a speed that comes back as 0.9999 instead of 1 counts as a
    // leftover.
    bool operator==(const Snapshot&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when an EXPECT_EQ on snapshots fails; without
// it the message would show raw bytes.
void PrintTo(const Snapshot& snapshot, std::ostream* out) {
    for (const double value : snapshot.values) *out << value << ' ';
    *out << snapshot.side << ", " << snapshot.signs << " signs";
}

/// The status signs hung on `unit`: its pooled children that are shown.
int Signs(const Object& unit) {
    // Walks the whole tree below the unit. It also descends into hidden children, so a sign that
    // is itself switched on still counts under a hidden parent.
    int shown = 0;
    for (const Ref<Object>& child : unit.Children()) {
        if (child->IsActiveSelf() && child->Get<IReusable>()) ++shown;
        shown += Signs(*child);
    }
    return shown;
}

/// Real units of each kind in a battle whose result stands, so that their own steps write nothing while effects
/// come and go.
class StatusEffectsTest : public BattleTest {
protected:
    // The two units are defined before Load. The hero comes from the game's own content file,
    // while the boss is a minimal one whose references point at its own object.
    StatusEffectsTest() {
        std::ifstream knight(ContentFolder() / "npc/player/90001.yaml");
        Define("npc/player/90001", std::string(std::istreambuf_iterator<char>(knight), {}));
        Define("npc/boss/test", R"(
tag: Monster
layer: Monster_Layer
Animator: {controller: rigs/giant-monster}
NavAgent: {}
BoxCollider: {size: [0.5, 1.6], offset: [0, 0.8]}
BossHealth: {}
BossController:
  animator: .
  navAgent: .
  boxCollider: .
  monsterItemBase: data/monsters/12001
  selfLayerMask: Monster_Layer
  targetLayerMask: [Soldier_Layer, Player_Layer]
)");
        Load(kSigns);
        // The same template that kSigns gives to effectSnare; the tests pass it to each Rope call.
        rope = Template::Load("battle/powers/snare_mark");
    }

    // Takes the unit from the pool, so a parked one may come back as the same object, which the
    // test of death and reuse depends on. The y coordinate is also used as z: {12, 0.5} stands at
    // z 0.5.
    Ref<Object> Place(const char* path, Vec2 at) {
        const Ref<Object> unit = PoolManager::instance()->ReuseObject(Template::Load(path), Vec3{at, at.y});
        if (const Ref<UnitBase> base = unit->Get<UnitBase>()) base->gameManager = manager_;
        // On its side's list, as the spawners leave it.
        if (unit->Get<MonsterBase>()) manager_->AddToMonsterContainer(unit);
        return unit;
    }

    /// Applies every effect of `effects` once, at random moments of the first 3 s and in a random order, with
    /// random lengths, then waits until all have ended: everything must be as it was. Also checks that the effects
    /// did change something on the way.
    void Overlap(const std::function<Snapshot()>& snapshot,
                 const std::vector<std::function<void(std::mt19937&)>>& effects, unsigned seed) {
        // Effects draw their lengths and directions from this same generator as they fire, so the
        // seed named in a failure message brings back the moments, the order and the lengths
        // together.
        std::mt19937 random(seed);
        const Snapshot before = snapshot();
        std::vector<std::pair<int, std::size_t>> plan;
        // Frames 0 to 180 are the 3 s at 60 frames a second.
        for (std::size_t i = 0; i < effects.size(); ++i)
            plan.emplace_back(std::uniform_int_distribution<int>(0, 180)(random), i);
        // The shuffle matters for effects that share a frame: the stable sort keeps their shuffled
        // order, whereas sorting alone would start them in list order each time.
        std::shuffle(plan.begin(), plan.end(), random);
        std::stable_sort(plan.begin(), plan.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        bool changed = false;
        std::size_t next = 0;
        // 181 frames in which effects may start, then 20 s for the last to run out; the longest
        // length that Length draws is about 4 s. Several effects can be due on one frame, hence
        // the inner loop.
        for (int frame = 0; frame < 181 + 20 * 60; ++frame) {
            while (next < plan.size() && plan[next].first == frame) effects[plan[next++].second](random);
            Step();
            changed = changed || !(snapshot() == before);
        }
        // Guards against an empty success: effects that did nothing at all would also leave the
        // snapshot as it was.
        EXPECT_TRUE(changed) << "seed " << seed;
        EXPECT_EQ(snapshot(), before) << "seed " << seed;
    }

    // Long against the 3 s in which effects start, so that they overlap often, and short against
    // the 20 s wait that follows.
    static float Length(std::mt19937& random) { return std::uniform_real_distribution<float>(0.3f, 4.f)(random); }
    // Picks the direction flag of the pushes; true moves a unit towards greater x, as the test of
    // the ground's edge shows.
    static bool Coin(std::mt19937& random) { return std::bernoulli_distribution(0.5)(random); }

    Template rope;
};

TEST_F(StatusEffectsTest, EveryKindOfUnitIsAsBeforeOnceOverlappingEffectsEnd) {
    manager_->SetResult(1);

    const Ref<SoldierController> soldier = Place("npc/soldier/51001", {4, 0})->Get<SoldierController>();
    Step();
    // Hit points are left out of the snapshot, as poison and healing change them for good. The
    // huge value keeps the soldier alive through the six rounds.
    soldier->hp = soldier->currentHp = 1e9f;
    // An odd value shows up rounding: halved and doubled again in whole numbers, 7 would come back
    // as 6.
    soldier->armor = 7;
    // Captures by reference and reads the live soldier at each call. Tag, layer name and layer
    // index are joined into the side because Hypnotize changes sides.
    const auto soldierNow = [&] {
        return Snapshot{{soldier->animator->speed, soldier->navAgent->maxSpeed, soldier->navAgent->lookAheadDistance,
                         soldier->atkSpeed, double(soldier->armor), double(soldier->atkMin), double(soldier->atkMax),
                         double(soldier->isRope), double(soldier->isLock), double(soldier->isLifeSteal),
                         double(soldier->isRecoverHp), double(soldier->isImportal), double(soldier->isHypnotize)},
                        soldier->object().tag + soldier->_nameLayerMask + std::to_string(soldier->object().layer.index),
                        Signs(soldier->object())};
    };
    // Calls go through the interface, so the overloads and default arguments are those of IEffect
    // for each kind of unit.
    IEffect& s = *soldier;
    // The rounds share one soldier and Overlap takes a new baseline in each, so a lasting leftover
    // is reported by the seed that caused it and not again by later ones.
    for (unsigned seed = 1; seed <= 6; ++seed) {
        Overlap(soldierNow,
                {[&](auto&) { s.SpeedUp(); }, [&](auto& r) { s.BuffDragon(Length(r)); }, [&](auto&) { s.Wrath(); },
                 [&](auto&) { s.RecoverHp(); }, [&](auto& r) { s.RecoverHp(Length(r), 0.5f, 1); },
                 [&](auto& r) { s.Lock(Length(r)); }, [&](auto&) { s.Slow(); },
                 [&](auto& r) { s.ArmorBreaking(Length(r)); }, [&](auto&) { s.Poison(1.f); },
                 [&](auto& r) { s.Stun(Length(r)); }, [&](auto&) { s.LifeSteal(); }, [&](auto&) { s.Hypnotize(); },
                 [&](auto& r) { s.PushAndStun(Length(r), Coin(r)); }, [&](auto& r) { s.PushAndSlow(Coin(r)); },
                 [&](auto& r) { s.Mist(5, Length(r)); }, [&](auto& r) { s.Importal(Length(r)); },
                 [&](auto& r) { s.Rope(Length(r), 1.f, rope); }},
                seed);
    }

    const Ref<MonsterController> monster = Place("npc/monster/12001", {6, 0})->Get<MonsterController>();
    Step();
    monster->armor = 20;
    // Membership of listCampB and the target mask belong to the state too: a unit missing from its
    // side's list could look right in its other fields.
    const auto monsterNow = [&] {
        const auto& enemies = manager_->listCampB;
        const bool listed = std::find(enemies.begin(), enemies.end(), Ref<Object>(&monster->object())) != enemies.end();
        return Snapshot{
            {monster->animator->speed, monster->navAgent->maxSpeed, monster->navAgent->lookAheadDistance,
             double(monster->armor), double(monster->atkMin), double(monster->atkMax), double(monster->isRope),
             double(monster->isHypnotize), double(listed), double(monster->targetLayerMask.bits)},
            std::to_string(monster->object().layer.index),
            Signs(monster->object())};
    };
    IEffect& m = *monster;
    for (unsigned seed = 1; seed <= 6; ++seed) {
        // Filled up again for each seed, because Poison without an argument takes a tenth of the
        // full hit points a tick and the losses would add up from round to round.
        monster->currentHp = monster->hp = 1e9f;
        Overlap(
            monsterNow,
            {[&](auto&) { m.Slow(); }, [&](auto&) { m.PushAndSlow(); }, [&](auto& r) { m.Rope(Length(r), 1.f, rope); },
             [&](auto&) { m.Hypnotize(); }, [&](auto&) { m.Poison(); }, [&](auto&) { m.Poison(1.f); },
             [&](auto&) { m.Freeze(); }, [&](auto& r) { m.ArmorBreaking(Length(r)); },
             [&](auto& r) { m.Stun(Length(r)); }, [&](auto& r) { m.IncreaseDamage(50.f, Length(r)); },
             [&](auto& r) { m.IncreaseDef(50.f, Length(r)); }, [&](auto& r) { m.RecoverHp(Length(r), 0.5f, 1); }},
            seed);
    }

    const Ref<BossController> boss = Place("npc/boss/test", {8, 0})->Get<BossController>();
    Step();
    // Armour and target mask are not read here. An effect added to the boss's list that touches
    // them needs them added to this snapshot, or its leftovers go unseen.
    const auto bossNow = [&] {
        const auto& enemies = manager_->listCampB;
        const bool listed = std::find(enemies.begin(), enemies.end(), Ref<Object>(&boss->object())) != enemies.end();
        return Snapshot{{boss->animator->speed, boss->navAgent->maxSpeed, boss->navAgent->lookAheadDistance,
                         double(boss->atkMin), double(boss->atkMax), double(boss->isRope), double(listed)},
                        std::to_string(boss->object().layer.index),
                        Signs(boss->object())};
    };
    IEffect& b = *boss;
    for (unsigned seed = 1; seed <= 6; ++seed) {
        boss->currentHp = boss->hp = 1e9f;
        Overlap(
            bossNow,
            {[&](auto&) { b.Slow(); }, [&](auto&) { b.PushAndSlow(); }, [&](auto& r) { b.Rope(Length(r), 1.f, rope); },
             [&](auto&) { b.Poison(); }, [&](auto&) { b.Freeze(); },
             [&](auto& r) { b.IncreaseDamage(50.f, Length(r)); }, [&](auto& r) { b.RecoverHp(Length(r), 0.5f, 1); }},
            seed);
    }

    // The hero is instantiated directly and not through Place, so it is neither pooled nor given
    // the manager by hand.
    const Ref<PlayerController> hero =
        Template::Load("npc/player/90001").Instantiate(Vec3{2.f, 0.f, 0.f})->Get<PlayerController>();
    Step();
    hero->hp = 1000000000;
    hero->SetCurrentHp(1e9f);
    hero->def = 9;
    // The side stays blank, since Hypnotize is not among the hero's effects below.
    const auto heroNow = [&] {
        return Snapshot{
            {hero->animator->speed, hero->navAgent->maxSpeed, hero->navAgent->lookAheadDistance, hero->atkSpeed,
             double(hero->def), double(hero->atkMin), double(hero->atkMax), double(hero->isRope), double(hero->isLock),
             double(hero->isLifeSteal), double(hero->isRecoverHp)},
            "",
            Signs(hero->object())};
    };
    IEffect& h = *hero;
    for (unsigned seed = 1; seed <= 6; ++seed) {
        Overlap(heroNow,
                {[&](auto& r) { h.Stun(Length(r)); }, [&](auto& r) { h.PushAndStun(Length(r), Coin(r)); },
                 [&](auto& r) { h.PushAndSlow(Coin(r)); }, [&](auto&) { h.Slow(); }, [&](auto&) { h.SpeedUp(); },
                 [&](auto& r) { h.BuffDragon(Length(r)); }, [&](auto&) { h.Wrath(); }, [&](auto&) { h.RecoverHp(); },
                 [&](auto& r) { h.RecoverHp(Length(r), 0.5f, 1); }, [&](auto&) { h.Poison(1.f); },
                 [&](auto& r) { h.Rope(Length(r), 1.f, rope); }, [&](auto& r) { h.ArmorBreaking(Length(r)); },
                 [&](auto& r) { h.Silent(Length(r)); }, [&](auto& r) { h.Lock(Length(r)); },
                 [&](auto&) { h.LifeSteal(); }, [&](auto&) { hero->IncreaseDefense(); }},
                seed);
    }
}

TEST_F(StatusEffectsTest, APushMovesByScaledTimeAndStopsAtTheGroundsEdge) {
    manager_->SetResult(1);
    const Ref<SoldierController> soldier = Place("npc/soldier/51001", {12.f, 0.5f})->Get<SoldierController>();
    Step();
    // The flag true pushes to the right, towards the edge of the ground.
    soldier->PushAndStun(1.f, true);
    Run(0.5f);
    const float x = soldier->object().Position().x;
    EXPECT_NEAR(x, 12.6f, 0.05f);  // 1.2 units a second

    Time::SetScale(0.f);
    Run(1.f);
    // Compared exactly, unlike the distance above: with the time scale at 0 not even a rounding
    // step may be added.
    EXPECT_EQ(soldier->object().Position().x, x);  // nothing slides during a pause
    Time::SetScale(1.f);

    Run(2.f);
    EXPECT_TRUE(WalkableArea::Current()->Contains(Vec2(soldier->object().Position())));
    // At 1.2 units a second the 1.8 units from 12 to 13.8 take 1.5 s, so the push goes on after
    // the 1 s given for the stun.
    EXPECT_GT(soldier->object().Position().x, 13.8f);  // it went as far as the ground goes
    EXPECT_FALSE(soldier->statusEffects.Running(StatusEffects::Kind::Push));
}

TEST_F(StatusEffectsTest, AStunningPushStillStunsWhileAKnockBackRuns) {
    manager_->SetResult(1);
    const Ref<SoldierController> soldier = Place("npc/soldier/51001", {8.f, 0.5f})->Get<SoldierController>();
    Step();
    // The order is the point: the knock-back already holds the Push kind when the stunning push
    // arrives, and the stun must start all the same.
    soldier->PushAndSlow(true);
    soldier->PushAndStun(1.f, true);
    EXPECT_TRUE(soldier->statusEffects.Running(StatusEffects::Kind::Stun));
    EXPECT_TRUE(soldier->statusEffects.Running(StatusEffects::Kind::Push));
    Run(4.f);  // the stun, and the slow that ends the knock-back, are over
    EXPECT_EQ(soldier->animator->speed, 1.f);
}

TEST_F(StatusEffectsTest, DeathGivesTheSignsBackAndAHandOutStartsAfresh) {
    manager_->SetResult(1);
    const Ref<Object> unit = Place("npc/monster/12001", {6, 0});
    const Ref<MonsterController> monster = unit->Get<MonsterController>();
    Step();
    // Read before any effect, as the value that both death and the next life have to bring back.
    const float moveSpeed = monster->navAgent->maxSpeed;
    monster->Slow();
    monster->Stun(5.f);
    monster->Freeze();
    // Slow, stun and freeze run together here, and the freeze's standstill is what shows.
    EXPECT_EQ(monster->animator->speed, 0.f);
    // Proves that a sign was out, so that the empty lists after the death mean something.
    ASSERT_EQ(Shown(manager_->stunEffect).size(), 1u);

    // No frame passes between the death and the checks: effects and signs must be undone within
    // the call itself.
    monster->Dead();
    EXPECT_TRUE(Shown(manager_->stunEffect).empty());
    EXPECT_TRUE(Shown(manager_->slowEffect).empty());
    EXPECT_TRUE(Shown(manager_->effectFreeze).empty());
    EXPECT_EQ(monster->animator->speed, 1.f);  // its fall plays at its own pace
    EXPECT_EQ(monster->navAgent->maxSpeed, moveSpeed);

    // Parked with a freeze running, its routine stops without an end: the next life is not frozen, and freezes.
    monster->OnObjectReuse();
    monster->Freeze();
    // Sends the monster back to the pool in the middle of its freeze.
    unit->GetInParents<MonsterController>()->Destroy();
    const Ref<Object> again = Place("npc/monster/12001", {6, 0});
    // The rest reads the old `monster` handle, which only describes the new life if the pool
    // returned the same object.
    ASSERT_EQ(again, unit);
    Step();
    EXPECT_EQ(monster->animator->speed, 1.f);
    EXPECT_EQ(monster->navAgent->maxSpeed, moveSpeed);
    EXPECT_FALSE(monster->statusEffects.Running(StatusEffects::Kind::Freeze));
    monster->Freeze();
    EXPECT_TRUE(monster->statusEffects.Running(StatusEffects::Kind::Freeze));
    EXPECT_EQ(monster->animator->speed, 0.f);
}

TEST_F(StatusEffectsTest, ASignThatWentToAnotherUnitIsLeftThere) {
    manager_->SetResult(1);
    const Ref<MonsterController> first = Place("npc/monster/12001", {5, 0})->Get<MonsterController>();
    const Ref<MonsterController> second = Place("npc/monster/12001", {7, 0})->Get<MonsterController>();
    Step();
    first->Slow();
    const Ref<Object> sign = first->statusEffects.Visual(StatusEffects::Kind::Slow);
    ASSERT_TRUE(sign);
    // The copy goes back early and the pool hands it to the other monster.
    sign->SetActive(false);
    // Off and on again stands for a return to the pool and a new hand-out; the new parent then
    // makes it the second monster's sign.
    sign->SetActive(true);
    sign->SetParent(&second->object(), false);
    // The first monster no longer answers with a sign that hangs on another unit, even while its
    // own slow is still running.
    EXPECT_FALSE(first->statusEffects.Visual(StatusEffects::Kind::Slow));
    // Leaves time for the first monster's slow to end, which must neither hide the sign nor take
    // it from its new owner.
    Run(3.5f);
    EXPECT_TRUE(sign->IsActiveSelf());
    EXPECT_TRUE(sign->IsWithin(second->object()));
}

TEST_F(StatusEffectsTest, AnArenaSoldierThatDiesHypnotisedLeavesBothTeams) {
    GameStatic::isPVPMode = true;
    PVPController::isStart = true;
    const Ref<SoldierController> fallen = Soldier({2, 0});
    const Ref<SoldierController> standing = Soldier({3, 0});
    const Ref<SoldierController> enemy = Soldier({6, 0});
    enemy->isEnemy = true;
    Step();
    // The fallen soldier is listed first, so picking simply the first entry would choose wrongly.
    manager_->listPVPPlayer = {&fallen->object(), &standing->object()};
    manager_->listPVPEnemy = {&enemy->object()};
    // Set directly instead of calling Dead, which keeps the body on the team's list.
    fallen->isDead = true;

    enemy->TargetFinding();
    EXPECT_EQ(enemy->target, Ref<Object>(&standing->object()));  // the first of the other team that still stands

    // Called twice to show that a repeat neither adds the soldier to the new team a second time
    // nor turns it back.
    enemy->Hypnotize();
    enemy->Hypnotize();
    EXPECT_EQ(manager_->listPVPPlayer,
              (std::vector<Ref<Object>>{&fallen->object(), &standing->object(), &enemy->object()}));
    EXPECT_TRUE(manager_->listPVPEnemy.empty());
    EXPECT_EQ(enemy->object().tag, "Soldier");

    enemy->Dead();
    EXPECT_EQ(manager_->listPVPPlayer, (std::vector<Ref<Object>>{&fallen->object(), &standing->object()}));
    EXPECT_TRUE(manager_->listPVPEnemy.empty());
    EXPECT_EQ(enemy->object().tag, "Monster");  // back on its own side, but on no list
    // The flag is static and outlives this test. Failed EXPECT checks do not leave the function,
    // so they do not skip the reset.
    PVPController::isStart = false;
}

TEST_F(StatusEffectsTest, EachKindPoisonsWithItsOwnTicks) {
    manager_->SetResult(1);
    const Ref<SoldierController> soldier = Place("npc/soldier/51001", {3, 0})->Get<SoldierController>();
    const Ref<MonsterController> monster = Place("npc/monster/12001", {5, 0})->Get<MonsterController>();
    const Ref<BossController> boss = Place("npc/boss/test", {7, 0})->Get<BossController>();
    Step();
    soldier->hp = soldier->currentHp = monster->hp = monster->currentHp = boss->hp = boss->currentHp = 1000.f;
    // Without armour each tick takes its plain amount, which keeps the sums below simple.
    soldier->armor = monster->armor = boss->armor = 0;

    soldier->Poison(10.f);  // 10 every half second for 3 s
    soldier->Poison(10.f);  // ignored while the first runs
    monster->Poison();      // a tenth of its full hit points every second for 10 s
    boss->Poison();         // a fifth of what is left every second for 8 s
    // The first tick lands at once: 1000 loses 10, a tenth (100) and a fifth (200).
    Run(0.1f);
    EXPECT_FLOAT_EQ(soldier->currentHp, 990.f);
    EXPECT_FLOAT_EQ(monster->currentHp, 900.f);
    EXPECT_FLOAT_EQ(boss->currentHp, 800.f);
    // At 1.1 s the second tick has come: the monster loses 100 again, but the boss loses a fifth
    // of 800, which is 160.
    Run(1.f);
    EXPECT_FLOAT_EQ(monster->currentHp, 800.f);
    EXPECT_FLOAT_EQ(boss->currentHp, 640.f);
    Run(10.f);
    // Six ticks of 10 leave 940; had the second Poison run as well, 880 would be left.
    EXPECT_FLOAT_EQ(soldier->currentHp, 940.f);
    EXPECT_TRUE(monster->isDead);  // the tenth tick takes the last hundred
    // Eight ticks leave 1000 * 0.8^8, about 167.77; the tolerance covers the rounding of repeated
    // float steps.
    EXPECT_NEAR(boss->currentHp, 1000.f * std::pow(0.8f, 8.f), 0.01f);
}

TEST_F(StatusEffectsTest, EverySilenceAndLockOnTheHeroIsAnsweredByOneUnblock) {
    const Ref<PlayerController> hero =
        Template::Load("npc/player/90001").Instantiate(Vec3{2.f, 0.f, 0.f})->Get<PlayerController>();
    Step();
    int blocks = 0, unblocks = 0;
    // The counters are locals captured by reference. The events arrive during the call that raises
    // them, as both blocks are counted before any frame has run.
    EventManager::RegisterListener(EventID::Player::SKILL_BLOCK, &hero->object(), [&](const EventParam&) { ++blocks; });
    EventManager::RegisterListener(EventID::Player::SKILL_UNBLOCK, &hero->object(),
                                   [&](const EventParam&) { ++unblocks; });
    hero->Silent(1.f);
    hero->Lock(2.f);
    EXPECT_EQ(blocks, 2);
    EXPECT_TRUE(hero->isLock);
    // At 1.5 s the silence of 1 s is over and the lock of 2 s is not; at 2.5 s both have ended.
    Run(1.5f);
    EXPECT_EQ(unblocks, 1);  // the buttons count them: the lock still holds them off
    Run(1.f);
    EXPECT_EQ(unblocks, 2);
    EXPECT_FALSE(hero->isLock);
    EXPECT_EQ(hero->animator->speed, 1.f);
}

}  // namespace
}  // namespace tv
