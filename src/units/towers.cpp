/*
 * Runs the towers of both sides and the shots they fire. `Tower<Side>` holds what they share: hit
 * points by stage, the health bar, the fall and the `ShotDue` clock; the concrete towers add their
 * numbers and their `Update`. `TowerA` and `TowerB` fire straight from `Update`, whereas `TowerB2`
 * and `TowerB3` only trigger a clip there and do the work in `TriggerAttack` and `TriggerSkill`. A
 * shot comes from the pool, gets its damage before its launch, flies as a routine and deals its
 * damage where it lands. Its `Destroy` deactivates it for the next use.
 */
#include "units/towers.hpp"

#include <cmath>
#include <type_traits>

#include "battle/game_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/content/reflect.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/time.hpp"
#include "platform/ui/graphic.hpp"
#include "state/constant.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "state/game_static.hpp"
#include "units/health.hpp"
#include "utils/motion_utils.hpp"
#include "utils/pool_manager.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

using PlayerTower = Tower<SoldierBase>;
using EnemyTowerBody = Tower<MonsterBase>;

TV_COMPONENT(PlayerTower, SoldierBase, animator, box2D, canvasHealth, imgFill, boxObstacle, Active, DeActive, Dead)
TV_COMPONENT(EnemyTowerBody, MonsterBase, animator, box2D, canvasHealth, imgFill, boxObstacle, Active, DeActive, Dead)
TV_COMPONENT(TowerA, PlayerTower, layerMask, atp1, atp2, bullet)
TV_COMPONENT(EnemyTower, EnemyTowerBody)
TV_COMPONENT(TowerB, EnemyTower, layerMask, attackPoint, bullet)
TV_COMPONENT(TowerB2, EnemyTower, layerMask, attackPoint, bullet, TriggerAttack)
TV_COMPONENT(TowerB3, EnemyTower, monster1, monster3, TriggerSkill)
TV_COMPONENT(TowerBullet, BulletBase, boxCollider, Destroy)
TV_COMPONENT(TowerB2Bullet, BulletBase, boxCollider, shadow, effectBoom, targetLayerMask, Destroy)

namespace {

constexpr std::string_view kShotSound = "TowerShotSFX";
constexpr std::string_view kBoltSound = "TowerBoltSFX";
constexpr std::string_view kMortarSound = "MortarShotSFX";
constexpr std::string_view kShellSound = "MortarBoomSFX";
constexpr std::string_view kCallSound = "DenCallSFX";
constexpr std::string_view kFallSound = "TowerFallSFX";

/// Mission kinds under which the player's castle and towers must not lose hit points.
constexpr int kNoHitMission = 2;
constexpr int kCastleHpMission = 5;

/// Seconds a shell that fell on nothing lies before it goes back, when it has no finish of its own.
constexpr float kLieAndFade = 3.f;

/// `base` x `growth`^stage, to the nearest int: the towers' numbers grow by stage as the monsters' do.
int Grown(float base, float growth, int stage) {
    // Stage 0 gives the base itself. A base of 800 with growth 1.04 at stage 10 is 800 x 1.4802 =
    // 1184.2, so 1184.
    return RoundToInt(std::pow(growth, static_cast<float>(stage)) * base);
}

// Gives null without a pool or a template, so callers check the result before they use it.
Ref<Object> FromPool(const Template& prefab, Vec3 at) {
    const Ref<PoolManager> pool = PoolManager::instance();
    return pool && prefab ? pool->ReuseObject(prefab, at, 0.f) : nullptr;
}

Vec3 Flat(Vec2 point) {
    return {point, 0.f};
}

/// A unit of the other side that a tower may shoot at: a walking unit, not a castle or a tower.
template <class Base>
Ref<Base> Shootable(const Ref<Object>& target) {
    // Null for a castle or tower as well as for an object without the wanted base, so callers need
    // only one test.
    if (!target) return nullptr;
    const Ref<Base> base = target->Get<Base>();
    return base && !base->isTower ? base : nullptr;
}

}  // namespace

// What every tower shares.

template <class Side>
void Tower<Side>::OnCreate() {
    Side::OnCreate();
    // Current and full hit points start equal; the bar's fill is their ratio.
    _hp = _curHP = HitPoints(GameStatic::curStageNum);
    // The tower is its own health and death handler: whoever goes through these handles reaches
    // this object.
    this->iHealth = Ref<IHealth>(this);
    this->iDeath = Ref<IDeath>(this);
}

