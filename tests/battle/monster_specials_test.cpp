/*
 * Real monster and boss templates are spawned into a battle and set against soldiers that record
 * what is done to them, so a special move is judged by the marks it leaves. Foe() parks the
 * spawned monster, Soldier() builds its opponent and Aim() ties the two together. A test then
 * starts the move, either by an animator trigger that has to run the clip or by a direct call to
 * the attack, lets frames pass and reads the soldier's counters. The loops share one battle, so
 * they clear away their units and let time pass before the next round.
 */
#include <functional>

#include "attacks/attack_base.hpp"
#include "battle_test.hpp"
#include "platform/animation/animator.hpp"
#include "platform/content/reflect.hpp"
#include "units/boss_controller.hpp"
#include "units/health.hpp"

namespace tv {
namespace {

/// A soldier that records the blows and effects it is given; armour plays no part.
class Victim final : public SoldierBase, public IHealth {
public:
    // `taken` adds up damage and the int fields count calls, whereas the float times below keep
    // the last value given. A second stun of 2 s after one of 3 s would leave 2, not 5.
    float taken = 0.f;
    int blows = 0, slowed = 0;
    int poisoned = 0, pushed = 0;
    float stunned = 0.f, roped = 0.f, locked = 0.f, silenced = 0.f;

    // The other damage overloads end here, so an area blow counts as one blow for its full damage,
    // whatever its id or radius.
    void ApplyDamage(float damage) override {
        taken += damage;
        ++blows;
    }
    void ApplyDamage(int /*id*/, float damage) override { ApplyDamage(damage); }
    void ApplyDamageToNeighbourOject(float damage, float /*radius*/) override { ApplyDamage(damage); }
    void ApplyDamageToNeighbourOject(int /*id*/, float damage, float /*radius*/) override { ApplyDamage(damage); }
    void AdditionHealth(int /*hp*/) override {}
    // The centre lies 0.4 above the position, matching the offset of the 0.8 high box that
    // Soldier() gives a victim.
    Vec2 centerPoint() const override { return Vec2(object().Position()) + Vec2{0.f, 0.4f}; }
    void Stun(float time) override { stunned = time; }
    // The damage that comes with the rope is dropped, so `taken` stays 0 unless a real blow lands;
    // the noose checks rely on that.
    void Rope(float time, float /*damagePer*/, const Template& /*effect*/) override { roped = time; }
    void Lock(float time) override { locked = time; }
    void Silent(float time) override { silenced = time; }
    void Slow() override { ++slowed; }
    using SoldierBase::Poison;
    // Declaring this one overload would hide the base's other Poison functions by name, which is
    // why the using-declaration stands above it.
    void Poison(float /*health*/) override { ++poisoned; }
    void PushAndStun(float /*time*/, bool /*isDir*/) override { ++pushed; }
};
TV_COMPONENT(Victim, SoldierBase)

/// A monster beside the standard bearer that records the defence it is given.
class Ally final : public MonsterBase {
public:
    float percent = 0.f, time = 0.f;
    // Both values start at 0 and are overwritten by each call, so a percent still at 0 tells that
    // no defence was given.
    void IncreaseDef(float p, float t) override {
        percent = p;
        time = t;
    }
};
TV_COMPONENT(Ally, MonsterBase)

/// The game's own monsters, with their clips and stats, against soldiers that only record.
class MonsterSpecialsTest : public BattleTest {
protected:
    // The two soldier templates are cut down to a tag and a controller, and are defined before
    // Load() runs.
    MonsterSpecialsTest() {
        Define("npc/soldier/50001", "tag: Soldier\nSoldierController: {}");
        Define("npc/player/90001", "tag: Soldier\nSoldierController: {}");
        Load();
    }

    /// Monster `id` as the waves send it, held still: only what the test starts acts.
    Ref<MonsterController> Foe(const std::string& id, Vec2 at = {6.f, 1.f}) {
        // The row doubles as the depth: the default place {6, 1} becomes (6, 1, 1). Soldier() does
        // the same, so units on one row share one z.
        const Ref<Object> unit = manager_->PoolSpawnMonster(Template::Load("npc/monster/" + id), Vec3{at, at.y});
        Step();
        const Ref<MonsterController> monster = unit->Get<MonsterController>();
        // Set after the frame above, so nothing the controller did in its first update can replace
        // it.
        monster->currentState = MonsterController::State::None;
        return monster;
    }

