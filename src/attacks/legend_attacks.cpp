// The legend soldiers, the heroes of the castle's three armies that the player wins with stars and calls into a
// battle from the summon slots a castle upgrade opens. Each component names its numbers and calls the shared moves.

#include "attacks/legend_attacks.hpp"

#include "platform/content/reflect.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/random.hpp"
#include "state/game_static.hpp"
#include "units/health.hpp"
#include "units/soldier_controller.hpp"
#include "utils/coroutine_utils.hpp"
#include "utils/pool_manager.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(LegendSoldierAttack, SoldierAttackBase)
TV_COMPONENT(Attack61001, LegendSoldierAttack, Effect1)
TV_COMPONENT(Skill1__61001, Component, soldier, OnEventAnimation, Destroy)
TV_COMPONENT(Attack62001, LegendSoldierAttack, bullet, posAtk1, Effect1)
TV_COMPONENT(Skill1__62001, Component, Destroy)
TV_COMPONENT(Bullet_62001, BulletBase, boxCollider, Destroy)
TV_COMPONENT(Attack63001, LegendSoldierAttack, _skill1)
TV_COMPONENT(Skill1__63001, Component, soldier, MakeDamage, DestroyObject)

// The frame.

Foes FoesOf(const SoldierController& owner) {
    return {GameStatic::isPVPMode && owner.isEnemy ? "Soldier" : "Monster",
            LayerMask::Of(owner._nameLayerMask.empty() ? "Monster_Layer" : owner._nameLayerMask)};
}

void LegendSoldierAttack::OnCreate() {
    SoldierAttackBase::OnCreate();
    hitsWithId = true;
}

bool LegendSoldierAttack::BaseGuard() const {
    return static_cast<bool>(Cast().targetBase);
}

bool LegendSoldierAttack::FullGuard() const {
    return soldier && soldier->target && BaseGuard();
}

// Revavi.

namespace {

/// World units around her foe that the wide swing reaches.
constexpr float kSwingRadius = 0.15f;
/// World units around the shield's landing that the bash throws back.
constexpr float kBashRadius = 0.1f;
/// Copies of the bash kept ready; the pool grows past them if a crowd of her casts at once.
constexpr int kBashPool = 10;

}  // namespace

void Attack61001::Start() {
    PreparePool(Effect1, kBashPool);
}

void Attack61001::Attack1() {
    if (BaseGuard()) HitWithId(RollDamage());
}

void Attack61001::Attack2() {
    if (BaseGuard()) Splash(RollDamage(), kSwingRadius);
}

void Attack61001::Skill1() {
    if (!soldier || !soldier->target) return;
    const Ref<Object> bash = PlaceObject(Effect1, soldier->target->Position());
    if (!bash) return;
    if (const Ref<Skill1__61001> landing = bash->Get<Skill1__61001>()) landing->soldier = soldier;
}

void Skill1__61001::OnEventAnimation() {
    if (!soldier) return;
    const SoldierController& owner = *soldier;
    const bool arena = GameStatic::isPVPMode;
    const Foes foes = FoesOf(owner);
    SoundManager::Play("ShieldBashSFX", object().Position());
    for (const Ref<Collider>& collider : Physics::OverlapCircleAll(Vec2(object().Position()), kBashRadius, foes.mask)) {
        if (!collider || collider->object().tag != foes.tag) continue;
        const Ref<IEffect> effect = collider->object().Get<IEffect>();
        if (!effect) continue;
        if (arena) {
            effect->PushAndSlow(!owner.isFacing);
        } else {
            effect->PushAndSlow();
        }
        if (const Ref<IHealth> health = HealthOf(collider->object())) {
            health->ApplyDamage(owner.selfID, static_cast<float>(Random::Range(owner.atkMin, owner.atkMax)));
        }
    }
}

// The tree warrior.

namespace {

constexpr int kPodPool = 5;
constexpr int kVinePool = 5;
/// Seconds that the root holds, and that its vines hang on the foe.
constexpr float kRootSeconds = 4.f;
constexpr float kVineSeconds = 3.f;
/// The pod's flight: the share of it a second, its arc, and the burst around where it lands.
constexpr float kPodSpeed = 2.5f;
constexpr float kPodGravity = 5.f;
constexpr float kPodBurst = 0.5f;
/// A pod that bursts on a monster in flight hits those packed round it, world units.
constexpr float kPodSplash = 0.1f;
/// The free gravity of a pod thrown without one.
constexpr float kEarthGravity = 9.81f;
constexpr float kPodFade = 3.f;

}  // namespace

