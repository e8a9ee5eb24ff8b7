/*
 * Turns taps, blows and upgrades of the player's castle into animation triggers, sounds, camera
 * flags and changes to the shared state in GameStatic. Start hands the castle to the game manager;
 * after that Update reads taps, ApplyDamage takes blows and the upgrade event leads to
 * OnUpgradeSuccess. The drawing is changed separately and in two steps: ShowLevel only records the
 * wanted level, and LateUpdate puts it on.
 */
#include "battle/camp_a_controller.hpp"

#include <string>

#include "battle/camera_manager.hpp"
#include "battle/game_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/animation/puppet.hpp"
#include "platform/content/reflect.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "state/constant.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "state/game_static.hpp"
#include "utils/pointer_utils.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(CampAController, SoldierBase, animator, layerMask, SetFallAnimation)
TV_COMPONENT(CastleLevels, Component, puppet, animator, levels, ShowLevel)

namespace {

constexpr Vec2 kAim{-0.3f, -0.45f};
/// Below this share of its hit points the HUD flashes its warning at every blow.
constexpr float kWarningShare = 0.5f;
/// The mission kind that loses the battle at the castle's first blow.
constexpr int kNoCastleHitMission = 5;

}  // namespace

void CampAController::OnCreate() {
    SoldierBase::OnCreate();
    isTower = true;
}

void CampAController::OnEnable() {
    EventManager::RegisterListener(EventID::CampA::UPGRADE_SUCCESS, this, &CampAController::OnUpgradeSuccess);
}

void CampAController::OnDisable() {
    EventManager::RemoveListener(EventID::CampA::UPGRADE_SUCCESS, this, &CampAController::OnUpgradeSuccess);
}

void CampAController::Start() {
    gameManager = GameManager::Instance;
    if (gameManager) {
        gameManager->_campA = &object();
        gameManager->AddToSoldierContainer(&object());
    }
    cameraManager = Find<CameraManager>();
}

Vec2 CampAController::centerPoint() const {
    const Vec3 at = object().Position();
    return Vec2{at.x, at.y} + kAim;
}

void CampAController::Update() {
    // An early return leaves cameraManager->hasClick at the value of the last press handled below.
    if (!input().PointerPressed() || PointerUtils::IsPointerOverGameObject()) return;
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return;
    // With zero direction and zero length, the cast tests just the point under the pointer.
    hitInfo = Physics::Raycast(camera->ScreenToWorld(input().PointerPosition()), Vec2{0.f}, 0.f, layerMask);
    const bool onCastle = hitInfo && hitInfo.collider->object().tag == Constant::CAMPA_TAG;
    // Written for hits and misses alike, so a press beside the castle clears the flag.
    if (cameraManager) cameraManager->hasClick = onCastle;
    if (onCastle && GameStatic::levelCampA <= 4) EventManager::TriggerEvent(EventID::CampA::OPEN_UI);
}

void CampAController::OnUpgradeSuccess(const EventParam& /*param*/) {
    const int level = GameStatic::levelCampA;
    // The level has already been raised here: level 1 plays "1to2" at index 0 and level 5 plays
    // "5to6" at index 4. Level 0 has no rise.
    if (animator && level >= 1 && level <= 5) animator->SetTrigger(kUpgradeTriggers[level - 1]);
    SoundManager::Play(Constant::SFX_TOWER_UPGRADE, object().Position());
    if (cameraManager) cameraManager->hasClick = false;
}

void CampAController::SetFallAnimation() {
    const int level = GameStatic::levelCampA;
    // Falls start one level lower than rises, so the level is the index itself: level 0 plays
    // "fall1".
    if (animator && level >= 0 && level <= 5) animator->SetTrigger(kFallTriggers[level]);
}

void CampAController::ApplyDamage(float damage) {
    GameStatic::SetCurrentHpCampA(GameStatic::CurrentHpCampA() - damage);
    if (GameStatic::CurrentHpCampA() <= 0.f) {
        SetFallAnimation();
        return;
    }
    // A false status for this mission kind turns even a blow the castle survives into a loss,
    // stored as result 0.
    if (gameManager && !gameManager->GetMissionStatus(kNoCastleHitMission)) {
        SetFallAnimation();
        GameStatic::SetWinOrLose(0, true);
    }
    // The comparison is strict: with 100 hit points at full health, 50 left stays quiet and 49
    // flashes.
    if (GameStatic::CurrentHpCampA() < GameStatic::HpCampA() * kWarningShare && gameManager && gameManager->uiManager) {
        gameManager->uiManager->Send("UpdateGuiWarning");
    }
    if (gameManager) gameManager->AddEffectCamp(object().Position());
    if (animator) animator->SetTrigger("hit");
    SoundManager::Play(Constant::SFX_ATTACK_TOWER, object().Position());
}

void CastleLevels::ShowLevel(int level) {
    // A refused level leaves wanted_ as it was. LateUpdate therefore needs no checks of its own:
    // wanted_ can differ from shown_ only after the puppet and the sheet were found here.
    if (!puppet || level < 0 || level >= static_cast<int>(levels.size()) || !levels[level]) {
        Log::Fault(object().Path() + ": no drawing for castle level " + std::to_string(level));
        return;
    }
    wanted_ = level;
}

void CastleLevels::LateUpdate() {
    if (wanted_ == shown_) return;
    shown_ = wanted_;
    if (puppet->Sheet() == levels[shown_]) return;
    puppet->SetSheet(levels[shown_]);
    // Must follow SetSheet, so that the animator takes up the parts of the new drawing.
    if (animator) animator->Rebind();
}

}  // namespace tv
