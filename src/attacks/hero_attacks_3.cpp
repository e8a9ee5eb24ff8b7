// Torvan the Bold (90003), Fenna the Huntress (90004) and Arvid the Dragon Knight (90007): their blows, their
// skills, the objects the skills leave in the field and their timed forms.

#include "attacks/hero_attacks_3.hpp"

#include <cmath>
#include <initializer_list>

#include "battle/game_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/content/reflect.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "state/constant.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "state/game_static.hpp"
#include "units/health.hpp"
#include "units/monster_controller.hpp"
#include "units/player_controller.hpp"
#include "units/soldier_controller.hpp"
#include "utils/motion_utils.hpp"
#include "utils/pool_manager.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(Attack90003, PlayerAttackBase, skin, skill1Prefab, skill2Prefab)
TV_COMPONENT(Skill1__90003, Component, targetLayerMask, AttackTrigger, Destroy)
TV_COMPONENT(Skill2__90003, Component, Destroy)
TV_COMPONENT(Attack90004, PlayerAttackBase, skill1Prefab, skill2Prefab, skill3Prefab, AnimationTransition)
TV_COMPONENT(Skill1__90004, Component, Destroy)
TV_COMPONENT(Skill3__90004, Component, Destroy)
TV_COMPONENT(Attack90007, PlayerAttackBase, skill1Prefab, skill3Prefab, AnimationTransition)
TV_COMPONENT(Skill1__90007, Component, targetLayerMask, size, OnAttackTrigger, Destroy)
TV_COMPONENT(Skill3__90007, Component, Destroy)

namespace {

/// The hero is there and standing: what every delayed step of a skill asks before it acts.
bool Standing(const Ref<PlayerController>& hero) {
    return hero && !hero->isDead && hero->object().IsActive();
}

/// The plain blows' guard: a foe, its record, and the foe still in reach; then the swing is heard.
bool InReach(const PlayerAttackBase& attack) {
    const Ref<PlayerController>& hero = attack.player;
    if (!hero || !hero->target || !attack.Cast().targetBase || !hero->RaycastChecking()) return false;
    AttackRelays::MeleeSound(attack.object());
    return true;
}

Vec2 FacingOf(const PlayerController& hero) {
    return {hero.isFacing ? -1.f : 1.f, 0.f};
}

/// Three rays ahead of the hero, one over the other from the feet up, `length` long, on its foes' layers. `onHit` is
/// given every collider a row meets; `firstRowOnly` stops after the first row that met anything.
template <typename OnHit>
void CastRows(const PlayerController& hero, float length, bool firstRowOnly, OnHit onHit) {
    const Vec3 at = hero.object().Position();
    for (int row = 0; row < hero.totalVerticalRays; ++row) {
        const Vec2 origin{at.x, at.y + static_cast<float>(row) * hero.verticalDistanceBetweenRays};
        const std::vector<RaycastHit> hits = Physics::RaycastAll(origin, FacingOf(hero), length, hero.targetLayerMask);
        for (const RaycastHit& hit : hits) {
            if (hit.collider) onHit(hit.collider->object());
        }
        if (firstRowOnly && !hits.empty()) return;
    }
}

/// A walker the skill may stun or push: outside the arena a monster that is no tower, in it a soldier of the foes.
bool Walker(const Object& found) {
    if (GameStatic::isPVPMode) return static_cast<bool>(found.Get<SoldierController>());
    const Ref<MonsterController> monster = found.Get<MonsterController>();
    return monster && !monster->isTower;
}

/// A unit of the hero's foes that a skill strikes: outside the arena a monster or boss that is no tower, in it a
/// soldier or hero.
bool FoeUnit(const Object& found) {
    if (GameStatic::isPVPMode) return static_cast<bool>(found.Get<SoldierBase>());
    const Ref<MonsterBase> monster = found.Get<MonsterBase>();
    return monster && !monster->isTower;
}

/// The hero's own side: its layer and the tag its units carry (in the arena the enemy team is tagged as monsters).
LayerMask OwnSide(const PlayerController& hero) {
    return LayerMask::Of(GameStatic::isPVPMode && hero.isEnemy ? Constant::MONSTER_LAYER : Constant::SOLDIER_LAYER);
}
std::string_view OwnTag(const PlayerController& hero) {
    return GameStatic::isPVPMode && hero.isEnemy ? Constant::MONSTER_TAG : Constant::SOLDIER_TAG;
}

/// A pool for each template that is set, beside the units or under `parent`.
void Pools(std::initializer_list<std::pair<const Template*, int>> pools, Object* parent = nullptr) {
    const Ref<PoolManager> manager = PoolManager::instance();
    if (!manager) return;
    for (const auto& [prefab, copies] : pools) {
        if (*prefab) manager->CreatePool(*prefab, copies, parent ? parent : &manager->object());
    }
}

/// A timed form's rise of a whole-number stat, remembered so that its end takes back exactly as much.
int Raise(int& value, float share) {
    const int added = RoundToInt(static_cast<float>(value) * share);
    value += added;
    return added;
}

/// A form's look: layer 1 of the hero's clips, on or off.
void ShowForm(const PlayerController& hero, bool on) {
    if (hero.animator) hero.animator->SetLayerWeight(1, on ? 1.f : 0.f);
}

}  // namespace

