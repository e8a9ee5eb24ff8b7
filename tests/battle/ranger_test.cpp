#include <string>
#include <vector>

#include "attacks/hero_attacks_90002.hpp"
#include "platform/animation/animator.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "state/constant.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "tapped_battle_test.hpp"
#include "units/player_controller.hpp"

namespace tv {
namespace {

/// Wren as the game makes her, on the lane of a battle of stage 1, with no foe near.
class RangerTest : public TappedBattleTest {
protected:
    RangerTest() {
        GameStatic::heroSelected = 1;
        LoadUnderCamera({5.f, 1.f});
        Run(1.1f);
        hero = FindHero();
        answerer = Make("name: answerer");
    }

    Ref<PlayerController> FindHero() const {
        Ref<PlayerController> found;
        for (const Ref<Object>& unit : manager_->listCampA) {
            if (const Ref<PlayerController> candidate = unit ? unit->Get<PlayerController>() : nullptr)
                found = candidate;
        }
        return found;
    }

    /// A skill command as a skill button sends it.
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

    /// Runs until the hero's skill clip has played its event.
    void RunUntilCast(int skill) {
        for (int frame = 0; frame < 600 && !(hero->indexSkill == skill && !hero->isUseSkill); ++frame) Step();
    }

    Ref<PlayerController> hero;
    Ref<Object> answerer;
};

TEST_F(RangerTest, FleetfootDoublesHerPaceAndEndsAsItBeganWhateverStunOverlapsIt) {
    ASSERT_TRUE(hero && hero->Get<Attack90002>());
    const float play = hero->animator->speed, run = hero->navAgent->maxSpeed;
    const float look = hero->navAgent->lookAheadDistance, interval = hero->atkSpeed;
    Command(2);
    RunUntilCast(2);
    EXPECT_FLOAT_EQ(hero->animator->speed, 2.f * play);
    EXPECT_FLOAT_EQ(hero->navAgent->maxSpeed, 2.f * run);
    EXPECT_FLOAT_EQ(hero->navAgent->lookAheadDistance, 2.f * look);
    EXPECT_FLOAT_EQ(hero->atkSpeed, 0.5f * interval);
    EXPECT_EQ(Shown(Template::Load("battle/hero/fleetfoot")).size(), 1u);

    // A stun that ends while she is fleet leaves her fleet; one that outlasts the haste leaves her as she was.
    hero->Stun(1.f);
    EXPECT_FLOAT_EQ(hero->animator->speed, 0.f);
    Run(1.2f);
    EXPECT_FLOAT_EQ(hero->animator->speed, 2.f * play);
    EXPECT_FLOAT_EQ(hero->navAgent->maxSpeed, 2.f * run);
    Run(5.f);
    hero->Stun(3.f);
    Run(3.5f);
    EXPECT_FLOAT_EQ(hero->animator->speed, play);
    EXPECT_FLOAT_EQ(hero->navAgent->maxSpeed, run);
    EXPECT_FLOAT_EQ(hero->navAgent->lookAheadDistance, look);
    EXPECT_FLOAT_EQ(hero->atkSpeed, interval);
    EXPECT_TRUE(Shown(Template::Load("battle/hero/fleetfoot")).empty());
}

TEST_F(RangerTest, TheHailLoosesOneArrowAtEachOfSevenFoesAtMostAndEachStrikesByHerAttack) {
    // Nine foes in her reach, far enough apart that an arrow strikes only the one it falls on.
    const Vec2 at = Vec2(hero->object().Position());
    std::vector<Ref<MonsterController>> foes;
    for (int i = 0; i < 9; ++i) {
        foes.push_back(
            Foe(at + Vec2{1.f + 0.5f * static_cast<float>(i % 3), -0.5f + 0.5f * static_cast<float>(i / 3)}));
    }
    hero->Get<Attack90002>()->Skill1();
    EXPECT_EQ(Shown(Template::Load("battle/hero/hail_arrow")).size(), 7u);
    // Every arrow lands within a second, on its own foe, and is gone.
    hero->object().SetActive(false);
    Run(1.2f);
    int struck = 0;
    for (const Ref<MonsterController>& foe : foes) {
        if (foe->currentHp < 1e5f) {
            ++struck;
            EXPECT_NEAR(foe->currentHp, 1e5f - static_cast<float>(hero->atk), 1.f);
        }
    }
    EXPECT_EQ(struck, 7);
    EXPECT_TRUE(Shown(Template::Load("battle/hero/hail_arrow")).empty());
}

TEST_F(RangerTest, WardensRiseBesideHerShootAndForgetAFoeTheyDropped) {
    const Vec3 at = hero->object().Position();
    hero->Get<Attack90002>()->Skill4();
    std::vector<Ref<Object>> wardens = Shown(Template::Load("battle/hero/warden"));
    ASSERT_EQ(wardens.size(), 2u);
    // The lane's ground holds the first two steps from 1.0 below her.
    EXPECT_NEAR(wardens[0]->Position().y, at.y - 1.f, 1e-4f);
    EXPECT_NEAR(wardens[1]->Position().y, at.y - 0.5f, 1e-4f);
    EXPECT_NEAR(hero->object().Position().x, at.x - 0.5f, 1e-4f);
    hero->object().SetActive(false);

    const Ref<Controller__91002> warden = wardens[0]->Get<Controller__91002>();
    const Ref<MonsterController> first = Foe({at.x + 1.f, at.y - 1.f});
    Run(0.1f);
    ASSERT_EQ(warden->target, &first->object());
    Run(2.f);
    EXPECT_LT(first->currentHp, 1e5f);

    // Dropped when it walks out of reach: the next foe becomes its mark, and the first one's death is not heard.
    first->object().SetPosition(Vec2{at.x + 6.f, at.y - 1.f});
    const Ref<MonsterController> second = Foe({at.x - 1.5f, at.y - 1.f});
    Run(0.1f);
    ASSERT_EQ(warden->target, &second->object());
    first->iHealth->ApplyDamage(1e6f);
    Step();
    EXPECT_EQ(warden->target, &second->object());

    // Its time up, it sinks away.
    Run(9.f);
    EXPECT_TRUE(Shown(Template::Load("battle/hero/warden")).empty());
}

TEST_F(RangerTest, InTheArenaThornfallStrikesTheTeamItsCasterIsNotOn) {
    GameStatic::isPVPMode = true;
    hero->isEnemy = true;
    hero->targetLayerMask = LayerMask::Of(Constant::SOLDIER_LAYER);
    const Ref<SoldierController> foe = Soldier({7.f, 1.f}, 1e5f), beside = Soldier({7.3f, 1.1f}, 1e5f);
    const Ref<SoldierController> teammate = Soldier({7.2f, 0.9f}, 1e5f);
    teammate->object().tag = Constant::MONSTER_TAG;
    teammate->object().SetLayer(Layer::Named(Constant::MONSTER_LAYER));
    hero->target = &foe->object();
    hero->Get<Attack90002>()->Skill3();
    Run(1.2f);
    const float blow = 2.f * static_cast<float>(hero->atk);
    EXPECT_NEAR(foe->currentHp, 1e5f - blow, 1.f);
    EXPECT_NEAR(beside->currentHp, 1e5f - blow, 1.f);
    EXPECT_FLOAT_EQ(teammate->currentHp, 1e5f);
    GameStatic::isPVPMode = false;
}

TEST_F(RangerTest, SheCanFallDuringEachSkillAndARevivedRangerFightsOn) {
    const Ref<MonsterController> foe = Foe({6.5f, 1.f}, 1e6f);
    for (int skill = 1; skill <= 4; ++skill) {
        SCOPED_TRACE(skill);
        ASSERT_TRUE(hero);
        Run(0.5f);
        Command(skill);
        // She falls just after the skill's event, with its arrows, haste, thorns or wardens still to come.
        for (int frame = 0; frame < 600 && hero->indexSkill != skill; ++frame) Step();
        // What the skill's clip sets going is seen before the clip ends.
        static constexpr const char* kShows[] = {"battle/hero/hail_arrow", "battle/hero/fleetfoot",
                                                 "battle/hero/thornfall", "battle/hero/warden"};
        bool seen = false;
        for (int frame = 0; frame < 600 && hero->isUseSkill; ++frame) {
            Step();
            seen = seen || !Shown(Template::Load(kShows[skill - 1])).empty();
        }
        EXPECT_TRUE(seen);
        hero->iHealth->ApplyDamage(1e7f);
        ASSERT_TRUE(hero->isDead);
        Run(11.f);
        manager_->SpawnPlayer(false);
        Step();
        hero = FindHero();
        ASSERT_TRUE(hero && !hero->isDead);
        const float before = foe->currentHp;
        Run(3.f);
        EXPECT_LT(foe->currentHp, before);
        EXPECT_FLOAT_EQ(hero->animator->speed, 1.f);
    }
}

}  // namespace
}  // namespace tv
