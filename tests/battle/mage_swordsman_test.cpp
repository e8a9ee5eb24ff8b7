#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "attacks/hero_attacks_90005.hpp"
#include "platform/animation/animator.hpp"
#include "platform/core/paths.hpp"
#include "state/constant.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "tapped_battle_test.hpp"
#include "units/player_controller.hpp"

namespace tv {
namespace {

using Kind = StatusEffects::Kind;

/// A hero as the game makes it, standing on the lane of a battle with no foe near and no plain blow of its own, so
/// that every hurt is a skill's.
class HeroKitTest : public TappedBattleTest {
protected:
    void Spawn(const std::string& id) {
        std::ifstream file(ContentFolder() / ("npc/player/" + id + ".yaml"));
        // The battle brings the chosen hero under the first hero's name.
        Define("npc/player/90001", std::string(std::istreambuf_iterator<char>(file), {}));
        LoadUnderCamera({5.f, 1.f});
        Run(1.1f);
        hero = Hero();
        ASSERT_TRUE(hero);
        hero->probsAtk = {0.f, 0.f, 1.f};
        answerer = Make("name: answerer");
    }

    Ref<PlayerController> Hero() const {
        for (const Ref<Object>& unit : manager_->listCampA) {
            if (const Ref<PlayerController> found = unit->Get<PlayerController>(); found && !found->isDead) {
                return found;
            }
        }
        return nullptr;
    }

    void Command(int skill) {
        const EventIntAction answer{answerer.get(), [](int) {}};
        EventManager::TriggerEvent(EventID::Player::SKILL,
                                   EventDictionary{{std::string(Constant::PARAM_KEY_INTEGER), skill},
                                                   {std::string(Constant::PARAM_KEY_ACTION), answer}});
    }

    Ref<MonsterController> Foe(Vec2 at, float hp = 1e5f) {
        const Ref<MonsterController> monster = Monster(at, hp);
        manager_->AddToMonsterContainer(&monster->object());
        return monster;
    }

    /// Waits for the hero to take `foe` as its target.
    void Engage(const Ref<MonsterController>& foe) {
        for (int frame = 0; frame < 120 && hero->target != &foe->object(); ++frame) Step();
        ASSERT_EQ(hero->target, &foe->object());
    }

    static bool Stunned(const Ref<MonsterController>& unit) { return unit->statusEffects.Running(Kind::Stun); }

    Vec2 Feet() const { return Vec2(hero->object().Position()); }

    Ref<PlayerController> hero;
    Ref<Object> answerer;
};

// Ysolde.

TEST_F(HeroKitTest, YsoldesBoltChasesAFoeThatMovesAndBurstsOnIt) {
    Spawn("90005");
    const Ref<MonsterController> foe = Foe(Feet() + Vec2{1.5f, 0.f});
    Engage(foe);
    Run(0.3f);  // turned to it
    hero->Get<Attack90005>()->Attack1();
    foe->object().SetPosition(foe->object().Position() + Vec3{0.4f, 0.2f, 0.f});  // steps aside at once
    Run(0.1f);
    EXPECT_FLOAT_EQ(foe->currentHp, 1e5f);  // still on its way
    Run(0.15f);
    EXPECT_LT(foe->currentHp, 1e5f);
}

TEST_F(HeroKitTest, YsoldesBurstBlastAndRaysActThroughTheirClips) {
    Spawn("90005");
    const Vec2 feet = Feet();
    const Ref<MonsterController> foe = Foe(feet + Vec2{2.f, 0.f});
    const Ref<MonsterController> beside = Foe(feet + Vec2{2.3f, 0.1f});  // within the burst
    const Ref<MonsterController> apart = Foe(feet + Vec2{2.f, -1.3f});   // out of the burst's and the blast's reach
    Engage(foe);
    const Ref<MonsterController> behind = Foe(feet + Vec2{-2.6f, 0.f});  // behind her, within a ray's length
    const float atkMax = static_cast<float>(hero->atkMax);

    Command(1);
    Run(1.6f);  // her clip, then the flames'
    EXPECT_NEAR(foe->currentHp, 1e5f - 2.f * atkMax, 1.f);
    EXPECT_NEAR(beside->currentHp, 1e5f - 2.f * atkMax, 1.f);
    EXPECT_FLOAT_EQ(apart->currentHp, 1e5f);

    Command(2);
    Run(1.f);
    EXPECT_TRUE(Stunned(foe));
    EXPECT_FALSE(Stunned(apart));
    Run(2.5f);
    EXPECT_FALSE(Stunned(foe));  // 2.5 s

    const float before = foe->currentHp;
    Command(3);
    Run(1.2f);
    EXPECT_NEAR(foe->currentHp, before - 3.f * atkMax * 1.f, 3.f * atkMax * 2.f);  // once for each row it stands in
    EXPECT_LT(foe->currentHp, before);
    EXPECT_FLOAT_EQ(behind->currentHp, 1e5f);
}

TEST_F(HeroKitTest, YsoldesStarsFallAheadOfHerStunAndBurnThereAndNeedNoFoe) {
    Spawn("90005");
    Command(4);
    Run(0.5f);  // the clip's event: the stars set off from high on the left
    const std::vector<Ref<Object>> stars = Shown(Template::Load("battle/hero/falling_star"));
    ASSERT_EQ(stars.size(), 3u);
    // Every landing point is at most 2 ahead and 1 above or below; lay a foe on each.
    std::vector<Ref<MonsterController>> struck;
    for (const Ref<Object>& star : stars) {
        const Vec3 landing = star->Get<Skill4__90005>()->toPosition;
        EXPECT_GE(landing.x, Feet().x - 1e-3f);
        EXPECT_LE(landing.x, Feet().x + 2.f);
        EXPECT_LE(std::abs(landing.y - Feet().y), 1.f);
        struck.push_back(Foe(Vec2(landing)));
    }
    Run(0.45f);  // 0.4 s of flight, whatever the distance
    for (const Ref<MonsterController>& foe : struck) {
        EXPECT_TRUE(Stunned(foe));
        EXPECT_LT(foe->currentHp, 1e5f);
    }
}

// Kael.

/// Ten foes in a row ahead of Kael, 0.4 apart: the far ones stand first, so that each hop finds the next one on.
class DashTest : public HeroKitTest {
protected:
    void Line() {
        Spawn("90006");
        for (int i = 9; i >= 0; --i)
            row.insert(row.begin(), Foe(Feet() + Vec2{0.6f + 0.4f * static_cast<float>(i), 0.f}));
        Engage(row.front());
    }

