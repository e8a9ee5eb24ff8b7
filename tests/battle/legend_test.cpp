/*
 * Puts the legend units' attacks into a live battle scene and checks who is hit, under which id,
 * for how much and when. The foes here only record the calls made on them, so a test acts, lets
 * time pass with Run or Step, and then reads those records. Skill effects take their attacker from
 * a `soldier` field that is filled right after they are spawned, before any time runs. Attack
 * rolls leave out the upper bound, so a range of 40 to 41 gives exactly 40 and the damage can be
 * checked to the number.
 */
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "attacks/legend_attacks.hpp"
#include "battle/btn_summon.hpp"
#include "battle/ui_camp_a.hpp"
#include "hud_test.hpp"
#include "platform/content/reflect.hpp"
#include "platform/core/paths.hpp"
#include "platform/ui/graphic.hpp"
#include "units/health.hpp"

namespace tv {
namespace {

/// A foe that notes each push it is given and each blow it takes, with the attacker's id, and never falls.
class Foe final : public MonsterBase, public IHealth {
public:
    // Counts only the push without a direction. The push with one goes to pushedRight, so a test
    // can tell which of the two an attack used.
    int pushes = 0;
    std::vector<bool> pushedRight;  ///< The arena's pushes, by their direction.
    // One entry for each blow, so the size is the number of hits. A blow that comes without an
    // attacker's id is noted as 0.
    std::vector<int> hitBy;
    float taken = 0.f;

    void ApplyDamage(float damage) override { Take(0, damage); }
    void ApplyDamage(int id, float damage) override { Take(id, damage); }
    void ApplyDamageToNeighbourOject(float damage, float /*radius*/) override { Take(0, damage); }
    // The radius is ignored and nothing is passed on to neighbours, so a foe shows a hit only if
    // the attack itself reached it.
    void ApplyDamageToNeighbourOject(int id, float damage, float /*radius*/) override { Take(id, damage); }
    void AdditionHealth(int /*hp*/) override {}
    Vec2 centerPoint() const override { return Vec2(object().Position()) + Vec2{0.f, 0.3f}; }
    void PushAndSlow() override { ++pushes; }
    void PushAndSlow(bool isDir) override { pushedRight.push_back(isDir); }
    // Nothing in this class clears isRope, so once held the foe stays held for the rest of the
    // test.
    void Rope(float time, float damagePer, const Template& /*effect*/) override {
        isRope = true;
        ropes.push_back({time, damagePer});
    }
    std::vector<std::pair<float, float>> ropes;  ///< Seconds and damage a tick.

private:
    void Take(int id, float damage) {
        hitBy.push_back(id);
        taken += damage;
    }
};
TV_COMPONENT(Foe, MonsterBase)

/// The battle HUD with Revavi owned, her real templates, and foes made on the spot.
class LegendTest : public HudTest {
protected:
    // The real template is read whole from the content folder, with `{}` standing for the end of
    // the stream. Revavi is unlocked here, before a test starts its battle.
    LegendTest() {
        std::ifstream summoner(ContentFolder() / "npc/summoner/61001.yaml");
        Define("npc/summoner/61001", std::string(std::istreambuf_iterator<char>(summoner), {}));
        GameStatic::getSoldierPref(61001)->m_unlock = 1;
    }

