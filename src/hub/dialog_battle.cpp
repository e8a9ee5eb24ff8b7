/*
 * Shows the chosen stage and starts its battle. Init copies the stage number from GameStatic and
 * sets up the mode stars, map and texts from it; ChooseMode writes the picked mode back to
 * GameStatic, so no choice is handed over when OnClickBattle loads the game scene. The stars won
 * on the stage decide which modes can be picked.
 */
#include "hub/dialog_battle.hpp"

#include <array>

#include "hub/dialog_loading.hpp"
#include "hub/scene_widget.hpp"
#include "platform/content/reflect.hpp"
#include "platform/locale/texts.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/text.hpp"
#include "state/game_static.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(Dialog_Battle, StandardDialog, start, reward, btnUpgrade, img_star_1, img_star_2, img_star_3, img_ico_1,
             img_ico_2, img_ico_3, ui_star_on, ui_star_off, ui_ico_lock, ui_ico_unlock, txtHeader, txtStory, imgMiniMap,
             miniMapSprites, Init, SetMode1, SetMode2, SetMode3, OnClickBattle, OnClickExit, OnClickMode1, OnClickMode2,
             OnClickMode3)

std::string Dialog_Battle::StoryLines(std::string story) {
    // The search is for two characters, a backslash and an n, which become one line break;
    // searching on from the next position skips the break just written.
    for (std::size_t at = story.find("\\n"); at != std::string::npos; at = story.find("\\n", at + 1)) {
        story.replace(at, 2, "\n");
    }
    return story;
}

int Dialog_Battle::Stars() const {
    const auto& stages = GameStatic::StagePrefs;
    // A stage outside the table counts as having no stars, which leaves only mode 1 open.
    return _numStageSelected >= 0 && _numStageSelected < static_cast<int>(stages.size())
               ? stages[static_cast<std::size_t>(_numStageSelected)].level
               : 0;
}

void Dialog_Battle::Init() {
    _numStageSelected = GameStatic::curStageNum;
    const bool missions = _numStageSelected >= kFirstMissionStage;
    start->SetActive(missions);
    reward->SetActive(missions);
    if (missions) {
        const int stars = Stars();
        // Highlights the highest open mode: 0 stars give mode 1, 1 star mode 2, and 2 or more mode
        // 3.
        const int preset = stars <= 0 ? 1 : stars == 1 ? 2 : 3;
        for (int mode = 1; mode <= 3; ++mode) SetMode(mode, mode == preset);
    }
    if (!miniMapSprites.empty()) {
        const std::size_t last = miniMapSprites.size() - 1;
        // The index is clamped at both ends: with 10 maps, stage 25 shows map 9 and a negative
        // stage map 0.
        imgMiniMap->sprite = miniMapSprites[std::min(static_cast<std::size_t>(std::max(_numStageSelected, 0)), last)];
    }
    if (_numStageSelected < kStages) {
        const std::string number = std::to_string(_numStageSelected + 1);
        txtHeader->text = texts().Get("title" + number);
        txtStory->text = StoryLines(texts().Get("story" + number));
    }
}

void Dialog_Battle::SetMode(int mode, bool status) {
    const std::array<Ref<Image>, 3> images{img_star_1, img_star_2, img_star_3};
    const std::array<Ref<Image>, 3> icons{img_ico_1, img_ico_2, img_ico_3};
    // The mode must be 1 to 3; it is not checked before it becomes an index.
    Image& image = *images[static_cast<std::size_t>(mode - 1)];
    Image& icon = *icons[static_cast<std::size_t>(mode - 1)];
    image.sprite = status ? ui_star_on : ui_star_off;
    icon.object().SetActive(!status);
    // The icon is hidden on the chosen mode, so its picture matters only for the others.
    if (!status) icon.sprite = IsModeOpen(mode, Stars()) ? ui_ico_unlock : ui_ico_lock;
    // Comes after the sprite change, since the size is taken from the sprite now set.
    image.SetNativeSize();
}

void Dialog_Battle::ChooseMode(int mode) {
    SoundManager::Play("ButtonClickSFX");
    // A closed mode still clicks but leaves the choice and the stars as they were.
    if (!IsModeOpen(mode, Stars())) return;
    GameStatic::curStageMode = mode;
    for (int other = 1; other <= 3; ++other) SetMode(other, other == mode);
}

void Dialog_Battle::OnSlidIn() {
    const Ref<SceneWidget> hub = SceneWidget::Instance;
    // The tutorial hints need both the hub that holds them and a button to point at.
    if (!hub || !btnUpgrade) return;
    for (const int step : {1, 8, 20, 32}) {
        hub->tutorials.GetTutorial(step).Show(TutorialAction(*this, &Dialog_Battle::OnClickBattle),
                                              Ref<Object>(&btnUpgrade->object()), Vec2{200.f, 100.f});
    }
    hub->tutorials.ShowWay({2, 3, 9, 10, 11, 21, 22, 33, 34}, TutorialAction(*this, &Dialog_Battle::OnClickBattle),
                           Ref<Object>(&btnUpgrade->object()), Vec2{200.f, 100.f});
}

void Dialog_Battle::OnClickBattle() {
    SoundManager::Play("ButtonClickSFX");
    const Ref<Dialog_Loading> doors = Dialog_Loading::Make();
    doors->PrepareLoad(1);
    doors->DoLoadIn("game");
}

}  // namespace tv