// Sets z to the tower's y, so (2, -1.5, 0) becomes (2, -1.5, -1.5), then joins its side's
// container, chosen at compile time from `Side`. The bar and the obstacle start hidden.
template <class Side>
void Tower<Side>::Start() {
    Object& self = this->object();
    const Vec3 at = self.Position();
    self.SetPosition({at.x, at.y, at.y});
    if (!this->gameManager) this->gameManager = GameManager::Instance;
    if (const Ref<GameManager> manager = this->gameManager) {
        if constexpr (std::is_same_v<Side, SoldierBase>) {
            manager->AddToSoldierContainer(&self);
        } else {
            manager->AddToMonsterContainer(&self);
        }
    }
    DeActive();
}

template <class Side>
Vec2 Tower<Side>::Foot() const {
    return Vec2(this->object().Position());
}

template <class Side>
void Tower<Side>::ApplyDamage(float damage) {
    // A fallen tower is only rubble: it falls, leaves its side and counts once.
    if (_dead) return;
    // Damage is rounded to whole points first: 150.4 takes 150, so 800 falls to 650 and the bar
    // shows 0.8125. A hit that rounds to 0 takes nothing but still plays the hit reaction below.
    _curHP -= RoundToInt(damage);
    Object& self = this->object();
    if (_curHP > 0) {
        OnHurt();
        // The casts keep the division from being one of whole numbers, which would give 0 for
        // every wounded tower. The test on `_hp` avoids dividing by zero.
        if (imgFill) imgFill->fill = _hp > 0 ? static_cast<float>(_curHP) / static_cast<float>(_hp) : 0.f;
        // The hiding call is set only when the bar goes from hidden to shown. Hits while it is
        // visible change the fill but do not lengthen its time.
        if (canvasHealth && !canvasHealth->IsActiveSelf()) {
            Active();
            this->CancelCalls("DeActive");
            this->CallAfter(BarSeconds(), "DeActive");
        }
        if (animator) animator->SetTrigger("hit");
        SoundManager::Play(Constant::SFX_ATTACK_TOWER, self.Position());
        return;
    }
    // Set before anything is told of the fall, so damage that arrives during the steps below
    // returns at the top.
    _dead = true;
    if (animator) animator->SetTrigger("dead");
    if (box2D) box2D->SetEnabled(false);
    if (canvasHealth) canvasHealth->SetActive(false);
    if (const Ref<GameManager> manager = this->gameManager) {
        // A reference, so the erase works on the manager's own list and not on a copy.
        auto& side = std::is_same_v<Side, SoldierBase> ? manager->listCampA : manager->listCampB;
        std::erase(side, Ref<Object>(&self));
    }
    // The hook for what a kind of tower does at its fall; it runs after the tower has left its
    // side's list and before `OnKilled`.
    OnFall();
    SoundManager::Play(kFallSound, self.Position());
    this->OnKilled();
}

// Bar and obstacle go on and off together, here and in `DeActive`.
template <class Side>
void Tower<Side>::Active() {
    if (canvasHealth) canvasHealth->SetActive(true);
    if (boxObstacle) boxObstacle->object().SetActive(true);
}

template <class Side>
void Tower<Side>::DeActive() {
    if (canvasHealth) canvasHealth->SetActive(false);
    if (boxObstacle) boxObstacle->object().SetActive(false);
}

// The obstacle may sit on an object of its own, which must go too. If it shares the tower's
// object, the second call already covers it. It goes first because it is reached through the
// tower's field.
template <class Side>
void Tower<Side>::Dead() {
    if (boxObstacle && &boxObstacle->object() != &this->object()) boxObstacle->object().Destroy();
    this->object().Destroy();
}

// True once per period while something is in range, with `target` written anew on every call, to
// null when nothing is found. The clock advances only with a target and keeps its value without
// one. It must exceed `period`, and it restarts from 0. A true result says nothing about the kind
// of target: the callers pass it through `Shootable`.
template <class Side>
bool Tower<Side>::ShotDue(Ref<Object>& target, LayerMask mask, float range, float period) {
    const Ref<Collider> found = Physics::OverlapCircle(Foot(), range, mask);
    target = found ? Ref<Object>(&found->object()) : nullptr;
    if (!target) return false;
    _timeInterval += Time::Delta();
    if (_timeInterval <= period) return false;
    _timeInterval = 0.f;
    return true;
}

