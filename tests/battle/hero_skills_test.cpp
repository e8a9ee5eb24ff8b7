#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "attacks/hero_attacks.hpp"
#include "battle/pvp_controller.hpp"
#include "platform/animation/animator.hpp"
#include "platform/core/paths.hpp"
#include "state/constant.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "tapped_battle_test.hpp"
#include "units/player_controller.hpp"

namespace tv {
namespace {

/// The knight as the game makes him, on the lane of a battle of stage 1, with no foe near.
class HeroSkillTest : public TappedBattleTest {
protected:
    HeroSkillTest() {
        std::ifstream knight(ContentFolder() / "npc/player/90001.yaml");
        Define("npc/player/90001", std::string(std::istreambuf_iterator<char>(knight), {}));
        LoadUnderCamera({5.f, 1.f});
        Run(1.1f);
        for (const Ref<Object>& unit : manager_->listCampA) {
            if (const Ref<PlayerController> found = unit->Get<PlayerController>()) hero = found;
        }
        // Someone to be answered: the cooldowns heard, in order.
        answerer = Make("name: answerer");
    }

    /// A skill command as a skill button sends it, answered into `answers`.
    void Command(int skill) {
        const EventIntAction answer{answerer.get(), [this](int seconds) { answers.push_back(seconds); }};
        EventManager::TriggerEvent(EventID::Player::SKILL,
                                   EventDictionary{{std::string(Constant::PARAM_KEY_INTEGER), skill},
                                                   {std::string(Constant::PARAM_KEY_ACTION), answer}});
    }

    Ref<MonsterController> Foe(Vec2 at, float hp) {
        const Ref<MonsterController> monster = Monster(at, hp);
        manager_->AddToMonsterContainer(&monster->object());
        return monster;
    }

