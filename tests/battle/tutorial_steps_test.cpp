/*
 * Plays two guided lessons inside a running battle and checks what each leaves behind. Done marks
 * the earlier steps as finished before StartBattle, so that the step under test is the next one
 * due. The first lesson is closed through its own button, while the bag's lesson is driven by
 * pointer input through TapGuide.
 */
#include "hud_test.hpp"
#include "platform/scene/time.hpp"
#include "progression/tutorials.hpp"
#include "state/game_static.hpp"

namespace tv {
namespace {

class TutorialStepsTest : public HudTest {
protected:
    void TearDown() override {
        // The first lesson sets the scale to 0, and a test that stops there would hand frozen time
        // on to the next one.
        Time::SetScale(1.f);
        HudTest::TearDown();
    }
    void Done(int upTo) {
        for (int step = 0; step < upTo; ++step) GameStatic::Tutorials[static_cast<std::size_t>(step)] = 1;
    }
    /// The guide's highlight as a finger taps it.
    void TapGuide() {
        const Ref<UITutorial> overlay = Find<UITutorial>();
        ASSERT_TRUE(overlay);
        const Vec2 at = overlay->mask->ScreenCenter();
        input().QueueMove(at);
        input().QueuePress(at);
        Step(2);
        input().QueueRelease(at);
        Step(2);
    }
};

TEST_F(TutorialStepsTest, TheFirstBattlesLessonHoldsTheBattleUntilItsButton) {
    Done(2);
    StartBattle();
    ASSERT_TRUE(Shows("tutorial"));
    EXPECT_TRUE(Tutorials::IsComplete(2)) << "stored as it opens";
    Run(1.f);
    EXPECT_EQ(Time::Scale(), 0.f) << "once it has slid in";
    const int gold = GameStatic::CurrentGold();
    Run(3.f);
    EXPECT_EQ(GameStatic::CurrentGold(), gold) << "the battle stands still";

    At("tutorial/box/to-battle")->Get<Button>()->Click();
    Run(1.5f);
    EXPECT_EQ(Time::Scale(), 1.f);
    EXPECT_FALSE(Shows("tutorial"));
    Run(2.f);
    EXPECT_GT(GameStatic::CurrentGold(), gold);
}

TEST_F(TutorialStepsTest, TheBagsLessonOpensTheBagThenGivesAHandfulOfGoldFree) {
    Done(33);
    StartBattle();
    EXPECT_FALSE(Shows("tutorial")) << "the lesson came in the first battle";
    TapGuide();
    EXPECT_TRUE(Tutorials::IsComplete(33));
    EXPECT_TRUE(Shows("bag/bag-list"));

    Run(0.5f);
    // Read directly before the tap, so gold that came in during the half second stays out of the
    // exact difference of 500.
    const int gold = GameStatic::CurrentGold();
    TapGuide();
    EXPECT_TRUE(Tutorials::IsComplete(34));
    EXPECT_EQ(GameStatic::CurrentGold(), gold + 500);
    EXPECT_EQ(GameStatic::ItemBagPrefs[5].m_quantity, 0) << "no item was used or bought";
    EXPECT_FALSE(Find<UITutorial>());
}

}  // namespace
}  // namespace tv
