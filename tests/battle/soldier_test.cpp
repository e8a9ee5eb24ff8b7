#include <algorithm>
#include <string>
#include <vector>

#include "battle_test.hpp"
#include "platform/scene/random.hpp"
#include "state/formula.hpp"
#include "units/player_controller.hpp"
#include "units/projectiles.hpp"
#include "utils/pool_manager.hpp"

namespace tv {
namespace {

/// The camp soldiers as the game makes them, from their own templates and the pool, without their drawings, with
/// the enemy castle at the lane's far end.
class SoldierTest : public LoadedBattleTest {
protected:
    SoldierTest() { castle_ = Castle({12.f, 1.f}); }

    Ref<SoldierController> Camp(int id, Vec2 at) {
        const std::string path = "npc/soldier/" + std::to_string(id);
        const Template soldier = Define("test/" + path, "extends: " + path + "\nchildren: {look: {Puppet: ~}}\n");
        const Ref<Object> unit = PoolManager::instance()->ReuseObject(soldier, Vec3{at, at.y});
        manager_->AddToSoldierContainer(unit);
        return unit->Get<SoldierController>();
    }
    /// The enemy castle at `at`, with a body the soldiers can find.
    Ref<Object> Castle(Vec2 at) {
        const Ref<Object> castle = Make(
            "tag: CampB\nlayer: Monster_Layer\nMonsterBase: {isTower: true}\n"
            "CircleCollider: {radius: 0.5}\n");
        castle->SetPosition(Vec3{at, 0.f});
        manager_->_campB = castle;
        manager_->campBPos = Vec3{at, 0.f};
        return castle;
    }
    /// Steps until `done` holds, at most `seconds`; the seconds it took.
    template <class Done>
    float RunUntil(float seconds, Done done) {
        for (float t = 0.f; t < seconds; t += Time::kStep) {
            if (done()) return t;
            Step();
        }
        return seconds;
    }
    static int LiveShots() {
        int live = 0;
        for (const Ref<SoldierBullet>& shot : FindAll<SoldierBullet>()) live += shot->IsLive();
        return live;
    }

