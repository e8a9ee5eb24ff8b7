/*
 * Runs the later legends' skills in a loaded battle and measures them by the hit points that very
 * tough monsters lose and by the units that appear on the player's list. Some tests let a legend
 * fight and reach its skill through its clip. Others call the skill directly, or place the skill's
 * object on the field and give it a caster with a fixed roll, so that the damage is an exact
 * number. Lifetimes are checked just before and just after they should end. Several tests depend
 * on the pool handing back the same object, and assert that first.
 */
#include <string>
#include <vector>

#include "attacks/legend_attacks_2.hpp"
#include "battle_test.hpp"

namespace tv {
namespace {

/// The battle with the later legends and their summons as the game has them, and tough monsters made on the spot.
class LaterLegendTest : public LoadedBattleTest {
protected:
    LaterLegendTest() {
        // The enemy castle that the soldiers walk at until a monster is near.
        const Ref<Object> castle = Make("tag: CampB\nlayer: Monster_Layer\nMonsterBase: {isTower: true}\n");
        castle->SetPosition(Vec3{12.f, 1.f, 0.f});
        manager_->_campB = castle;
        // Read back after the castle has been placed, so that the stored position and the object
        // agree.
        manager_->campBPos = castle->Position();
    }

    /// A legend from its real template, out of the pool, a frame on.
    Ref<SoldierController> Legend(int id, Vec2 at) {
        const Template prefab = Template::Load("npc/soldier/" + std::to_string(id));
        const Ref<Object> unit = PoolManager::instance()->ReuseObject(prefab, Vec3{at, at.y});
        Step();
        return unit->Get<SoldierController>();
    }
    /// A caster that is only its stats: every roll gives `roll`.
    Ref<SoldierController> Caster(int roll) {
        // Held still at x = -1.5, away from the monsters, so that what they lose comes from the
        // object under test. The stats are set a frame after the soldier is made.
        const Ref<SoldierController> caster = Soldier({-1.5f, 1.f});
        Step();
        caster->selfID = 63002;
        caster->atkMin = caster->atkMax = roll;
        caster->isStop = true;
        return caster;
    }
    // On the enemy list, where a legend's own search can find it, and with enough hit points to
    // outlast a test. Lost() assumes this starting value.
    Ref<MonsterController> Tough(Vec2 at) {
        const Ref<MonsterController> monster = Monster(at, 100000.f);
        manager_->listCampB.push_back(&monster->object());
        return monster;
    }
    // Holds for monsters made by Tough() alone. A float keeps whole numbers of this size exactly,
    // so small losses come out without rounding.
    static float Lost(const Ref<MonsterController>& monster) { return 100000.f - monster->currentHp; }

