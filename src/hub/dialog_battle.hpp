#pragma once

#include <string>
#include <vector>

#include "hub/standard_dialog.hpp"
#include "platform/render/sprite.hpp"

namespace tv {

class Image;
class Text;
struct StagePrefs;

/// The stage dialog: the chosen stage's title, story and little map, the three play modes on stages that have
/// missions, and the battle button that closes the gate onto the battle. It slides in on game time.
///
/// A mode opens with the stars won on the stage: mode 1 always, mode 2 after one star, mode 3 after two.
class Dialog_Battle final : public StandardDialog {
public:
    /// Shown only for stages with missions, from index 9 on.
    Ref<Object> start, reward;
    Ref<Rect> btnUpgrade;
    Ref<Image> img_star_1, img_star_2, img_star_3;
    Ref<Image> img_ico_1, img_ico_2, img_ico_3;
    Sprite ui_star_on, ui_star_off, ui_ico_lock, ui_ico_unlock;
    Ref<Text> txtHeader, txtStory;
    Ref<Image> imgMiniMap;
    /// By stage index; a stage past the end shows the last one.
    std::vector<Sprite> miniMapSprites;

    int _numStageSelected = 0;

    /// The first stage index with missions.
    static constexpr int kFirstMissionStage = 9;
    static constexpr int kStages = 60;

    void Init();
    void SetMode1(bool status) { SetMode(1, status); }
    void SetMode2(bool status) { SetMode(2, status); }
    void SetMode3(bool status) { SetMode(3, status); }

    void OnClickBattle();
    void OnClickExit() { OnClickClose(); }
    void OnClickMode1() { ChooseMode(1); }
    void OnClickMode2() { ChooseMode(2); }
    void OnClickMode3() { ChooseMode(3); }

    /// Whether mode 1, 2 or 3 is open on a stage with this many stars.
    static bool IsModeOpen(int mode, int stars) { return stars >= mode - 1; }
    /// A story as the texts hold it, with each backslash-n a line break.
    static std::string StoryLines(std::string story);

protected:
    void OnOpen() override { Init(); }
    void OnSlidIn() override;

private:
    void SetMode(int mode, bool status);
    void ChooseMode(int mode);
    int Stars() const;
};

}  // namespace tv