    Ref<Object> castle_;
};

TEST_F(SoldierTest, WalksToTheEnemyCastleAndTurnsOnTheNearestMonsterWithinThree) {
    const Ref<SoldierController> soldier = Camp(51001, {1.f, 1.f});
    Run(2.f);
    EXPECT_EQ(soldier->target, castle_);
    EXPECT_FALSE(soldier->monsterBase) << "the castle is far: it is only the goal";
    EXPECT_GT(soldier->object().Position().x, 2.f);
    EXPECT_FALSE(soldier->isFacing);

    const float x = soldier->object().Position().x;
    const Ref<MonsterController> near = Monster({x + 2.4f, 1.f}, 100000.f);
    Monster({x + 2.8f, 1.1f}, 100000.f);
    Step(2);
    EXPECT_EQ(soldier->target, &near->object());
    EXPECT_EQ(soldier->monsterBase, near);

    const float took = RunUntil(5.f, [&] { return near->currentHp < near->hp; });
    EXPECT_LT(took, 5.f) << "it never reached and hit the monster";
    EXPECT_EQ(soldier->currentState, SoldierController::State::Attacking);
}

TEST_F(SoldierTest, StrikesOnItsRhythmWithBlowsWithinItsRoll) {
    const Ref<SoldierController> soldier = Camp(51001, {2.f, 1.f});
    const Ref<MonsterController> monster = Monster({2.3f, 1.f}, 100000.f);
    std::vector<float> hits;
    float last = monster->currentHp;
    for (int frame = 0; frame < 60 * 9; ++frame) {
        Step();
        if (monster->currentHp == last) continue;
        const float blow = last - monster->currentHp;
        EXPECT_GE(blow, static_cast<float>(soldier->atkMin));
        EXPECT_LT(blow, static_cast<float>(soldier->atkMax));
        hits.push_back(static_cast<float>(frame) * Time::kStep);
        last = monster->currentHp;
    }
    // A new soldier's rhythm timer starts full, so the first swing starts at once and lands at the clip's blow.
    ASSERT_GE(hits.size(), 4u);
    EXPECT_LT(hits[0], 0.5f);
    // Then a swing every atkSpeed seconds counted while no clip plays: the 0.7 s swing plus 1 s.
    for (std::size_t i = 1; i < hits.size(); ++i) {
        EXPECT_NEAR(hits[i] - hits[i - 1], 0.7f + soldier->atkSpeed, 0.1f) << "between hits " << i - 1 << " and " << i;
    }
}

TEST_F(SoldierTest, ShootersLaunchFromAfarAndStrikeUpCloseByTheirLine) {
    struct Case {
        int id;
        float distance;
        bool shoots;
    };
    // The 51 line shoots with its first move and the 52 and 53 lines with their second; the bombardier's close move
    // throws its bomb all the same.
    for (const Case c :
         {Case{51005, 1.2f, true}, Case{51005, 0.1f, false}, Case{51007, 1.2f, true}, Case{51008, 1.2f, true},
          Case{51008, 0.1f, true}, Case{52004, 1.2f, true}, Case{52004, 0.1f, false}, Case{52005, 1.2f, true},
          Case{52005, 0.1f, false}, Case{53005, 1.2f, true}, Case{53007, 0.1f, false}, Case{53006, 1.2f, true}}) {
        const Ref<SoldierController> soldier = Camp(c.id, {2.f, 1.f});
        const Ref<MonsterController> monster = Monster({2.f + c.distance, 1.f}, 100000.f);
        bool launched = false;
        const float took = RunUntil(3.f, [&] {
            launched = launched || LiveShots() > 0;
            return monster->currentHp < monster->hp;
        });
        EXPECT_LT(took, 3.f) << c.id << " at " << c.distance << " never hurt its mark";
        EXPECT_EQ(launched, c.shoots) << c.id << " at " << c.distance;
        soldier->object().SetActive(false);
        monster->object().SetActive(false);
        Run(3.5f);  // the last shots land and fade
    }
}

TEST_F(SoldierTest, TheHeavyBombHitsEveryMonsterWhereItLands) {
    const Ref<SoldierController> bombardier = Camp(51008, {2.f, 1.f});
    const Ref<MonsterController> mark = Monster({3.4f, 1.f}, 100000.f);
    const Ref<MonsterController> beside = Monster({3.75f, 1.f}, 100000.f);
    const Ref<MonsterController> apart = Monster({4.5f, 1.f}, 100000.f);
    RunUntil(3.f, [&] { return mark->currentHp < mark->hp; });
    Step();
    EXPECT_LT(mark->currentHp, mark->hp);
    EXPECT_LT(beside->currentHp, beside->hp) << "0.35 from the mark's centre, within the bomb's 0.5";
    EXPECT_EQ(apart->currentHp, apart->hp);
    EXPECT_EQ(mark->hp - mark->currentHp, beside->hp - beside->currentHp) << "one roll for all it hits";
    EXPECT_FALSE(bombardier->isDead);
}

TEST_F(SoldierTest, DiesOnceLeavesItsSideAndParksAfterItsFallThenComesBackFresh) {
    const Ref<SoldierController> soldier = Camp(52001, {2.f, 1.f});
    Step();
    int notices = 0;
    Entity listener;
    soldier->OnKilled.Add(&listener, std::function<void()>([&] { ++notices; }));

    soldier->iHealth->ApplyDamage(1e6f);
    EXPECT_TRUE(soldier->isDead);
    EXPECT_EQ(notices, 1);
    EXPECT_FALSE(soldier->boxCollider->IsEnabled());
    EXPECT_THAT(manager_->listCampA, testing::Not(testing::Contains(Ref<Object>(&soldier->object()))));
    soldier->Dead();
    EXPECT_EQ(notices, 1) << "a dead soldier dies no more";

    Run(1.6f);
    EXPECT_FALSE(soldier->object().IsActiveSelf());
    EXPECT_EQ(soldier->object().Position(), (Vec3{-100.f, -100.f, -100.f}));

    const Ref<SoldierController> again = Camp(52001, {3.f, 1.f});
    EXPECT_EQ(again, soldier) << "the pool hands the same copy out again";
    EXPECT_FALSE(again->isDead);
    EXPECT_EQ(again->currentHp, again->hp);
    EXPECT_TRUE(again->boxCollider->IsEnabled());
    EXPECT_EQ(again->currentState, SoldierController::State::Standing);
}

TEST_F(SoldierTest, TheSetUpRollsStageStatsAndTheFirstFrameKeepsAnEarlierTurn) {
    GameStatic::curStageNum = 10;
    const Ref<SoldierController> soldier = Camp(51006, {2.f, 1.f});
    const SoldierItemBase& data = *soldier->datable;
    EXPECT_EQ(soldier->hp, static_cast<float>(Formula::CalcHpUnit(data.baseHp, 10)));
    EXPECT_EQ(soldier->atkMin, Formula::CalcAtkMinUnit(data.baseAtk, 10));
    EXPECT_EQ(soldier->atkMax, Formula::CalcAtkMaxUnit(data.baseAtk, 10));
    EXPECT_EQ(soldier->cdSkill, 0.f) << "a camp soldier has no special move";
    for (const float range : {soldier->atkRange, soldier->rangeNormal}) {
        EXPECT_GE(range, data.atkRange * 0.8f);
        EXPECT_LT(range, data.atkRange * 1.3f);
        EXPECT_LT(range, 3.f);
    }

    // Turned and hypnotised between the hand-out and its first frame, as the arena lines up its enemies.
    soldier->Flip();
    soldier->isHypnotize = true;
    Step();
    EXPECT_TRUE(soldier->isFacing);
    EXPECT_TRUE(soldier->isHypnotize);
    EXPECT_LT(soldier->rootMotion->localScale.x, 0.f);
    EXPECT_GT(soldier->centerPoint().y, soldier->object().Position().y);
}

TEST_F(SoldierTest, EveryCampSoldierReachesShortOfItsSightAndHasNoSpecialMove) {
    // Its reach stays below the 3 units within which it turns on an enemy, whatever the set-up draws; and with no
    // special move its data gives it no cooldown, or a beat falling due for one would play nothing.
    for (const int line : {51000, 52000, 53000}) {
        for (int rank = 1; rank <= 8; ++rank) {
            const Ref<SoldierController> soldier = Camp(line + rank, {2.f, 1.f});
            const SoldierItemBase& data = *soldier->datable;
            EXPECT_LT(std::max(data.atkRange, data.rangeSkill) * 1.3f, 3.f) << soldier->selfID;
            EXPECT_LE(data.cdSkill, 0.f) << soldier->selfID;
            soldier->object().SetActive(false);
        }
    }
}

TEST_F(SoldierTest, ABlowWhoseMarkDiedDuringTheSwingLandsOnNothing) {
    const Ref<SoldierController> soldier = Camp(51003, {2.f, 1.f});
    const Ref<MonsterController> mark = Monster({2.3f, 1.f}, 100000.f);
    const Ref<MonsterController> other = Monster({2.45f, 1.f}, 100000.f);
    RunUntil(1.f, [&] { return soldier->isAnimationRunning; });
    ASSERT_TRUE(soldier->isAnimationRunning);
    mark->Dead();
    EXPECT_FALSE(soldier->target);
    EXPECT_EQ(soldier->currentState, SoldierController::State::Standing);
    const float otherHp = other->currentHp;
    RunUntil(1.f, [&] { return !soldier->isAnimationRunning; });
    EXPECT_EQ(other->currentHp, otherHp) << "the swing in progress hits no one";
}

TEST_F(SoldierTest, OtherSoldiersTakeTheirStrengthFromTheirRecordTheMissionTheHeroAndTheRune) {
    Define("data/soldiers/test",
           "baseHp: 400\nbaseAtk: 40\nbaseArmor: 10\natkRange: 1.5\nrangeSkill: 2\natkSpeed: 1\nmoveSpeed: 1\n"
           "cdSkill: 4\n");
    GameStatic::heroSelected = 1;
    GameStatic::HeroPrefs.at(1).m_level = 20;
    const auto made = [&](int id) {
        const Template legend = Define("test/npc/" + std::to_string(id),
                                       "extends: npc/_test_soldier\nSoldierController: {selfID: " + std::to_string(id) +
                                           ", datable: data/soldiers/test}\n");
        const Ref<SoldierController> soldier = legend.Instantiate(Vec3{2.f, 1.f, 1.f})->Get<SoldierController>();
        Step();
        return soldier;
    };
    const auto level = [](int id, int value) { GameStatic::getSoldierPref(id)->m_level = value; };

    // All soldiers must reach a level (30, on the stage that asks it in its second mission mode): one below it
    // fights at it, one above keeps its own.
    manager_->missionStage = 53;
    GameStatic::curStageMode = 3;
    manager_->LockMission(20);
    level(61001, 12);
    level(61002, 35);
    const Ref<SoldierController> raised = made(61001), kept = made(61002);
    EXPECT_EQ(raised->hp, static_cast<float>(Formula::CalcHpSoldier(400, 30)));
    EXPECT_EQ(raised->atkMax, Formula::CalcMaxAtkSoldier(40, 30));
    EXPECT_EQ(kept->armor, Formula::CalcArmorSoldier(10, 35));
    EXPECT_EQ(raised->rangeNormal, 1.5f) << "no random reach outside the camp";
    EXPECT_GE(raised->cdSkill, 4.f * 0.7f);
    EXPECT_LT(raised->cdSkill, 4.f * 1.5f);
    EXPECT_EQ(raised->atkRange, 2.f) << "its special move is due at once, at the special move's reach";
    manager_->UnlockMission(20);
    EXPECT_EQ(made(61001)->hp, static_cast<float>(Formula::CalcHpSoldier(400, 12)));

    // The hero's own units: its hit points x 1.3, half (61016) or two thirds (61020) of its attack, and its armour
    // whole or halved, whatever their own records say.
    const float heroHp = static_cast<float>(Formula::CalcHpHero(400, 1.054f, 20)) * 1.3f;
    const int heroAtk = Formula::CalcAtkHero(40, 1.055f, 20), heroArmor = Formula::CalcArmorHero(10, 20);
    const Ref<SoldierController> half = made(61016), twoThirds = made(61020);
    EXPECT_FLOAT_EQ(half->hp, heroHp);
    EXPECT_FLOAT_EQ(twoThirds->hp, heroHp);
    EXPECT_EQ(half->atk, static_cast<int>(0.5f * static_cast<float>(heroAtk)));
    EXPECT_EQ(twoThirds->atk, static_cast<int>(static_cast<float>(heroAtk) / 1.5f));
    EXPECT_EQ(half->armor, heroArmor);
    EXPECT_EQ(twoThirds->armor, heroArmor / 2);

    // A rune of hit points, level 3, on every kind; the soldier starts whole.
    for (SeedPrefs& rune : GameStatic::SeedPrefs) rune.selected = 0;
    SeedPrefs& rune = GameStatic::SeedPrefs.at(2);
    rune.type = 2;
    rune.level = 3;
    rune.selected = 1;
    for (const Ref<SoldierController>& soldier : {made(61001), Camp(51001, {3.f, 1.f})}) {
        Step();
        const float without =
            soldier->selfID == 61001
                ? static_cast<float>(Formula::CalcHpSoldier(400, 12))
                : static_cast<float>(Formula::CalcHpUnit(soldier->datable->baseHp, GameStatic::curStageNum));
        EXPECT_EQ(soldier->hp, without + 72.f) << soldier->selfID;
        EXPECT_EQ(soldier->currentHp, soldier->hp) << soldier->selfID;
    }
}

TEST_F(SoldierTest, AnArenaSummonFightsAtItsSummonersLevelNotThePlayersRecords) {
    Define("data/soldiers/test",
           "baseHp: 400\nbaseAtk: 40\nbaseArmor: 10\natkRange: 1.5\nrangeSkill: 2\natkSpeed: 1\nmoveSpeed: 1\n");
    GameStatic::isPVPMode = true;
    // The player's records say otherwise: a chosen hero at 50 and every soldier record at 1.
    GameStatic::heroSelected = 1;
    GameStatic::HeroPrefs.at(1).m_level = 50;
    const auto kind = [&](int id) {
        return Define("test/npc/" + std::to_string(id), "extends: npc/_test_soldier\nSoldierController: {selfID: " +
                                                            std::to_string(id) + ", datable: data/soldiers/test}\n");
    };
    // Ysolde as the arena fields her; she need not stand on the field to call her spirit.
    const Ref<PlayerController> hero =
        Template::Load("npc/player/90005").InstantiateInactive()->Get<PlayerController>();
    hero->levelPVP = 24;
    const Ref<SoldierController> treant = Soldier({1.f, 2.f});
    treant->levelPVP = 17;
    const auto summon = [&](int id, auto& parent) {
        const Ref<Object> made = manager_->PoolSpawnSoldier(kind(id), {2.f, 1.f, 1.f}, 0.f, parent);
        Step();
        return made->template Get<SoldierController>();
    };
    // A soldier's summon grows with the soldier; a hero's own unit with the hero who called it, on either team.
    EXPECT_EQ(summon(62006, *treant)->hp, static_cast<float>(Formula::CalcHpSoldier(400, 17)));
    hero->isEnemy = true;
    const Ref<SoldierController> spirit = summon(61016, *hero);
    EXPECT_FLOAT_EQ(spirit->hp, static_cast<float>(Formula::CalcHpHero(400, 1.054f, 24)) * 1.3f);
    EXPECT_EQ(spirit->armor, Formula::CalcArmorHero(10, 24));
    EXPECT_TRUE(spirit->isEnemy);
}

TEST_F(SoldierTest, AnArenaSoldierHypnotisedBeforeItsFirstFrameStaysOnTheSideItWasMovedTo) {
    GameStatic::isPVPMode = true;
    const Ref<SoldierController> soldier =
        Template::Load("npc/_test_soldier").Instantiate(Vec3{2.f, 1.f, 1.f})->Get<SoldierController>();
    // As the arena's summons of a hypnotised soldier of the other team come: their side first, then the hypnosis
    // moves them to ours.
    soldier->isEnemy = true;
    soldier->SetUpTagPVP();
    soldier->isHypnotize = true;
    soldier->object().tag = soldier->selfTag = "Soldier";
    soldier->object().SetLayer(Layer::Named("Soldier_Layer"));
    soldier->_nameLayerMask = "Monster_Layer";
    soldier->selfLayerMask = LayerMask::Of("Soldier_Layer");
    Step();
    EXPECT_TRUE(soldier->isHypnotize);
    EXPECT_EQ(soldier->object().tag, "Soldier");
    EXPECT_EQ(soldier->selfTag, "Soldier");
    EXPECT_EQ(soldier->object().layer, Layer::Named("Soldier_Layer"));
    EXPECT_EQ(soldier->_nameLayerMask, "Monster_Layer");
}

}  // namespace
}  // namespace tv
