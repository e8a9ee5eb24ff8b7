/*
 * Runs the world map screen. Events bring in the current stage's place, a tapped stage's index and
 * changes of the diamond balance; the camera, the header and the stage dialog follow them. Start
 * gives the camera a first place, OnFlag moves it to the current stage, and the first Update falls
 * back on the last unlocked node if no flag came. Every camera move here ends in CentreOn, which
 * clamps against the bounds that MeasureView last took, so a measurement has to come first. Most
 * of the hub's buttons share Open, which treats an empty reference as a dialog that is not there
 * yet.
 */
#include "hub/scene_widget.hpp"

#include <algorithm>

#include "hub/dialog_loading.hpp"
#include "hub/dialog_treasure.hpp"
#include "hub/roster_rules.hpp"
#include "hub/stage_node.hpp"
#include "platform/content/reflect.hpp"
#include "platform/input/input.hpp"
#include "platform/locale/texts.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/text.hpp"
#include "services/leaderboard_controller.hpp"
#include "services/links.hpp"
#include "state/data_manager.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "state/game_static.hpp"
#include "utils/pointer_utils.hpp"
#include "utils/sound_manager.hpp"
#include "utils/toast.hpp"

namespace tv {

TV_COMPONENT(SceneWidget, Component, canvas, dialogBattleView, Dialog_Heroes, Dialog_Soldier, Dialog_Skill,
             Dialog_Store, Dialog_Achievement, Dialog_Setting, Dialog_Treasure, Dialog_DailyLogin, Dialog_Gift, btnGift,
             arenaGate, tfSoldierButton, tfTreasureButton, tfHeroButton, tfSkillButton, tfFlagButtons, mainCamera,
             tiledMap1, tiledMap2, txt_diamond, txt_star, imgHeader, spriteHeaders, effectFlag, diamond, potion, dragon,
             props, jewels, heroSouls, summonSouls, OnlineTimeUrl, SetPlayerHeader, VIPReward, ReceiveFirstVip,
             UpdateStar, OnClickTreasure, OnClickSetting, OnClickMission, OnClickHeroes, OnClickSoldier, OnClickSkill,
             OnClickStore, OnClickDaily, OnClickShowGift, OnClickPVP, OnClickRate, OnClickRank, OpenFaceBook,
             OnClickLogo)

namespace {

/// The camera stops this far left of the current stage, in world units, so that the stage stands right of the middle
/// with the road won so far beside it.
constexpr float kLeadIn = 1.25f;
constexpr float kCameraDepth = -10.f;
/// World units to a unit of art.
constexpr float kArtUnit = 0.01f;

/// A map piece's left and right ends in the world.
float EndOf(const SpriteRenderer& piece, bool right) {
    const Object& object = piece.object();
    const Box& bounds = piece.sprite->bounds;
    const float x = right ? bounds.max.x : bounds.min.x;
    // The sprite's bounds are in units of art, so they are scaled before the object's place is
    // added: a piece at x 4 with scale 2 and a right bound of 300 ends at 4 + 300 * 0.01 * 2 = 10.
    return object.Position().x + x * kArtUnit * object.WorldScale().x;
}

}  // namespace

Ref<Object> PopUpParent(const Ref<Object>& given) {
    // Outside the hub there is no canvas to fall back on, so an empty `given` comes back empty.
    if (given || !SceneWidget::Instance) return given;
    return SceneWidget::Instance->canvas;
}

void SceneWidget::OnCreate() {
    // Set at creation, before Start, because the stage nodes look the hub up here when they start
    // and offer no guide step without it.
    Instance = Ref<SceneWidget>(this);
    const Ref<Dialog_Loading> doors = Dialog_Loading::Make();
    doors->PrepareLoad(0);
    doors->DoLoadOut();
}

void SceneWidget::OnEnable() {
    // Each listener here has its removal in OnDisable with the same event and method; one added
    // here needs its partner there.
    EventManager::RegisterListener(EventID::SceneWidget::OnClickFlag, this, &SceneWidget::OnClickFlag);
    EventManager::RegisterListener(EventID::SceneWidget::OnFlag, this, &SceneWidget::OnFlag);
    EventManager::RegisterListener(EventID::Currency::diamond, this, &SceneWidget::UpdateDiamond);
}

void SceneWidget::OnDisable() {
    EventManager::RemoveListener(EventID::SceneWidget::OnClickFlag, this, &SceneWidget::OnClickFlag);
    EventManager::RemoveListener(EventID::SceneWidget::OnFlag, this, &SceneWidget::OnFlag);
    EventManager::RemoveListener(EventID::Currency::diamond, this, &SceneWidget::UpdateDiamond);
}

void SceneWidget::Start() {
    // The nodes' places come from the layout; they read them when they first run, just after this.
    LayOutUi();
    MeasureView();
    // `_curFlagPos` is zero until a node raises OnFlag, so this may be a provisional place, which
    // OnFlag or the first Update then corrects.
    CentreOn(_curFlagPos.x - kLeadIn);
    SetPlayerHeader();
    if (const Ref<DataManager> saves = DataManager::Instance()) saves->SaveGame();
    // In this class the diamond text is written by UpdateDiamond alone, which runs on the currency
    // event. The star text has no listener here, so UpdateStar is called directly below.
    GameStatic::SetDiamond(GameStatic::Diamond());
    GameStatic::SetStar(GameStatic::Star());
    GameStatic::isPVPMode = false;
    UpdateStar();
    StartRoutine(DailyCheck());
    tutorials.GetTutorial(4).Show(TutorialAction(*this, &SceneWidget::OnClickSoldier), tfSoldierButton,
                                  Vec2{110.f, 180.f});
    for (const int step : {12, 23}) {
        tutorials.GetTutorial(step).Show(TutorialAction(*this, &SceneWidget::OnClickTreasure), tfTreasureButton,
                                         Vec2{110.f, 100.f});
    }
    // A lesson left half done, the game closed in its middle, picks up where it stood.
    ShowTutorial7();
    ShowTutorial16();
    ShowTutorial19();
    ShowTutorial27();
    ShowTutorial31();
    // Each list carries on from the step that leads to the same button: 5 and 6 after 4 to the
    // soldiers, 13 to 15 after 12 and 24 to 26 after 23 to the treasure, 17 and 18 after 16 to the
    // heroes, 28 to 30 after 27 to the skills. A step moved from one lesson to another has to move
    // here too.
    tutorials.ShowWay({5, 6}, TutorialAction(*this, &SceneWidget::OnClickSoldier), tfSoldierButton, Vec2{110.f, 180.f});
    tutorials.ShowWay({13, 14, 15, 24, 25, 26}, TutorialAction(*this, &SceneWidget::OnClickTreasure), tfTreasureButton,
                      Vec2{110.f, 100.f});
    tutorials.ShowWay({17, 18}, TutorialAction(*this, &SceneWidget::OnClickHeroes), tfHeroButton, Vec2{110.f, 180.f});
    tutorials.ShowWay({28, 29, 30}, TutorialAction(*this, &SceneWidget::OnClickSkill), tfSkillButton,
                      Vec2{110.f, 180.f});
}

Ref<BtnFlag> SceneWidget::FlagButton(std::size_t k) const {
    // An index past the list or an empty entry gives null, and the callers then show nothing.
    // Entry 0 has to be the node whose `idxLevel` is 1, entry 1 the node with 2 and entry 2 the
    // node with 3, since the flag ignores a step meant for another stage.
    return k < tfFlagButtons.size() && tfFlagButtons[k] ? tfFlagButtons[k]->Get<BtnFlag>() : nullptr;
}

void SceneWidget::ShowTutorial7() {
    if (const Ref<BtnFlag> flag = FlagButton(0)) flag->Tutorial7();
}

void SceneWidget::ShowTutorial19() {
    if (const Ref<BtnFlag> flag = FlagButton(1)) flag->Tutorial19();
}

void SceneWidget::ShowTutorial31() {
    if (const Ref<BtnFlag> flag = FlagButton(2)) flag->Tutorial31();
}

void SceneWidget::ShowTutorial15() {
    // The type needs its `tv::` here, because inside this class the plain name finds the member of
    // the same name.
    if (const auto chests = Dialog_Treasure ? Dialog_Treasure->Get<tv::Dialog_Treasure>() : nullptr) {
        chests->Tutorial15();
    }
}

void SceneWidget::ShowTutorial26() {
    if (const auto chests = Dialog_Treasure ? Dialog_Treasure->Get<tv::Dialog_Treasure>() : nullptr) {
        chests->Tutorial26();
    }
}

void SceneWidget::ShowTutorial16() {
    tutorials.GetTutorial(16).Show(TutorialAction(*this, &SceneWidget::OnClickHeroes), tfHeroButton,
                                   Vec2{110.f, 180.f});
}

void SceneWidget::ShowTutorial27() {
    tutorials.GetTutorial(27).Show(TutorialAction(*this, &SceneWidget::OnClickSkill), tfSkillButton,
                                   Vec2{110.f, 180.f});
}

void SceneWidget::MeasureView() {
    const Box view = mainCamera->View();
    mainCameraHeight = view.Size().y;
    mainCameraWidth = view.Size().x;
    // These bound the camera's centre, so each lies half a view inside the map's end. A map from
    // -10 to 30 seen through a view 12 wide gives -4 to 24.
    minValue = EndOf(*tiledMap1, false) + mainCameraWidth * 0.5f;
    maxValue = EndOf(*tiledMap2, true) - mainCameraWidth * 0.5f;
}

float SceneWidget::ClampX(float x) const {
    // std::clamp needs its lower bound not to exceed the upper one. With the same map and a view
    // 50 wide the bounds cross at 15 and 5, and the result is 10, the middle of the map.
    if (minValue > maxValue) return (minValue + maxValue) * 0.5f;
    return std::clamp(x, minValue, maxValue);
}

void SceneWidget::CentreOn(float x) {
    mainCamera->object().SetPosition(Vec3{ClampX(x), 0.f, kCameraDepth});
}

void SceneWidget::CentreOnLastUnlocked() {
    Ref<StageNode> last;
    for (const Ref<StageNode>& node : FindAll<StageNode>()) {
        // Nodes that are not unlocked switch themselves off when they start, so this search is
        // right only after they have run. A node that merely lacks stars stays active and counts.
        if (node && node->object().IsActive() && (!last || node->Index() > last->Index())) last = node;
    }
    if (last) CentreOn(last->object().Position().x - kLeadIn);
}

void SceneWidget::Update() {
    // The nodes have all run by the first frame: without a current stage, the last one unlocked stands in.
    if (!centred_) {
        centred_ = true;
        if (!flagSeen_) CentreOnLastUnlocked();
    }

    // The window may have changed its shape, and the view its width.
    MeasureView();
    const Input& input = world().Use<Input>();
    if (input.PointerHeld()) {
        // A press that began on a button or a node is theirs; the map scrolls only under a press of its own.
        if (!isDrag && PointerUtils::IsPointerOverGameObject()) return;
        const Vec3 camera = mainCamera->object().Position();
        const Vec3 touched{mainCamera->ScreenToWorld(input.PointerPosition()), 0.f};
        // The pointer's distance from the camera does not change as the camera moves, whereas
        // `origin` stays the world point first pressed. With the camera at 5 and a press at 8,
        // `diference` is 3; when the pointer moves left until it is 1, the camera goes to 8 - 1 =
        // 7 and the pressed point is under the pointer again.
        diference = touched - Vec3{Vec2(camera), 0.f};
        if (!isDrag) {
            isDrag = true;
            origin = touched;
        }
    } else {
        isDrag = false;
    }
    // Without a drag the camera is given its own x again, so that bounds changed by a new window
    // shape take effect at once.
    CentreOn(isDrag ? origin.x - diference.x : mainCamera->object().Position().x);
}

void SceneWidget::SetPlayerHeader() {
    // A negative selection counts as hero 0; cast to an unsigned index as it is, it would become a
    // huge number.
    const auto hero = static_cast<std::size_t>(std::max(GameStatic::heroSelected, 0));
    // A hero that the header does not list yet shows the roster's portrait of it.
    imgHeader->sprite = hero < spriteHeaders.size()
                            ? spriteHeaders[hero]
                            : RosterRules::Portrait(EnumID::kFirstHero + static_cast<int>(hero));
}

void SceneWidget::UpdateStar() {
    txt_star->text = std::to_string(GameStatic::Star());
}

// The event serves only as a signal: the balance is read from GameStatic and the parameter is
// ignored.
void SceneWidget::UpdateDiamond(const EventParam& /*param*/) {
    txt_diamond->text = std::to_string(GameStatic::Diamond());
}

void SceneWidget::OnFlag(const EventParam& param) {
    const Vec3* at = param.Get<Vec3>();
    // An event that carries no position changes nothing, and the fallback in the first Update
    // still applies.
    if (!at) return;
    flagSeen_ = true;
    // Kept for Start, which centres on it again if the event came before Start ran.
    _curFlagPos = *at;
    if (effectFlag) effectFlag.Instantiate(*at);
    CentreOn(at->x - kLeadIn);
}

void SceneWidget::OnClickFlag(const EventParam& param) {
    const int* index = param.Get<int>();
    // While the stage dialog is open, taps are dropped, so the chosen stage cannot change beneath
    // it.
    if (!index || !dialogBattleView || dialogBattleView->IsActiveSelf()) return;
    GameStatic::curStageNum = *index;
    if (*index >= 0 && *index < static_cast<int>(GameStatic::StagePrefs.size())) {
        // The mode is one more than the stars won, up to 3: no stars give mode 1, one star gives
        // 2, two or three give 3. An index outside the table or another star count leaves the mode
        // as it was. Number and mode are both settled before the dialog is switched on, so that it
        // can read them as it opens.
        const int stars = GameStatic::StagePrefs[static_cast<std::size_t>(*index)].level;
        if (stars == 0) GameStatic::curStageMode = 1;
        if (stars == 1) GameStatic::curStageMode = 2;
        if (stars == 2 || stars == 3) GameStatic::curStageMode = 3;
    }
    dialogBattleView->SetActive(true);
}

void SceneWidget::Open(const Ref<Object>& dialog) {
    SoundManager::Play("ButtonClickSFX");
    if (dialog) {
        dialog->SetActive(true);
    } else {
        Utils::ShowToast(texts().Get("map.not-yet"), 480, 50);
    }
}

void SceneWidget::OnClickShowGift() {
    Open(Dialog_Gift);
    if (btnGift) btnGift->SetActive(false);
}

void SceneWidget::OnClickPVP() {
    // When Send returns true the gate has the tap, and this method plays no click of its own.
    // Otherwise the empty reference takes Open to its click and toast.
    if (arenaGate && arenaGate->Send("OnClickPVP")) return;
    Open({});
}

void SceneWidget::OnClickRate() {
    SoundManager::Play("ButtonClickSFX");
    RatePrompt::OpenRatingPage();
    // Set as soon as the page has been asked for; no answer from it is awaited.
    GameStatic::rate = 1;
}

void SceneWidget::OnClickRank() {
    SoundManager::Play("ButtonClickSFX");
    LeaderboardController::ShowLeaderboard();
}

void SceneWidget::OpenFaceBook() {
    SoundManager::Play("ButtonClickSFX");
    OpenPage(Page::Game);
}

}  // namespace tv