// Torvan the Bold.

namespace {

constexpr int kTorvanPool = 2;
constexpr float kSweepRadius = 0.25f;
constexpr float kLeapSpeed = 2.5f, kLeapGravity = 9.81f;
constexpr float kLeapFactor = 1.2f;
constexpr float kLandingRadius = 0.6f, kLandingStun = 3.f;
constexpr float kGaleLength = 4.f, kGaleFactor = 1.5f;
constexpr float kWhirlSeconds = 3.5f, kWhirlRate = 0.2f, kWhirlLift = 0.2f;
constexpr Vec2 kWhirlBox{2.5f, 3.2f};
constexpr float kShineSeconds = 10.f, kShineAttack = 0.3f, kShineArmour = 0.5f, kShineSwing = 0.3f;

}  // namespace

void Attack90003::Start() {
    Pools({{&skill1Prefab, kTorvanPool}, {&skill2Prefab, kTorvanPool}});
}

void Attack90003::Attack1() {
    if (InReach(*this)) HitWithId(RollDamage());
}

void Attack90003::Attack2() {
    if (InReach(*this)) Splash(RollDamage(), kSweepRadius);
}

void Attack90003::Skill1() {
    if (!player || !player->target) return;
    SoundManager::Play("90003Skill1SFX", object().Position());
    const Ref<PlayerController> hero = player;
    const Ref<Attack90003> self = this;
    const Vec3 to = hero->target->Position();
    StartRoutine(MotionUtils::Curve(
        object().Position(), to,
        // One who falls on the way still comes down; only his landing is lost.
        [hero](Vec3 point) {
            if (hero) hero->object().SetPosition(point);
        },
        [hero, self, to] {
            // The arc's last step falls just short of its end: he is set down on it.
            if (hero) hero->object().SetPosition(to);
            if (!Standing(hero) || !self) return;
            const Ref<Object> landing = self->PlaceObject(self->skill1Prefab, hero->object().Position());
            const Ref<Skill1__90003> shock = landing ? landing->Get<Skill1__90003>() : nullptr;
            if (!shock) return;
            shock->targetLayerMask = hero->targetLayerMask;
            shock->_player = hero;
            shock->id = hero->selfID;
            shock->damage = static_cast<float>(hero->atk) * kLeapFactor;
            shock->foes = FoesOf(*hero);
        },
        kLeapSpeed, kLeapGravity));
}

void Attack90003::Skill2() {
    if (!player) return;
    const PlayerController& hero = *player;
    SoundManager::Play("90003Skill2SFX", object().Position());
    const Vec2 ahead = Vec2(object().Position()) + FacingOf(hero);
    if (const Ref<Object> wind = PlaceObject(skill2Prefab, Vec3{ahead, 0.f})) {
        wind->SetLocalScale(Vec2{FacingOf(hero).x, 1.f});
    }
    const float blow = static_cast<float>(hero.atk) * kGaleFactor;
    const int id = hero.selfID;
    CastRows(hero, kGaleLength, true, [blow, id](Object& found) {
        if (!GameStatic::isPVPMode && Walker(found)) {
            if (const Ref<IEffect> effect = found.Get<IEffect>()) effect->PushAndSlow();
        }
        if (const Ref<IHealth> health = HealthOf(found)) health->ApplyDamage(id, blow);
    });
}

void Attack90003::Skill3() {
    if (!player) return;
    SoundManager::Play("90003Skill3SFX", object().Position());
    const Ref<PlayerController> hero = player;
    StartRoutine(CoroutineUtils::Blink(
        kWhirlSeconds, kWhirlRate,
        [hero](bool) {
            if (!Standing(hero) || !hero->centerPivot) return;
            const Vec3 centre = hero->centerPivot->Position();
            const float blow = static_cast<float>(hero->atk / 4);
            for (const Ref<Collider>& collider :
                 Physics::OverlapBoxAll(Vec2{centre.x, centre.y + kWhirlLift}, kWhirlBox, hero->targetLayerMask)) {
                if (!collider) continue;
                if (const Ref<IHealth> health = HealthOf(collider->object())) health->ApplyDamage(hero->selfID, blow);
            }
        },
        [] {}));
}

