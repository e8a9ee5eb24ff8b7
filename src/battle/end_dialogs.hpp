#pragma once

#include <vector>

#include "platform/scene/object.hpp"

namespace tv {

class Button;
class Text;
struct StagePrefs;

/// How every end dialog leaves: once, through the doors, to the world map.
class EndDialog : public Component {
public:
    void OnClickBackMap();

private:
    bool leaving_ = false;
};

/// The victory: counts the win, awards the stage's star for the mode played while its opening clip runs (the clip
/// calls `SetStar`, then `AnimationEnded`), and lets the player back to the map once the clip has ended.
class Dialog_GameWin final : public EndDialog {
public:
    Ref<Object> dialogReward;
    Ref<Object> star_1, star_2, star_3;
    /// The empty places of the first and last star. A stage that gives one star only, as the first nine do, shows
    /// its star alone in the middle place, as the world map does, and hides these.
    std::vector<Ref<Object>> sidePlaces;
    Ref<Button> btnBack;
    Ref<Component> uiManager;
    /// Says which stage was won.
    Ref<Text> txtNote;
    /// The record of the stage just played, taken on the first frame.
    StagePrefs* stagePref = nullptr;

    void OnEnable() override { CheckAds(); }
    void Start() override;

    /// The rate prompt or an advert by the stage and the count of end dialogs, then a save.
    void CheckAds();
    void SetStar();
    void AnimationEnded();
    /// The card reward, after a won mission battle; none on the first nine stages.
    void ShowDialogReward();
    /// A card reward is coming or open: the way back waits for it to close.
    void AwaitReward() { rewardDue_ = true; }
    void RewardClosed();

private:
    bool rewardDue_ = false, clipEnded_ = false;
};

/// The defeat, also the arena's: counts the loss (not in the arena) and may show an advert.
class Dialog_GameOver final : public EndDialog {
public:
    void OnEnable() override { CheckAds(); }
    void Start() override;

    void CheckAds();
    /// The clip's events, which the victory uses; here they do nothing.
    void SetStar() {}
    void AnimationEnded() {}
};

/// A plain end of a battle with only the way back.
class Dialog_GameEnded final : public EndDialog {};

}  // namespace tv
