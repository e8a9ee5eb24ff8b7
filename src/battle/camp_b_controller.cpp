/*
 * Takes the blows on the enemy's castle and carries it from standing to fallen to won. ApplyDamage
 * lowers the shared hit points, then either shows the blow or starts the fall; the end of the fall
 * clip calls OnCampBFalled, which stores the win. fallen_ and won_ let each of these two ends
 * happen once.
 */
#include "battle/camp_b_controller.hpp"

#include "battle/game_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/content/reflect.hpp"
#include "platform/physics/collider.hpp"
#include "platform/ui/graphic.hpp"
#include "state/constant.hpp"
#include "state/game_static.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(CampBController, MonsterBase, animator, boxCollider, hpBar, imgFillHp, Active, DeActive, OnCampBFalled)

namespace {

constexpr Vec2 kAim{-0.2f, -0.1f};
constexpr float kBarSeconds = 1.f;

}  // namespace

void CampBController::OnCreate() {
    MonsterBase::OnCreate();
    isTower = true;
}

void CampBController::Start() {
    isTower = true;
    gameManager = GameManager::Instance;
    if (gameManager) {
        gameManager->_campB = &object();
        gameManager->AddToMonsterContainer(&object());
    }
    // The bar has to start hidden, because ApplyDamage shows and times it only when it finds it
    // inactive.
    DeActive();
}

Vec2 CampBController::centerPoint() const {
    const Vec3 at = object().Position();
    return Vec2{at.x, at.y} + kAim;
}

void CampBController::ApplyDamage(float damage) {
    GameStatic::CurrentHpCampB -= damage;
    if (GameStatic::CurrentHpCampB <= 0.f) {
        // A fallen castle falls and is counted once: later blows from units that still hold it only lower its
        // hit points.
        if (fallen_) return;
        fallen_ = true;
        if (imgFillHp) imgFillHp->fill = 0.f;
        if (animator) animator->SetTrigger(fall);
        if (boxCollider) boxCollider->SetEnabled(false);
        ++GameStatic::TrackingTowerDestroyed;
        return;
    }
    // 150 of 200 hit points fill the bar to 0.75; a maximum of 0 gives an empty bar instead of a
    // division by zero.
    if (imgFillHp) imgFillHp->fill = GameStatic::HpCampB > 0.f ? GameStatic::CurrentHpCampB / GameStatic::HpCampB : 0.f;
    // Blows on a visible bar do not extend its time: after blows at 0 s and 0.9 s it still hides
    // at 1 s.
    if (hpBar && !hpBar->IsActiveSelf()) {
        Active();
        CancelCalls("DeActive");
        CallAfter(kBarSeconds, "DeActive");
    }
    if (gameManager) gameManager->AddEffectCamp(object().Position());
    if (animator) animator->SetTrigger("hit");
    SoundManager::Play(Constant::SFX_ATTACK_TOWER, object().Position());
}

void CampBController::Active() {
    if (hpBar) hpBar->SetActive(true);
}

void CampBController::DeActive() {
    if (hpBar) hpBar->SetActive(false);
}

void CampBController::OnCampBFalled() {
    if (won_) return;
    won_ = true;
    GameStatic::SetWinOrLose(1, true);
}

}  // namespace tv
