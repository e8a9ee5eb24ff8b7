// The legend soldiers who follow Revavi in the castle guard's line, and the tree warrior's two sisters of the
// woodland rangers. Each component names its numbers and calls the shared moves.

#include "attacks/legend_line_attacks.hpp"

#include "battle/game_manager.hpp"
#include "platform/content/reflect.hpp"
#include "platform/scene/random.hpp"
#include "state/game_static.hpp"
#include "units/effect_objects.hpp"
#include "units/soldier_controller.hpp"
#include "utils/coroutine_utils.hpp"
#include "utils/pool_manager.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(Attack61002, LegendSoldierAttack, Effect1)
TV_COMPONENT(Attack61003, LegendSoldierAttack, shurikenBullet, bullStartPos, AnimationEnd)
TV_COMPONENT(Attack61004, LegendSoldierAttack, MakeDamageSkill)
TV_COMPONENT(Attack61005, LegendSoldierAttack, Effect3)
TV_COMPONENT(Skill3__61005, Component, Destroy)
TV_COMPONENT(Attack62002, LegendSoldierAttack, spearBullet, bulletStartPos, Effect1)
TV_COMPONENT(Skill1__62002, Component, Destroy)
TV_COMPONENT(Attack62003, LegendSoldierAttack, bearPrefab, effectTranform)
TV_COMPONENT(Skill1__62003Transform, Component, DestroyEffect)

namespace {

/// A soldier still in the fight: not fallen and not given back to the pool. A step that lands later than its cast
/// does nothing for one that is not.
bool Standing(const Ref<SoldierController>& unit) {
    return unit && !unit->isDead && unit->object().IsActive();
}

/// A visual hung on a foe, sized to its height.
void HangOn(const Ref<Object>& visual, const Ref<Object>& foe, const UnitBase& base) {
    if (!visual || !foe) return;
    visual->SetParent(foe);
    visual->SetLocalScale(Vec2{base.useableHeight});
}

}  // namespace

// The holy warrior.

namespace {

constexpr float kHammerSweep = 0.2f;
constexpr float kWardSeconds = 5.f;
constexpr int kWardPool = 5;

}  // namespace

void Attack61002::OnEnable() {
    // A ward still hung on a copy that fell within its 5 s goes home before the fresh soldier takes the field.
    if (ward_ && ward_->Parent().get() == &object()) {
        if (const Ref<UnitMark> mark = ward_->Get<UnitMark>()) mark->Destroy();
    }
    ward_ = nullptr;
}

void Attack61002::Start() {
    PreparePool(Effect1, kWardPool);
}

void Attack61002::Attack1() {
    if (BaseGuard()) Splash(RollDamage(), kHammerSweep);
}

void Attack61002::Attack2() {
    if (BaseGuard()) HitWithId(RollDamage());
}

void Attack61002::Skill1() {
    if (!soldier) return;
    ward_ = PlaceObject(Effect1, object().Position());
    if (ward_) ward_->SetParent(soldier->selfTransform);
    SoundManager::Play("HolyWardSFX", object().Position());
    soldier->Importal(kWardSeconds);
}

// The assassin.

namespace {

constexpr int kShurikenPool = 10;
constexpr float kShurikenSpeed = 7.f;
constexpr float kShurikenSpread = 0.2f;
constexpr float kSlashRadius = 0.1f;
constexpr int kLeapFactor = 3;
constexpr float kLeapWide = 0.3f;
constexpr float kLeapNarrow = 0.2f;
/// Draws from 0 to 99 at or below which the leap ends a foe that is no boss.
constexpr int kExecutionDraw = 15;
constexpr float kExecution = 1'000'000.f;

}  // namespace

void Attack61003::OnEnable() {
    // A fresh hand-out: whatever leap a fallen copy made is over.
    leapt_ = false;
}

void Attack61003::Start() {
    PreparePool(shurikenBullet, kShurikenPool);
}

void Attack61003::Attack1() {
    if (!BaseGuard()) return;
    ShootStraight(shurikenBullet, {.speed = kShurikenSpeed, .radius = kShurikenSpread, .muzzle = bullStartPos});
}

void Attack61003::Attack2() {
    if (BaseGuard()) Splash(RollDamage(), kSlashRadius);
}

void Attack61003::Skill1() {
    if (!soldier) return;
    const bool arena = GameStatic::isPVPMode;
    const Ref<UnitBase> base = arena ? Ref<UnitBase>(soldier->_soldierBase) : Ref<UnitBase>(soldier->monsterBase);
    if (!base || (!arena && base->isTower)) return;
    const float damage = static_cast<float>(kLeapFactor * static_cast<int>(RollDamage()));
    savePosition = object().Position();
    leapt_ = true;
    if (soldier->selfTransform) soldier->selfTransform->SetPosition(base->object().Position());
    SoundManager::Play("LeapSFX", object().Position());

    const bool boss = !arena && soldier->monsterBase && soldier->monsterBase->isBoss;
    if (Random::Range(0, 100) > kExecutionDraw || boss) {
        Splash(damage, kLeapWide);
        return;
    }
    Splash(damage, kLeapNarrow);
    if (Cast().targetBase) HitWithId(kExecution);
}

void Attack61003::AnimationEnd() {
    if (!leapt_) return;
    leapt_ = false;
    if (soldier && soldier->selfTransform) soldier->selfTransform->SetPosition(savePosition);
}

