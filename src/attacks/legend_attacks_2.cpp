// The later legend soldiers, and the units that skills bring into a battle for a while. Each component names its
// numbers and calls the shared moves.

#include "attacks/legend_attacks_2.hpp"

#include "battle/game_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/animation/tween.hpp"
#include "platform/content/reflect.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/random.hpp"
#include "state/game_static.hpp"
#include "units/health.hpp"
#include "units/soldier_controller.hpp"
#include "utils/coroutine_utils.hpp"
#include "utils/pool_manager.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(LegendLauncherAttack, LegendSoldierAttack)
TV_COMPONENT(Attack62004, LegendLauncherAttack, treeObject, bullPrefab, bullPosition)
TV_COMPONENT(Attack62005, LegendSoldierAttack, ghostPrefab)
TV_COMPONENT(Attack63002, LegendLauncherAttack, bulletPrefab, bullPosition, skill1Parent)
TV_COMPONENT(Skill1__63002_Parent, Component, soldier, skill63002, SkillInstantiate)
TV_COMPONENT(Skill1__63002, Component, soldier, MakeDamage, DestroyObject)
TV_COMPONENT(Attack63003, LegendSoldierAttack, _skill1)
TV_COMPONENT(Skill1__63003, Component, soldier, DestroyObject)
TV_COMPONENT(Attack63004, LegendLauncherAttack, fireObject, bullPrefab, bullPosition)
TV_COMPONENT(Attack63005, LegendSoldierAttack, Effect1)
TV_COMPONENT(TimedSummonAttack, SoldierAttackBase)
TV_COMPONENT(Attack61016, TimedSummonAttack)
TV_COMPONENT(Attack61020, TimedSummonAttack)
TV_COMPONENT(Attack62006, SoldierAttackBase)
TV_COMPONENT(Attack62007, LegendSoldierAttack, prefab62003)
TV_COMPONENT(Attack62008, TimedSummonAttack)
TV_COMPONENT(Controller62006, Component, BornComplete)
TV_COMPONENT(Controller62008, Component, OnBornComplete)

namespace {

/// World units round the foe that the sweeps and the imp's swipe reach.
constexpr float kSweepRadius = 0.1f;
constexpr float kSwipeRadius = 0.2f;

/// A roll of the owner's, read as it lands.
int Roll(const SoldierController& owner) {
    return Random::Range(owner.atkMin, owner.atkMax);
}

/// A foe that a legend's area skill counts, beyond its tag: outside the arena a monster that is no tower, in it a
/// soldier of the other team.
bool IsStruckFoe(const Object& object, const Foes& foes) {
    if (object.tag != foes.tag || !object.Get<IEffect>()) return false;
    if (GameStatic::isPVPMode) return static_cast<bool>(object.Get<SoldierBase>());
    const Ref<MonsterBase> monster = object.Get<MonsterBase>();
    return monster && !monster->isTower;
}

void Hit(const Object& object, int id, int damage) {
    if (const Ref<IHealth> health = HealthOf(object)) health->ApplyDamage(id, static_cast<float>(damage));
}

/// A point within a unit of `around`, on the ground where one is laid.
Vec3 NearPoint(const SoldierAttackBase& attack, Vec2 around) {
    const Vec2 point = attack.SummonPoint(around);
    return {point, point.y};
}

}  // namespace

// The shell.

void LegendLauncherAttack::Launch(const Template& shell, const Ref<Object>& at) const {
    if (!FullGuard()) return;
    const Caster caster = Cast();
    const Vec3 from = at ? at->Position() : Vec3{caster.centre, 0.f};
    const Ref<Object> copy = PlaceObject(shell, from);
    const Ref<BulletLauncher> launcher = copy ? copy->Get<BulletLauncher>() : nullptr;
    if (!launcher) return;
    launcher->atkDamage = RollDamage();
    launcher->targetTag = GameStatic::isPVPMode ? caster.target->tag : std::string("Monster");
    launcher->LinearLaunch(Vec3{caster.targetBase->centerPoint(), 0.f});
}

// The prophet.

namespace {

constexpr int kSeedPool = 5;
constexpr int kSaplingPool = 5;
/// How far ahead of him the saplings wake, and how far apart along the lane's depth.
constexpr float kSaplingAhead = 0.5f;
constexpr float kSaplingSpacing = 0.25f;

}  // namespace

