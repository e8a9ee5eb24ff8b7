/*
 * Pits one legend at a time against foes that record blows instead of losing health, and reads the
 * outcome from those records, from positions and from the effects on show. Each test brings its
 * legend out of the pool with fixed stats and, where a foe is needed, hands that foe over by hand.
 * The skill is then started through an animator trigger, by calling it directly or by a wounding
 * blow. The clock is run to moments on either side of the expected change, so the order and length
 * of the runs are part of each check.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "attacks/legend_line_attacks.hpp"
#include "hud_test.hpp"
#include "platform/animation/animator.hpp"
#include "platform/content/reflect.hpp"
#include "units/health.hpp"

namespace tv {
namespace {

/// A foe that notes every blow it takes, with the attacker's id, and each charm, and never falls.
class LineFoe final : public MonsterBase, public IHealth {
public:
    // Attacker id first, then damage; the overloads that carry no id record 0.
    std::vector<std::pair<int, float>> blows;
    int charms = 0;

    void ApplyDamage(float damage) override { blows.push_back({0, damage}); }
    void ApplyDamage(int id, float damage) override { blows.push_back({id, damage}); }
    // The radius is dropped: the foe notes the blow against itself and passes nothing on to others
    // near it.
    void ApplyDamageToNeighbourOject(float damage, float /*radius*/) override { blows.push_back({0, damage}); }
    void ApplyDamageToNeighbourOject(int id, float damage, float /*radius*/) override { blows.push_back({id, damage}); }
    void AdditionHealth(int /*hp*/) override {}
    Vec2 centerPoint() const override { return Vec2(object().Position()) + Vec2{0.f, 0.3f}; }
    // The flag is set along with the count, so the foe reads as charmed when a second attempt is
    // made.
    void Hypnotize() override {
        ++charms;
        isHypnotize = true;
    }
    // Gives 0 when no blow was recorded.
    float Largest() const {
        float most = 0.f;
        for (const auto& [id, damage] : blows) most = std::max(most, damage);
        return most;
    }
};
TV_COMPONENT(LineFoe, MonsterBase)

/// One of the legends from its real template, held still (its clips still play) by a foe it has in reach, with an
/// attack of 10 to 11.
class LegendLineTest : public HudTest {
protected:
    // The stats go in after the first frame, on a unit that is already up. The tests expect
    // exactly 30 from the lancer's triple blow, so a roll over 10 to 11 has to come out as 10.
    Ref<SoldierController> Legend(int id, Vec2 at = {2.f, 1.f}) {
        const Ref<Object> unit =
            PoolManager::instance()->ReuseObject(Template::Load("npc/soldier/" + std::to_string(id)), Vec3{at, at.y});
        Step();
        const Ref<SoldierController> legend = unit->Get<SoldierController>();
        legend->isStop = true;
        legend->atkMin = 10;
        legend->atkMax = 11;
        return legend;
    }
    // The foe is not put on the battle manager's list here; a test gives it to a legend through
    // Aim().
    Ref<LineFoe> Foe(Vec2 at) {
        const Ref<Object> foe = Make("tag: Monster\nlayer: Monster_Layer\nLineFoe: {}\nCircleCollider: {radius: 0.2}");
        foe->SetPosition(Vec3{at, at.y});
        foe->Get<LineFoe>()->useableHeight = 1.5f;
        return foe->Get<LineFoe>();
    }
    // The two fields describe the same foe and are set together, so that neither is left pointing
    // at an earlier one.
    static void Aim(SoldierController& legend, const Ref<LineFoe>& foe) {
        legend.target = &foe->object();
        legend.monsterBase = foe;
    }
    // Starts the clip and leaves the skill to the clip, so the caller must run time before looking
    // for a result. Tests that call Skill1() themselves skip that wait.
    static void Play(SoldierController& legend, const char* trigger) { legend.animator->SetTrigger(trigger); }
};

TEST_F(LegendLineTest, TheAssassinLeapsOntoHerFoeInHerClipAndSpringsBackOnlyFromALeap) {
    const Ref<SoldierController> nightjar = Legend(61003);
    const Ref<LineFoe> foe = Foe({3.5f, 1.f});
    Aim(*nightjar, foe);
    Play(*nightjar, "skill1");
    Run(0.5f);
    EXPECT_NEAR(nightjar->object().Position().x, 3.5f, 1e-4f);
    ASSERT_FALSE(foe->blows.empty());
    EXPECT_EQ(foe->blows[0].first, 61003);
    // A lower bound, since a leap may also land the million-point blow that the next test looks
    // for.
    EXPECT_GE(foe->blows[0].second, 30.f);  // the roll tripled
    Run(0.6f);
    EXPECT_NEAR(nightjar->object().Position().x, 2.f, 1e-4f);

    // A tower is never leapt at; the clip's end then leaves her where she stands, not where an old leap began.
    foe->isTower = true;
    foe->blows.clear();
    // The first leap began at x = 2. Standing her at 2.6 tells the two outcomes apart: a spring
    // back to the old start would show as 2.
    nightjar->object().SetPosition(Vec3{2.6f, 1.f, 1.f});
    Play(*nightjar, "skill1");
    Run(1.2f);
    EXPECT_TRUE(foe->blows.empty());
    EXPECT_NEAR(nightjar->object().Position().x, 2.6f, 1e-4f);
}