// The member definitions live in this .cpp, so the two sides are instantiated here for other
// sources to link against. A third `Side` would need its own line.
template class Tower<SoldierBase>;
template class Tower<MonsterBase>;

// The player's tower.

int TowerA::HitPointsAt(int stage) {
    return Grown(800.f, 1.04f, stage);
}

int TowerA::DamageAt(int stage) {
    // Stage 10 gives 150 x 1.4802 = 222.
    return Grown(150.f, 1.04f, stage);
}

void TowerA::OnCreate() {
    Tower::OnCreate();
    _damage = DamageAt(GameStatic::curStageNum);
    // The clock starts full, so the first target in range is due as soon as one frame's time is
    // added, instead of after a whole period.
    _timeInterval = kPeriod;
}

// Called by `ApplyDamage` for a hit that the tower survives. One of the two missions reporting
// false is enough to set the result.
void TowerA::OnHurt() {
    const Ref<GameManager> manager = gameManager;
    if (!manager) return;
    if (!manager->GetMissionStatus(kNoHitMission) || !manager->GetMissionStatus(kCastleHpMission))
        GameStatic::SetWinOrLose(0, true);
}

void TowerA::Update() {
    if (_dead) return;
    if (!ShotDue(_target, layerMask, kRange, kPeriod)) return;
    _monsterBase = Shootable<MonsterBase>(_target);
    // `ShotDue` has already restarted the clock, so a castle or tower as the first collider costs
    // a whole period.
    if (!_monsterBase) return;
    const Vec3 muzzle = atp1 ? atp1->Position() : object().Position();
    const Ref<Object> shot = FromPool(bullet, muzzle);
    const Ref<TowerBullet> bolt = shot ? shot->Get<TowerBullet>() : nullptr;
    if (!bolt) return;
    // The bolt reads `id`, `damage` and `radiusAoe` when it lands, so all three must be set for
    // this shot; a pooled bolt may still hold older ones.
    bolt->id = kTowerAttacker;
    bolt->damage = static_cast<float>(_damage);
    bolt->radiusAoe = kShotSplash;
    // Aims at the centre the target has now. The bolt does not follow it, and hurts whatever
    // stands within its splash on arrival.
    bolt->LinearLaunch(muzzle, Flat(_monsterBase->centerPoint()), kShotSpeed);
    if (animator) animator->SetTrigger("atk1");
    SoundManager::Play(kShotSound, muzzle);
}

// The enemy's towers.

void EnemyTower::OnFall() {
    // Counts each tower once, since `ApplyDamage` lets a tower fall only once.
    ++GameStatic::TrackingTowerDestroyed;
}

int TowerB::HitPointsAt(int stage) {
    // Stage 10 gives 800 x 1.6289 = 1303.
    return Grown(800.f, 1.05f, stage);
}

int TowerB::DamageAt(int stage) {
    return Grown(350.f, 1.05f, stage);
}

void TowerB::OnCreate() {
    EnemyTower::OnCreate();
    _damage = DamageAt(GameStatic::curStageNum);
    // Full from the start, so the first target does not have to wait out a period.
    _timeInterval = kPeriod;
}

// Takes any `BulletBase`, so the template decides how the shot lands. Only the damage is written
// into it.
void TowerB::Update() {
    if (_dead) return;
    if (!ShotDue(_target, layerMask, kRange, kPeriod)) return;
    _soldierBase = Shootable<SoldierBase>(_target);
    if (!_soldierBase) return;
    const Vec3 muzzle = attackPoint ? attackPoint->Position() : object().Position();
    const Ref<Object> shot = FromPool(bullet, muzzle);
    const Ref<BulletBase> bolt = shot ? shot->Get<BulletBase>() : nullptr;
    if (!bolt) return;
    bolt->damage = static_cast<float>(_damage);
    bolt->LinearLaunch(muzzle, Flat(_soldierBase->centerPoint()), kShotSpeed);
    if (animator) animator->SetTrigger("atk1");
    SoundManager::Play(kBoltSound, muzzle);
}

int TowerB2::HitPointsAt(int stage) {
    return Grown(400.f, 1.04f, stage);
}

int TowerB2::DamageAt(int stage) {
    return Grown(500.f, 1.04f, stage);
}

void TowerB2::OnCreate() {
    EnemyTower::OnCreate();
    _damage = DamageAt(GameStatic::curStageNum);
    // Starts the clock with 2 s already counted towards the first lob.
    _timeInterval = 2.f;
}