    // Here `at` is the foot of the soldier, since the box is centred 0.4 above it. The tower flag
    // is written into the template text and is therefore in place as soon as the unit exists.
    Ref<Victim> Soldier(Vec2 at, bool tower = false) {
        const Ref<Object> unit =
            Make(std::string("tag: Soldier\nlayer: Soldier_Layer\nVictim: {isTower: ") + (tower ? "true" : "false") +
                 "}\nBoxCollider: {size: [0.4, 0.8], offset: [0, 0.4]}\n");
        unit->SetPosition(Vec3{at, at.y});
        return unit->Get<Victim>();
    }

    /// Points the monster at `soldier`, facing it, as its chase would, with a reach that keeps it there.
    static void Aim(MonsterController& monster, const Ref<Victim>& soldier) {
        // Target, soldier and facing have to agree, because attacks are started without the chase
        // that would have set them.
        monster.rangeNormal = monster.rangeSkill = 5.f;
        monster.target = &soldier->object();
        monster.soldierBase = soldier;
        // True means facing left: a soldier at 5.6 before a monster at 6 gives true.
        monster.isFacing = soldier->object().Position().x < monster.object().Position().x;
    }
};

// Most cases only pull an animator trigger, so a mark on the soldier proves that the clip itself
// led to the attack. The others start from a blow to the monster's health or, for one sapper case,
// from DoExplosive().
TEST_F(MonsterSpecialsTest, EverySpecialMoveFiresThroughItsClip) {
    struct Case {
        std::string id;
        float across;                                           ///< How far the soldier stands ahead of it.
        std::function<void(MonsterController&)> start;          ///< What the controller or the health would do.
        std::function<bool(MonsterController&, Victim&)> seen;  ///< The move's mark.
    };
    // The returned function keeps a copy of the pointer, which is fine for the string literals
    // passed here. The special flag is set before the trigger, so it already holds when the clip
    // reaches its attack.
    const auto trigger = [](const char* name, bool special = false) {
        return [name, special](MonsterController& m) {
            m.isSpecialAtk = special;
            m.animator->SetTrigger(name);
        };
    };
    const Case cases[] = {
        {"11010", 0.4f, trigger("skill1"), [](auto&, Victim& v) { return v.blows >= 3; }},
        {"11011", 1.2f, trigger("atk1", true), [](auto&, Victim& v) { return v.stunned == 3.f && v.taken > 0.f; }},
        {"13004", 1.2f, trigger("atk1", true), [](auto&, Victim& v) { return v.stunned == 2.f && v.taken > 0.f; }},
        {"12006", 2.f, trigger("atk1", true), [](auto&, Victim& v) { return v.roped == 3.f && v.taken == 0.f; }},
        {"12012", 2.f, trigger("atk1"), [](auto&, Victim& v) { return v.taken > 0.f; }},
        {"12012", 0.5f,
         [](MonsterController& m) {
             m.DoExplosive();
             m.animator->SetTrigger("skill1");
         },
         [](MonsterController& m, Victim& v) { return v.taken == m.atk * 5.f && m.isDead; }},
        {"13003", 0.5f, trigger("atk1", true), [](auto&, Victim& v) { return v.silenced == 10.f; }},
        {"13005", 2.5f, trigger("skill1"), [](MonsterController& m, Victim& v) { return v.taken >= m.atk; }},
        {"13014", 3.f,
         [](MonsterController& m) {
             // The monster must end above the 30% it starts from, although it is struck once more:
             // with 1000 hit points it is put at 300, hit for 1, and has to finish above 300 and
             // back in idle.
             m.currentHp = m.hp * 0.3f;
             m.iHealth->ApplyDamage(1.f);
         },
         [](MonsterController& m, Victim&) { return m.currentHp > m.hp * 0.3f && m.animator->IsInState("idle"); }},
        {"13017", 1.5f, trigger("skill1"), [](auto&, Victim& v) { return v.locked == 5.f && v.blows >= 2; }},
        {"13019", 0.5f, [](MonsterController& m) { m.iHealth->ApplyDamage(1e6f); },
         [](auto&, Victim& v) { return v.slowed == 1 && v.taken > 0.f; }},
        {"13021", 0.5f, [](MonsterController& m) { m.iHealth->ApplyDamage(1e6f); },
         [](auto&, Victim& v) { return v.slowed == 1 && v.taken > 0.f; }},
    };
    for (const Case& c : cases) {
        const Ref<MonsterController> monster = Foe(c.id);
        // The soldier stands to the left of the monster's default x of 6, so 0.4 across puts it at
        // 5.6.
        const Ref<Victim> soldier = Soldier({6.f - c.across, 1.f});
        Aim(*monster, soldier);
        c.start(*monster);
        // The marks are kept after a move is over, so five seconds need only be long enough, not
        // exact.
        Run(5.f);
        EXPECT_TRUE(c.seen(*monster, *soldier)) << c.id << ": taken " << soldier->taken << " in " << soldier->blows;
        soldier->object().Destroy();
        // The cases that kill their own monster arrive here with it dead already; the check keeps
        // Dead() from being called a second time.
        if (!monster->isDead) monster->Dead();
        Run(2.f);
    }
}

TEST_F(MonsterSpecialsTest, EveryBossSpecialMoveFiresThroughItsClip) {
    // Each boss, its brain off, is sent into its special clip with its foe ahead of it; once that clip has run (and
    // what it threw has had `after` seconds to land), the move's own mark shows, which its plain blows never leave.
    struct Case {
        std::string id;
        const char* trigger;
        bool special;  ///< The turn counts as a special one, as the controller's skill timer would have it.
        float across, after;
        std::function<bool(BossController&, Victim&, std::size_t)> seen;  ///< With the monsters it called.
    };
    const auto hurt = [](auto&, Victim& v, std::size_t) { return v.taken > 0.f; };
    // Proves the turn was spent on calling monsters: one must have joined the list and the soldier
    // must be unhurt.
    const auto calledOnly = [](auto&, Victim& v, std::size_t called) { return called > 0 && v.taken == 0.f; };
    const Case cases[] = {
        {"20001", "atk1", true, 0.4f, 0.f,
         [](auto&, Victim& v, std::size_t called) { return (called > 0 || v.poisoned > 0) && v.blows == 0; }},
        {"20002", "atk1", true, 0.4f, 0.f, calledOnly},
        {"20003", "atk1", true, 0.4f, 0.f, calledOnly},
        {"20004", "skill1", false, 0.4f, 0.f, hurt},
        {"20004", "skill2", false, 0.4f, 0.f, [](auto&, Victim& v, std::size_t) { return v.blows == 2; }},
        {"20005", "skill1", false, 0.4f, 0.f, [](auto&, Victim&, std::size_t called) { return called > 0; }},
        {"20007", "skill1", false, 0.4f, 0.f, hurt},
        {"20008", "atk1", true, 0.4f, 0.f, calledOnly},
        {"20009", "skill1", false, 0.4f, 0.f, hurt},
        {"20010", "atk1", true, 0.4f, 0.f,
         [](auto&, Victim& v, std::size_t called) { return (v.slowed > 0 || called > 0) && v.taken == 0.f; }},
        {"20016", "atk1", true, 1.f, 2.f,
         [](BossController& b, Victim& v, std::size_t) {
             // Any one of three outcomes passes. The mend can be seen because the boss is put at
             // exactly half its hit points before the clip starts.
             return b.currentHp > b.hp * 0.5f || v.taken > 0.f || v.pushed > 0;
         }},
        {"20019", "skill1", false, 0.4f, 0.f, hurt},
        {"20021", "skill1", false, 0.4f, 0.f,
         [](BossController& b, Victim& v, std::size_t) { return v.taken == 2.f * static_cast<float>(b.atk); }},
        {"12018", "skill1", false, 0.4f, 0.f,
         [](BossController& b, Victim& v, std::size_t) { return v.taken == static_cast<float>(b.atk) * 2.2f; }},
        {"12018", "skill2", false, 0.4f, 0.f,
         [](BossController& b, Victim& v, std::size_t) { return v.taken >= static_cast<float>(b.atk) * 3.f; }},
        {"12018", "skill3", false, 0.4f, 0.f, [](auto&, Victim& v, std::size_t) { return v.stunned == 3.f; }},
        {"13006", "atk1", true, 1.f, 2.f,
         [](auto&, Victim& v, std::size_t called) { return called > 0 || v.taken > 0.f; }},
        {"13007", "atk1", true, 0.4f, 2.f,
         [](auto&, Victim& v, std::size_t called) { return called > 0 || v.blows >= 2; }},
        {"13016", "atk1", true, 0.6f, 2.f,
         [](auto&, Victim& v, std::size_t called) { return called > 0 || v.poisoned > 0 || v.blows >= 2; }},
        {"13018", "atk1", true, 0.6f, 2.f,
         [](auto&, Victim& v, std::size_t called) { return called > 0 || v.pushed > 0 || v.blows >= 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id + " " + c.trigger);
        const Ref<Object> unit = manager_->PoolSpawnMonster(Template::Load("npc/boss/" + c.id), Vec3{6.f, 1.f, 1.f});
        Step();
        const Ref<BossController> boss = unit->Get<BossController>();
        ASSERT_TRUE(boss);
        boss->SetEnabled(false);  // only the clip acts
        // Closes the damage roll to a single value, which lets the cases compare exactly: with an
        // attack of 100, the 20021 case must take 200 and the first 12018 case 220.
        boss->atkMin = boss->atkMax = boss->atk;
        // Leaves room for a healing move to show; at full health it might change nothing.
        boss->currentHp = boss->hp * 0.5f;
        const Ref<Victim> soldier = Soldier({6.f - c.across, 1.f});
        boss->target = &soldier->object();
        boss->soldierBase = soldier;
        boss->isFacing = true;
        boss->isSpecialAtk = c.special;
        // Counted once the boss is already in the battle, so it is not taken for one of the
        // monsters it calls.
        const std::size_t before = manager_->listCampB.size();
        boss->animator->SetTrigger(c.trigger);
        // Runs until the clip it started has given way to the next.
        std::string move;
        // The first state other than idle is taken as the move, and the loop ends when the state
        // changes again: idle, skill1, skill1, idle stops at the fourth. If no clip starts, the
        // 600 frames run out with `move` empty and the check below fails.
        for (int frame = 0; frame < 600; ++frame) {
            Step();
            const std::string state(boss->animator->CurrentState());
            if (move.empty() && state != "idle") move = state;
            if (!move.empty() && state != move) break;
        }
        EXPECT_FALSE(move.empty()) << "no clip started";
        if (c.after > 0.f) Run(c.after);
        // The sizes are unsigned, so a list that shrank must not be subtracted plainly. From 3 to
        // 5 gives 2 called; from 3 to 2 gives 2 - 2 = 0 instead of a huge number.
        const std::size_t called = manager_->listCampB.size() - std::min(manager_->listCampB.size(), before);
        EXPECT_TRUE(c.seen(*boss, *soldier, called))
            << "in " << move << ": taken " << soldier->taken << " in " << soldier->blows << ", called " << called;
        soldier->object().Destroy();
        // Walks a copy, so a change to the camp's list while units are switched off cannot upset
        // the loop.
        for (const Ref<Object>& other : std::vector<Ref<Object>>(manager_->listCampB))
            if (other && other != unit) other->SetActive(false);
        // The controller was switched off for the clip and is switched on again before the boss is
        // made to die.
        boss->SetEnabled(true);
        boss->Dead();
        // Emptied so that no unit from this case enters the next one's count.
        manager_->listCampB.clear();
        Run(2.f);
    }
}

// The bearer stands at x = 6, so the near ally is 1.5 away and the far one 3; the banner's reach
// must end between them.
TEST_F(MonsterSpecialsTest, TheBannerHardensTheMonstersNearItItselfIncluded) {
    Foe("13012");
    const Ref<Object> near = Make("tag: Monster\nlayer: Monster_Layer\nAlly: {}\nCircleCollider: {radius: 0.2}");
    near->SetPosition(Vec3{7.5f, 1.f, 1.f});
    const Ref<Object> far = Make("tag: Monster\nlayer: Monster_Layer\nAlly: {}\nCircleCollider: {radius: 0.2}");
    far->SetPosition(Vec3{9.f, 1.f, 1.f});
    // The allies are placed after the bearer's first frame, so the defence they record comes from
    // this one.
    Step();
    EXPECT_EQ(near->Get<Ally>()->percent, 35.f);
    EXPECT_EQ(near->Get<Ally>()->time, 1.f);
    EXPECT_EQ(far->Get<Ally>()->percent, 0.f);
}

// Attack1() is called directly, without a clip, so the moment just after the call can be told
// apart from the arrival.
TEST_F(MonsterSpecialsTest, AChargeRunsOnlyAtAUnitWhenDueAndLandsOnArrival) {
    struct Case {
        bool special, tower;
    };
    // In turn: a special blow at a unit, a plain blow at a unit, and a special blow at a tower.
    // Only the first may charge.
    for (const Case c : {Case{true, false}, Case{false, false}, Case{true, true}}) {
        const Ref<MonsterController> ram = Foe("11011");
        const Ref<Victim> soldier = Soldier({4.5f, 1.f}, c.tower);
        Aim(*ram, soldier);
        ram->isSpecialAtk = c.special;
        ram->iAttack->Attack1();
        const bool charges = c.special && !c.tower;
        // Compares two truths: with a charge nothing may have been taken yet, without one
        // something must have been.
        EXPECT_EQ(soldier->taken == 0.f, charges) << "a charge lands when it arrives, a butt at once";
        Run(1.f);
        // The ram starts at 6 and the soldier stands at 4.5, so passing 5 shows that it ran; a
        // butt leaves it on the far side of that line.
        EXPECT_EQ(ram->object().Position().x < 5.f, charges);
        EXPECT_EQ(soldier->stunned, charges ? 3.f : 0.f);
        if (!charges) {
            // A butt deals a roll times 1.3 with the top excluded: for a roll from 100 to 120, at
            // least 130 and less than 156.
            EXPECT_GE(soldier->taken, ram->atkMin * 1.3f);
            EXPECT_LT(soldier->taken, ram->atkMax * 1.3f);
        }
        soldier->object().Destroy();
        ram->Dead();
        Run(2.f);
    }
}

TEST_F(MonsterSpecialsTest, TheSpinCutsTheFoesItGatheredAheadTwiceAndBehindOnce) {
    const Ref<MonsterController> whirler = Foe("11010");
    const Ref<Victim> ahead = Soldier({5.6f, 1.f});
    const Ref<Victim> behind = Soldier({6.4f, 1.f});
    Aim(*whirler, ahead);
    const Ref<MonsterAttackBase> spin = whirler->object().Get<MonsterAttackBase>();
    // The order of the cuts matters: sent before the first cut, the later two find nobody and must
    // do no harm.
    spin->Send("AttackSkillAhead");
    spin->Send("AttackSkillBack");
    EXPECT_EQ(ahead->blows + behind->blows, 0) << "nothing is gathered before the first cut";

    for (const char* cut : {"AttackSkillFirst", "AttackSkillAhead", "AttackSkillBack"}) spin->Send(cut);
    EXPECT_EQ(ahead->blows, 2);
    EXPECT_EQ(behind->blows, 1);
    // Against soldiers a cut is weaker than a whole roll. With a top attack of 150 each stays
    // below 100, so the two together stay below 200.
    EXPECT_LT(ahead->taken, 2.f * whirler->atkMax / 1.5f);

    // Fighting for the player, each cut is a whole roll on the monster it fights.
    const Ref<MonsterController> other = Foe("11001", {5.f, 1.f});
    // Enough hit points to outlive all three cuts and no armour to reduce them, so the loss can be
    // read as the sum of the rolls.
    other->hp = other->currentHp = 1e6f;
    other->armor = 0;
    whirler->isHypnotize = true;
    whirler->monsterBase = other;
    for (const char* cut : {"AttackSkillFirst", "AttackSkillAhead", "AttackSkillBack"}) spin->Send(cut);
    // Three whole rolls are at least three times the lowest attack, 300 for a lowest of 100. The
    // soldier ahead must still have its two blows, so the hypnotized spin passed it by.
    EXPECT_GE(1e6f - other->currentHp, 3.f * whirler->atkMin);
    EXPECT_EQ(ahead->blows, 2);
}

// The trapper stands at 10 so that there is room for a soldier 9 away. Within two seconds the
// noose must land at a distance of 2 and be gone without effect at 9; the 8 in the check merely
// separates these two cases.
TEST_F(MonsterSpecialsTest, ANooseThatHasNotLandedWhenItIsGoneRopesNobody) {
    for (const float across : {2.f, 9.f}) {
        const Ref<MonsterController> trapper = Foe("12006", {10.f, 1.f});
        const Ref<Victim> soldier = Soldier({10.f - across, 1.f});
        Aim(*trapper, soldier);
        trapper->isSpecialAtk = true;
        trapper->iAttack->Attack1();
        Run(2.f);
        EXPECT_EQ(soldier->roped, across < 8.f ? 3.f : 0.f) << across;
        EXPECT_EQ(soldier->taken, 0.f);
        soldier->object().Destroy();
        trapper->Dead();
        Run(2.f);
    }
}

TEST_F(MonsterSpecialsTest, TheSapperThrowsOnlyWithinReachAndGoesUpOnce) {
    const Ref<MonsterController> sapper = Foe("12012");
    sapper->atkRange = 1.f;
    // Just past the edge: the distance is about 1.1775, and 0.85 of it is 1.00085, slightly more
    // than the attack range of 1 set above.
    const Ref<Victim> soldier = Soldier({6.f - 1.f / 0.85f - 0.001f, 1.f});
    Aim(*sapper, soldier);
    sapper->iAttack->Attack1();
    Run(1.f);
    EXPECT_EQ(soldier->taken, 0.f) << "a foe at the edge of its reach is out of it";

    soldier->object().SetPosition(Vec3{5.2f, 1.f, 1.f});
    // Now 0.8 away, the soldier is in reach. The second call must add nothing: one blow of five
    // times the attack in total, and the sapper dead.
    sapper->iAttack->Skill1();
    sapper->iAttack->Skill1();
    EXPECT_EQ(soldier->blows, 1);
    EXPECT_EQ(soldier->taken, sapper->atk * 5.f);
    EXPECT_TRUE(sapper->isDead);
}

TEST_F(MonsterSpecialsTest, ABadlyHurtSapperRunsInAmongItsFoesBeforeItGoesUp) {
    const Ref<MonsterController> sapper = Foe("12012");
    const Ref<Victim> soldier = Soldier({3.8f, 1.f});
    manager_->_campA = &soldier->object();  // the way it walks
    manager_->campAPos = soldier->object().Position();
    // Foe() left the sapper idle in None; this hands it back to its own controller, as here it has
    // to walk the 2.2 to the soldier itself.
    sapper->currentState = MonsterController::State::Standing;
    // Goes through the health rather than setting `currentHp`, since it is the reaction to the
    // blow that must turn the sapper into a bomb.
    sapper->iHealth->ApplyDamage(sapper->hp * 0.7f);
    ASSERT_TRUE(sapper->isBomb);
    Run(6.f);
    EXPECT_TRUE(sapper->isDead);
    EXPECT_EQ(soldier->taken, sapper->atk * 5.f);
}

TEST_F(MonsterSpecialsTest, ThePinEndsAtAnUnlockOrTheFallOfItsPreyAndAFallenGargoyleKeepsItsFall) {
    const Ref<MonsterController> gargoyle = Foe("13017");
    const Ref<MonsterAttackBase> claws = gargoyle->object().Get<MonsterAttackBase>();
    const Ref<Victim> soldier = Soldier({5.f, 1.f});
    Aim(*gargoyle, soldier);
    // Let go by hand, or by the prey's fall: no rake follows, and the gargoyle stands free.
    for (const bool falls : {false, true}) {
        // Clears what the previous round left, so the 5 s lock checked below has to come from this
        // round's pin.
        soldier->isDead = false;
        soldier->locked = 0.f;
        gargoyle->animator->SetTrigger("skill1");
        Run(2.2f);
        ASSERT_EQ(soldier->locked, 5.f) << falls;
        // Blows add up over both rounds, so the check that no rake follows compares with the count
        // at the moment of release.
        const int blows = soldier->blows;
        EXPECT_GE(blows, 2) << falls;
        if (falls) {
            soldier->isDead = true;
        } else {
            claws->Send("DoUnlock");
        }
        Run(2.f);
        EXPECT_EQ(soldier->blows, blows) << falls;
        EXPECT_TRUE(gargoyle->animator->IsInState("stand")) << falls;
        EXPECT_FALSE(gargoyle->isAnimationRunning) << falls;
    }

    // The last part kills the gargoyle during its pin and sends the unlock late. Letting go
    // normally leads to the stand clip, but a fallen gargoyle must stay in its death clip.
    soldier->isDead = false;
    gargoyle->animator->SetTrigger("skill1");
    Run(1.5f);
    gargoyle->Dead();
    Run(0.3f);
    claws->Send("DoUnlock");
    Step();
    EXPECT_TRUE(gargoyle->animator->IsInState("die"));
}

// Armour doubles at once and is back after 3.5 s, for instance 10, 20, 10, whether or not there
// was anything to mend.
TEST_F(MonsterSpecialsTest, TheLastStandMendsOnlyBelowFullAndRestoresItsArmour) {
    for (const bool hurt : {true, false}) {
        const Ref<MonsterController> shaman = Foe("13014");
        const int armour = shaman->armor;
        if (hurt) shaman->currentHp = shaman->hp * 0.5f;
        const float before = shaman->currentHp;
        shaman->iAttack->Skill1();
        EXPECT_EQ(shaman->armor, 2 * armour);
        Run(3.5f);
        EXPECT_EQ(shaman->armor, armour);
        // Only the shaman put at half health may gain; the one already full must not, and neither
        // may pass its maximum.
        EXPECT_EQ(shaman->currentHp > before, hurt);
        EXPECT_LE(shaman->currentHp, shaman->hp);
        shaman->Dead();
        Run(2.f);
    }
}

// Heights are measured from the reaper's own centre, so the bodies meet the intended rows wherever
// that centre lies.
TEST_F(MonsterSpecialsTest, TheSweepHitsEveryBodyOnItsRowsOnceARowWhateverItsTag) {
    const Ref<MonsterController> reaper = Foe("13005");
    const Ref<Victim> target = Soldier({4.5f, 1.f});
    Aim(*reaper, target);
    const Vec2 centre = reaper->centerPoint();
    // A tall body across the two upper rows, and an untagged one on the lowest row.
    const Ref<Object> tall =
        Make("layer: Soldier_Layer\nVictim: {}\nBoxCollider: {size: [0.3, 0.7], offset: [0, 0.35]}\n");
    // With its box 0.7 high and centred 0.35 up, this body spans from 0.6 below the reaper's
    // centre to 0.1 above it and is struck once for each of two rows.
    tall->SetPosition(Vec3{4.f, centre.y - 0.6f, 1.f});
    const Ref<Object> low = Make("layer: Soldier_Layer\nVictim: {}\nBoxCollider: {size: [0.3, 0.2]}\n");
    // This box is centred on its position and covers 0.9 to 1.1 below the reaper's centre, so a
    // single row meets it, for exactly one attack's damage.
    low->SetPosition(Vec3{5.f, centre.y - 1.f, 1.f});
    reaper->iAttack->Skill1();
    EXPECT_EQ(tall->Get<Victim>()->blows, 2);
    EXPECT_EQ(low->Get<Victim>()->blows, 1);
    EXPECT_EQ(low->Get<Victim>()->taken, static_cast<float>(reaper->atk));
}

// The soldier at 6.8 is not the target and stands behind the troll, so a blow on it can only be a
// slam; the one at 8 marks the outside of the box.
TEST_F(MonsterSpecialsTest, TheTrollsSlamHitsEverySoldierInItsBoxByItsAttack) {
    const Ref<MonsterController> troll = Foe("13003");
    const Ref<Victim> target = Soldier({5.5f, 1.f});
    const Ref<Victim> beside = Soldier({6.8f, 1.f});
    const Ref<Victim> outside = Soldier({8.f, 1.f});
    Aim(*troll, target);
    // A given blow may or may not slam, so it is repeated until a slam is as good as certain.
    for (int i = 0; i < 30; ++i) troll->iAttack->Attack1();
    ASSERT_GT(beside->blows, 0) << "thirty blows without a slam";
    // Holds for any number of slams: four with an attack of 50 must add up to exactly 200.
    EXPECT_EQ(beside->taken, static_cast<float>(beside->blows * troll->atk));
    EXPECT_EQ(outside->blows, 0);
    EXPECT_EQ(target->blows, 30) << "each blow lands on the target once, slam or not";
}

}  // namespace
}  // namespace tv
