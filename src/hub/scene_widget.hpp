#pragma once

#include <string>
#include <vector>

#include "hub/vip_rules.hpp"
#include "platform/content/template.hpp"
#include "platform/device/clock.hpp"
#include "platform/render/sprite.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/routine.hpp"
#include "progression/tutorials.hpp"
#include "state/data_assets.hpp"

namespace tv {

class BtnFlag;
class Camera;
class Image;
class SpriteRenderer;
class Text;
struct EventParam;

/// What this run of the game has learnt from the online time service; a service of the world, so that it lasts
/// from one visit of the map to the next.
struct OnlineClock {
    /// A reply with a readable time has come.
    bool isGotTime = false;
    /// The service's time less the device's, when it came.
    Clock::Time::duration offset{};

    /// The service's time now, as the device's clock has run on since.
    Clock::Time Now() const;
};

/// Where a hub dialog's reward pop-up goes: `given`, else the map's own canvas, so that it outlives the dialog.
Ref<Object> PopUpParent(const Ref<Object>& given);

/// The world map's controller, one per visit: it opens the gate onto the map, scrolls the map by drag within its
/// ends, centres it on the current stage, turns a stage node's tap into the stage to play and opens the stage
/// dialog, keeps the header's balances and opens the hub's dialogs.
///
/// When no node marks a current stage (everything won, or the next stage wants more stars), the map centres on the
/// last unlocked stage instead.
///
/// Once a run, the first time the map opens, it asks the online time service for the date: a new day unlocks the
/// third hero and clears the daily quests, and the VIP card counts the days since its last gift and gives the gifts
/// of the day. At every visit the VIP level follows the stars earned; a new level gives its gifts at once and seven
/// days of the card with its welcome gift. Every gift is shown in a reward pop-up and saved at once. Dates are UTC.
class SceneWidget final : public Component {
public:
    /// The newest hub's controller; none outside the hub.
    static inline Ref<SceneWidget> Instance;

    Ref<Object> canvas;
    Ref<Object> dialogBattleView;
    Ref<Object> Dialog_Heroes, Dialog_Soldier, Dialog_Skill, Dialog_Store, Dialog_Achievement, Dialog_Setting,
        Dialog_Treasure, Dialog_DailyLogin, Dialog_Gift;
    Ref<Object> btnGift;
    /// The object that holds the arena's gate.
    Ref<Object> arenaGate;
    Ref<Object> tfSoldierButton, tfTreasureButton, tfHeroButton, tfSkillButton;
    /// The nodes of the second, third and fourth stages, where the guide leads after each lesson of the hub.
    std::vector<Ref<Object>> tfFlagButtons;
    /// The steps that the hub offers.
    Tutorials tutorials;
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
    /// The online time service: a path on the game server, or a whole address.
    std::string OnlineTimeUrl = "/time";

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
    /// The arena button: the arena's gate decides who may enter; a hub without a gate says it is on its way.
    void OnClickPVP();
    void OnClickRate();
    void OnClickRank();
    void OpenFaceBook();
    void OnClickLogo() {}

    /// The day's VIP gifts by level, with the card's daily gift when `isCard` and days are left on it; paid, saved
    /// and shown in one pop-up. Nothing without a level or a card.
    void VIPReward(bool isCard);
    /// The VIP card's welcome gift, paid and shown.
    void ReceiveFirstVip() { GiveCards(1); }
    /// Raises the VIP level to what the stars earn, with its gifts and card days, dated `now`.
    void CheckVipLevel(Clock::Time now);

    static bool isGotTime();

    // The guide's next steps, as each lesson of the hub ends.
    void ShowTutorial7();
    void ShowTutorial15();
    void ShowTutorial16();
    void ShowTutorial19();
    void ShowTutorial26();
    void ShowTutorial27();
    void ShowTutorial31();

private:
    /// Asks for the date once a run and does the day's resets and gifts, then follows the stars with the VIP level.
    Routine DailyCheck();
    void DailyResets(std::chrono::year_month_day today);
    void VipStep(Clock::Time now);
    void GiveCards(int count);
    /// The node of the second stage and on, from 0.
    Ref<BtnFlag> FlagButton(std::size_t k) const;
    GameStruct::CardRerward PayGift(const VipRules::GiftLine& gift);
    void Show(const std::vector<GameStruct::CardRerward>& lines);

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