TEST_F(LegendLineTest, TheAssassinsLeapSometimesEndsALesserFoeButNeverABoss) {
    const Ref<SoldierController> nightjar = Legend(61003);
    const Ref<Attack61003> leap = nightjar->object().Get<Attack61003>();
    const Ref<LineFoe> boss = Foe({3.f, 1.f});
    boss->isBoss = true;
    const Ref<LineFoe> foe = Foe({5.f, 1.f});
    for (const Ref<LineFoe>& target : {boss, foe}) {
        Aim(*nightjar, target);
        // No frame runs between the calls, so each blow has to land inside Skill1() itself. The
        // quoted odds fit a chance of about 0.16 a leap: 0.84 to the power of 100 is roughly one
        // in 37 million.
        for (int i = 0; i < 100; ++i) leap->Skill1();  // a miss in 100 comes once in some 30 million runs
    }
    // An ordinary leap deals about 30, so 100 lies well clear of it and far below the finishing
    // blow.
    EXPECT_LT(boss->Largest(), 100.f);
    EXPECT_FLOAT_EQ(foe->Largest(), 1'000'000.f);
}

TEST_F(LegendLineTest, TheLancersChargeLandsATripleBlowWhereItEndsUnlessHeFellOnTheWay) {
    const Ref<SoldierController> brannoc = Legend(61004);
    const Ref<LineFoe> foe = Foe({3.5f, 1.f});
    Aim(*brannoc, foe);
    Play(*brannoc, "skill1");
    Run(0.2f);
    EXPECT_TRUE(foe->blows.empty());  // on his way: 1.5 units at 5 a second
    Run(0.3f);
    ASSERT_EQ(foe->blows.size(), 1u);
    EXPECT_EQ(foe->blows[0], (std::pair<int, float>{61004, 30.f}));
    EXPECT_NEAR(brannoc->object().Position().x, 3.5f, 1e-3f);

    foe->blows.clear();
    // The second charge covers 2.5 units, which takes 0.5 s at 5 a second. He falls at 0.1 s, and
    // the later run of 0.6 s goes past the moment the blow would have landed.
    foe->object().SetPosition(Vec3{6.f, 1.f, 1.f});
    brannoc->object().Get<Attack61004>()->Skill1();
    Run(0.1f);
    brannoc->Dead();
    // Aimed again after the fall, so the missing blow cannot be put down to a missing target.
    Aim(*brannoc, foe);  // even were his foe still his
    Run(0.6f);
    EXPECT_TRUE(foe->blows.empty());
}

TEST_F(LegendLineTest, TheAngelGodFireLastsTenSecondsFromItsLatestKindlingAndBringsThePillars) {
    const Ref<SoldierController> ysolde = Legend(61005);
    const Ref<Attack61005> attack = ysolde->object().Get<Attack61005>();
    const Ref<LineFoe> foe = Foe({3.f, 1.f});
    Aim(*ysolde, foe);
    Play(*ysolde, "skill1");
    Run(0.6f);
    EXPECT_TRUE(ysolde->isGodFire);
    Run(7.f);
    // Kindled again some 7 s into the first fire. After 7 s more the first ten seconds are long
    // over, so a fire still burning shows that the time started afresh; 3.5 s later the second ten
    // are over too.
    attack->Skill1();
    Run(7.f);
    EXPECT_TRUE(ysolde->isGodFire);
    Run(3.5f);
    EXPECT_FALSE(ysolde->isGodFire);

    Play(*ysolde, "atk3");
    Run(0.5f);
    // One blow in all also shows that she struck nothing during the 18 s before this attack.
    ASSERT_EQ(foe->blows.size(), 1u);
    EXPECT_EQ(foe->blows[0], (std::pair<int, float>{61005, 20.f}));
    ASSERT_EQ(Shown(attack->Effect3).size(), 1u);
    Run(1.f);
    EXPECT_TRUE(Shown(attack->Effect3).empty());  // burned out
}

