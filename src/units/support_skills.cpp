/*
 * Runs the four support drops: a falling shell, a mist field, a healing spring and a watchtower,
 * plus the glow of a healed unit. A drop's life starts in `OnObjectReuse`, which works out its
 * strength through `SupportStat` and sets its state afresh. Shell, mist and spring then act on
 * trigger contacts, with the collider's enabled flag as their gate, while the watchtower searches
 * for a target in `Update`. `Destroy` only deactivates the object, so state left from one use is
 * still there at the next hand-out unless `OnObjectReuse` resets it.
 */
#include "units/support_skills.hpp"

#include "platform/animation/animator.hpp"
#include "platform/content/reflect.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/time.hpp"
#include "state/constant.hpp"
#include "state/formula.hpp"
#include "state/game_static.hpp"
#include "units/effect_objects.hpp"
#include "units/projectiles.hpp"
#include "units/unit_bases.hpp"
#include "utils/coroutine_utils.hpp"
#include "utils/pool_manager.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(SupportFire, Component, animator, boxCollider, targetPos, Dead, Destroy)
TV_COMPONENT(SupportMist, Component, boxCollider, Destroy)
TV_COMPONENT(SupportRecoveryHp, Component, boxCollider, Destroy)
TV_COMPONENT(SupportRecoveryHpEffect, Component)
TV_COMPONENT(SupportTower, Component, animator, layerMask, atp1, atp2, bullet, Destroy)

namespace {

constexpr float kShellHeight = 4.f;    // World units above its landing point where a shell starts.
constexpr float kShellFall = 1.f;      // Seconds.
constexpr float kMistSeconds = 5.f;    // The field's life, and how long its armour lasts on a soldier.
constexpr float kHealSeconds = 5.f;    // A soldier's heal over time...
constexpr float kHealTick = 0.5f;      // ...and its ticks.
constexpr float kTowerSeconds = 10.f;  // Shooting, before it falls.
constexpr float kTowerRange = 2.5f;
constexpr float kTowerReload = 0.2f;  // Seconds at least between shots.
constexpr float kArrowSpeed = 8.f;
constexpr int kTowerArrows = 10;

void Switch(const Ref<Collider>& collider, bool on) {
    if (collider) collider->SetEnabled(on);
}

// A missing collider counts as off, so the contact handlers return early instead of acting without
// a trigger.
bool On(const Ref<Collider>& collider) {
    return collider && collider->IsEnabled();
}

}  // namespace

// An index beyond the saved records counts as level 0. The strength is read at each hand-out, so a
// drop already on the field keeps the one it started with.
int SupportStat(SupportSkill skill, int base) {
    const auto index = static_cast<std::size_t>(skill);
    const int level = index < GameStatic::SkillPrefs.size() ? GameStatic::SkillPrefs[index].level : 0;
    return Formula::CalcStatSkill(base, level);
}

// The fire rain's shell.

void SupportFire::OnObjectReuse() {
    _damage = static_cast<float>(SupportStat(SupportSkill::Fire, kBaseDamage));
    // A reused shell may come back in any state; it must not burn anything while it is still in
    // the air.
    Switch(boxCollider, false);
    SoundManager::Play("SkillSupportFireFlySFX", object().Position());
    // Whoever drops the shell writes where it lands after the hand-out: the fall starts once it has.
    const Vec3 placed = object().Position();
    // Lifts the shell out of the way until it is aimed.
    object().SetPosition(placed + Vec3{0.f, kShellHeight, 0.f});
    StartRoutine(DropWhenAimed(
        object(),
        [this] {
            // Read when the routine asks, not now. Only y and z come from `targetPos`; x stays
            // that of the hand-out. Handed out at (3, 1, 0) with a target of (3, -2, -2), the
            // shell falls from (3, 2, -2) to (3, -2, -2).
            const Vec3 landing{object().Position().x, targetPos.y, targetPos.z};
            return std::pair{landing + Vec3{0.f, kShellHeight, 0.f}, landing};
        },
        kShellFall, [this] { Land(); }));
}

void SupportFire::Land() {
    Switch(boxCollider, true);
    if (animator) animator->SetTrigger("play");
    SoundManager::Play("SkillSupportFireBumSFX", object().Position());
}

// The enabled trigger doubles as the shell's single charge. Towers and objects without health or a
// `MonsterBase` return before it is switched off, so they do not use the charge up.
void SupportFire::OnTriggerEnter(Collider& other) {
    if (!On(boxCollider) || other.object().tag != Constant::MONSTER_TAG) return;
    const Ref<IHealth> health = other.object().Get<IHealth>();
    const Ref<MonsterBase> monster = other.object().Get<MonsterBase>();
    if (!health || !monster || monster->isTower) return;
    // Off before the damage, so a further contact finds the charge spent, even one that arrives
    // while the damage is being dealt.
    Switch(boxCollider, false);
    health->ApplyDamage(_damage);
}