    // Depth is set to y, so a foe at {3, 1} stands at {3, 1, 1}. The circle of 0.2 counts when
    // judging reach: a foe at x 3.4 begins at 3.2. The default tag and layer make a monster; tests
    // change them to make a friend or a player's soldier.
    Ref<Foe> MakeFoe(Vec2 at, const std::string& tag = "Monster", const std::string& layer = "Monster_Layer") {
        const Ref<Object> foe = Make("tag: " + tag + "\nlayer: " + layer + "\nFoe: {}\nCircleCollider: {radius: 0.2}");
        foe->SetPosition(Vec3{at, at.y});
        return foe->Get<Foe>();
    }
};

TEST_F(LegendTest, TheGuardsFirstUpgradeOpensASlotThatBringsRevaviToFightAndBash) {
    // The enemy castle and its position are handed to the manager before StartBattle, so the
    // battle begins with a far end to march to.
    const Ref<Object> castle = Make("tag: CampB\nlayer: Monster_Layer\nMonsterBase: {isTower: true}\n");
    castle->SetPosition(Vec3{12.f, 1.f, 0.f});
    manager_->_campB = castle;
    manager_->campBPos = castle->Position();
    StartBattle();
    GameStatic::SetCurrentGold(3000);
    EventManager::TriggerEvent(EventID::CampA::OPEN_UI);
    Run(0.3f);
    const Ref<BtnUnlockSummon> guard = At("castle-upgrade/panel/army-1")->Get<BtnUnlockSummon>();
    ASSERT_TRUE(guard->CanPress());
    EXPECT_EQ(guard->icon->sprite, Sprite::Load("units/61001"));
    // Calls the button's handler directly, without a tap. The castle level it raises is what opens
    // the slot read next.
    guard->OnCickUnlockSummon(0);
    ASSERT_EQ(GameStatic::levelCampA, 1);

    const Ref<BtnSummon> slot = At("summons/slot-1")->Get<BtnSummon>();
    ASSERT_TRUE(slot->object().IsActive());
    EXPECT_EQ(slot->icon->sprite, Sprite::Load("units/61001"));
    ASSERT_TRUE(manager_->soldierResources.contains(61001));
    Run(0.6f);
    slot->OnClickSummon();
    Run(0.3f);
    Ref<SoldierController> revavi;
    // The list can hold empty references, hence the check before Get. She is picked out by id, as
    // other units may be in it too.
    for (const Ref<Object>& unit : manager_->listCampA) {
        const Ref<SoldierController> soldier = unit ? unit->Get<SoldierController>() : nullptr;
        if (soldier && soldier->selfID == 61001) revavi = soldier;
    }
    ASSERT_TRUE(revavi);
    ASSERT_TRUE(revavi->object().Get<Attack61001>());
    // The test sets neither value, so numbers above zero show that her own data reached her.
    EXPECT_GT(revavi->cdSkill, 0.f);
    EXPECT_GT(revavi->atkMin, 0);

    // A foe just ahead of her: her skill is due at once, so her first beat is the bash, and the blows follow.
    const Vec2 at = Vec2(revavi->object().Position());
    const Ref<Foe> foe = MakeFoe(at + Vec2{0.6f, 0.f});
    Run(2.5f);
    EXPECT_EQ(foe->pushes, 1);
    ASSERT_FALSE(foe->hitBy.empty());
    Run(3.f);
    // Only a lower bound, as the exact count depends on the rhythm of her swings. The ids matter
    // for every blow: a single 0 would mean that one was dealt without her name.
    EXPECT_GE(foe->hitBy.size(), 3u);
    for (int id : foe->hitBy) EXPECT_EQ(id, 61001);
    EXPECT_GT(foe->taken, 0.f);
}

TEST_F(LegendTest, TheBashThrowsBackOnlyTheFoesAtItsFeetAndHandsItselfBack) {
    const Ref<SoldierController> revavi = Soldier({-1.5f, 1.f});
    Step();
    revavi->selfID = 61001;
    revavi->atkMin = 40;
    revavi->atkMax = 41;
    const Template bash = Template::Load("battle/legend/shield_bash");

    const Ref<Foe> near = MakeFoe({3.05f, 1.f});
    const Ref<Foe> far = MakeFoe({3.4f, 1.f});
    // Stands right at the bash's centre and on the monsters' layer, so its tag alone can spare it.
    const Ref<Foe> friendly = MakeFoe({3.f, 1.f}, "Soldier");
    const Ref<Object> copy = PoolManager::instance()->ReuseObject(bash, {3.f, 1.f, 1.f});
    // Must be set before time runs, since both the id 61001 and the damage of 40 come from this
    // soldier.
    copy->Get<Skill1__61001>()->soldier = revavi;
    Run(0.3f);
    EXPECT_EQ(near->pushes, 1);
    EXPECT_EQ(near->hitBy, std::vector<int>{61001});
    EXPECT_FLOAT_EQ(near->taken, 40.f);
    EXPECT_EQ(far->pushes + friendly->pushes, 0);
    EXPECT_TRUE(far->hitBy.empty() && friendly->hitBy.empty());
    Run(0.6f);
    // The copy came from the pool, so it is switched off and the reference still holds. The fire
    // burst further down is instantiated instead, and its reference becomes empty.
    EXPECT_FALSE(copy->IsActive());

    // In the arena, on the enemy team, she throws back the player's soldiers, away from where she faces.
    GameStatic::isPVPMode = true;
    // Sides are swapped by three fields together: the team, the way she faces and the layer she
    // strikes. With isFacing true the push is expected to carry false, through the overload that
    // takes a direction.
    revavi->isEnemy = true;
    revavi->isFacing = true;
    revavi->_nameLayerMask = "Soldier_Layer";
    const Ref<Foe> player = MakeFoe({6.f, 1.f}, "Soldier", "Soldier_Layer");
    PoolManager::instance()->ReuseObject(bash, {6.f, 1.f, 1.f})->Get<Skill1__61001>()->soldier = revavi;
    Run(0.3f);
    // The flag is static and outlives this test's objects, so it is put back before the test ends.
    GameStatic::isPVPMode = false;
    EXPECT_EQ(player->pushedRight, std::vector<bool>{false});
    EXPECT_EQ(player->hitBy, std::vector<int>{61001});
}

/// The tree warrior, stood by a foe she has in reach, with an attack of 10 to 31.
class TreeWarriorTest : public LegendTest {
protected:
    // She comes from her real template and gets a Step before her numbers are replaced. She is
    // stopped, and the tests call Attack1 and Skill1 themselves, so the moment of each attack is
    // known.
    TreeWarriorTest() {
        const Ref<Object> unit =
            PoolManager::instance()->ReuseObject(Template::Load("npc/soldier/62001"), Vec3{2.f, 1.f, 1.f});
        Step();
        warrior_ = unit->Get<SoldierController>();
        warrior_->isStop = true;
        warrior_->atkMin = 10;
        warrior_->atkMax = 31;
        attack_ = unit->Get<Attack62001>();
    }
    // Sets the target object and its component together, so that both fields name the same foe.
    void Aim(const Ref<Foe>& foe) {
        warrior_->target = &foe->object();
        warrior_->monsterBase = foe;
    }