    // Dead units are left out even while they are still on the list, so a bear that has turned
    // does not count. The result is a separate vector, which callers may walk while killing the
    // units in it.
    std::vector<Ref<SoldierController>> OnField(int id) const {
        std::vector<Ref<SoldierController>> found;
        for (const Ref<Object>& unit : manager_->listCampA) {
            const Ref<SoldierController> soldier = unit ? unit->Get<SoldierController>() : nullptr;
            if (soldier && soldier->selfID == id && !soldier->isDead) found.push_back(soldier);
        }
        return found;
    }
};

TEST_F(LaterLegendTest, EachSkillComesFromItsClipWhenItIsDue) {
    struct Case {
        int id;
        int summon;    ///< The unit its skill brings, if any,
        int summoned;  ///< and how many.
    };
    // 62005 and 63004 both bring 62008, so the units of one case must be gone before a later case
    // counts its own.
    for (const Case c : {Case{62004, 62006, 3}, Case{62005, 62008, 2}, Case{63002, 0, 0}, Case{63003, 0, 0},
                         Case{63004, 62008, 1}, Case{63005, 0, 0}}) {
        SCOPED_TRACE(c.id);
        const Ref<SoldierController> legend = Legend(c.id, {3.f, 1.f});
        manager_->listCampA.push_back(&legend->object());
        const Ref<MonsterController> foe = Tough({3.4f, 1.f});
        // The skill is due at once, so the first beat is the skill's clip.
        Run(1.2f);
        if (c.summon != 0) {
            EXPECT_EQ(OnField(c.summon).size(), static_cast<size_t>(c.summoned));
        }
        if (c.id == 63002) {
            // The hail cloud lasts longer than the 1.2 s run so far, so it is still there to be
            // found.
            EXPECT_FALSE(FindAll<Skill1__63002_Parent>().empty());
        }
        Run(2.f);
        EXPECT_GT(Lost(foe), 0.f);
        for (const Ref<SoldierController>& unit : OnField(c.summon)) unit->Dead();
        legend->Dead();
        foe->Dead();
        // Lets the deaths play out before the next legend takes the same spot.
        Run(2.f);
    }
}

TEST_F(LaterLegendTest, TheProphetsSaplingsWakeInARowAheadOfWhereHeFaces) {
    const Ref<SoldierController> prophet = Legend(62004, {4.f, 1.f});
    prophet->isStop = true;
    // True means facing left, which is why the row is expected at a smaller x than his own.
    prophet->isFacing = true;
    prophet->object().Get<Attack62004>()->Skill1();
    const std::vector<Ref<SoldierController>> saplings = OnField(62006);
    ASSERT_EQ(saplings.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const Vec3 at = saplings[static_cast<size_t>(i)]->object().Position();
        // Half a unit ahead of him: 4 - 0.5. The three stand at y = 0.75, 1 and 1.25, yet all
        // share his depth of 1 instead of taking their own y.
        EXPECT_FLOAT_EQ(at.x, 3.5f);
        EXPECT_FLOAT_EQ(at.y, 1.f + 0.25f * static_cast<float>(i - 1));
        EXPECT_FLOAT_EQ(at.z, 1.f);
    }
    EXPECT_EQ(prophet->summoners.size(), 3u);
}

TEST_F(LaterLegendTest, AHailstoneStrikesForAFifthOfARollInWholeNumbers) {
    // The fifth is cut to a whole number: 4 / 5 gives 0, 9 / 5 gives 1 and 50 / 5 gives 10.
    for (const auto& [roll, dealt] : {std::pair{4, 0.f}, std::pair{9, 1.f}, std::pair{50, 10.f}}) {
        SCOPED_TRACE(roll);
        const Ref<SoldierController> mage = Caster(roll);
        const Ref<MonsterController> under = Tough({5.f, 1.f});
        // 0.8 to the side of the stone, outside its strike.
        const Ref<MonsterController> aside = Tough({5.8f, 1.f});
        const Ref<Object> stone = Template::Load("battle/legend/hailstone").Instantiate(Vec3{5.f, 1.f, 1.f});
        stone->Get<Skill1__63002>()->soldier = mage;
        Run(0.35f);
        EXPECT_FLOAT_EQ(Lost(under), dealt);
        EXPECT_FLOAT_EQ(Lost(aside), 0.f);
        Run(0.4f);
        // The reference turns false once the stone has been destroyed, which happens between 0.35
        // and 0.75 s.
        EXPECT_FALSE(stone);
        // The next roll uses the same places, so this round's units are cleared first.
        under->Dead();
        aside->Dead();
        mage->Dead();
        Step();
    }
}

TEST_F(LaterLegendTest, TheHailFallsForItsFullTimeAfterTheMageHasFallen) {
    const Ref<SoldierController> mage = Caster(50);
    const Ref<MonsterController> foe = Tough({5.f, 1.f});
    const Ref<Object> cloud = Template::Load("battle/legend/hail_cloud").Instantiate(Vec3{5.f, 1.f, 1.f});
    cloud->Get<Skill1__63002_Parent>()->soldier = mage;
    Run(1.f);
    mage->Dead();
    // Taken after she has fallen, so any further loss comes from stones that struck without her.
    const float before = Lost(foe);
    Run(3.5f);
    EXPECT_GT(Lost(foe), before);  // stones that fell round the middle since she fell
    // At 4.5 s the cloud still stands and at 5.5 s it is gone, so its full time lies between the
    // two, whether or not the mage lives.
    ASSERT_TRUE(cloud);
    Run(1.f);
    EXPECT_FALSE(cloud);
}

TEST_F(LaterLegendTest, TheLightningStrikesAtEachEntryThreeRollsInTheArenaAndOneElsewhere) {
    const Ref<SoldierController> mage = Caster(10);
    const Ref<MonsterController> monster = Tough({7.f, 1.f});
    const Ref<MonsterController> tower = Tough({7.f, 1.2f});
    tower->isTower = true;
    const Ref<Object> ball = Template::Load("battle/legend/thunder_ball").Instantiate(Vec3{7.f, 1.f, 1.f});
    ball->Get<Skill1__63003>()->soldier = mage;
    Step();
    EXPECT_FLOAT_EQ(Lost(monster), 10.f);
    EXPECT_FLOAT_EQ(Lost(tower), 0.f);
    monster->object().SetPosition(Vec3{9.f, 1.f, 1.f});
    // This frame lets the ball notice that the monster has left. Moving it out and back within one
    // frame would show no second entry.
    Step();
    monster->object().SetPosition(Vec3{7.f, 1.f, 1.f});
    Step();
    EXPECT_FLOAT_EQ(Lost(monster), 20.f);  // out and back in: struck again

    // In the arena, the other team's soldiers take three rolls at an entry.
    GameStatic::isPVPMode = true;
    // Made two units away from the ball, so that its hit points and tag are in place before it
    // enters.
    const Ref<SoldierController> rival = Soldier({9.f, 1.f});
    Step();
    rival->currentHp = rival->hp = 1000.f;
    rival->object().tag = "Monster";
    rival->object().SetPosition(ball->Position());
    Step();
    GameStatic::isPVPMode = false;
    // Three rolls of 10.
    EXPECT_FLOAT_EQ(1000.f - rival->currentHp, 30.f);
}

TEST_F(LaterLegendTest, ThePhoenixRingsStrikeTwiceNearHerAndTowersOnlyOnce) {
    const Ref<SoldierController> phoenix = Legend(63005, {2.f, 1.f});
    phoenix->isStop = true;
    phoenix->atkMin = phoenix->atkMax = 10;
    // Each body is a circle of 0.2: the rings reach its edge.
    const Ref<MonsterController> near = Tough({2.5f, 1.f});
    const Ref<MonsterController> outer = Tough({2.85f, 1.f});
    const Ref<MonsterController> tower = Tough({2.f, 1.6f});
    const Ref<MonsterController> far = Tough({3.f, 1.f});
    tower->isTower = true;
    phoenix->object().Get<Attack63005>()->Skill1();
    EXPECT_FLOAT_EQ(Lost(near), 60.f);
    EXPECT_FLOAT_EQ(Lost(outer), 30.f);
    EXPECT_FLOAT_EQ(Lost(tower), 30.f);
    EXPECT_FLOAT_EQ(Lost(far), 0.f);
}

TEST_F(LaterLegendTest, EveryHandOutOfAShadeGetsItsOwnTenSeconds) {
    const Ref<SoldierController> hunter = Legend(62005, {1.f, 1.f});
    hunter->isStop = true;
    const Template shade = Template::Load("npc/summoned/62008");
    // Goes through the pool, so a shade that has died and been put away can come back as the same
    // object.
    const auto callUp = [&] {
        return manager_->PoolSpawnSoldier(shade, {1.5f, 1.f, 1.f}, 0.f, *hunter)->Get<SoldierController>();
    };
    const Ref<SoldierController> first = callUp();
    Run(9.8f);
    EXPECT_FALSE(first->isDead);
    Run(0.4f);
    EXPECT_TRUE(first->isDead);
    Run(3.f);
    // The shade must be back in the pool before the next call, or another object would be handed
    // out.
    ASSERT_FALSE(first->object().IsActive());

    // Killed early and handed out again: the old lifetime ended with the old life.
    const Ref<SoldierController> second = callUp();
    ASSERT_EQ(second.get(), first.get());
    Run(2.f);
    second->Dead();
    Run(3.f);
    ASSERT_FALSE(second->object().IsActive());
    const Ref<SoldierController> third = callUp();
    ASSERT_EQ(third.get(), first.get());
    // The second life used up 5 s, 2 alive and 3 after its death. Had its timer survived, it would
    // end this life after 5 s more, well before the 9.5 s checked here.
    Run(9.5f);
    EXPECT_FALSE(third->isDead);
    Run(0.7f);
    EXPECT_TRUE(third->isDead);
}

TEST_F(LaterLegendTest, TheBearStandsUpAsTheDruidWhereItStoodAndOnlyWhileItLives) {
    Define("npc/soldier/62003", "extends: npc/_test_soldier\nSoldierController: {selfID: 62003}");
    const auto bear = [&](Vec2 at) {
        const Ref<Object> unit = manager_->SpawnSoldier(Template::Load("npc/summoned/62007"), {at, at.y}, 0.f, false);
        // Replaced before the first frame with the plain druid defined above.
        unit->Get<Attack62007>()->prefab62003 = Template::Load("npc/soldier/62003");
        Step();
        return unit->Get<SoldierController>();
    };
    const Ref<SoldierController> turning = bear({4.f, 0.5f});
    turning->isStop = true;
    turning->object().Get<Attack62007>()->Skill1();
    EXPECT_TRUE(turning->isDead);
    const std::vector<Ref<SoldierController>> druids = OnField(62003);
    ASSERT_EQ(druids.size(), 1u);
    // The druid takes the bear's place exactly; no frame has run since the skill was called.
    EXPECT_EQ(Vec2(druids[0]->object().Position()), Vec2(4.f, 0.5f));

    const Ref<SoldierController> fallen = bear({6.f, 0.5f});
    fallen->Dead();
    fallen->object().Get<Attack62007>()->Skill1();
    // Still the first druid alone, since a fallen bear's skill brings none.
    EXPECT_EQ(OnField(62003).size(), 1u);

    // Left alone, a bear turns back after 20 s.
    const Ref<SoldierController> waiting = bear({8.f, 0.5f});
    waiting->isStop = true;
    Run(19.8f);
    EXPECT_FALSE(waiting->isDead);
    Run(0.4f);
    EXPECT_TRUE(waiting->isDead);
    // The first druid is still alive and counted along with the new one.
    EXPECT_EQ(OnField(62003).size(), 2u);
}

TEST_F(LaterLegendTest, AShellBurstsOnItsTargetsSideWhereTheFoeStoodAndGoesBackToThePool) {
    const Ref<SoldierController> mage = Legend(63002, {2.f, 1.f});
    mage->isStop = true;
    mage->atkMin = mage->atkMax = 20;
    const Ref<Attack63002> attack = mage->object().Get<Attack63002>();
    const Ref<MonsterController> foe = Tough({4.f, 1.f});
    mage->target = &foe->object();
    mage->monsterBase = foe;
    attack->Attack2();
    const std::vector<Ref<Object>> shells = Shown(attack->bulletPrefab);
    ASSERT_EQ(shells.size(), 1u);
    // Checked while the shell is in flight, before it goes back to the pool.
    EXPECT_EQ(shells[0]->Get<BulletLauncher>()->targetTag, "Monster");
    Run(1.f);
    EXPECT_FLOAT_EQ(Lost(foe), 20.f);
    EXPECT_FALSE(shells[0]->IsActive());

    // In the arena, on the enemy team, it takes the tag of the player's side as it leaves.
    GameStatic::isPVPMode = true;
    mage->isEnemy = true;
    const Ref<SoldierController> rival = Soldier({4.f, 1.2f});
    Step();
    mage->target = &rival->object();
    mage->_soldierBase = rival;
    attack->Attack2();
    // Switched off before the tag is read, so the tag must have been settled when the shell left.
    GameStatic::isPVPMode = false;
    const std::vector<Ref<Object>> flying = Shown(attack->bulletPrefab);
    // The first shell is back in the pool, so the one on show is the new one.
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_EQ(flying[0]->Get<BulletLauncher>()->targetTag, "Soldier");
}

}  // namespace
}  // namespace tv