void Attack90003::Skill4() {
    if (!player) return;
    PlayerController& hero = *player;
    SoundManager::Play("90003Skill4SFX", object().Position());
    skin = 1;
    const int atk = Raise(hero.atk, kShineAttack), atkMin = Raise(hero.atkMin, kShineAttack),
              atkMax = Raise(hero.atkMax, kShineAttack), def = Raise(hero.def, kShineArmour);
    const float swing = std::nearbyint(hero.atkSpeed * kShineSwing);
    hero.atkSpeed += swing;
    const Ref<PlayerController> held = player;
    StartRoutine(CoroutineUtils::WaitSeconds(kShineSeconds, [this, held, atk, atkMin, atkMax, def, swing] {
        skin = 0;
        if (!held) return;
        held->atk -= atk;
        held->atkMin -= atkMin;
        held->atkMax -= atkMax;
        held->def -= def;
        held->atkSpeed -= swing;
    }));
}

void Skill1__90003::AttackTrigger() {
    const LayerMask mask = foes.mask.bits != 0 ? foes.mask : targetLayerMask;
    for (const Ref<Collider>& collider : Physics::OverlapCircleAll(Vec2(object().Position()), kLandingRadius, mask)) {
        if (!collider) continue;
        Object& found = collider->object();
        const Ref<IEffect> effect = found.Get<IEffect>();
        const Ref<IHealth> health = HealthOf(found);
        if (found.tag != foes.tag || !effect || !health) continue;
        if (Walker(found)) effect->Stun(kLandingStun);  // towers and castles shake but stand
        health->ApplyDamage(id, damage);
    }
}

// Fenna the Huntress.

namespace {

constexpr int kClawPool = 2, kWolfPool = 5, kMarkPool = 10;
constexpr float kSlashFactor = 1.1f, kSlashRadius = 0.15f;
constexpr float kSlashSteal = 4.f, kDoubleSlashSteal = 3.f;
constexpr float kHowlLength = 3.f, kHowlStun = 2.f;
constexpr int kPackSize = 2, kPackFirstTry = -2, kPackLastTry = 9;
constexpr float kPackBehind = 0.1f, kPackSpacing = 0.3f;
constexpr float kBloodHuntRadius = 3.f;
constexpr float kMarkSeconds = 10.f;
constexpr float kWolfSeconds = 20.f, kWolfAttack = 0.35f, kWolfSpeed = 0.3f, kWolfReach = 0.5f;
/// Her reach once the wolf is gone: her own.
constexpr float kHuntressReach = 0.35f;

}  // namespace

void Attack90004::Start() {
    if (player) targetLayerMask = OwnSide(*player);
    Pools({{&skill1Prefab, kClawPool}, {&skill2Prefab, kWolfPool}, {&skill3Prefab, kMarkPool}});
}

void Attack90004::Update() {
    // A huntress who falls as a wolf falls as herself.
    if (isWolf && player && player->isDead) AnimationTransition();
}

void Attack90004::StealLife(float roll, float share) const {
    if (player && player->isLifeSteal && player->iHealth) player->iHealth->AdditionHealth(RoundToInt(roll / share));
}

void Attack90004::Attack1() {
    if (!InReach(*this)) return;
    const float roll = RollDamage();
    if (isWolf) {
        Splash(roll * kSlashFactor, kSlashRadius);
    } else {
        HitWithId(roll * kSlashFactor);
    }
    StealLife(roll, kSlashSteal);
}

void Attack90004::Attack2() {
    if (!InReach(*this)) return;
    const float roll = RollDamage();
    Splash(roll, kSlashRadius);
    StealLife(roll, kDoubleSlashSteal);
}

void Attack90004::Skill1() {
    if (!player) return;
    const PlayerController& hero = *player;
    SoundManager::Play("90004Skill1SFX", object().Position());
    if (const Ref<Object> claws = PlaceObject(skill1Prefab, object().Position())) {
        claws->SetLocalScale(Vec2{FacingOf(hero).x, 1.f});
    }
    const float blow = static_cast<float>(hero.atk);
    const int id = hero.selfID;
    CastRows(hero, kHowlLength, false, [blow, id](Object& found) {
        if (found.tag == Constant::CAMPB_TAG) return;  // the enemy castle takes no claws
        const Ref<IEffect> effect = found.Get<IEffect>();
        const Ref<IHealth> health = HealthOf(found);
        if (!effect || !health) return;
        effect->Stun(kHowlStun);
        health->ApplyDamage(id, blow);
    });
}

