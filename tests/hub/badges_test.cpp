/*
 * Checks that the badges on the map's buttons follow the player's progress: a reached goal lights
 * the quest badge until its reward is claimed, and the hero badge follows the diamonds.
 */
#include <string>

#include "hub/scene_widget.hpp"
#include "hub_run.hpp"
#include "platform/ui/text.hpp"

namespace tv {
namespace {

/// A new player's map, whose buttons wear no badge yet.
class BadgesTest : public HubRun {
protected:
    void SetUp() override { GoToMap(); }
    Ref<Object> Hud(const std::string& path) {
        const Ref<Object> part = FindNamed("hud")->Child(path);
        EXPECT_TRUE(part) << path;
        return part;
    }
    bool Badged(const std::string& button) { return Hud(button + "/badge")->IsActiveSelf(); }
    void Press(const Ref<Object>& part) {
        // Layout comes first because the tap is aimed at the part's place on the screen.
        LayOutUi();
        Tap(part->Get<Rect>()->ScreenCenter());
    }
};

TEST_F(BadgesTest, TheQuestBadgeShowsWhileAQuestWaitsAndGoesWithTheLastClaim) {
    EXPECT_FALSE(Badged("left/quests"));
    GameStatic::TrackingEnemiesDestroyed = 10;
    // The quest badge takes up the counter with the next step, unlike the hero badge, which has to
    // change within SetDiamond itself.
    Step();
    EXPECT_TRUE(Badged("left/quests")) << "the badge records the goal reached";
    EXPECT_EQ(GameStatic::AchievementPrefs[0].locked, 1);

    Press(Hud("left/quests/face"));
    Run(1.5f);
    const Ref<Object> row = SceneWidget::Instance->Dialog_Achievement->Child("root/main/rows/main-1");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Child("claim/label")->Get<Text>()->text, "RECEIVE");
    Press(row->Child("claim"));
    Step();
    // The new player had no diamonds, so the balance is the reward.
    EXPECT_EQ(GameStatic::Diamond(), 5);
    EXPECT_EQ(row->Child("claim/label")->Get<Text>()->text, "RECEIVED");
    EXPECT_FALSE(Badged("left/quests"));
}

TEST_F(BadgesTest, TheHeroBadgeFollowsTheDiamondsAtOnce) {
    EXPECT_FALSE(Badged("buttons/heroes"));
    GameStatic::SetDiamond(1680);
    EXPECT_TRUE(Badged("buttons/heroes")) << "the fifth hero can be bought";
    GameStatic::SetDiamond(0);
    EXPECT_FALSE(Badged("buttons/heroes"));
}

}  // namespace
}  // namespace tv
