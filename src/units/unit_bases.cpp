/*
 * Fills in what units of both sides share: the interface lookup at creation, the parking on
 * give-back, the status visuals and the choice of rune. The visuals are made through
 * `gameManager`, which may still be unset, so their callers must accept none as a result.
 */
#include "units/unit_bases.hpp"

#include "battle/game_manager.hpp"
#include "platform/content/reflect.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "state/game_static.hpp"
#include "units/status_effects.hpp"

namespace tv {

namespace {

/// Where the stun's stars hang over a unit's feet.
constexpr float kStunHeight = 0.5f;

}  // namespace

TV_COMPONENT(UnitBase, Component, isTower, useableHeight, useableWidth, Destroy)
TV_COMPONENT(SoldierBase, UnitBase, isUnit, isPlayer)
TV_COMPONENT(MonsterBase, UnitBase)

void UnitBase::OnCreate() {
    iReusable = object().Get<IReusable>();
    iDeath = object().Get<IDeath>();
    iHealth = object().Get<IHealth>();
    iAttack = object().Get<IAttack>();
    iEffect = object().Get<IEffect>();
}

void UnitBase::Destroy() {
    // Switched off before the move, so the unit is not active while it jumps to its parking place.
    object().SetActive(false);
    object().SetPosition(RESET_POSITION);
    object().SetLocalScale(RESET_SCALE);
}

void SoldierBase::OnCreate() {
    UnitBase::OnCreate();
    selfTransform = &object();
}

Ref<Object> UnitBase::ShowSign(const Template GameManager::*sign, Vec3 localPosition, float scale) {
    if (!gameManager) return nullptr;
    return StatusEffects::Attach(gameManager.get()->*sign, object(), localPosition, scale);
}

Ref<Object> UnitBase::ShowArmourCrack() {
    Ref<Object> crack = gameManager ? gameManager->addArmorBreakingEffect(object().Position()) : nullptr;
    // The height scales both axes: 1.5 gives (1.5, 1.5), and a height left at 0 shrinks the crack
    // to nothing.
    if (crack) crack->SetLocalScale(Vec2{useableHeight});
    return crack;
}

Ref<Object> UnitBase::ShowStunStars() {
    return gameManager ? gameManager->addStunEffect(Vec3{0.f, kStunHeight, 0.f}, &object()) : nullptr;
}

void UnitBase::StopAtTarget(NavAgent* agent) {
    if (!agent) return;
    agent->Stop();
    agent->avoidRadius = 0.f;
    agent->lookAheadDistance = 0.f;
}

const SeedPrefs* SoldierBase::Rune(bool arenaEnemy) const {
    // An arena opponent without its own rune returns none here and does not fall through to the
    // player's selected one. Outside the arena `arenaEnemy` changes nothing.
    if (GameStatic::isPVPMode && arenaEnemy) return runePVP ? &*runePVP : nullptr;
    return GameStatic::GetSeedPrefSelected();
}

}  // namespace tv