void Attack90004::Skill2() {
    if (!player || !skill2Prefab || !GameManager::Instance) return;
    PlayerController& hero = *player;
    SoundManager::Play("90004Skill2SFX", object().Position());
    const Vec3 at = object().Position();
    const float behind = hero.isFacing ? kPackBehind : -kPackBehind;
    int summoned = 0;
    for (int k = kPackFirstTry; k <= kPackLastTry && summoned < kPackSize; ++k) {
        const Vec3 point{at.x + behind, at.y + kPackSpacing * static_cast<float>(k), 0.f};
        if (!hero.navAgent || !hero.navAgent->IsValidPoint(Vec2(point))) continue;
        if (GameManager::Instance->PoolSpawnSoldier(skill2Prefab, point, 0.f, hero)) ++summoned;
    }
}

void Attack90004::Skill3() {
    if (!player) return;
    PlayerController& hero = *player;
    SoundManager::Play("90004Skill3SFX", object().Position());
    const Vec2 centre = hero.centerPivot ? Vec2(hero.centerPivot->Position()) : hero.centerPoint();
    const bool arena = GameStatic::isPVPMode;
    const std::string_view tag = OwnTag(hero);
    for (const Ref<Collider>& collider : Physics::OverlapCircleAll(centre, kBloodHuntRadius, targetLayerMask)) {
        if (!collider) continue;
        Object& found = collider->object();
        const Ref<SoldierBase> unit = found.Get<SoldierBase>();
        if (found.tag != tag || !unit || unit.get() == &hero || (!arena && unit->isTower)) continue;
        unit->LifeSteal();
    }
    hero.LifeSteal();
}

void Attack90004::Skill4() {
    if (!player) return;
    PlayerController& hero = *player;
    SoundManager::Play("90004Skill4SFX", object().Position());
    const int atk = Raise(hero.atk, kWolfAttack), atkMin = Raise(hero.atkMin, kWolfAttack),
              atkMax = Raise(hero.atkMax, kWolfAttack);
    const float speed = hero.moveSpeed * kWolfSpeed;
    hero.moveSpeed += speed;
    hero.atkRange = kWolfReach;
    if (hero.iHealth) hero.iHealth->AdditionHealth(static_cast<int>(static_cast<float>(hero.hp) - hero.CurrentHp()));
    if (const Ref<PlayerHealth> health = object().Get<PlayerHealth>()) health->ApplyDamage(0.f);
    const Ref<PlayerController> held = player;
    StartRoutine(CoroutineUtils::WaitSeconds(kWolfSeconds, [held, atk, atkMin, atkMax, speed] {
        if (!held) return;
        if (!held->isDead && held->animator) held->animator->SetTrigger("skill4_wolf");
        held->atk -= atk;
        held->atkMin -= atkMin;
        held->atkMax -= atkMax;
        held->moveSpeed -= speed;
        held->atkRange = kHuntressReach;
    }));
}

void Attack90004::AnimationTransition() {
    isWolf = !isWolf;
    if (player) ShowForm(*player, isWolf);
}

namespace {

/// A skill object that was mirrored to its caster's facing goes back unmirrored.
void ParkUnmirrored(Object& placed) {
    placed.SetActive(false);
    placed.SetLocalScale(Vec2{1.f, 1.f});
}

}  // namespace

void Skill2__90003::Destroy() {
    ParkUnmirrored(object());
}

void Skill1__90004::Destroy() {
    ParkUnmirrored(object());
}

void Skill3__90004::OnObjectReuse() {
    rootParent = object().Parent();
    CallAfter(kMarkSeconds, "Destroy");
}

void Skill3__90004::Destroy() {
    object().SetActive(false);
    object().SetParent(rootParent.get());
    object().SetLocalScale(Vec2{1.f, 1.f});
}

// Arvid the Dragon Knight.

namespace {

constexpr int kStampPool = 3, kHeartPool = 3;
constexpr float kLanceSweepRadius = 0.15f;
constexpr float kBreathReach = 1.1f;
constexpr float kStampFactor = 1.5f, kStampStun = 2.f;
constexpr float kStormLength = 2.f, kStormFactor = 2.f;
constexpr float kHeartSeconds = 20.f;
constexpr float kDragonSeconds = 30.f, kDragonReach = 4.f;

}  // namespace

void Attack90007::Start() {
    Pools({{&skill1Prefab, kStampPool}});
    Pools({{&skill3Prefab, kHeartPool}}, &object());
}

