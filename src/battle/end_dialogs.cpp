#include "battle/end_dialogs.hpp"

#include <array>

#include "battle/game_manager.hpp"
#include "hub/dialog_loading.hpp"
#include "platform/animation/tween.hpp"
#include "platform/content/reflect.hpp"
#include "platform/locale/texts.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "services/ads_controller.hpp"
#include "services/leaderboard_controller.hpp"
#include "services/links.hpp"
#include "state/data_manager.hpp"
#include "state/game_static.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(EndDialog, Component, OnClickBackMap)
TV_COMPONENT(Dialog_GameWin, EndDialog, dialogReward, star_1, star_2, star_3, sidePlaces, btnBack, uiManager, txtNote,
             CheckAds, SetStar, AnimationEnded, ShowDialogReward)
TV_COMPONENT(Dialog_GameOver, EndDialog, CheckAds, SetStar, AnimationEnded)
TV_COMPONENT(Dialog_GameEnded, EndDialog)

namespace {

constexpr int kFirstAdStage = 5;       ///< Stage index from which the end of a battle may bring a prompt or an advert.
constexpr int kLastTutorialStage = 8;  ///< The first nine stages have no missions and no card reward.
constexpr float kStarGrowSeconds = 0.25f;

void Save() {
    if (const Ref<DataManager> data = DataManager::Instance()) data->SaveGame();
}

/// To raise a stage from `from` to `to`: one star, and only when it stands at `from` or below.
void Raise(StagePrefs& stage, int from, int to) {
    if (stage.level > from) return;
    stage.level = to;
    GameStatic::SetStar(GameStatic::Star() + 1);
    ++GameStatic::TrackingStarEarned;
}

/// How many stars the victory shows for the mode played, raising the record as it goes; -1 leaves them as they are.
int AwardStars(StagePrefs& stage, int stageIndex, int mode) {
    switch (mode) {
        case 1: Raise(stage, 0, 1); return 1;
        case 2:
            if (stageIndex <= kLastTutorialStage) return 1;
            Raise(stage, 1, 2);
            return 2;
        case 3: Raise(stage, 2, 3); return 3;
        default: return -1;
    }
}

}  // namespace

void EndDialog::OnClickBackMap() {
    if (leaving_) return;
    leaving_ = true;
    SoundManager::Play("ButtonClickSFX");
    const Ref<Dialog_Loading> doors = Dialog_Loading::Make();
    if (!doors) return;
    doors->PrepareLoad(1);
    doors->DoLoadIn("map");
}

void Dialog_GameWin::CheckAds() {
    const int stage = GameStatic::curStageNum;
    if (stage >= kFirstAdStage && GameStatic::coutAds % 5 == 0 && GameStatic::rate == 0) {
        RatePrompt::Show();
    } else if (stage >= kFirstAdStage && GameStatic::vipExpire <= 0 && GameStatic::coutAds % 2 == 0) {
        AdsController::ShowAdFull();
    }
    ++GameStatic::coutAds;
    Save();
}

void Dialog_GameWin::Start() {
    ++GameStatic::TrackingWined;
    ++GameStatic::TrackingDailyWined;
    const int stage = GameStatic::curStageNum;
    if (stage >= 0 && stage < static_cast<int>(GameStatic::StagePrefs.size())) {
        stagePref = &GameStatic::StagePrefs[stage];
    }
    if (btnBack) btnBack->interactable = false;
    if (txtNote) txtNote->text = texts().Format("hud.victory-note", stage + 1);
    LeaderboardController::PostScore(GameStatic::TrackingEnemiesDestroyed);
}

void Dialog_GameWin::SetStar() {
    if (!stagePref) return;
    const int stage = GameStatic::curStageNum;
    stagePref->unlock = 1;
    if (stage + 1 < static_cast<int>(GameStatic::StagePrefs.size())) GameStatic::StagePrefs[stage + 1].unlock = 1;
    const int shown = AwardStars(*stagePref, stage, GameStatic::curStageMode);
    // The win is stored as it is shown, so that a game closed before the way back to the map keeps it.
    Save();
    if (shown < 0) return;
    // A lone star of the first nine stages stands in the middle place, as on the map.
    const bool alone = shown == 1 && stage <= kLastTutorialStage;
    for (const Ref<Object>& place : sidePlaces) {
        if (place) place->SetActive(!alone);
    }
    const std::array stars = alone ? std::array{star_2, star_1, star_3} : std::array{star_1, star_2, star_3};
    for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
        if (!stars[i]) continue;
        stars[i]->SetActive(i < shown);
        if (i < shown) Tween::Scale(*stars[i], Vec2{0.f}, kStarGrowSeconds).From().SetEase(Ease::Linear);
    }
}

void Dialog_GameWin::AnimationEnded() {
    clipEnded_ = true;
    if (btnBack) btnBack->interactable = !rewardDue_;
    const Ref<GameManager> manager = GameManager::Instance;
    if (!manager || !btnBack) return;
    for (const int step : {3, 22}) {
        manager->tutorials.GetTutorial(step).Show(TutorialAction(*this, &Dialog_GameWin::OnClickBackMap),
                                                  Ref<Object>(&btnBack->object()), Vec2{240.f, 90.f});
    }
}

void Dialog_GameWin::RewardClosed() {
    rewardDue_ = false;
    if (btnBack) btnBack->interactable = clipEnded_;
}

void Dialog_GameWin::ShowDialogReward() {
    if (GameStatic::curStageNum > kLastTutorialStage && dialogReward) dialogReward->SetActive(true);
}

void Dialog_GameOver::CheckAds() {
    const bool due =
        GameStatic::curStageNum >= kFirstAdStage && GameStatic::vipExpire <= 0 && GameStatic::coutAds % 2 == 0;
    if (due || GameStatic::isPVPMode) AdsController::ShowAdFull();
    ++GameStatic::coutAds;
    Save();
}

void Dialog_GameOver::Start() {
    if (GameStatic::isPVPMode) return;
    ++GameStatic::TrackingLosed;
    LeaderboardController::PostScore(GameStatic::TrackingEnemiesDestroyed);
}

}  // namespace tv