void Attack62004::Start() {
    LegendLauncherAttack::Start();
    PreparePool(bullPrefab, kSeedPool);
    PreparePool(treeObject, kSaplingPool);
}

void Attack62004::Attack1() {
    if (FullGuard()) HitWithId(RollDamage());
}

void Attack62004::Attack2() {
    Launch(bullPrefab, bullPosition);
}

void Attack62004::Skill1() {
    if (!soldier) return;
    const Vec3 at = object().Position();
    const float ahead = soldier->isFacing ? -kSaplingAhead : kSaplingAhead;
    SoundManager::Play("SaplingSFX", at);
    for (int i = -1; i <= 1; ++i) {
        Summon(treeObject, {at.x + ahead, at.y + kSaplingSpacing * static_cast<float>(i), at.y});
    }
}

// The demon hunter.

namespace {

constexpr int kShades = 2;

}  // namespace

void Attack62005::Attack1() {
    if (FullGuard()) HitWithId(RollDamage());
}

void Attack62005::Attack2() {
    if (FullGuard()) Splash(RollDamage(), kSweepRadius);
}

void Attack62005::Skill1() {
    SoundManager::Play("ShadeCallSFX", object().Position());
    for (int i = 0; i < kShades; ++i) Summon(ghostPrefab, NearPoint(*this, Vec2(object().Position())));
}

// The ice mage.

namespace {

constexpr float kHailSeconds = 5.f;
constexpr float kHailEvery = 0.2f;
/// How far from the cloud's middle a stone falls, and the reach of its shatter.
constexpr float kHailSpread = 0.5f;
constexpr float kHailReach = 0.5f;
/// A stone strikes for this share of a roll.
constexpr int kHailShare = 5;

}  // namespace

void Attack63002::Attack1() {
    if (FullGuard()) HitWithId(RollDamage());
}

void Attack63002::Attack2() {
    Launch(bulletPrefab, bullPosition);
}

void Attack63002::Skill1() {
    if (!soldier || !soldier->target || !skill1Parent) return;
    const Ref<Object> cloud = skill1Parent.Instantiate(soldier->target->Position());
    if (const Ref<Skill1__63002_Parent> hail = cloud ? cloud->Get<Skill1__63002_Parent>() : nullptr) {
        hail->soldier = soldier;
    }
}

void Skill1__63002_Parent::Start() {
    SoundManager::Play("HailSFX", object().Position());
    CallAfter(kHailSeconds, [this] { object().Destroy(); });
    CallEvery(0.f, kHailEvery, "SkillInstantiate");
}

void Skill1__63002_Parent::SkillInstantiate() {
    if (!soldier || !skill63002) return;
    const Vec2 u = Random::InUnitCircle() * kHailSpread;
    const Vec3 at = object().Position() + Vec3{u.x, u.y, u.y};
    const Ref<Object> stone = skill63002.Instantiate(at);
    if (const Ref<Skill1__63002> drop = stone ? stone->Get<Skill1__63002>() : nullptr) drop->soldier = soldier;
}

void Skill1__63002::MakeDamage() {
    if (!soldier) return;
    const SoldierController& owner = *soldier;
    const Foes foes = FoesOf(owner);
    for (const Ref<Collider>& collider : Physics::OverlapCircleAll(Vec2(object().Position()), kHailReach, foes.mask)) {
        if (!collider || !IsStruckFoe(collider->object(), foes)) continue;
        Hit(collider->object(), owner.selfID, Roll(owner) / kHailShare);
    }
}

// The thunder mage.

namespace {

/// How far ahead the lightning rolls, and in what time.
constexpr float kBoltRun = 2.4f;
constexpr float kBoltSeconds = 1.1f;
/// Rolls that each entry strikes for in the arena.
constexpr int kArenaBoltRolls = 3;

}  // namespace

void Attack63003::Attack1() {
    if (FullGuard()) HitWithId(RollDamage());
}

void Attack63003::Attack2() {
    if (FullGuard()) Splash(RollDamage(), kSweepRadius);
}

