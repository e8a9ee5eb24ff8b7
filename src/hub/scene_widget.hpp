#pragma once

#include <string>
#include <vector>

#include "platform/content/template.hpp"
#include "platform/render/sprite.hpp"
#include "platform/scene/object.hpp"

namespace tv {

class Camera;
class Image;
class SpriteRenderer;
class Text;
struct EventParam;

/// The world map's controller, one per visit: it opens the gate onto the map, scrolls the map by drag within its
/// ends, centres it on the current stage, turns a stage node's tap into the stage to play and opens the stage
/// dialog, keeps the header's balances and opens the hub's dialogs.
///
/// When no node marks a current stage (everything won, or the next stage wants more stars), the map centres on the
/// last unlocked stage instead.
class SceneWidget final : public Component {
public:
    /// The newest hub's controller; none outside the hub.
    static inline Ref<SceneWidget> Instance;

    Ref<Object> canvas;
    Ref<Object> dialogBattleView;
    Ref<Object> Dialog_Heroes, Dialog_Soldier, Dialog_Skill, Dialog_Store, Dialog_Achievement, Dialog_Setting,
        Dialog_Treasure, Dialog_DailyLogin, Dialog_Gift;
    Ref<Object> btnGift;
    Ref<Object> tfSoldierButton, tfTreasureButton, tfHeroButton, tfSkillButton;
    Ref<Camera> mainCamera;
    /// The map's leftmost and rightmost pieces.
    Ref<SpriteRenderer> tiledMap1, tiledMap2;
    Ref<Text> txt_diamond, txt_star;
    Ref<Image> imgHeader;
    /// By hero index.
    std::vector<Sprite> spriteHeaders;
    /// The marker placed at the current stage.
    Template effectFlag;
    Template diamond, potion, dragon;
    std::vector<Template> props, jewels, heroSouls, summonSouls;

    float mainCameraWidth = 0.f, mainCameraHeight = 0.f;
    float minValue = 0.f, maxValue = 0.f;
    bool isDrag = false;
    Vec3 origin{0.f}, diference{0.f};
    Vec3 _curFlagPos{0.f};

    const Template& GetDiamondObject() const { return diamond; }
    const Template& GetPotionObject() const { return potion; }
    const std::vector<Template>& GetPropObjects() const { return props; }
    const std::vector<Template>& GetJewelObjects() const { return jewels; }
    const std::vector<Template>& GetHeroSoulObjects() const { return heroSouls; }
    const std::vector<Template>& GetSummonSoulObjects() const { return summonSouls; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void SetPlayerHeader();
    void UpdateStar();
    void UpdateDiamond(const EventParam& param);
    void OnFlag(const EventParam& param);
    void OnClickFlag(const EventParam& param);

    void OnClickTreasure() { Open(Dialog_Treasure); }
    void OnClickSetting() { Open(Dialog_Setting); }
    void OnClickMission() { Open(Dialog_Achievement); }
    void OnClickHeroes() { Open(Dialog_Heroes); }
    void OnClickSoldier() { Open(Dialog_Soldier); }
    void OnClickSkill() { Open(Dialog_Skill); }
    void OnClickStore() { Open(Dialog_Store); }
    void OnClickDaily() { Open(Dialog_DailyLogin); }
    void OnClickShowGift();
    void OnClickArena();
    void OnClickRate();
    void OnClickRank();
    void OpenFaceBook();
    void OnClickLogo() {}

private:
    /// Clicks and switches a hub dialog on; one that this hub does not have yet says it is on its way.
    void Open(const Ref<Object>& dialog);
    /// The view's size and the camera's bounds, from the screen as it is now.
    void MeasureView();
    /// Keeps the camera's x within the map's ends, or at their middle when the view is wider than the map.
    float ClampX(float x) const;
    void CentreOn(float x);
    void CentreOnLastUnlocked();

    bool flagSeen_ = false, centred_ = false;
};

}  // namespace tv