void Attack62001::Start() {
    // The pods' pool is held by the pool itself; the vines' beside the units.
    if (const Ref<PoolManager> pool = PoolManager::instance(); pool && bullet && !pool->Contains(bullet)) {
        pool->CreatePool(bullet, kPodPool, &pool->object());
    }
    PreparePool(Effect1, kVinePool);
}

void Attack62001::Attack1() {
    if (!FullGuard()) return;
    ShootCurved(bullet, {.speed = kPodSpeed, .gravity = kPodGravity, .radius = kPodBurst, .muzzle = posAtk1});
}

void Attack62001::Skill1() {
    if (!FullGuard()) return;
    const Ref<UnitBase> base = Cast().targetBase;
    const Ref<IEffect> effect = base->iEffect;
    if (!effect || effect->isRope) return;
    const Ref<Object> vines = PlaceObject(Effect1, soldier->target->Position());
    if (vines) {
        vines->SetParent(soldier->target);
        vines->SetLocalScale(Vec2{base->useableHeight});
    }
    SoundManager::Play("RootSFX", soldier->target->Position());
    effect->Rope(kRootSeconds, static_cast<float>(soldier->atkMax / 3), Effect1);
}

void Skill1__62001::OnObjectReuse() {
    rootParent = object().Parent();
    StartRoutine(CoroutineUtils::WaitSeconds(kVineSeconds, [this] { Destroy(); }));
}

void Skill1__62001::Destroy() {
    object().SetParent(rootParent);
    object().SetLocalScale(Vec2{1.f});
    object().SetActive(false);
}

void Bullet_62001::OnObjectReuse() {
    if (boxCollider) boxCollider->SetEnabled(true);
}

void Bullet_62001::Destroy() {
    ctLaunch_.Stop();
    object().SetActive(false);
}

void Bullet_62001::CurveLaunch(Vec2 from, Vec2 to, float speed) {
    CurveLaunch(from, to, speed, kEarthGravity, {});
}

void Bullet_62001::CurveLaunch(Vec2 from, Vec2 to, float speed, float gravity, LandAction /*OnFinish*/) {
    object().SetPosition(Vec3{from, 0.f});
    ctLaunch_ = StartRoutine(ProjectileUtils::Curve(
        from, to,
        [this](Vec2 point) {
            FacingStep({point, 0.f});
        },
        [this] {
            if (boxCollider) boxCollider->SetEnabled(false);
            FadeColor([this] { Destroy(); }, kPodFade);
        },
        speed, gravity));
}

void Bullet_62001::OnTriggerEnter(Collider& other) {
    if (other.object().tag != "Monster") return;
    const Ref<IHealth> health = HealthOf(other.object());
    if (!health) return;
    health->ApplyDamageToNeighbourOject(damage, kPodSplash);
    if (boxCollider) boxCollider->SetEnabled(false);
    Destroy();
}

// The fire mage.

namespace {

/// World units around her foe that the staff's sweep scorches, and around the burst that its fire reaches.
constexpr float kSweepRadius = 0.1f;
constexpr float kBurstRadius = 0.7f;

}  // namespace

void Attack63001::Attack1() {
    if (FullGuard()) HitWithId(RollDamage());
}

void Attack63001::Attack2() {
    if (FullGuard()) Splash(RollDamage(), kSweepRadius);
}

void Attack63001::Skill1() {
    if (!soldier || !soldier->target || !_skill1) return;
    const Ref<Object> burst = _skill1.Instantiate(soldier->target->Position());
    if (const Ref<Skill1__63001> fire = burst ? burst->Get<Skill1__63001>() : nullptr) fire->soldier = soldier;
}

void Skill1__63001::MakeDamage() {
    if (!soldier) return;
    const SoldierController& owner = *soldier;
    const Foes foes = FoesOf(owner);
    SoundManager::Play("FireBurstSFX", object().Position());
    for (const Ref<Collider>& collider :
         Physics::OverlapCircleAll(Vec2(object().Position()), kBurstRadius, foes.mask)) {
        if (!collider || collider->object().tag != foes.tag || !collider->object().Get<IEffect>()) continue;
        const Ref<IHealth> health = HealthOf(collider->object());
        if (!health) continue;
        const int roll = Random::Range(owner.atkMin, owner.atkMax);
        health->ApplyDamage(owner.selfID, static_cast<float>(2 * roll));
    }
}

}  // namespace tv