// Closes the trigger even if nothing was hit, so a monster that walks over the embers is not
// burnt.
void SupportFire::Dead() {
    Switch(boxCollider, false);
    if (animator) animator->SetTrigger("dead");
}

void SupportFire::Destroy() {
    object().SetActive(false);
    Switch(boxCollider, false);
}

// The mist.

void SupportMist::OnObjectReuse() {
    _armor = SupportStat(SupportSkill::Mist, kBaseArmor);
    Switch(boxCollider, true);
    SoundManager::Play("SkillSupportMistSFX", object().Position());
    // `Destroy` is named by a string here, so renaming the method means changing this too.
    CallAfter(kMistSeconds, "Destroy");
}

// The soldier gets the full time from the moment of entry, whatever is left of the field: entering
// at second 4 still passes 5 s.
void SupportMist::OnTriggerEnter(Collider& other) {
    if (!On(boxCollider) || other.object().tag != Constant::SOLDIER_TAG) return;
    if (const Ref<IEffect> effect = other.object().Get<IEffect>()) effect->Mist(_armor, kMistSeconds);
}

void SupportMist::Destroy() {
    Switch(boxCollider, false);
    object().SetActive(false);
}

// The healing spring.

void SupportRecoveryHp::OnObjectReuse() {
    Switch(boxCollider, true);
    _hp = SupportStat(SupportSkill::Heal, kBaseHeal);
    SoundManager::Play("SkillSupportHealSFX", object().Position());
}

// Only hands the heal over: length, tick and amount go to the soldier, which runs it. The spring
// keeps no list of whom it has healed.
void SupportRecoveryHp::OnTriggerEnter(Collider& other) {
    if (!On(boxCollider) || other.object().tag != Constant::SOLDIER_TAG) return;
    if (const Ref<IEffect> effect = other.object().Get<IEffect>()) effect->RecoverHp(kHealSeconds, kHealTick, _hp);
}

void SupportRecoveryHp::Destroy() {
    Switch(boxCollider, false);
    object().SetActive(false);
}

void SupportRecoveryHpEffect::OnObjectReuse() {
    // Read at the hand-out, before the glow is moved to a unit, because `Destroy` needs this
    // parent to put it back.
    rootParent = object().Parent();
}

void SupportRecoveryHpEffect::Destroy() {
    object().SetActive(false);
    object().SetParent(rootParent);
}

// The watchtower.

void SupportTower::Start() {
    if (const Ref<PoolManager> pool = PoolManager::instance(); pool && bullet) {
        pool->CreatePool(bullet, kTowerArrows, &object());
    }
}

void SupportTower::OnObjectReuse() {
    // The previous use ended with this set, and `Update` does nothing until it is cleared.
    _dead = false;
    _damage = SupportStat(SupportSkill::Tower, kBaseDamage);
    SoundManager::Play("SkillSupportTowerSFX", object().Position());
    StartRoutine(CoroutineUtils::WaitSeconds(kTowerSeconds, [this] {
        _dead = true;
        if (animator) animator->SetTrigger("dead");
    }));
}

// Looks at one collider a frame, the first that the query returns. Without one, or with the castle
// first, it returns before the clock advances, so the reload time waits too.
void SupportTower::Update() {
    if (_dead) return;
    const Ref<Collider> first = Physics::OverlapCircle(Vec2(object().Position()), kTowerRange, layerMask);
    if (!first || first->object().tag == Constant::CAMPB_TAG) return;
    _target = &first->object();
    _timeInterval += Time::Delta();
    // With frames of 0.06 s the sum passes 0.2 on the fourth, at 0.24. The clock then restarts
    // from 0 and the extra 0.04 is dropped.
    if (_timeInterval <= kTowerReload) return;
    _timeInterval = 0.f;
    _monsterBase = _target->Get<MonsterBase>();
    // The clock is already reset here, so a tower in range uses up the reload time without drawing
    // a shot.
    if (!_monsterBase || _monsterBase->isTower) return;
    Shoot();
}

// Needs `_target`, which `Update` sets just before.
void SupportTower::Shoot() {
    const Ref<PoolManager> pool = PoolManager::instance();
    if (!pool || !bullet) return;
    // A target to the left takes `atp1`; one to the right, or at exactly the same x, takes `atp2`.
    const Ref<Object>& muzzle = object().Position().x > _target->Position().x ? atp1 : atp2;
    const Vec3 from = muzzle ? muzzle->Position() : object().Position();
    const Ref<Object> arrow = pool->ReuseObject(bullet, from);
    const Ref<BulletBase> shot = arrow ? arrow->Get<BulletBase>() : nullptr;
    if (!shot) return;
    // Attacker and damage go in before the launch, so the arrow never flies with the values of an
    // earlier use.
    shot->id = kTowerAttacker;
    shot->damage = static_cast<float>(_damage);
    shot->LinearLaunch(from, _target->Position(), kArrowSpeed);
    SoundManager::Play("ArrowAttackSFX", from);
}

void SupportTower::Destroy() {
    object().SetActive(false);
}

}  // namespace tv
