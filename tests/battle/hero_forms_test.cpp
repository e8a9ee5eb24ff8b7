#include <string>
#include <utility>
#include <vector>

#include "attacks/hero_attacks_3.hpp"
#include "platform/animation/animator.hpp"
#include "state/constant.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "tapped_battle_test.hpp"
#include "units/player_controller.hpp"

namespace tv {
namespace {

/// Torvan, Fenna or Arvid as the game makes them, on the lane of a battle of stage 1, with no foe near.
class HeroFormsTest : public TappedBattleTest {
protected:
    void Enter(int id) {
        GameStatic::heroSelected = id - 90001;
        LoadUnderCamera({5.f, 1.f});
        Run(1.1f);
        hero = Hero();
        answerer = Make("name: answerer");
    }

    Ref<PlayerController> Hero() const {
        for (const Ref<Object>& unit : manager_->listCampA) {
            if (const Ref<PlayerController> found = unit ? unit->Get<PlayerController>() : nullptr) return found;
        }
        return nullptr;
    }

    /// A skill command as a skill button sends it.
    void Command(int skill) {
        const EventIntAction answer{answerer.get(), [this](int seconds) { answers.push_back(seconds); }};
        EventManager::TriggerEvent(EventID::Player::SKILL,
                                   EventDictionary{{std::string(Constant::PARAM_KEY_INTEGER), skill},
                                                   {std::string(Constant::PARAM_KEY_ACTION), answer}});
    }

    Ref<MonsterController> Foe(Vec2 at, float hp = 1e5f) {
        const Ref<MonsterController> monster = Monster(at, hp);
        manager_->AddToMonsterContainer(&monster->object());
        return monster;
    }