// Does its own search instead of using `ShotDue`, because only targets more than `kDeadZone` to
// the left of its foot count. The first such collider is taken, not the nearest. The clock waits
// while there is none.
void TowerB2::Update() {
    if (_dead) return;
    const Vec2 foot = Foot();
    _target = nullptr;
    for (const Ref<Collider>& collider : Physics::OverlapCircleAll(foot, kRange, layerMask)) {
        if (collider && collider->object().Position().x < foot.x - kDeadZone) {
            _target = &collider->object();
            break;
        }
    }
    if (!_target) return;
    _timeInterval += Time::Delta();
    if (_timeInterval <= kPeriod) return;
    _timeInterval = 0.f;
    // Kept for `TriggerAttack`, which runs later from the clip. It becomes null if the collider
    // found belongs to a castle or tower, and then no clip starts.
    _soldierBase = Shootable<SoldierBase>(_target);
    if (_soldierBase && animator) animator->SetTrigger("atk1");
}

void TowerB2::TriggerAttack() {
    // The clip takes a while to lob: a target that died or left the field meanwhile draws no shell.
    if (_dead || !_soldierBase || _soldierBase->isDead || !_soldierBase->object().IsActive()) return;
    const Vec3 muzzle = attackPoint ? attackPoint->Position() : object().Position();
    const Ref<Object> shot = FromPool(bullet, muzzle);
    const Ref<BulletBase> shell = shot ? shot->Get<BulletBase>() : nullptr;
    if (!shell) return;
    shell->damage = static_cast<float>(_damage);
    // Aims where the soldier stands at the moment of the lob, not where it stood when the clip
    // began. No finish is passed, so the shell only does its own landing work.
    shell->CurveLaunch(Vec2(muzzle), _soldierBase->centerPoint(), kShellSpeed, kShellGravity, nullptr);
    SoundManager::Play(kMortarSound, muzzle);
}

int TowerB3::HitPointsAt(int stage) {
    return Grown(600.f, 1.05f, stage);
}

void TowerB3::OnCreate() {
    EnemyTower::OnCreate();
    // Starts empty, unlike the shooting towers, so the first call comes a full period after the
    // battle starts.
    _timeInterval = 0.f;
}

void TowerB3::OnEnable() {
    // Paired with the removal in `OnDisable`, so a disabled den is not called by the event.
    EventManager::RegisterListener(EventID::GameState::START, this, &TowerB3::OnGameStart);
}

void TowerB3::OnDisable() {
    EventManager::RemoveListener(EventID::GameState::START, this, &TowerB3::OnGameStart);
}

void TowerB3::Start() {
    // The base goes first: it fills `gameManager` if unset, and the test below reads it.
    EnemyTower::Start();
    // A den put up on a field whose battle has already begun starts calling at once.
    if (gameManager && gameManager->_isStart) isStart = true;
}

void TowerB3::OnGameStart(const EventParam& /*param*/) {
    isStart = true;
}

void TowerB3::Update() {
    // Any result other than -1 stops the calls, and time before the battle starts is not counted
    // towards the first one.
    if (_dead || GameStatic::IsWinOrLose() != -1 || !isStart) return;
    _timeInterval += Time::Delta();
    if (_timeInterval <= kPeriod) return;
    _timeInterval = 0.f;
    if (animator) animator->SetTrigger("skill1");
}

// Spawns two of `monster1`, then two of `monster3`, all at a point 0.5 above the den's position.
// An empty template is skipped without affecting the others. `_dead` is tested again because the
// den may fall between the trigger in `Update` and this call.
void TowerB3::TriggerSkill() {
    const Ref<GameManager> manager = gameManager ? gameManager : GameManager::Instance;
    if (!manager || _dead) return;
    const Vec3 door = object().Position() + Vec3{0.f, 0.5f, 0.f};
    for (const Template* called : {&monster1, &monster1, &monster3, &monster3}) {
        if (*called) manager->PoolSpawnMonsterWithEffect(*called, door);
    }
    SoundManager::Play(kCallSound, door);
}

// The towers' shots.

void TowerBullet::Destroy() {
    // Stops the flight first, so a shot put away early cannot land later, in the middle of its
    // next use. Clearing the handle leaves nothing of the old flight behind.
    ctLaunch.Stop();
    ctLaunch = {};
    object().SetActive(false);
}

