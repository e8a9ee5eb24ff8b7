/*
 * Checks how the pause dialog holds and releases time, and how the victory dialog awards stars and
 * opens its way back. Pausing works through Time::Scale, which is shared with the battle, so a way
 * out of the dialog has to set it back to 1. The dialogs' own movement must run on while the scale
 * is 0, or a paused game could not be resumed. Stars go into the stage's record in
 * GameStatic::StagePrefs and into the total that GameStatic::Star() returns.
 */
#include "battle/dialog_pause.hpp"
#include "battle/end_dialogs.hpp"
#include "hub/dialog_loading.hpp"
#include "hud_test.hpp"
#include "utils/sound_manager.hpp"

namespace tv {
namespace {

using DialogsTest = HudTest;

TEST_F(DialogsTest, PauseStopsTimeOnceInAndStartsItWhenResumed) {
    StartBattle();
    ui_->OnClickPause();
    const Ref<Dialog_Pause> pause = At("pause")->Get<Dialog_Pause>();
    Run(0.25f);
    EXPECT_FLOAT_EQ(Time::Scale(), 1.f);  // the battle goes on while the box slides in
    Run(0.3f);
    EXPECT_FLOAT_EQ(Time::Scale(), 0.f);
    // The turn gauge stands in for the whole battle: it must hold its value through three seconds
    // of pause and move again after resuming.
    const float turn = Fill("castle/turn/fill");
    Run(3.f);
    EXPECT_FLOAT_EQ(Fill("castle/turn/fill"), turn);

    pause->OnClickResume();
    // Time is running again after 0.55 seconds, but the dialog is only checked as gone after 1.1.
    Run(0.55f);
    EXPECT_FLOAT_EQ(Time::Scale(), 1.f);
    Run(0.55f);
    EXPECT_FALSE(Shows("pause"));
    EXPECT_GT(Fill("castle/turn/fill"), turn);
}

TEST_F(DialogsTest, HomeWhilePausedSetsTimeGoingAndClosesTheDoorsOnce) {
    StartBattle();
    ui_->OnClickPause();
    Run(0.6f);
    ASSERT_FLOAT_EQ(Time::Scale(), 0.f);
    const Ref<Dialog_Pause> pause = At("pause")->Get<Dialog_Pause>();
    // Counted beforehand so that the check measures what the taps add: one pair of doors for Home
    // and none for the Restart that follows.
    const size_t doors = FindAll<Dialog_Loading>().size();
    pause->OnClickHome();
    pause->OnClickRestart();  // a second tap while the doors close
    EXPECT_EQ(FindAll<Dialog_Loading>().size(), doors + 1);
    Step();
    EXPECT_FLOAT_EQ(Time::Scale(), 1.f);
    Back();  // the doors take the back key too
    EXPECT_TRUE(Shows("pause"));
}

TEST_F(DialogsTest, TheMusicSwitchShowsAndFlipsTheStoredChoice) {
    // Stored before the dialog opens, so the mute mark has to come from the saved choice. The
    // click then changes both the store and the mark without a frame between.
    SoundManager::SetPlayerPrefsMusicVolume(0);
    ui_->OnClickPause();
    Step();
    const Ref<Dialog_Pause> pause = At("pause")->Get<Dialog_Pause>();
    EXPECT_TRUE(pause->mute_music->IsActive());
    EXPECT_FALSE(pause->mute_sound->IsActive());
    pause->OnClickMusic();
    EXPECT_TRUE(SoundManager::IsMusic());
    EXPECT_FALSE(pause->mute_music->IsActive());
}

/// The victory dialog shown for a stage index, mode and stored record; the clip's star event is then sent.
class StarsTest : public HudTest {
protected:
    // Returns how many of the three stars are visible. The record is set before the dialog opens,
    // and the total starts at 10, so 11 afterwards means one star was gained. The caller must hide
    // the dialog before the next award.
    int Award(int stage, int mode, int level) {
        GameStatic::curStageNum = stage;
        GameStatic::curStageMode = mode;
        GameStatic::StagePrefs[stage].level = level;
        GameStatic::SetStar(10);
        At("win")->SetActive(true);
        Step();
        const Ref<Dialog_GameWin> win = At("win")->Get<Dialog_GameWin>();
        win->stagePref = &GameStatic::StagePrefs[stage];  // its first frame took the first case's record
        win->SetStar();
        int shown = 0;
        for (const char* star : {"win/box/stars/star-1", "win/box/stars/star-2", "win/box/stars/star-3"}) {
            shown += Shows(star);
        }
        return shown;
    }
};

TEST_F(StarsTest, TheModePlayedRaisesTheRecordByOneStarAtMost) {
    struct Case {
        int stage, mode, level, shown, levelAfter, starsAfter;
    };
    // Stage 12 in mode 3 with record 1 shows three stars and lifts the record straight to 3, yet
    // the total grows by one, from 10 to 11. A mode equal to the record changes nothing. Stage 4
    // in mode 2 still shows one star and keeps record 1, as one of the first nine stages.
    for (const Case c :
         {Case{0, 1, 0, 1, 1, 11}, Case{12, 3, 1, 3, 3, 11}, Case{12, 2, 2, 2, 2, 10}, Case{4, 2, 1, 1, 1, 10}}) {
        EXPECT_EQ(Award(c.stage, c.mode, c.level), c.shown) << c.stage << " in mode " << c.mode;
        EXPECT_EQ(GameStatic::StagePrefs[c.stage].level, c.levelAfter) << c.stage << " in mode " << c.mode;
        EXPECT_EQ(GameStatic::Star(), c.starsAfter) << c.stage << " in mode " << c.mode;
        // The next stage is unlocked even by a win that earns no new star.
        EXPECT_EQ(GameStatic::StagePrefs[c.stage + 1].unlock, 1);
        At("win")->SetActive(false);
    }
}

TEST_F(StarsTest, ALoneStarOfTheFirstNineStagesStandsInTheMiddlePlace) {
    struct Case {
        int stage;
        bool alone;
    };
    // Index 3 lies within the first nine stages and index 12 beyond them. With a lone star the
    // outer places are hidden as well, so no empty ones show.
    for (const Case c : {Case{3, true}, Case{12, false}}) {
        ASSERT_EQ(Award(c.stage, 1, 0), 1);
        EXPECT_EQ(Shows("win/box/stars/star-2"), c.alone) << c.stage;
        EXPECT_EQ(Shows("win/box/stars/star-1"), !c.alone) << c.stage;
        EXPECT_EQ(Shows("win/box/stars/place-1"), !c.alone) << c.stage;
        EXPECT_EQ(Shows("win/box/stars/place-3"), !c.alone) << c.stage;
        EXPECT_TRUE(Shows("win/box/stars/place-2"));
        At("win")->SetActive(false);
    }
}

TEST_F(StarsTest, TheWayBackOpensWhenTheClipEnds) {
    GameStatic::curStageMode = 1;
    At("win")->SetActive(true);
    Step();
    const Ref<Dialog_GameWin> win = At("win")->Get<Dialog_GameWin>();
    EXPECT_FALSE(win->btnBack->interactable);
    // The win is counted by the first frame, long before the star is awarded.
    EXPECT_EQ(GameStatic::TrackingWined, 1);
    Run(2.2f);  // the star comes just after the card reward would have opened
    EXPECT_EQ(GameStatic::StagePrefs[0].level, 1);
    EXPECT_FALSE(win->btnBack->interactable);
    // At 2.2 seconds the star is recorded but the button is still closed; by 2.7 seconds it is
    // open.
    Run(0.5f);
    EXPECT_TRUE(win->btnBack->interactable);
}

}  // namespace
}  // namespace tv