    Ref<PlayerController> hero;
    Ref<Object> answerer;  ///< Someone to be answered: the cooldowns heard, in order.
    std::vector<int> answers;
};

TEST_F(HeroFormsTest, TheShiningFormRaisesByWholeNumbersAndTakesBackExactlyWhatItAdded) {
    Enter(90003);
    ASSERT_TRUE(hero);
    const Ref<Attack90003> torvan = hero->Get<Attack90003>();
    struct Case {
        float swing, swingDuring;
    };
    for (const Case& c : {Case{1.2f, 1.2f}, Case{2.f, 3.f}}) {
        hero->atk = 100, hero->atkMin = 90, hero->atkMax = 110, hero->def = 10, hero->atkSpeed = c.swing;
        torvan->Skill4();
        EXPECT_EQ(torvan->skin, 1);
        EXPECT_EQ(std::vector<int>({hero->atk, hero->atkMin, hero->atkMax, hero->def}),
                  std::vector<int>({130, 117, 143, 15}));
        EXPECT_FLOAT_EQ(hero->atkSpeed, c.swingDuring);
        hero->atk += 5;  // something else changes it meanwhile: the form takes back only its own
        Run(10.05f);
        EXPECT_EQ(torvan->skin, 0);
        EXPECT_EQ(std::vector<int>({hero->atk, hero->atkMin, hero->atkMax, hero->def}),
                  std::vector<int>({105, 90, 110, 10}));
        EXPECT_FLOAT_EQ(hero->atkSpeed, c.swing);
    }
}

TEST_F(HeroFormsTest, TheWolfHealsFullyRunsFasterAndEndsWithHerOwnReachAndLook) {
    Enter(90004);
    ASSERT_TRUE(hero);
    const Ref<Attack90004> fenna = hero->Get<Attack90004>();
    hero->moveSpeed = 2.f;
    hero->SetCurrentHp(10.f);
    Command(4);
    Run(1.2f);  // the change clip: the wolf comes over her, then the form
    EXPECT_TRUE(fenna->isWolf);
    EXPECT_FLOAT_EQ(hero->animator->GetLayerWeight(1), 1.f);
    EXPECT_FLOAT_EQ(hero->CurrentHp(), static_cast<float>(hero->hp));
    EXPECT_FLOAT_EQ(hero->moveSpeed, 2.6f);
    EXPECT_FLOAT_EQ(hero->atkRange, 0.5f);
    Run(20.f);  // the form's end and the clip back
    EXPECT_FALSE(fenna->isWolf);
    EXPECT_FLOAT_EQ(hero->animator->GetLayerWeight(1), 0.f);
    EXPECT_FLOAT_EQ(hero->moveSpeed, 2.f);
    EXPECT_FLOAT_EQ(hero->atkRange, 0.35f);
    EXPECT_FLOAT_EQ(hero->atkRange, hero->datable->atkRange);
}

TEST_F(HeroFormsTest, TheDragonBreathesOnlyInItsFormBlocksTheButtonsAndEndsWithHisOwnReach) {
    Enter(90007);
    ASSERT_TRUE(hero);
    const Ref<Attack90007> arvid = hero->Get<Attack90007>();
    int blocks = 0;
    const Ref<Object> listener = Make("name: listener");
    EventManager::RegisterListener(EventID::Player::SKILL_BLOCK, listener.get(), [&](const EventParam&) { ++blocks; });
    EventManager::RegisterListener(EventID::Player::SKILL_UNBLOCK, listener.get(),
                                   [&](const EventParam&) { --blocks; });

    const Vec2 feet(hero->object().Position());
    const Ref<MonsterController> level = Foe(feet);  // exactly level with him: before him whichever way he faces
    arvid->Attack3();
    EXPECT_FLOAT_EQ(level->currentHp, 1e5f);  // no breath outside the form

    const float reach = hero->atkRange;
    Command(4);
    Run(0.8f);
    EXPECT_TRUE(arvid->isDragon);
    EXPECT_EQ(blocks, 2);  // the form and its silence
    EXPECT_FLOAT_EQ(hero->atkRange, reach * 4.f);
    arvid->Attack3();
    EXPECT_LT(level->currentHp, 1e5f);
    Run(3.f);  // left to himself he fights his foe with his breath alone
    EXPECT_EQ(hero->atkIndex, 2);
    hero->atkRange = reach;  // a skill let go of meanwhile puts back the plain reach
    Run(31.f);
    EXPECT_FALSE(arvid->isDragon);
    EXPECT_EQ(blocks, 0);
    EXPECT_FLOAT_EQ(hero->atkRange, reach);  // not a quarter of it
}

/// Each hero, each skill: it plays through its clip and acts; the hero falls in the middle of it as himself, and
/// the hero brought back fights on, outside every form.
class HeroSkillFallTest : public HeroFormsTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(HeroSkillFallTest, TheSkillActsAndAHeroFallingInItRisesAgainAsHimselfAndFightsOn) {
    const auto [id, skill] = GetParam();
    Enter(id);
    ASSERT_TRUE(hero);
    const Vec2 feet(hero->object().Position());
    const Ref<MonsterController> foe = Foe(feet + Vec2{0.3f, 0.f});
    const int atk = hero->atk;
    const float reach = hero->atkRange, speed = hero->moveSpeed;
    if (const Ref<Attack90004> fenna = hero->Get<Attack90004>()) {
        // Her stone guardians: any soldier shows where they come.
        fenna->skill2Prefab = Template::Load("npc/soldier/50001");
        PoolManager::instance()->CreatePool(fenna->skill2Prefab, 5, &PoolManager::instance()->object());
    }
    Command(skill);
    for (int tenths = 0; tenths < 30 && answers.empty(); ++tenths) Run(0.1f);
    ASSERT_FALSE(answers.empty()) << "the skill's clip never started";
    Run(1.f);  // past the clip's event
    const bool acted = hero->summoners.size() == 2 || foe->currentHp < 1e5f ||
                       foe->statusEffects.Running(StatusEffects::Kind::Stun) || hero->atk != atk ||
                       hero->atkRange != reach || hero->moveSpeed != speed || hero->isLifeSteal ||
                       hero->statusEffects.Running(StatusEffects::Kind::BuffDragon);
    EXPECT_TRUE(acted);

    hero->iHealth->ApplyDamage(1e9f);
    EXPECT_TRUE(hero->isDead);
    const Ref<Object> fallen = &hero->object();
    if (const Ref<Attack90004> fenna = hero->Get<Attack90004>()) {
        Step();
        EXPECT_FALSE(fenna->isWolf);
    }
    if (const Ref<Attack90007> arvid = hero->Get<Attack90007>()) {
        Step();
        EXPECT_FALSE(arvid->isDragon);
    }
    Run(3.f);
    EXPECT_FALSE(fallen && fallen->IsActive()) << "the fallen hero was not parked";

