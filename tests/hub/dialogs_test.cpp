/*
 * Drives the hub's stage and settings dialogs on the live map and checks what they show, what they
 * store and which of them a back press closes. The fixture plays from launch to the map, then
 * keeps references to the scene's widget and its stage dialog. Stages are opened by writing a
 * progress record and calling the click handler, while modes, switches and the back key go through
 * the input queue. After a dialog opens or closes, the tests run just over a second of frames, so
 * that the change is complete before they look.
 */
#include "hub/dialog_battle.hpp"
#include "hub/dialog_loading.hpp"
#include "hub/dialog_setting.hpp"
#include "hub/scene_widget.hpp"
#include "hub_run.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/text.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"

namespace tv {
namespace {

class DialogsTest : public HubRun {
protected:
    void SetUp() override {
        GoToMap();
        widget = SceneWidget::Instance;
        battle = widget->dialogBattleView->Get<Dialog_Battle>();
    }
    /// Opens the stage dialog on a stage won with `stars`, as a tap on its node would.
    void OpenStage(int index, int stars) {
        // The index counts from zero while the texts count from one: index 8 shows `title9` and
        // `story9`.
        GameStatic::StagePrefs[static_cast<std::size_t>(index)].unlock = 1;
        GameStatic::StagePrefs[static_cast<std::size_t>(index)].level = stars;
        widget->OnClickFlag(EventParam{index, EventID::SceneWidget::OnClickFlag});
        Run(1.1f);
    }
    void CloseStage() {
        battle->OnClickExit();
        Run(1.1f);
    }
    /// Each mode as drawn: C chosen, o open, x locked.
    std::string Modes() const {
        std::string drawn;
        for (const auto& [image, icon] :
             {std::pair{battle->img_star_1, battle->img_ico_1}, std::pair{battle->img_star_2, battle->img_ico_2},
              std::pair{battle->img_star_3, battle->img_ico_3}}) {
            // Chosen takes both signs, the lit star and a hidden icon; a lit star whose icon still
            // shows is reported as `o` or `x`.
            if (image->sprite == battle->ui_star_on && !icon->object().IsActiveSelf()) {
                drawn += 'C';
            } else {
                drawn += icon->sprite == battle->ui_ico_lock ? 'x' : 'o';
            }
        }
        return drawn;
    }