// The royal knight.

namespace {

/// World units a second of the charge.
constexpr float kChargeSpeed = 5.f;
constexpr float kThrustSweep = 0.1f;
constexpr float kChargeFactor = 3.f;

}  // namespace

void Attack61004::OnDisable() {
    // Given back mid-charge: the fresh copy stands where the pool puts it.
    charge_.Kill();
}

void Attack61004::Attack1() {
    if (FullGuard()) HitWithId(RollDamage());
}

void Attack61004::Attack2() {
    if (FullGuard()) Splash(RollDamage(), kThrustSweep);
}

void Attack61004::Skill1() {
    const Ref<UnitBase> base = Cast().targetBase;
    if (!base) return;
    SoundManager::Play("ChargeSFX", object().Position());
    charge_.Kill();
    charge_ = Tween::Move(object(), base->object().Position(), kChargeSpeed).SetSpeedBased().OnComplete(*this, [this] {
        MakeDamageSkill();
    });
}

void Attack61004::MakeDamageSkill() {
    if (!Standing(soldier) || !Cast().targetBase) return;
    HitWithId(RollDamage() * kChargeFactor);
}

// The angel.

namespace {

constexpr float kPillarRadius = 0.3f;
constexpr float kPillarFactor = 2.f;
constexpr float kGodFireSeconds = 10.f;

}  // namespace

void Attack61005::OnEnable() {
    // A fresh hand-out starts without the god fire a fallen copy may have left burning.
    if (soldier) soldier->isGodFire = false;
}

void Attack61005::Attack1() {
    if (FullGuard()) HitWithId(RollDamage());
}

void Attack61005::Attack2() {
    if (FullGuard()) HitWithId(RollDamage());
}

void Attack61005::Attack3() {
    if (!soldier || !soldier->target) return;
    PlaceObject(Effect3, soldier->target->Position());
    const Ref<UnitBase> base = Cast().targetBase;
    if (!base || (GameStatic::isPVPMode && !base->iHealth)) return;
    SoundManager::Play("HolyFireSFX", soldier->target->Position());
    Splash(RollDamage() * kPillarFactor, kPillarRadius);
}

void Attack61005::Skill1() {
    if (!soldier) return;
    ctGodFire.Stop();
    soldier->isGodFire = true;
    SoundManager::Play("GodFireSFX", object().Position());
    ctGodFire = StartRoutine(CoroutineUtils::WaitSeconds(kGodFireSeconds, [this] {
        if (soldier) soldier->isGodFire = false;
    }));
}

// The deer maiden.

namespace {

constexpr int kSpearPool = 10;
constexpr int kPollenPool = 10;
constexpr float kSpearSpeed = 2.5f;
constexpr float kSpearGravity = 5.f;
constexpr float kSpearSpread = 0.2f;
constexpr float kPollenSeconds = 10.f;

}  // namespace

void Attack62002::Start() {
    PreparePool(spearBullet, kSpearPool);
    PreparePool(Effect1, kPollenPool);
}

void Attack62002::Attack1() {
    if (FullGuard()) HitWithId(RollDamage());
}

void Attack62002::Attack2() {
    if (!FullGuard()) return;
    ShootCurved(spearBullet,
                {.speed = kSpearSpeed, .gravity = kSpearGravity, .radius = kSpearSpread, .muzzle = bulletStartPos});
}

void Attack62002::Skill1() {
    if (!FullGuard()) return;
    const Ref<UnitBase> base = Cast().targetBase;
    if (base->isHypnotize) return;
    if (GameStatic::isPVPMode) {
        if (soldier->_soldierBase->isPlayer) return;
    } else if (soldier->monsterBase->isBoss) {
        return;
    }
    const Ref<Object> foe = soldier->target;
    HangOn(PlaceObject(Effect1, foe->Position()), foe, *base);
    SoundManager::Play("CharmSFX", foe->Position());
    base->Hypnotize();
    soldier->FindNewTarget();
}

void Skill1__62002::OnObjectReuse() {
    rootParent = object().Parent();
    // A delayed call rather than a routine: it still comes home when its foe is given back to the pool meanwhile.
    CallAfter(kPollenSeconds, "Destroy");
}

void Skill1__62002::Destroy() {
    object().SetActive(false);
    object().SetParent(rootParent);
    object().SetLocalScale(Vec2{1.f});
}

// The druid.

namespace {

constexpr float kStaffSweep = 0.1f;

}  // namespace

void Attack62003::Attack1() {
    if (FullGuard()) Splash(RollDamage(), kStaffSweep);
}

void Attack62003::Skill1() {
    // A druid felled by the blow that woke her rage falls as herself.
    if (!Standing(soldier) || !bearPrefab) return;
    const Ref<GameManager> manager = soldier->gameManager;
    if (!manager) return;
    const Vec3 at = object().Position();
    const Ref<Object> bear = manager->SpawnSoldier(bearPrefab, at, 0.f, soldier->isEnemy);
    if (!bear) return;
    if (effectTranform) {
        const Ref<Object> leaves = effectTranform.Instantiate(at);
        if (leaves) leaves->SetRotation(object().Rotation());
    }
    SoundManager::Play("ShapeshiftSFX", at);
    if (const Ref<IReusable> fresh = bear->Get<IReusable>()) fresh->OnObjectReuse();
    soldier->Dead();
}

}  // namespace tv