    Ref<SoldierController> warrior_;
    Ref<Attack62001> attack_;
};

TEST_F(TreeWarriorTest, HerRootHoldsAFreeFoeOnceAndHangsVinesOnItForThreeSeconds) {
    const Ref<Foe> foe = MakeFoe({3.f, 1.f});
    // This height becomes the scale of the vines, checked as 1.5 below.
    foe->useableHeight = 1.5f;
    attack_->Skill1();  // no target yet
    Aim(foe);
    attack_->Skill1();
    attack_->Skill1();  // already rooted: nothing, not even vines
    // One rope after three calls shows that both the call without a target and the call on a held
    // foe did nothing.
    ASSERT_EQ(foe->ropes.size(), 1u);
    EXPECT_FLOAT_EQ(foe->ropes[0].first, 4.f);
    EXPECT_FLOAT_EQ(foe->ropes[0].second, 10.f);  // 31 / 3 in whole numbers
    const std::vector<Ref<Object>> vines = Shown(attack_->Effect1);
    ASSERT_EQ(vines.size(), 1u);
    EXPECT_EQ(vines[0]->Parent().get(), &foe->object());
    EXPECT_FLOAT_EQ(vines[0]->localScale.x, 1.5f);
    // The vines last 3 s although the hold itself was given 4 s. They must also leave the foe and
    // return to scale 1, or the next use of the pooled copy would start out attached and
    // stretched.
    Run(3.1f);
    EXPECT_FALSE(vines[0]->IsActive());
    EXPECT_NE(vines[0]->Parent().get(), &foe->object());
    EXPECT_FLOAT_EQ(vines[0]->localScale.x, 1.f);
}

TEST_F(TreeWarriorTest, HerPodBurstsOnTheCrowdWhereItLandsWithHerId) {
    const Ref<Foe> foe = MakeFoe({4.f, 1.f});
    // Its centre is 0.35 from the landing point, so its rim is 0.15 away and the burst reaches it.
    // The next foe's rim is 0.8 away and stays out.
    const Ref<Foe> beside = MakeFoe({4.35f, 1.f});
    const Ref<Foe> away = MakeFoe({5.f, 1.f});
    Aim(foe);
    attack_->Attack1();
    Run(0.35f);
    EXPECT_TRUE(foe->hitBy.empty());  // still in the air: a flight takes 0.4 s, however far
    Run(0.1f);
    EXPECT_EQ(foe->hitBy, std::vector<int>{62001});
    EXPECT_EQ(beside->hitBy, std::vector<int>{62001});
    EXPECT_TRUE(away->hitBy.empty());
    EXPECT_GE(foe->taken, 10.f);
    EXPECT_LT(foe->taken, 31.f);
}

// The soldier stands at x 3, halfway along the flight from 1 to 5, and is passed by because of its
// tag. No attacker is given to the pod, so the monster notes id 0.
TEST_F(TreeWarriorTest, ThePodOfHerLineBurstsOnTheFirstMonsterItTouches) {
    const Ref<Object> pod = Make(
        "BoxCollider: {size: [0.2, 0.2], isTrigger: true}\n"
        "Bullet_62001: {boxCollider: .}");
    const Ref<Bullet_62001> bullet = pod->Get<Bullet_62001>();
    bullet->damage = 25.f;
    const Ref<Foe> soldier = MakeFoe({3.f, 1.f}, "Soldier");
    const Ref<Foe> monster = MakeFoe({5.f, 1.f});
    bullet->CurveLaunch(Vec2{1.f, 1.f}, Vec2{5.f, 1.f}, 1.f, 0.f, {});
    Run(1.1f);
    EXPECT_TRUE(soldier->hitBy.empty());
    EXPECT_EQ(monster->hitBy, std::vector<int>{0});
    EXPECT_FLOAT_EQ(monster->taken, 25.f);
    EXPECT_FALSE(pod->IsActive());
}

TEST_F(LegendTest, TheFireBurstBurnsTheFoesAroundItForTwiceARollAndGoes) {
    const Ref<SoldierController> mage = Soldier({-1.5f, 1.f});
    Step();
    mage->selfID = 63001;
    // The roll can only be 15, and the burst doubles it to the 30 expected below. A single id in
    // hitBy also shows that each foe burns once, not on every frame.
    mage->atkMin = 15;
    mage->atkMax = 16;
    const Ref<Foe> near = MakeFoe({3.5f, 1.f});
    // At 0.6 from the centre this foe still burns, while the one at 1.0 does not.
    const Ref<Foe> edge = MakeFoe({3.f, 1.6f});
    const Ref<Foe> far = MakeFoe({4.f, 1.f});
    const Ref<Object> burst = Template::Load("battle/legend/fire_burst").Instantiate(Vec3{3.f, 1.f, 1.f});
    burst->Get<Skill1__63001>()->soldier = mage;
    Run(0.4f);
    EXPECT_EQ(near->hitBy, std::vector<int>{63001});
    EXPECT_FLOAT_EQ(near->taken, 30.f);
    EXPECT_EQ(edge->hitBy, std::vector<int>{63001});
    EXPECT_TRUE(far->hitBy.empty());
    Run(0.6f);
    EXPECT_FALSE(burst);  // removed by its own clip
}

}  // namespace
}  // namespace tv