void Attack63003::Skill1() {
    if (!soldier || !soldier->target || !_skill1) return;
    const Vec3 at = object().Position();
    const Ref<Object> ball = _skill1.Instantiate(at);
    const Ref<Skill1__63003> bolt = ball ? ball->Get<Skill1__63003>() : nullptr;
    if (!bolt) return;
    bolt->soldier = soldier;
    const float ahead = soldier->isFacing ? -kBoltRun : kBoltRun;
    ball->SetLocalScale(Vec2{soldier->isFacing ? -1.f : 1.f, 1.f});
    Tween::Move(*ball, Vec3{at.x + ahead, at.y, at.z}, kBoltSeconds).SetEase(Ease::Linear);
    SoundManager::Play("ThunderBallSFX", at);
}

void Skill1__63003::OnTriggerEnter(Collider& other) {
    if (!soldier) return;
    const SoldierController& owner = *soldier;
    const Foes foes = FoesOf(owner);
    if (!IsStruckFoe(other.object(), foes)) return;
    const int rolls = GameStatic::isPVPMode ? kArenaBoltRolls : 1;
    Hit(other.object(), owner.selfID, rolls * Roll(owner));
}

// The warlock.

void Attack63004::Attack1() {
    if (FullGuard()) Splash(RollDamage(), kSweepRadius);
}

void Attack63004::Attack2() {
    Launch(bullPrefab, bullPosition);
}

void Attack63004::Skill1() {
    SoundManager::Play("ImpCallSFX", object().Position());
    Summon(fireObject, NearPoint(*this, Vec2(object().Position())));
}

// The phoenix knight.

namespace {

constexpr float kInnerRing = 0.5f;
constexpr float kOuterRing = 0.7f;
constexpr int kRingRolls = 3;
constexpr int kRingPool = 3;

}  // namespace

void Attack63005::Start() {
    LegendSoldierAttack::Start();
    PreparePool(Effect1, kRingPool);
}

void Attack63005::Attack1() {
    if (FullGuard()) Splash(RollDamage(), kSweepRadius);
}

void Attack63005::Skill1() {
    if (!soldier) return;
    const SoldierController& owner = *soldier;
    const Foes foes = FoesOf(owner);
    const Vec2 at = Vec2(object().Position());
    SoundManager::Play("PhoenixRingSFX", object().Position());
    PlaceObject(Effect1, object().Position());
    // The inner ring burns all of her foes' side, towers too; the outer one only those that fight.
    for (const Ref<Collider>& collider : Physics::OverlapCircleAll(at, kInnerRing, foes.mask)) {
        if (!collider || collider->object().tag != foes.tag) continue;
        Hit(collider->object(), owner.selfID, kRingRolls * Roll(owner));
    }
    for (const Ref<Collider>& collider : Physics::OverlapCircleAll(at, kOuterRing, foes.mask)) {
        if (!collider || collider->object().tag != foes.tag) continue;
        const bool fighter = GameStatic::isPVPMode ? static_cast<bool>(collider->object().Get<SoldierBase>()) : [&] {
            const Ref<MonsterBase> monster = collider->object().Get<MonsterBase>();
            return monster && !monster->isTower;
        }();
        if (fighter) Hit(collider->object(), owner.selfID, kRingRolls * Roll(owner));
    }
}

// The summoned units.

void TimedSummonAttack::OnEnable() {
    // The routine stops when the pool takes the unit back, so each hand-out gets a lifetime of its own.
    StartRoutine(CoroutineUtils::WaitSeconds(lifetime_, [this] {
        if (soldier && !soldier->isDead) soldier->Dead();
    }));
}

namespace {

constexpr float kBearSeconds = 20.f;

}  // namespace

void Attack62007::OnEnable() {
    StartRoutine(CoroutineUtils::WaitSeconds(kBearSeconds, [this] { Skill1(); }));
}

void Attack62007::Attack1() {
    if (FullGuard()) HitWithId(RollDamage());
}

void Attack62007::Skill1() {
    // A fallen bear stays fallen; and without the druid to stand up as, it stays a bear.
    if (!soldier || soldier->isDead || !prefab62003) return;
    if (!Summon(prefab62003, object().Position())) return;
    soldier->Dead();
}

void Attack62008::Attack2() {
    if (soldier && soldier->target) Splash(RollDamage(), kSwipeRadius);
}

void Controller62006::BornComplete() {
    if (const Ref<Animator> animator = object().Get<Animator>()) animator->SetTrigger("born");
}

void Controller62008::OnBornComplete() {
    if (const Ref<Animator> animator = object().Get<Animator>()) animator->SetTrigger("born");
}

}  // namespace tv