    Ref<SceneWidget> widget;
    Ref<Dialog_Battle> battle;
};

TEST_F(DialogsTest, TheStageDialogTellsTheStageAndOffersTheModesItsStarsOpen) {
    OpenStage(8, 0);
    EXPECT_FALSE(battle->start->IsActiveSelf());
    EXPECT_FALSE(battle->reward->IsActiveSelf());
    EXPECT_EQ(battle->txtHeader->text, texts().Get("title9"));
    EXPECT_EQ(battle->txtStory->text, Dialog_Battle::StoryLines(texts().Get("story9")));
    EXPECT_EQ(battle->imgMiniMap->sprite, battle->miniMapSprites[8]);
    CloseStage();
    EXPECT_FALSE(widget->dialogBattleView->IsActiveSelf());

    // One star opens two modes and preselects the higher, so a tap on the locked third must change
    // neither the mode nor the drawing.
    OpenStage(9, 1);
    EXPECT_TRUE(battle->start->IsActiveSelf());
    EXPECT_EQ(GameStatic::curStageMode, 2);
    EXPECT_EQ(Modes(), "oCx");
    TapNamed("mode3");
    EXPECT_EQ(GameStatic::curStageMode, 2);
    EXPECT_EQ(Modes(), "oCx");
    TapNamed("mode1");
    EXPECT_EQ(GameStatic::curStageMode, 1);
    EXPECT_EQ(Modes(), "Cox");
    CloseStage();

    // The last visit left mode 1 chosen; opening again with three stars must pick mode 3 afresh.
    OpenStage(9, 3);
    EXPECT_EQ(GameStatic::curStageMode, 3);
    EXPECT_EQ(Modes(), "ooC");
}

TEST_F(DialogsTest, AStoryBreaksItsLinesAtEachBackslashN) {
    EXPECT_EQ(Dialog_Battle::StoryLines("Hold the gate.\\nThen the bridge."), "Hold the gate.\nThen the bridge.");
    // Two breaks in a row give two line ends, and a last backslash with no `n` after it stays as
    // it is.
    EXPECT_EQ(Dialog_Battle::StoryLines("\\n\\nx\\"), "\n\nx\\");
    EXPECT_EQ(Dialog_Battle::StoryLines("no breaks"), "no breaks");
}

TEST_F(DialogsTest, TheBackKeyClosesTheDialogOnTop) {
    OpenStage(0, 0);
    widget->Dialog_Setting->SetActive(true);
    Run(1.1f);
    world_.Use<Input>().QueueKey(Key::Back);
    Run(1.2f);
    EXPECT_FALSE(widget->Dialog_Setting->IsActiveSelf());
    EXPECT_TRUE(widget->dialogBattleView->IsActiveSelf());
    world_.Use<Input>().QueueKey(Key::Back);
    Run(1.2f);
    EXPECT_FALSE(widget->dialogBattleView->IsActiveSelf());

    // Whatever order two open dialogs run in within a frame, one press closes only the one on top; a press while the
    // gate closes over the screen closes nothing.
    const Ref<Object> over = Template::Load("ui/dialog_battle").Instantiate();
    // The scene's own stage dialog is closed by now, so this copy competes with the settings, and
    // the higher sorting order puts it on top.
    over->Get<Canvas>()->sortingOrder = widget->Dialog_Setting->Get<Canvas>()->sortingOrder + 1;
    widget->Dialog_Setting->SetActive(true);
    Run(1.1f);
    world_.Use<Input>().QueueKey(Key::Back);
    Run(1.2f);
    EXPECT_FALSE(over->IsActiveSelf());
    EXPECT_TRUE(widget->Dialog_Setting->IsActiveSelf());
    // No frame runs between starting the gate and queueing the key, so the press arrives while the
    // gate is closing.
    Dialog_Loading::Make()->DoLoadIn("map");
    world_.Use<Input>().QueueKey(Key::Back);
    Run(1.2f);
    EXPECT_TRUE(widget->Dialog_Setting->IsActiveSelf());
}

TEST_F(DialogsTest, TheSettingsSwitchesAreStoredAtOnce) {
    TapNamed("settings");
    Run(1.1f);
    const Ref<Dialog_Setting> settings = widget->Dialog_Setting->Get<Dialog_Setting>();
    EXPECT_FALSE(settings->mute_music->IsActiveSelf());
    EXPECT_FALSE(settings->mute_sound->IsActiveSelf());
    // A reference to the store, so the checks below see a switch's write while the dialog is still
    // open.
    Preferences& stored = world_.Use<SaveStore>().Plain();

    // Both rows call their switch `switch`, so a path tells them apart where a bare name could
    // not.
    Tap(settings->object().Child("root/rows/music/switch")->Get<Rect>()->ScreenCenter());
    EXPECT_FALSE(SoundManager::IsMusic());
    EXPECT_EQ(stored.GetInt("musicvolume"), 0);
    EXPECT_TRUE(settings->mute_music->IsActiveSelf());
    Tap(settings->object().Child("root/rows/sound/switch")->Get<Rect>()->ScreenCenter());
    EXPECT_FALSE(SoundManager::IsSound());
    EXPECT_EQ(stored.GetInt("sfxvolume"), 0);

    // Closed and opened again, the markers say what is stored.
    settings->OnClickClose();
    Run(1.1f);
    EXPECT_FALSE(widget->Dialog_Setting->IsActiveSelf());
    TapNamed("settings");
    Run(1.1f);
    EXPECT_TRUE(settings->mute_music->IsActiveSelf());
    EXPECT_TRUE(settings->mute_sound->IsActiveSelf());

    Tap(settings->object().Child("root/rows/music/switch")->Get<Rect>()->ScreenCenter());
    EXPECT_TRUE(SoundManager::IsMusic());
    EXPECT_EQ(stored.GetInt("musicvolume"), 1);
    EXPECT_FALSE(settings->mute_music->IsActiveSelf());
}

}  // namespace
}  // namespace tv
