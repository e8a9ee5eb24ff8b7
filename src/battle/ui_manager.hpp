#pragma once

#include <vector>

#include "platform/render/sprite.hpp"
#include "platform/scene/object.hpp"
#include "state/data_assets.hpp"

namespace tv {

class BtnBag;
class BtnItemBag;
class GameManager;
class Image;
class Rect;
class Slider;
class Text;
struct EventParam;

/// The battle screen's head-up display: the gold, diamond, stage, castle, wave and hero labels, the 20 s base turn
/// whose end brings free soldiers, the hero's 30 s revive countdown and its paid revive, and the turn of the battle's
/// result into its dialogs. Only the first result counts: a later one is ignored, and once the battle is decided no
/// countdown starts and no revive is sold.
///
/// The back key closes the dialog on top, or the castle panel, and otherwise pauses the battle.
class UIManager final : public Component {
public:
    static constexpr float kTurnSeconds = 20.f;
    static constexpr float kReviveSeconds = 30.f;
    static constexpr int kRevivePrice = 50;  ///< Diamonds.

    Ref<Object> canvas;
    Ref<Object> dialogGameEnded, dialogGameWined, dialogReward, dialogMission, dialogPause, dialogTutorial;
    Ref<Object> guiWarning;
    Ref<Object> uiTower, uiGold, uiDiamond, uiPlayer, uiPause, uiMission, uiMinimap, uiBag;
    Ref<BtnBag> btnBag;
    Ref<BtnItemBag> btnItemBag;  ///< The gold item, where the tutorial's step on the bag's items points.
    Ref<Image> imgFillTurnBase, imgFillHealthPlayer, imgMaskPlayer, imgAvatarPlayer;
    Ref<Text> txtLvlPlayer;
    Ref<Object> priceReborn;
    Ref<Text> txtGold, txtDiamond, txtStage;
    Ref<Image> imgFillHpCampA;
    Ref<Text> txtHpCampA;
    Ref<Image> imgSkill1, imgSkill2, imgSkill3, imgSkill4;
    std::vector<SpriteIconSKill> spriteIconSkill;  ///< By hero index.
    std::vector<Ref<Rect>> transIconSkill;         ///< The hero's skill buttons, in skill order.
    std::vector<Ref<Rect>> transIconSupport;       ///< By support skill 0..3.
    Ref<Rect> transIconBag, transListBag;
    std::vector<Sprite> spriteAvatarPlayer;  ///< By hero index.
    Ref<Slider> waveProgress;
    Ref<Text> waveText;

    Ref<GameManager> gameManager;
    /// The battle camera's `CameraManager`, reached by its methods' names.
    Ref<Component> cameraManager;
    RoutineHandle coroutineNewTurn;
    RoutineHandle ctReborn;

    void OnCreate() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void OnGameStart(const EventParam& param);
    void OnGameWined(const EventParam& param);
    void OnGoldValue(const EventParam& param);
    void OnDiamondValue(const EventParam& param);
    void OnHpPlayerChanged(const EventParam& param);
    void OnHpCampAChanged(const EventParam& param);
    void OnCurrentHpCampAChanged(const EventParam& param);
    void OnUserAttemptToRate();

    /// Free soldiers now and a fresh 20 s turn: after a castle upgrade.
    void ResetNewTurnBase();
    void UpdateGuiRoundProgress();
    /// Flashes the red rim for 0.5 s, unless it shows already.
    void UpdateGuiWarning();
    void ShowMission();
    void ShowMissionResult();
    /// Whether the castle panel may offer an upgrade now.
    bool CanShowUICampA() const;
    void ShowTutorial();
    void ShowTutorial33();
    void ShowTutorial34();
    void ShowDialogReward();
    void OnClickPause();
    void OnClickRebornPlayer();

    bool HasCompletedPackage() const;
    /// Some soldier of the next tier is the player's.
    bool IsUnlock() const;
    /// The stage's list of allowed soldiers is used up.
    bool CheckStatusPackage() const;
    void ActiveUI();
    void UnActiveUI();
    void ActiveUISkillPlayer();
    void setDetailPlayer();
    void WaitForNewTurnBase(float seconds);
    void ActiveGuiWarning();
    void UnActiveGuiWarning();

    /// Whether a revive countdown runs.
    bool IsReviving() const { return static_cast<bool>(ctReborn); }

private:
    void StopNewTurn();
    void StopRevive();
    void EndRevive();
    void Revive();
    /// The back key, as a phone's back button.
    void Back();
    void KillAll(bool monsters);
    void Win(bool counted, bool rewardLater, bool missionLater);

    bool started_ = false;
    bool decided_ = false;  ///< The battle's result has been handled.
};

}  // namespace tv
