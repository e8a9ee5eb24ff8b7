#include <optional>
#include <string>
#include <vector>

#include "battle/btn_skill.hpp"
#include "hud_test.hpp"
#include "platform/ui/rect.hpp"
#include "state/constant.hpp"

namespace tv {
namespace {

/// The HUD's hero skill buttons with all four skills unlocked. The test stands in for the hero: it hears every
/// skill command and answers the last one when asked.
class SkillButtonTest : public HudTest {
protected:
    SkillButtonTest() {
        GameStatic::HeroPrefs[0].m_skill = 4;
        EventManager::RegisterListener(EventID::Player::SKILL, hud_.get(), [this](const EventParam& param) {
            const int* skill = param.Entry<int>(Constant::PARAM_KEY_INTEGER);
            commands.push_back(skill ? *skill : 0);  // 0 for a cancel
            if (const EventIntAction* action = param.Entry<EventIntAction>(Constant::PARAM_KEY_ACTION)) {
                answer = *action;
            }
        });
        StartBattle();
    }

    Ref<BtnSkill> Skill(int k) const { return At("hero-skills/skill-" + std::to_string(k))->Get<BtnSkill>(); }
    bool Pressable(int k) const { return Skill(k)->button->IsInteractable(); }
    void Click(int k) { Skill(k)->button->Click(); }

    std::vector<int> commands;
    EventIntAction answer;
};

TEST_F(SkillButtonTest, ATapSendsTheSkillAndTheHerosAnswerRunsItsCooldown) {
    for (int k = 1; k <= 4; ++k) {
        const Vec2 at = At("hero-skills/skill-" + std::to_string(k))->Get<Rect>()->position;
        EXPECT_FLOAT_EQ(at.x, -47.f - 88.f * static_cast<float>(k - 1));
        EXPECT_FLOAT_EQ(at.y, 50.f);
    }
    Click(1);
    Click(2);  // skill 1 lets go first, so the hero hears its cancel before the new command
    EXPECT_EQ(commands, (std::vector<int>{1, 0, 2}));
    EXPECT_FALSE(Skill(1)->isPicked);
    Click(2);  // a second tap takes it back
    EXPECT_EQ(commands.back(), 0);

    Click(3);
    answer(12);
    EXPECT_FALSE(Pressable(3));
    EXPECT_NEAR(Skill(3)->mask->fill, 1.f, 0.011f);  // a hundredth goes at every 0.12 s, the first at once
    EXPECT_EQ(Label("hero-skills/skill-3/seconds"), "12");
    Run(6.f);
    EXPECT_NEAR(Skill(3)->mask->fill, 0.5f, 0.02f);
    EXPECT_EQ(Label("hero-skills/skill-3/seconds"), "6");
    Run(6.2f);
    EXPECT_TRUE(Pressable(3));
    EXPECT_FLOAT_EQ(Skill(3)->mask->fill, 0.f);
    EXPECT_FALSE(Skill(3)->isPicked);
    EXPECT_EQ(Label("hero-skills/skill-3/seconds"), "");
}

TEST_F(SkillButtonTest, TheEndOfASilenceFreesOnlyTheButtonsNothingElseHoldsOff) {
    // The stage that leaves the hero skills 1 to 3, played in its second mission mode.
    manager_->missionStage = 39;
    GameStatic::curStageMode = 3;
    manager_->LockMission(BtnSkill::kMissionSomeSkills);
    EventManager::TriggerEvent(EventID::Player::ACTIVE);  // the hero comes in under the mission
    EXPECT_FALSE(Pressable(4));
    EXPECT_FLOAT_EQ(Skill(4)->mask->fill, 1.f);
    Click(2);
    answer(20);  // skill 2 cools down

    EventManager::TriggerEvent(EventID::Player::SKILL_BLOCK);  // a silence
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(Pressable(k)) << k;
    EventManager::TriggerEvent(EventID::Player::SKILL_UNBLOCK);
    EXPECT_TRUE(Pressable(1));
    EXPECT_FALSE(Pressable(2));  // still cooling
    EXPECT_TRUE(Pressable(3));
    EXPECT_FALSE(Pressable(4));  // forbidden by the mission

    EventManager::TriggerEvent(EventID::Player::DEAD);
    EventManager::TriggerEvent(EventID::Player::SKILL_UNBLOCK);
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(Pressable(k)) << "dead " << k;
}

TEST_F(SkillButtonTest, TheHerosDeathClearsThePickSoTheFirstTapAfterHisReturnPicksAgain) {
    Click(1);
    EventManager::TriggerEvent(EventID::Player::DEAD);
    EXPECT_FLOAT_EQ(Skill(1)->mask->fill, 1.f);
    EventManager::TriggerEvent(EventID::Player::ACTIVE);
    EXPECT_TRUE(Pressable(1));
    EXPECT_FLOAT_EQ(Skill(1)->mask->fill, 0.f);
    commands.clear();
    Click(1);
    EXPECT_EQ(commands, std::vector<int>{1});
}

}  // namespace
}  // namespace tv