    static int Hurt(const std::vector<Ref<MonsterController>>& foes) {
        int hurt = 0;
        for (const Ref<MonsterController>& foe : foes) hurt += foe->currentHp < 1e5f ? 1 : 0;
        return hurt;
    }

    bool Away() const { return !hero->object().Child("look")->IsActiveSelf(); }

    std::vector<Ref<MonsterController>> row;
};

TEST_F(DashTest, KaelStrikesEightFoesAlongAChainAndComesBackAbleToFight) {
    Line();
    const Vec3 stood = hero->object().Position();
    const float blow = static_cast<float>(hero->atk) * 1.2f;
    Command(3);
    Run(0.6f);
    EXPECT_TRUE(Away());
    EXPECT_FALSE(hero->boxCollider2D->IsEnabled());
    hero->Stun(0.5f);  // an effect that begins while he is away ends as ever
    Run(5.f);
    EXPECT_EQ(Hurt(row), 8);
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(row[static_cast<std::size_t>(i)]->currentHp, 1e5f - blow, 0.5f);
    EXPECT_FALSE(Away());
    EXPECT_TRUE(hero->boxCollider2D->IsEnabled());
    EXPECT_FALSE(hero->isStop);
    EXPECT_FALSE(hero->statusEffects.Running(Kind::Stun));
    EXPECT_EQ(hero->object().Position(), stood);
    EXPECT_FALSE(Find<Controller__90006_2>());

    hero->probsAtk = {1.f, 0.f, 0.f};  // and fights on
    const float before = row.front()->currentHp;
    Run(3.f);
    EXPECT_LT(row.front()->currentHp, before);
}

TEST_F(DashTest, ALoneFoeIsStruckOnceAndAFoeGoneOnTheWayOnlySkipsTheStrike) {
    Spawn("90006");
    const Ref<MonsterController> alone = Foe(Feet() + Vec2{1.f, 0.f});
    Engage(alone);
    Command(3);
    Run(2.5f);
    EXPECT_NEAR(alone->currentHp, 1e5f - static_cast<float>(hero->atk) * 1.2f, 0.5f);
    EXPECT_FALSE(Away());

    Run(20.f);  // the dash cools down
    Command(3);
    Run(0.52f);  // set off
    ASSERT_TRUE(Away());
    alone->Dead();
    Run(2.5f);
    EXPECT_FALSE(Away());
    EXPECT_FALSE(hero->isStop);
}

TEST_F(DashTest, KaelFallingWhileAwayIsSeenToFallAndRevivesAsHimself) {
    Line();
    Command(3);
    Run(0.6f);
    ASSERT_TRUE(Away());
    hero->iHealth->ApplyDamage(1e7f);
    EXPECT_TRUE(hero->isDead);
    EXPECT_FALSE(Away());
    EXPECT_FALSE(hero->boxCollider2D->IsEnabled());
    Step();
    EXPECT_FALSE(Find<Controller__90006_2>());
    const int hurt = Hurt(row);
    Run(3.f);
    EXPECT_EQ(Hurt(row), hurt);  // no strike after his fall
}

TEST_F(HeroKitTest, KaelsBombsBurstOnAWalkerButNotOnATower) {
    Spawn("90006");
    Command(2);
    Run(0.6f);
    const std::vector<Ref<Object>> bombs = Shown(Template::Load("battle/hero/bomb"));
    ASSERT_EQ(bombs.size(), 6u);
    const Vec2 at = Vec2(bombs.front()->Position());
    const Ref<MonsterController> tower = Foe(at);
    tower->isTower = true;
    Run(0.1f);
    EXPECT_TRUE(bombs.front()->Get<Skill3__90006>()->_box->IsEnabled());  // still armed
    const Ref<MonsterController> walker = Foe(at);
    Run(0.1f);
    EXPECT_FALSE(bombs.front()->Get<Skill3__90006>()->_box->IsEnabled());
    EXPECT_LT(walker->currentHp, 1e5f);
}

TEST_F(HeroKitTest, TheApprenticeLetsGoOfAFoeThatWalksOffAndFightsTheNext) {
    Spawn("90006");
    const Ref<MonsterController> first = Foe(Feet() + Vec2{1.f, 0.f});
    Command(4);
    Run(0.6f);
    const std::vector<Ref<Object>> shown = Shown(Template::Load("battle/hero/apprentice"));
    ASSERT_EQ(shown.size(), 1u);
    const Ref<Controller91006> apprentice = shown.front()->Get<Controller91006>();
    Run(0.1f);
    ASSERT_EQ(apprentice->target, &first->object());
    EXPECT_GT(apprentice->atk, 0);
    Run(2.f);
    EXPECT_LT(first->currentHp, 1e5f);  // his swings land

    first->object().SetPosition(first->object().Position() + Vec3{5.f, 0.f, 0.f});
    const Ref<MonsterController> next = Foe(Feet() + Vec2{0.8f, 0.f});
    Run(0.1f);
    ASSERT_EQ(apprentice->target, &next->object());
    first->Dead();  // the foe he let go of no longer reaches him
    EXPECT_EQ(apprentice->target, &next->object());
    Run(30.f);
    EXPECT_FALSE(shown.front()->IsActive());  // bows out
}

TEST_F(HeroKitTest, InTheArenaKaelOfTheEnemyTeamStrikesOurTeamAndSparesHisOwn) {
    Spawn("90006");
    GameStatic::isPVPMode = true;
    const Ref<Object> copy = Template::Load("npc/player/90001").InstantiateInactive();
    const Ref<PlayerController> rival = copy->Get<PlayerController>();
    rival->isEnemy = true;
    copy->SetPosition(Vec3{9.f, 1.f, 1.f});
    copy->SetActive(true);
    Step();
    ASSERT_EQ(rival->object().tag, "Monster");
    // One of ours and one of his own, both standing on his bombs and in his apprentice's reach.
    const Ref<SoldierController> ours = Soldier({9.3f, 1.f}, 1e5f);
    const Ref<SoldierController> his = Soldier({9.3f, 1.05f}, 1e5f);
    his->isEnemy = true;
    his->SetUpTagPVP();
    for (const Ref<SoldierController>& unit : {ours, his}) unit->isStop = true;
    Step();
    const Ref<Attack90006> attack = rival->Get<Attack90006>();
    attack->Skill4();
    Run(2.f);
    EXPECT_LT(ours->currentHp, 1e5f);
    EXPECT_FLOAT_EQ(his->currentHp, 1e5f);
    EXPECT_EQ(rival->summoners.size(), 1u);  // goes with him when he falls
    GameStatic::isPVPMode = false;
}

/// The hero dies in each of its skills, before and after the skill lands, and the revived one fights on.
class DeathTest : public HeroKitTest {
protected:
    void DieInEachSkill(const std::string& id) {
        Spawn(id);
        for (int skill = 1; skill <= 4; ++skill) {
            for (const float into : {0.3f, 0.6f}) {
                SCOPED_TRACE("skill " + std::to_string(skill) + " at " + std::to_string(into));
                const Ref<MonsterController> foe = Foe(Feet() + Vec2{0.5f, 0.f});
                Engage(foe);
                Command(skill);
                Run(into);
                hero->iHealth->ApplyDamage(1e7f);
                Run(3.f);
                manager_->SpawnPlayer(false);
                Step();
                hero = Hero();
                ASSERT_TRUE(hero);
                EXPECT_FALSE(hero->isStop);
                EXPECT_TRUE(hero->object().Child("look")->IsActiveSelf());
                hero->probsAtk = {1.f, 0.f, 0.f};
                const float before = foe->currentHp;
                Run(3.f);
                EXPECT_LT(foe->currentHp, before);
                hero->probsAtk = {0.f, 0.f, 1.f};
                foe->Dead();
                Run(1.f);
            }
        }
    }
};

TEST_F(DeathTest, TheKnightDiesInEachSkillAndRevivesToFightOn) {
    DieInEachSkill("90001");
}

TEST_F(DeathTest, YsoldeDiesInEachSkillAndRevivesToFightOn) {
    DieInEachSkill("90005");
}

TEST_F(DeathTest, KaelDiesInEachSkillAndRevivesToFightOn) {
    DieInEachSkill("90006");
}

}  // namespace
}  // namespace tv