    manager_->SpawnPlayer(false);
    Run(0.2f);
    hero = Hero();
    ASSERT_TRUE(hero);
    EXPECT_NE(&hero->object(), fallen.get());
    EXPECT_FLOAT_EQ(hero->atkRange, hero->datable->atkRange);
    if (const Ref<Attack90003> torvan = hero->Get<Attack90003>()) {
        EXPECT_EQ(torvan->skin, 0);
    }
    const float before = foe->currentHp;
    foe->object().SetPosition(hero->object().Position() + Vec3{0.3f, 0.f, 0.f});
    Run(6.f);
    EXPECT_LT(foe->currentHp, before) << "the hero brought back does not fight";
}

std::vector<std::pair<int, int>> EverySkill() {
    std::vector<std::pair<int, int>> all;
    for (const int id : {90003, 90004, 90007}) {
        for (int skill = 1; skill <= 4; ++skill) all.emplace_back(id, skill);
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Heroes, HeroSkillFallTest, ::testing::ValuesIn(EverySkill()),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& info) {
                             return std::to_string(info.param.first) + "_" + std::to_string(info.param.second);
                         });

TEST_F(HeroFormsTest, ALeapWhoseHeroFallsOnTheWayLandsNothing) {
    Enter(90003);
    ASSERT_TRUE(hero);
    const Ref<MonsterController> foe = Foe(Vec2(hero->object().Position()) + Vec2{2.f, 0.f});
    hero->target = &foe->object();
    const float ground = foe->object().Position().y;  // where the leap comes down
    hero->Get<Attack90003>()->Skill1();
    Run(0.1f);
    hero->iHealth->ApplyDamage(1e9f);
    Run(1.f);
    EXPECT_NEAR(hero->object().Position().y, ground, 0.05f);  // down on the ground, not aloft
    EXPECT_FLOAT_EQ(foe->currentHp, 1e5f);
    EXPECT_FALSE(foe->statusEffects.Running(StatusEffects::Kind::Stun));
}

TEST_F(HeroFormsTest, InTheArenaTheBuffsHelpTheCastersOwnTeamWhicheverItIs) {
    GameStatic::isPVPMode = true;
    LoadUnderCamera({5.f, 1.f});
    struct Case {
        int id;
        bool enemy;
    };
    for (const Case& c : {Case{90007, true}, Case{90007, false}, Case{90004, true}, Case{90004, false}}) {
        SCOPED_TRACE(std::to_string(c.id) + (c.enemy ? " of the enemy team" : " of the player's team"));
        const Ref<Object> copy = Template::Load("npc/player/" + std::to_string(c.id)).InstantiateInactive();
        const Ref<PlayerController> caster = copy->Get<PlayerController>();
        caster->isEnemy = c.enemy;
        copy->SetPosition(Vec3{5.f, 1.f, 1.f});
        copy->SetActive(true);
        // A soldier of each team beside the caster; the enemy team's is tagged and layered as a monster.
        const Ref<SoldierController> ours = Soldier({5.5f, 1.f}), theirs = Soldier({4.5f, 1.f});
        theirs->isEnemy = true;
        theirs->object().tag = "Monster";
        theirs->object().SetLayer(Layer::Named("Monster_Layer"));
        Step();
        const Ref<SoldierController>& mate = c.enemy ? theirs : ours;
        const Ref<SoldierController>& rival = c.enemy ? ours : theirs;
        if (c.id == 90007) {
            caster->Get<Attack90007>()->Skill3();
            EXPECT_TRUE(mate->statusEffects.Running(StatusEffects::Kind::BuffDragon));
            EXPECT_FALSE(rival->statusEffects.Running(StatusEffects::Kind::BuffDragon));
        } else {
            caster->Get<Attack90004>()->Skill3();
            EXPECT_TRUE(mate->isLifeSteal);
            EXPECT_FALSE(rival->isLifeSteal);
            EXPECT_TRUE(caster->isLifeSteal);
        }
        for (const Ref<Object>& unit : {copy, Ref<Object>(&ours->object()), Ref<Object>(&theirs->object())}) {
            unit->Destroy();
        }
        Step();
    }
}

}  // namespace
}  // namespace tv