TEST_F(LegendLineTest, TheDeerMaidenCharmsAFreeFoeThatIsNoBossAndLooksForAnother) {
    const Ref<SoldierController> deer = Legend(62002);
    const Ref<Attack62002> charm = deer->object().Get<Attack62002>();
    const Ref<LineFoe> boss = Foe({3.f, 1.f});
    boss->isBoss = true;
    Aim(*deer, boss);
    charm->Skill1();
    EXPECT_EQ(boss->charms, 0);
    // A refused charm leaves her target alone; a successful one, below, clears it.
    EXPECT_EQ(deer->target.get(), &boss->object());

    const Ref<LineFoe> foe = Foe({3.5f, 1.f});
    Aim(*deer, foe);
    Play(*deer, "skill1");
    Run(0.5f);
    EXPECT_EQ(foe->charms, 1);
    EXPECT_FALSE(deer->target);
    const std::vector<Ref<Object>> pollen = Shown(charm->Effect1);
    ASSERT_EQ(pollen.size(), 1u);
    EXPECT_EQ(pollen[0]->Parent().get(), &foe->object());
    // The same number as the useableHeight that Foe() sets.
    EXPECT_FLOAT_EQ(pollen[0]->localScale.x, 1.5f);
    // The charm cleared her target, so it has to be set again before a second attempt means
    // anything.
    Aim(*deer, foe);
    charm->Skill1();  // charmed already
    EXPECT_EQ(foe->charms, 1);
    EXPECT_EQ(Shown(charm->Effect1).size(), 1u);
    foe->object().SetActive(false);  // given back to its pool, with the pollen on it
    Run(10.f);
    EXPECT_FALSE(pollen[0]->IsActive());
    // Pollen left as a child of the foe would come back with it when the pool hands that foe out
    // again.
    EXPECT_NE(pollen[0]->Parent().get(), &foe->object());
}

TEST_F(LegendLineTest, TheHolyWarriorsWardRisesOnceWhenABlowLeavesHimLowAndLastsFiveSeconds) {
    const Ref<SoldierController> aldric = Legend(61002);
    // Without armor the blow counts in full: 0.65 of his hit points leaves him 35%.
    aldric->armor = 0;
    const Ref<SoldierHealth> health = aldric->object().Get<SoldierHealth>();
    health->ApplyDamage(aldric->hp * 0.65f);
    Run(0.6f);
    ASSERT_TRUE(aldric->isImportal);
    const std::vector<Ref<Object>> ward = Shown(aldric->object().Get<Attack61002>()->Effect1);
    ASSERT_EQ(ward.size(), 1u);
    EXPECT_EQ(ward[0]->Parent().get(), &aldric->object());
    const float hp = aldric->currentHp;
    // A blow worth all his hit points, which would kill him if the ward let it through.
    health->ApplyDamage(aldric->hp);
    EXPECT_FLOAT_EQ(aldric->currentHp, hp);
    Run(5.f);
    EXPECT_FALSE(aldric->isImportal);
    EXPECT_FALSE(ward[0]->IsActive());
    // He is still at about 35%, as low as when the ward first rose, so low health alone must not
    // raise it again.
    health->ApplyDamage(1.f);
    Run(0.6f);
    EXPECT_FALSE(aldric->isImportal);  // once a life

    // A holy warrior who falls within his ward and comes back from the pool comes back without it.
    aldric->object().Get<SoldierHealth>()->isShield = false;
    // Clearing isShield lifts the once-a-life limit by hand, so the ward can rise a second time
    // without a new life.
    health->ApplyDamage(aldric->currentHp * 0.9f);
    Run(0.6f);
    const std::vector<Ref<Object>> second = Shown(aldric->object().Get<Attack61002>()->Effect1);
    ASSERT_EQ(second.size(), 1u);
    ASSERT_EQ(second[0]->Parent().get(), &aldric->object());
    aldric->Destroy();
    const Ref<Object> again =
        PoolManager::instance()->ReuseObject(Template::Load("npc/soldier/61002"), Vec3{2.f, 1.f, 1.f});
    Step();
    // The checks after this one mean something because the pool returned the very same unit that
    // fell with the ward on it.
    EXPECT_EQ(again.get(), &aldric->object());
    EXPECT_FALSE(second[0]->IsActiveSelf());
    EXPECT_NE(second[0]->Parent().get(), &aldric->object());
}

TEST_F(LegendLineTest, TheDruidBecomesTheBearWhenWoundedButNotOnceFallen) {
    Define("npc/test_bear", "extends: npc/_test_soldier\nSoldierController: {selfID: 62007}");
    // Counts by selfID and skips empty entries in the list. Each test bear is given 62007 by its
    // template.
    const auto bears = [this] {
        return std::count_if(manager_->listCampA.begin(), manager_->listCampA.end(), [](const Ref<Object>& unit) {
            const Ref<SoldierController> soldier = unit ? unit->Get<SoldierController>() : nullptr;
            return soldier && soldier->selfID == 62007;
        });
    };
    const Ref<SoldierController> shifter = Legend(62003);
    shifter->armor = 0;
    const Ref<Attack62003> change = shifter->object().Get<Attack62003>();
    change->bearPrefab = Template::Load("npc/test_bear");
    // Leaves him 40% of his hit points, and the change follows from the wound without a trigger
    // being set.
    shifter->object().Get<SoldierHealth>()->ApplyDamage(shifter->hp * 0.6f);
    Run(0.8f);
    EXPECT_EQ(bears(), 1);
    EXPECT_TRUE(shifter->isDead);

    const Ref<SoldierController> fallen = Legend(62003, {4.f, 1.f});
    fallen->object().Get<Attack62003>()->bearPrefab = Template::Load("npc/test_bear");
    fallen->Dead();
    fallen->object().Get<Attack62003>()->Skill1();
    // Still the one bear from the first druid: the skill called on a fallen druid adds none.
    EXPECT_EQ(bears(), 1);
}

}  // namespace
}  // namespace tv