void TowerBullet::LinearLaunch(Vec3 from, Vec3 to, float speed) {
    this->from = Vec2(from);
    this->to = Vec2(to);
    ctLaunch = StartRoutine(MotionUtils::Linear(
        from, to, [this](Vec3 point) { FacingStep(point); },
        [this] {
            // The blast is centred on the bolt's position, so it comes before the bolt is put
            // away.
            CheckCollisionObject();
            Destroy();
        },
        speed));
}

// Has two endings after the blast. With `OnFinish`, that runs at the landing point and the shot
// goes back at once; without it, the shot fades for `kLieAndFade` seconds before `Destroy`.
void TowerBullet::CurveLaunch(Vec2 from, Vec2 to, float speed, float gravity, LandAction OnFinish) {
    this->from = from;
    this->to = to;
    // Stored as well as captured, because `CheckCollisionObject` shows an explosion on each one
    // hit when `callback` is set.
    if (OnFinish) callback = OnFinish;
    ctLaunch = StartRoutine(ProjectileUtils::Curve(
        from, to, [this](Vec2 point) { FacingStep(Flat(point)); },
        [this, OnFinish] {
            CheckCollisionObject();
            if (OnFinish) {
                OnFinish(object().Position());
                Destroy();
            } else {
                FadeColor([this] { Destroy(); }, kLieAndFade);
            }
        },
        speed, gravity));
}

void TowerBullet::CheckCollisionObject() {
    const Ref<GameManager> manager = GameManager::Instance;
    // The query has no layer mask, so the tag test is what keeps soldiers and scenery out.
    for (const Ref<Collider>& collider : Physics::OverlapCircleAll(Vec2(object().Position()), radiusAoe)) {
        if (!collider || collider->object().tag != "Monster") continue;
        Object& hit = collider->object();
        const Ref<IHealth> health = HealthOf(hit);
        if (!health) continue;
        if (callback && manager) manager->addExplosive(hit.Position());
        health->ApplyDamage(id, damage);
    }
}

// Every way of putting the shell away shows the burst at its last position, so callers need not
// spawn it themselves.
void TowerB2Bullet::Destroy() {
    ctLaunch.Stop();
    ctLaunch = {};
    FromPool(effectBoom, object().Position());
    object().SetActive(false);
}

// Returns handles to objects, not colliders, so the list can be kept while other steps run before
// the damage.
std::vector<Ref<Object>> TowerB2Bullet::Collect() const {
    std::vector<Ref<Object>> hit;
    for (const Ref<Collider>& collider : Physics::OverlapCircleAll(Vec2(object().Position()), kReach, targetLayerMask))
        if (collider) hit.push_back(&collider->object());
    return hit;
}

void TowerB2Bullet::HurtSoldiers(const std::vector<Ref<Object>>& hit) {
    for (const Ref<Object>& target : hit) {
        // A handle may have gone null since `Collect`, and the query selects by layer, so the tag
        // is still checked.
        if (!target || target->tag != "Soldier") continue;
        if (const Ref<IHealth> health = HealthOf(*target)) health->ApplyDamage(damage);
    }
}

void TowerB2Bullet::CurveLaunch(Vec2 from, Vec2 to, float speed, float gravity, LandAction OnFinish) {
    if (OnFinish) callback = OnFinish;
    ctLaunch = StartRoutine(ProjectileUtils::Curve(
        from, to,
        [this](Vec2 point) {
            FacingStep(Flat(point));
            // The shadow trails half a unit below the shell: at (2, 3) it lies at (2, 2.5, 0).
            if (shadow) shadow->SetPosition({point.x, point.y - 0.5f, 0.f});
        },
        [this, OnFinish] {
            // Who is hit is settled at the moment of landing, before the finish, the sound and
            // `Destroy`. The damage comes last and uses this list, so nothing those steps do can
            // change who is in it.
            const std::vector<Ref<Object>> hit = Collect();
            if (OnFinish) OnFinish(object().Position());
            SoundManager::Play(kShellSound, object().Position());
            Destroy();
            HurtSoldiers(hit);
        },
        speed, gravity));
}

// The plain flight: the shell keeps its facing and moves no shadow. On landing it hurts the
// soldiers before it is put away, the reverse of `CurveLaunch`.
void TowerB2Bullet::LinearLaunch(Vec3 from, Vec3 to, float speed) {
    ctLaunch = StartRoutine(MotionUtils::Linear(
        from, to, [this](Vec3 point) { object().SetPosition(point); },
        [this] {
            const std::vector<Ref<Object>> hit = Collect();
            HurtSoldiers(hit);
            Destroy();
        },
        speed));
}

}  // namespace tv