    Ref<PlayerController> hero;
    Ref<Object> answerer;
    std::vector<int> answers;
};

TEST_F(HeroSkillTest, TheBulwarkPlaysAtOnceIsAnsweredWithItsCooldownAndDoublesArmourForTenSeconds) {
    ASSERT_TRUE(hero);
    const int armour = hero->def;
    Command(4);
    EXPECT_EQ(answers, std::vector<int>{25});
    EXPECT_TRUE(hero->animator->GetBool("skill2bool"));  // skills 2 to 4 share the power stance
    EXPECT_TRUE(hero->isInvokeQueue);
    Command(3);  // while the clip is asked for, a command is dropped and not answered
    EXPECT_EQ(answers, std::vector<int>{25});

    Run(0.7f);  // the clip's event lands the skill
    EXPECT_EQ(hero->indexSkill, 4);
    EXPECT_EQ(hero->def, RoundToInt(static_cast<float>(armour) * 2.f));
    Run(0.6f);  // and its end lets the hero go
    EXPECT_FALSE(hero->animator->GetBool("skill2bool"));
    EXPECT_FALSE(hero->isUseSkill || hero->isInvokeQueue);
    Run(9.f);
    EXPECT_EQ(hero->def, RoundToInt(static_cast<float>(armour) * 2.f));  // just short of 10 s after it landed
    Run(0.5f);
    EXPECT_EQ(hero->def, armour);
}

TEST_F(HeroSkillTest, ARefusedOrUnknownSkillIsNotAnsweredAndLeavesTheHeroFree) {
    // Numbers outside 1..4 are no skill.
    for (const int skill : {0, 5, -1}) Command(skill);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(hero->isUseSkill);

    // Another skill's clip is asked for and not over: the bulwark is refused, spends no cooldown, freezes nothing.
    hero->animator->SetBool("skill1bool", true);
    Command(4);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(hero->isInvokeQueue);
    hero->animator->SetBool("skill1bool", false);
    const Ref<MonsterController> foe = Foe({6.f, 0.9f}, 1e5f);
    Run(0.2f);
    EXPECT_EQ(hero->target, &foe->object());
    EXPECT_EQ(hero->currentState, PlayerController::State::Chasing);
}

TEST_F(HeroSkillTest, JudgementWaitsForAFoeInReachThenFallsOnItAndThoseBesideIt) {
    // The stun's and the stance's seconds come from the skills' data, as their descriptions show them.
    EXPECT_FLOAT_EQ(hero->Get<Attack90001>()->timeStun, 3.f);
    EXPECT_FLOAT_EQ(hero->Get<Attack90001>()->timeReflect, 8.f);
    Command(1);
    EXPECT_TRUE(answers.empty());  // waits
    EXPECT_EQ(hero->queueSkillAction.size(), 1u);
    EventManager::TriggerEvent(EventID::Player::SKILL);  // the button let go of its pick
    EXPECT_TRUE(hero->queueSkillAction.empty());

    Command(1);
    const Ref<MonsterController> foe = Foe({5.f, 1.f}, 1e5f);
    const Ref<MonsterController> beside = Foe({6.2f, 1.1f}, 1e5f);  // within the ring's 3 x 1 box
    const Ref<MonsterController> far = Foe({7.f, 1.f}, 1e5f);
    for (int tenths = 0; tenths < 60 && answers.empty(); ++tenths) Run(0.1f);
    EXPECT_EQ(answers, std::vector<int>{14});
    Run(1.2f);  // the knight's clip, then the ring's
    EXPECT_LT(foe->currentHp, 1e5f);
    EXPECT_LT(beside->currentHp, 1e5f);
    EXPECT_FLOAT_EQ(far->currentHp, 1e5f);
}

TEST_F(HeroSkillTest, EarthbreakerHurtsTheFoesAtHisFeetButNoTowerAndHealsHimAsMuch) {
    const Vec2 feet(hero->object().Position());
    const Ref<MonsterController> close = Foe(feet + Vec2{0.5f, 0.f}, 1e5f);
    const Ref<MonsterController> tower = Foe(feet + Vec2{-0.5f, 0.f}, 1e5f);
    tower->isTower = true;
    hero->SetCurrentHp(10.f);
    Command(3);
    Run(1.2f);  // the knight's clip, then the broken ground's; no plain blow has landed yet
    const float blow = static_cast<float>(hero->atkMax) * 1.5f;
    EXPECT_GE(hero->CurrentHp(), 10.f + static_cast<float>(RoundToInt(blow)));
    EXPECT_NEAR(close->currentHp, 1e5f - blow, 0.5f);
    EXPECT_FLOAT_EQ(tower->currentHp, 1e5f);
}

TEST_F(HeroSkillTest, InTheArenaAHeroActsOnlyOnItsOwnCommandsAndUsesItsSkillsByItself) {
    GameStatic::isPVPMode = true;
    const Ref<PVPController> arena = manager_->object().Add<PVPController>();
    // A knight on each team: both hear the commands raised under the id 90001.
    auto knight = [&](bool enemy, float x) {
        const Ref<Object> copy = Template::Load("npc/player/90001").InstantiateInactive();
        const Ref<PlayerController> unit = copy->Get<PlayerController>();
        unit->isEnemy = enemy;
        unit->_pvpController = arena;
        copy->SetPosition(Vec3{x, 1.f, 1.f});
        copy->SetActive(true);
        return unit;
    };
    const Ref<PlayerController> mine = knight(false, 4.f), rival = knight(true, 9.f);
    Step();
    ASSERT_EQ(mine->SkillKey(), rival->SkillKey());

    const EventIntAction rivals{rival.get(), [](int) {}};
    EventManager::TriggerEvent(rival->SkillKey(), EventDictionary{{std::string(Constant::PARAM_KEY_INTEGER), 4},
                                                                  {std::string(Constant::PARAM_KEY_ACTION), rivals}});
    EXPECT_EQ(rival->queueSkillAction.size(), 1u);
    EXPECT_TRUE(mine->queueSkillAction.empty());

    // Once the fight starts each raises its own first skill to itself, every frame until it is cast.
    rival->queueSkillAction.clear();
    arena->isStart = true;
    Step();
    EXPECT_EQ(rival->queueSkillAction.size(), 1u);
    EXPECT_EQ(mine->queueSkillAction.size(), 1u);
    PVPController::isStart = false;
}

}  // namespace
}  // namespace tv