void Attack90007::Update() {
    // A knight who falls as a dragon falls as himself.
    if (isDragon && player && player->isDead) AnimationTransition();
}

void Attack90007::Attack1() {
    if (InReach(*this)) Splash(RollDamage(), kLanceSweepRadius);
}

void Attack90007::Attack2() {
    if (InReach(*this)) HitWithId(RollDamage());
}

void Attack90007::Attack3() {
    if (!isDragon || !player) return;
    const PlayerController& hero = *player;
    SoundManager::Play("90007AttackSFXDragon", object().Position());
    const Vec3 at = object().Position();
    for (const Ref<Collider>& collider :
         Physics::OverlapCircleAll(Vec2(at), hero.atkRange * kBreathReach, hero.targetLayerMask)) {
        if (!collider) continue;
        const float x = collider->object().Position().x;
        if (hero.isFacing ? x > at.x : x < at.x) continue;  // only what lies before him burns
        if (const Ref<IHealth> health = HealthOf(collider->object())) {
            health->ApplyDamage(hero.selfID, static_cast<float>(hero.atkMax));
        }
    }
}

void Attack90007::Skill1() {
    if (!player) return;
    const PlayerController& hero = *player;
    const Ref<Object> burst = PlaceObject(skill1Prefab, object().Position());
    const Ref<Skill1__90007> stamp = burst ? burst->Get<Skill1__90007>() : nullptr;
    if (!stamp) return;
    stamp->foes = FoesOf(hero);
    stamp->damage = static_cast<float>(hero.atkMax) * kStampFactor;
}

void Attack90007::Skill2() {
    if (!player || !player->target) return;
    const PlayerController& hero = *player;
    SoundManager::Play("90007Skill2SFX", object().Position());
    const float blow = static_cast<float>(hero.atkMax) * kStormFactor;
    const int id = hero.selfID;
    CastRows(hero, kStormLength, false, [blow, id](Object& found) {
        if (!FoeUnit(found)) return;
        if (const Ref<IHealth> health = HealthOf(found)) health->ApplyDamage(id, blow);
    });
}

void Attack90007::Skill3() {
    if (!player) return;
    const PlayerController& hero = *player;
    SoundManager::Play("90007Skill3SFX", object().Position());
    PlaceObject(skill3Prefab, object().Position());
    const Vec2 centre = hero.centerPivot ? Vec2(hero.centerPivot->Position()) : hero.centerPoint();
    // His own side, whichever team of the arena he fights for.
    for (const Ref<Collider>& collider : Physics::OverlapCircleAll(centre, hero.lookRange, OwnSide(hero))) {
        if (!collider) continue;
        const Ref<SoldierBase> unit = collider->object().Get<SoldierBase>();
        if (unit && !unit->isTower) unit->BuffDragon(kHeartSeconds);
    }
}

void Attack90007::Skill4() {
    if (!player) return;
    PlayerController& hero = *player;
    SoundManager::Play("90007Skill4SFX", object().Position());
    AnimationTransition();
    hero.atkRange *= kDragonReach;
    hero.Silent(kDragonSeconds);
    const Ref<PlayerController> held = player;
    StartRoutine(CoroutineUtils::WaitSeconds(kDragonSeconds, [held] {
        if (!Standing(held)) return;
        if (held->animator) held->animator->SetTrigger("dead_1");
        // His own reach, whatever a skill let go of meanwhile did to it.
        if (held->datable) held->atkRange = held->datable->atkRange;
    }));
}

void Attack90007::AnimationTransition() {
    isDragon = !isDragon;
    if (!player) return;
    ShowForm(*player, isDragon);
    // A fallen knight's buttons wait for the next one; a standing one's are freed or held with the form.
    if (player->isDead) return;
    EventManager::TriggerEvent(isDragon ? EventID::Player::SKILL_BLOCK : EventID::Player::SKILL_UNBLOCK);
}

void Skill1__90007::OnAttackTrigger() {
    SoundManager::Play("90007Skill1SFX", object().Position());
    const LayerMask mask = foes.mask.bits != 0 ? foes.mask : targetLayerMask;
    for (const Ref<Collider>& collider : Physics::OverlapBoxAll(Vec2(object().Position()), size, mask)) {
        if (!collider || !FoeUnit(collider->object())) continue;
        const Ref<IHealth> health = HealthOf(collider->object());
        const Ref<IEffect> effect = collider->object().Get<IEffect>();
        if (!health || !effect) continue;
        health->ApplyDamage(damage);
        effect->Stun(kStampStun);
    }
}

}  // namespace tv
