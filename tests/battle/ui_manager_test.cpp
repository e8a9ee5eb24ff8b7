/*
 * Checks the battle HUD against the game state behind it. Tests change gold, diamonds, castle
 * health or the result through GameStatic, or raise the hero's health event through EventManager,
 * then read labels, fills and visibility back. Countdowns are moved on with Run, and their fill is
 * compared with the share of time gone. FirstResultTest reports both results in either order and
 * expects the first to hold.
 */
#include <algorithm>

#include "hud_test.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "state/formula.hpp"

namespace tv {
namespace {

class UIManagerTest : public HudTest {
protected:
    // Empty references are skipped before the name is read, so a list with gaps can still be
    // counted.
    int Heroes() const {
        return static_cast<int>(std::ranges::count_if(
            manager_->listCampA, [](const Ref<Object>& unit) { return unit && unit->name == "hero"; }));
    }
};

TEST_F(UIManagerTest, ShowsGoldStageAndTheCastleAsTheyChange) {
    EXPECT_EQ(GameStatic::Gold, 3000);
    EXPECT_EQ(Label("gold/label"), std::to_string(GameStatic::CurrentGold()) + "/3000");
    EXPECT_EQ(Label("minimap/stage/label"), "Stage 1");
    EXPECT_FALSE(Shows("gold"));  // until the battle starts

    GameStatic::SetCurrentGold(250);
    GameStatic::SetDiamond(215);
    EXPECT_EQ(Label("gold/label"), "250/3000");
    EXPECT_EQ(Label("diamond/label"), "215");

    GameStatic::SetHpCampA(3121.f);  // a new maximum refills the castle
    EXPECT_FLOAT_EQ(GameStatic::CurrentHpCampA(), 3121.f);
    EXPECT_EQ(Label("castle/walls/label"), "3121 / 3121");
    GameStatic::SetCurrentHpCampA(1520.5f);
    EXPECT_EQ(Label("castle/walls/label"), "1520.5 / 3121");
    EXPECT_NEAR(Fill("castle/walls/fill"), 1520.5f / 3121.f, 1e-6f);
    EXPECT_EQ(GameStatic::IsWinOrLose(), -1);
}

TEST_F(UIManagerTest, TheStartShowsTheGroupsAndTheTurnFillsOverTwentySeconds) {
    StartBattle();
    EXPECT_TRUE(Shows("gold") && Shows("hero") && Shows("castle") && Shows("pause-button"));
    const float started = Fill("castle/turn/fill");  // the turn began with the battle, two seconds ago
    Run(10.f);
    // Ten of the twenty seconds add 0.5. Measuring from the earlier fill leaves out the time that
    // StartBattle itself used.
    EXPECT_NEAR(Fill("castle/turn/fill"), started + 0.5f, 0.01f);
    ui_->ResetNewTurnBase();  // as a castle upgrade does: free soldiers now, and the bar starts again
    EXPECT_LT(Fill("castle/turn/fill"), 0.01f);
    Run(10.f);
    EXPECT_NEAR(Fill("castle/turn/fill"), 0.5f, 0.01f);
}

TEST_F(UIManagerTest, TheFallenHeroRisesAfterThirtySecondsOrForFiftyDiamonds) {
    // Raises the health event directly with a health of 0, so the fall needs no fight.
    const auto fall = [] { EventManager::TriggerEvent(EventID::Player::HP_CHANGED, std::pair{0.f, 100}); };
    fall();
    ASSERT_TRUE(ui_->IsReviving());
    EXPECT_TRUE(At("hero/revive")->IsActiveSelf());
    Run(15.f);
    EXPECT_NEAR(Fill("hero/shade"), 0.5f, 0.01f);

    // One diamond short of the price: the click must neither raise the hero nor take anything.
    // With exactly 50 it does both and leaves 0.
    GameStatic::SetDiamond(49);
    ui_->OnClickRebornPlayer();
    EXPECT_TRUE(ui_->IsReviving());
    EXPECT_EQ(GameStatic::Diamond(), 49);

    GameStatic::SetDiamond(50);
    const int before = Heroes();
    ui_->OnClickRebornPlayer();
    EXPECT_FALSE(ui_->IsReviving());
    EXPECT_EQ(GameStatic::Diamond(), 0);
    EXPECT_FALSE(At("hero/revive")->IsActiveSelf());
    EXPECT_EQ(Heroes(), before + 1);

    fall();
    // Nobody pays this time, and 0.2 s are added so that the last frame lies past the 30 seconds.
    // The count of two is the bought hero plus this one.
    Run(30.2f);
    EXPECT_FALSE(ui_->IsReviving());
    EXPECT_EQ(Heroes(), before + 2);
}

// Only the first result counts; after it no countdown starts and no revive is sold.
class FirstResultTest : public HudTest {
protected:
    static void Report(int result) {
        if (result == 0) {
            GameStatic::SetCurrentHpCampA(0.f);  // the HUD loses the battle when the castle falls
        } else {
            GameStatic::SetWinOrLose(1, true);  // as the enemy castle does when it falls
        }
    }
    void ExpectOnlyFirst(int first, int later, const char* shown, const char* hidden) {
        Report(first);
        Report(later);
        EXPECT_TRUE(Shows(shown));
        EXPECT_FALSE(Shows(hidden));
        EventManager::TriggerEvent(EventID::Player::HP_CHANGED, std::pair{0.f, 100});
        EXPECT_FALSE(ui_->IsReviving());
        EXPECT_FALSE(Shows("hero/revive"));
        // Twice the price of a revive, so an unchanged balance can't be put down to a lack of
        // diamonds.
        GameStatic::SetDiamond(100);
        ui_->OnClickRebornPlayer();
        EXPECT_EQ(GameStatic::Diamond(), 100);
    }
};

TEST_F(FirstResultTest, AWinStandsWhenTheCastleFallsAfterIt) {
    ExpectOnlyFirst(1, 0, "win", "lose");
    EXPECT_EQ(GameStatic::IsWinOrLose(), 1);
}

TEST_F(FirstResultTest, ALossStandsWhenTheEnemyCastleFallsAfterIt) {
    ExpectOnlyFirst(0, 1, "lose", "win");
}

TEST_F(UIManagerTest, TheResultStopsTheCountdownAndKillsTheLosingSide) {
    EventManager::TriggerEvent(EventID::Player::HP_CHANGED, std::pair{0.f, 100});
    std::vector<Ref<MonsterController>> monsters;
    for (float x : {4.f, 5.f, 6.f, 7.f, 8.f}) {
        monsters.push_back(Monster({x, 1.f}));
        // Entered by hand in the enemy side's list; the controllers are kept as well, to read
        // isDead after the result.
        manager_->listCampB.push_back(&monsters.back()->object());
    }
    GameStatic::SetWinOrLose(1, true);
    EXPECT_FALSE(ui_->IsReviving());
    EXPECT_FALSE(Shows("hero/revive"));
    for (const Ref<MonsterController>& monster : monsters) EXPECT_TRUE(monster->isDead);
    // Longer than the whole countdown, so one that started again would have had time to show
    // itself.
    Run(31.f);
    EXPECT_FALSE(ui_->IsReviving());
}

TEST_F(UIManagerTest, TheBackKeyPausesAndResumes) {
    StartBattle();
    Back();
    EXPECT_TRUE(Shows("pause"));
    Run(0.6f);
    EXPECT_FLOAT_EQ(Time::Scale(), 0.f);
    Back();
    // The scale has to climb back from 0 here, so closing the pause can't depend on scaled time.
    Run(1.2f);
    EXPECT_FLOAT_EQ(Time::Scale(), 1.f);
    EXPECT_FALSE(Shows("pause"));
}

}  // namespace
}  // namespace tv
