/*
 * Runs the attacks and skills of two heroes, and the objects those skills put on the field. A hero
 * method checks its guard, places an object, writes the caster's id, damage, layers and foes into
 * it, and lets it act by a flight, a clip call, a contact or a timer. The pooled objects are
 * switched off rather than freed, so what one use leaves behind must be overwritten or reset by
 * the next. The chain dash is the exception: it is made anew, holds its hero out of play while it
 * runs, and must give him back however it ends.
 */
#include "attacks/hero_attacks_90005.hpp"

#include <cmath>

#include "battle/game_manager.hpp"
#include "battle/walkable_draw.hpp"
#include "platform/animation/animator.hpp"
#include "platform/animation/tween.hpp"
#include "platform/content/reflect.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/random.hpp"
#include "platform/scene/time.hpp"
#include "state/formula.hpp"
#include "state/game_static.hpp"
#include "units/health.hpp"
#include "units/monster_controller.hpp"
#include "units/player_controller.hpp"
#include "utils/math_utils.hpp"
#include "utils/motion_utils.hpp"
#include "utils/pool_manager.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

// These lists tie fields and methods to their names as text. The methods that clips call and those
// handed to CallAfter as strings, "Destroy" and "Dead", are among them, so a rename has to be made
// in both places. Fields a caster fills in at run time, such as damage and id, are left out.
TV_COMPONENT(Attack90005, PlayerAttackBase, firePrefab, atk1Pos, atk2Pos, skill1Prefab, skill2Prefab, skill3Prefab,
             skill4Prefab)
TV_COMPONENT(Fire__90005, BulletBase, boxCollider, Destroy)
TV_COMPONENT(Skill1__90005, Component, targetLayerMask, OnAttackTrigger, Destroy)
TV_COMPONENT(Skill2__90005, Component, targetLayerMask, size, offset, OnAttackTrigger, Destroy)
TV_COMPONENT(Skill3__90005, Component, Destroy)
TV_COMPONENT(Skill4__90005, Component, animator, prefab61016, targetLayerMask, Destroy)
TV_COMPONENT(Attack90006, PlayerAttackBase, skill1Prefab, skill2Prefab, skill3Prefab, skill4Prefab)
TV_COMPONENT(Skill1__90006, Component, Destroy)
TV_COMPONENT(Skill3__90006, Component, animator, targetLayerMask, _box, Destroy)
TV_COMPONENT(Skill4__90006, Component, rootParent, Destroy)
TV_COMPONENT(Controller__90006_2, Component, a__90006_2, b__90006_2, c__90006_2, centerPivot, targetLayerMask,
             radiusRange)
TV_COMPONENT(Controller91006, Component, animator, rootMotion, centerPivot, targetLayerMask, bullet, timeLive,
             OnAttackTrigger, OnDeadTrigger, Dead, Destroy)

namespace {

/// The hero guard of a plain attack: a foe with its record, still within reach.
bool InReach(const PlayerAttackBase& attack) {
    const Ref<PlayerController>& hero = attack.player;
    if (!hero || !hero->target) return false;
    // The record is tested first, so the ray check runs only for a hero who has one.
    return attack.Cast().targetBase && hero->RaycastChecking();
}

/// +1 while the hero faces right, -1 while it faces left.
float Facing(const PlayerController& hero) {
    // isFacing is true when the hero looks left, which is the reverse of what the sign here might
    // suggest.
    return hero.isFacing ? -1.f : 1.f;
}

/// The blow with an attacker id on `found`, when it has a health.
void StrikeWithId(const Object& found, int id, float damage) {
    if (const Ref<IHealth> health = HealthOf(found)) health->ApplyDamage(id, damage);
}

}  // namespace

// Ysolde the Flamecaller.

namespace {

constexpr int kFirePool = 4;
constexpr int kSkillPool = 3;
// Two full casts of three stars.
constexpr int kStarPool = 6;
/// A bolt reaches its foe in 1/7 s.
constexpr float kFireSpeed = 7.f;
constexpr float kFireBurst = 0.1f;
// The factors multiply atkMax, not a rolled value. With atkMax 40 the burst deals 80, the stun
// blast 100, each ray 120 and each star 60.
constexpr float kBurstFactor = 2.f;
constexpr float kBlastFactor = 2.5f;
constexpr float kRayFactor = 3.f;
constexpr int kRays = 3;
constexpr float kRayLength = 3.f;
constexpr int kStars = 3;
constexpr float kStarFactor = 1.5f;
constexpr float kStarStun = 3.f;
/// The falling stars start high over the left of the field.
constexpr Vec3 kStarSky{-3.f, 3.f, 0.f};

}  // namespace

void Attack90005::Start() {
    const Ref<PoolManager> pool = PoolManager::instance();
    if (!pool) return;
    if (firePrefab) pool->CreatePool(firePrefab, kFirePool, &pool->object());
    for (const Template* prefab : {&skill1Prefab, &skill2Prefab, &skill3Prefab}) {
        if (*prefab) pool->CreatePool(*prefab, kSkillPool, &pool->object());
    }
    if (skill4Prefab) pool->CreatePool(skill4Prefab, kStarPool, &pool->object());
}

void Attack90005::Fire(const Ref<Object>& hand) const {
    if (!InReach(*this)) return;
    const PlayerController& hero = *player;
    const Vec3 from = hand ? hand->Position() : Vec3(hero.centerPoint(), 0.f);
    const Ref<Object> bolt = PlaceObject(firePrefab, from);
    if (!bolt) return;
    const Ref<Fire__90005> fire = bolt->Get<Fire__90005>();
    if (!fire) return;
    // Everything is written before the launch, since a bolt that has flown before still carries
    // its last caster's id, damage and foes.
    fire->id = hero.selfID;
    fire->_player = player;
    // Plain attacks roll their damage, while her skills take a fixed multiple of atkMax.
    fire->damage = RollDamage();
    fire->foes = FoesOf(hero);
    fire->layerMask = hero.layerMask;
    fire->LinearLaunchObject(from, hero.target, kFireSpeed);
}

void Attack90005::Attack1() {
    Fire(atk1Pos);
}

void Attack90005::Attack2() {
    Fire(atk2Pos);
}

void Attack90005::Skill1() {
    // A foe is needed because the burst is placed on it, but InReach is not asked, so reach does
    // not limit this skill.
    if (!player || !player->target) return;
    const PlayerController& hero = *player;
    SoundManager::Play("90005Skill1SFX", hero.target->Position());
    const Ref<Object> burst = PlaceObject(skill1Prefab, hero.target->Position());
    if (!burst) return;
    if (const Ref<Skill1__90005> flames = burst->Get<Skill1__90005>()) {
        flames->targetLayerMask = hero.targetLayerMask;
        flames->id = hero.selfID;
        // The burst deals nothing yet: these values wait in the object until its clip calls
        // OnAttackTrigger.
        flames->damage = static_cast<float>(hero.atkMax) * kBurstFactor;
    }
}

void Attack90005::Skill2() {
    if (!player || !player->target) return;
    const PlayerController& hero = *player;
    SoundManager::Play("90005Skill2SFX", hero.target->Position());
    const Ref<Object> blast = PlaceObject(skill2Prefab, hero.target->Position());
    if (!blast) return;
    if (const Ref<Skill2__90005> stun = blast->Get<Skill2__90005>()) {
        stun->targetLayerMask = hero.targetLayerMask;
        stun->id = hero.selfID;
        stun->damage = static_cast<float>(hero.atkMax) * kBlastFactor;
    }
}

void Attack90005::Skill3() {
    if (!player || !player->target) return;
    const PlayerController& hero = *player;
    SoundManager::Play("90005Skill2SFX", object().Position());
    const float facing = Facing(hero);
    if (const Ref<Object> rays = PlaceObject(skill3Prefab, object().Position())) {
        // The scale is written on each use, so a look that was mirrored for a cast to the left
        // turns back for one to the right.
        rays->SetLocalScale({facing, 1.f});
    }
    const Vec2 feet = Vec2(hero.selfTransform ? hero.selfTransform->Position() : object().Position());
    // The blow falls within this call and does not wait for the clip of the rays' look.
    const float blow = static_cast<float>(hero.atkMax) * kRayFactor;
    for (int row = 0; row < kRays; ++row) {
        // Rows 0, 1 and 2 start at the feet and climb by the hero's ray spacing: with a spacing of
        // 0.2 they lie 0, 0.2 and 0.4 above the feet.
        const Vec2 origin = feet + Vec2{0.f, static_cast<float>(row) * hero.verticalDistanceBetweenRays};
        // Each ray strikes on its own and nothing remembers who was hit, so a foe crossed by two
        // rays takes two blows: 240 with atkMax 40.
        for (const RaycastHit& hit : Physics::RaycastAll(origin, {facing, 0.f}, kRayLength, hero.targetLayerMask)) {
            if (hit.collider) StrikeWithId(hit.collider->object(), hero.selfID, blow);
        }
    }
}

void Attack90005::Skill4() {
    // No foe is asked for, as the landing points are drawn from where she stands and which way she
    // faces.
    if (!player) return;
    const PlayerController& hero = *player;
    SoundManager::Play("90005Skill2SFX", object().Position());
    const Vec2 feet = Vec2(object().Position());
    const float facing = Facing(hero);
    const WalkableArea* ground = Cast().ground.get();
    for (int i = 0; i < kStars; ++i) {
        // Up to 2 ahead of her and 1 above or below, on the ground.
        const Vec2 landing = DrawWalkable(ground, [&] {
            // The absolute value keeps the point on the side she faces. Facing left, a draw of
            // (-0.5, 0.4) gives an offset of (-1, 0.4); so does a draw of (0.5, 0.4).
            const Vec2 r = Random::InUnitCircle();
            return feet + Vec2{facing * 2.f * std::abs(r.x), r.y};
        });
        const Ref<Object> fall = PlaceObject(skill4Prefab, kStarSky);
        // A star that cannot be placed is skipped and the others still fall.
        if (!fall) continue;
        const Ref<Skill4__90005> star = fall->Get<Skill4__90005>();
        if (!star) continue;
        star->damage = static_cast<float>(hero.atkMax) * kStarFactor;
        star->timeStun = kStarStun;
        star->player = player;
        star->id = hero.selfID;
        star->targetLayerMask = hero.targetLayerMask;
        star->foes = FoesOf(hero);
        star->toPosition = Vec3(landing, 0.f);
        // DoMove comes last because it reads toPosition at once to set the turn and the path.
        star->DoMove();
    }
}

// Her bolt.

void Fire__90005::OnObjectReuse() {
    // In flight the bolt passes through others without contact; its damage normally comes from
    // Burst at the end of the flight.
    if (boxCollider) boxCollider->SetEnabled(false);
}

void Fire__90005::Destroy() {
    // When a contact ends the bolt early, stopping the flight keeps its end step from bursting a
    // second time.
    flight_.Stop();
    if (boxCollider) boxCollider->SetEnabled(false);
    object().SetActive(false);
}

void Fire__90005::LinearLaunchObject(Vec3 from, Ref<Object> to, float speed) {
    // The speed counts whole flights per second, not distance, so near and far foes are reached in
    // the same time.
    flight_ = StartRoutine(MotionUtils::LinearObject(
        from, to, [this](Vec3 point) { FacingStep(point); },
        [this] {
            Burst();
            Destroy();
        },
        speed));
}

bool Fire__90005::Burns(const Object& found) const {
    // This test also serves the callers: whatever passes Burns has a health, and OnTriggerEnter
    // uses it without asking again.
    if (!HealthOf(found)) return false;
    // Outside the arena the bolt also burns the enemy castle.
    return found.tag == foes.tag || (!foes.arena && found.tag == "CampB");
}

void Fire__90005::Burst() {
    // An empty caster mask falls back to the mask of the foes' side, since an overlap with no
    // layers would find no one.
    const LayerMask mask = layerMask.bits != 0 ? layerMask : foes.mask;
    for (const Ref<Collider>& collider : Physics::OverlapCircleAll(Vec2(object().Position()), kFireBurst, mask)) {
        if (!collider || !Burns(collider->object())) continue;
        if (const Ref<IHealth> health = HealthOf(collider->object())) health->ApplyDamage(damage);
    }
}

void Fire__90005::OnTriggerEnter(Collider& other) {
    const Object& found = other.object();
    if (!Burns(found)) return;
    const Ref<IHealth> health = HealthOf(found);
    // The castle takes the plain blow; a unit takes the one that also reaches its neighbours
    // within 0.1.
    if (found.tag == "CampB") {
        health->ApplyDamage(damage);
    } else {
        health->ApplyDamageToNeighbourOject(id, damage, kFireBurst);
    }
    Destroy();
}

// Her skill objects.

namespace {

constexpr float kBurstRadius = 0.4f;
constexpr float kBlastStun = 2.5f;
constexpr float kStarSpeed = 2.5f;
constexpr Vec2 kStarBox{1.5f, 0.8f};

}  // namespace

void Skill1__90005::OnAttackTrigger() {
    for (const Ref<Collider>& collider :
         Physics::OverlapCircleAll(Vec2(object().Position()), kBurstRadius, targetLayerMask)) {
        // The mask alone picks who is struck here; StrikeWithId passes over anything without a
        // health.
        if (collider) StrikeWithId(collider->object(), id, damage);
    }
}

void Skill1__90005::Destroy() {
    object().SetActive(false);
}

void Skill2__90005::OnAttackTrigger() {
    const Vec2 centre = Vec2(object().Position() + offset);
    for (const Ref<Collider>& collider : Physics::OverlapBoxAll(centre, size, targetLayerMask)) {
        if (!collider) continue;
        // Stun and damage are tested apart, so a thing with a health but no effects is still
        // struck, only not stunned.
        if (const Ref<IEffect> effect = collider->object().Get<IEffect>()) effect->Stun(kBlastStun);
        StrikeWithId(collider->object(), id, damage);
    }
}

void Skill2__90005::Destroy() {
    object().SetActive(false);
}

void Skill3__90005::Destroy() {
    object().SetActive(false);
}

void Skill4__90005::OnObjectReuse() {
    // A flight left from an earlier use would go on moving the star and land it a second time.
    flight_.Stop();
    object().SetRotation(0.f);
}

void Skill4__90005::DoMove() {
    const Vec3 from = object().Position();
    // The star is turned along its path, from the sky point where it was placed to its landing
    // point.
    object().SetRotation(MathUtils::AngelRotate(Vec2(from), Vec2(toPosition)));
    // As with the bolt, the speed is a rate over the whole path: 1 / 2.5 gives 0.4 s however far
    // the star falls.
    flight_ = StartRoutine(MotionUtils::Linear(
        from, toPosition, [this](Vec3 point) { object().SetPosition(point); }, [this] { Land(); }, kStarSpeed));
}

void Skill4__90005::Land() {
    // Sets the star exactly on its mark, the same point the box below is centred on.
    object().SetPosition(toPosition);
    const LayerMask mask = targetLayerMask.bits != 0 ? targetLayerMask : foes.mask;
    for (const Ref<Collider>& collider : Physics::OverlapBoxAll(Vec2(toPosition), kStarBox, mask)) {
        if (!collider || !foes.Hits(collider->object())) continue;
        const Ref<IHealth> health = HealthOf(collider->object());
        const Ref<IEffect> effect = collider->object().Get<IEffect>();
        // Unlike the stun blast, a star needs both: a foe with a health but no effects is neither
        // stunned nor struck.
        if (!health || !effect) continue;
        effect->Stun(timeStun);
        health->ApplyDamage(id, damage);
    }
    // The spirit answers to her: none rises once she has fallen.
    if (prefab61016 && player && !player->isDead && GameManager::Instance) {
        GameManager::Instance->PoolSpawnSoldier(prefab61016, toPosition, 0.f, *player);
    }
    // The tilt of the fall is undone before the landing clip plays.
    object().SetRotation(0.f);
    if (animator) {
        animator->SetTrigger("play");
    } else {
        // With no animator there is no clip to call Destroy, so the star would stay on the field.
        Destroy();
    }
}

void Skill4__90005::Destroy() {
    flight_.Stop();
    object().SetActive(false);
}

// Kael the Swordsman.

namespace {

constexpr int kCloudPool = 3;
constexpr int kBombPool = 6;
constexpr int kApprenticePool = 3;
constexpr float kSweepRadius = 0.1f;
constexpr float kCloudHeight = 0.25f;
// Kael's factors multiply atk, not atkMax. With atk 50 the poison gets 5, a bomb deals 75 and each
// strike of the dash 60.
constexpr float kCloudFactor = 0.1f;
constexpr int kBombs = 6;
constexpr float kBombScatter = 0.75f;
constexpr float kBombFactor = 1.5f;
constexpr float kDashFactor = 1.2f;
constexpr float kApprenticeStep = 0.25f;

}  // namespace

void Attack90006::Start() {
    const Ref<PoolManager> pool = PoolManager::instance();
    if (!pool) return;
    if (skill1Prefab) pool->CreatePool(skill1Prefab, kCloudPool, &pool->object());
    // The pool holds the six bombs of one cast. skill2Prefab gets no pool, because Skill3 makes
    // the dash anew and the dash destroys itself.
    if (skill3Prefab) pool->CreatePool(skill3Prefab, kBombPool, &pool->object());
    if (skill4Prefab) pool->CreatePool(skill4Prefab, kApprenticePool, &pool->object());
}

bool Attack90006::Guard() const {
    if (!InReach(*this)) return false;
    // The sound plays only once the guard has passed, so a swing with no foe in reach is silent.
    SoundManager::Play("90006AttackSFX", object().Position());
    return true;
}

void Attack90006::Attack1() {
    if (Guard()) HitWithId(RollDamage());
}

void Attack90006::Attack2() {
    if (Guard()) Splash(RollDamage(), kSweepRadius);
}

void Attack90006::Skill1() {
    if (!player) return;
    const PlayerController& hero = *player;
    SoundManager::Play("90006Skill1SFX", object().Position());
    const Ref<Object> cloud = PlaceObject(skill1Prefab, object().Position() + Vec3{0.f, kCloudHeight, 0.f});
    if (!cloud) return;
    if (const Ref<Skill1__90006> poison = cloud->Get<Skill1__90006>()) {
        poison->damage = static_cast<float>(hero.atk) * kCloudFactor;
        poison->_player = player;
        poison->foes = FoesOf(hero);
    }
}

void Attack90006::Skill2() {
    if (!player) return;
    const PlayerController& hero = *player;
    SoundManager::Play("90006Skill2SFX", object().Position());
    for (int i = 0; i < kBombs; ++i) {
        const Vec3 at = object().Position() + Vec3(Random::InUnitCircle() * kBombScatter, 0.f);
        // Names and numbers cross here: the second skill places skill3Prefab, and the third makes
        // skill2Prefab.
        const Ref<Object> dropped = PlaceObject(skill3Prefab, at);
        if (!dropped) continue;
        const Ref<Skill3__90006> bomb = dropped->Get<Skill3__90006>();
        if (!bomb) continue;
        // Outside the arena the bomb keeps the mask it already has; if that is empty, its burst
        // falls back to the mask of its foes.
        if (GameStatic::isPVPMode) bomb->targetLayerMask = hero.targetLayerMask;
        bomb->_player = player;
        bomb->id = hero.selfID;
        bomb->damage = static_cast<float>(hero.atk) * kBombFactor;
        bomb->foes = FoesOf(hero);
    }
}

void Attack90006::Skill3() {
    if (!player || !skill2Prefab) return;
    const PlayerController& hero = *player;
    const Ref<Object> made = skill2Prefab.Instantiate(object().Position());
    const Ref<Controller__90006_2> dash = made ? made->Get<Controller__90006_2>() : nullptr;
    if (!dash) {
        // Without its controller the new object has nothing to end it, so it is destroyed here.
        if (made) made->Destroy();
        return;
    }
    if (GameStatic::isPVPMode) dash->targetLayerMask = hero.targetLayerMask;
    // The mask has to be in place by now, as the first arrival searches with it. A null target is
    // allowed: Initialize then ends the dash.
    dash->Initialize(&object(), hero.target, static_cast<float>(hero.atk) * kDashFactor);
}

void Attack90006::Skill4() {
    if (!player) return;
    PlayerController& hero = *player;
    SoundManager::Play("90006Skill4SFX", object().Position());
    // The step is always to the right, whichever way Kael faces.
    const Ref<Object> made = PlaceObject(skill4Prefab, object().Position() + Vec3{kApprenticeStep, 0.f, 0.f});
    if (!made) return;
    if (const Ref<Controller91006> apprentice = made->Get<Controller91006>()) {
        // As strong as Kael at the level he fights at.
        const int level = std::max(1, hero.FightLevel());
        // Written after the object is placed, because OnObjectReuse sets atk to 0. Without a data
        // record it stays 0.
        if (hero.datable)
            apprentice->atk = Formula::CalcAtkHero(hero.datable->baseAtk, hero.datable->baseAtkRatio, level);
        apprentice->foes = FoesOf(hero);
        if (GameStatic::isPVPMode) apprentice->targetLayerMask = hero.targetLayerMask;
    }
    if (GameStatic::isPVPMode) hero.summoners.push_back(made);
}

// His poison cloud and bombs.

namespace {

constexpr float kCloudSeconds = 10.f;
constexpr float kBombSeconds = 10.f;
constexpr float kBombRadius = 0.5f;
constexpr float kFlashSeconds = 0.6f;

}  // namespace

void Skill1__90006::OnObjectReuse() {
    // The method is named by a string, which the compiler does not check against the real name.
    CallAfter(kCloudSeconds, "Destroy");
}

void Skill1__90006::Destroy() {
    object().SetActive(false);
}

void Skill1__90006::OnTriggerEnter(Collider& other) {
    const Object& found = other.object();
    if (!foes.Hits(found, true)) return;
    // Poison is given on entering, not while staying; a foe that leaves and walks in again is
    // poisoned anew.
    if (const Ref<IEffect> effect = found.Get<IEffect>()) effect->Poison(damage);
}

void Skill3__90006::OnObjectReuse() {
    // An enabled box is the mark of a live bomb. The burst switches it off, so each use has to
    // switch it on again.
    if (_box) _box->SetEnabled(true);
    CallAfter(kBombSeconds, "Destroy");
}

void Skill3__90006::Destroy() {
    object().SetActive(false);
}

void Skill3__90006::OnTriggerEnter(Collider& other) {
    // A spent bomb still lies on the field until its timer runs out, and this test keeps later
    // contacts from setting it off again.
    if (!_box || !_box->IsEnabled() || !foes.Hits(other.object())) return;
    SoundManager::Play("90006BoomSFX", object().Position());
    if (animator) animator->Play("skill_2b");
    const LayerMask mask = targetLayerMask.bits != 0 ? targetLayerMask : foes.mask;
    for (const Ref<Collider>& collider : Physics::OverlapCircleAll(Vec2(object().Position()), kBombRadius, mask)) {
        if (!collider) continue;
        const Object& caught = collider->object();
        // The castle is passed over even when it stands within the burst.
        if (caught.tag == "CampB") continue;
        const Ref<IHealth> health = HealthOf(caught);
        if (!health) continue;
        if (foes.arena) {
            health->ApplyDamageToNeighbourOject(damage, kSweepRadius);
        } else {
            health->ApplyDamage(id, damage);
        }
    }
    _box->SetEnabled(false);
}

void Skill4__90006::OnObjectReuse() {
    CallAfter(kFlashSeconds, "Destroy");
}

void Skill4__90006::Destroy() {
    object().SetActive(false);
}

// The chain dash.

void Controller__90006_2::Initialize(Ref<Object> hero, Ref<Object> t, float damage) {
    // Runs on the first call only. Every hop calls Initialize again, and without this the way home
    // would move to the last foe and the death handler would be added once per hop.
    if (!started_) {
        started_ = true;
        savePosition = object().Position();
        arena_ = GameStatic::isPVPMode;
        hero_ = hero ? hero->Get<PlayerController>() : nullptr;
        if (hero_) hero_->OnKilled.Add(this, &Controller__90006_2::OnHeroDeath);
    }
    Aim(t);
    // No foe, or no Kael to come back to: nothing to dash for.
    if (!target || !hero_ || hero_->isDead) {
        End();
        return;
    }
    // On later hops this changes nothing, as SetAway leaves at once when the state is the same.
    SetAway(true);
    // The foe's position is read once, so the dash flies to where it stood at the start of the
    // hop. The tween is set by speed: at 5 a second, a gap of 2 takes 0.4 s.
    Tween::Move(object(), target->Position(), kSpeed)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .OnComplete(*this, [this, damage] { Arrive(damage); });
}

void Controller__90006_2::Aim(Ref<Object> t) {
    // The old foe is let go before the new one is taken, so the dash listens to one foe at a time.
    // The argument is a copy of the reference, so clearing target does not clear it.
    DropTarget();
    target = t;
    if (!target) return;
    if (arena_) {
        _soldierBase = target->Get<SoldierBase>();
        if (_soldierBase) _soldierBase->OnKilled.Add(this, &Controller__90006_2::OnTargetDeath);
    } else {
        monsterBase = target->Get<MonsterBase>();
        if (monsterBase) monsterBase->OnKilled.Add(this, &Controller__90006_2::OnTargetDeath);
    }
}

void Controller__90006_2::DropTarget() {
    if (monsterBase) monsterBase->OnKilled.Remove(this, &Controller__90006_2::OnTargetDeath);
    if (_soldierBase) _soldierBase->OnKilled.Remove(this, &Controller__90006_2::OnTargetDeath);
    monsterBase = nullptr;
    _soldierBase = nullptr;
    target = nullptr;
}

void Controller__90006_2::OnTargetDeath() {
    // Its body may be handed out again as another unit: the strike on its way lands on no one.
    monsterBase = nullptr;
    _soldierBase = nullptr;
}

void Controller__90006_2::Arrive(float damage) {
    SoundManager::Play("90006Skill3SFX", object().Position());
    if (a__90006_2) a__90006_2->SetActive(false);
    if (b__90006_2) b__90006_2->SetActive(true);
    if (c__90006_2) c__90006_2->SetActive(false);
    // This local reference keeps the foe's record through the blow, even when the blow kills it
    // and OnTargetDeath clears the fields.
    const Ref<UnitBase> base = arena_ ? Ref<UnitBase>(_soldierBase.get()) : Ref<UnitBase>(monsterBase.get());
    if (base && base->iHealth) base->iHealth->ApplyDamage(damage);
    // Counts arrivals, not wounds: one at a foe that died on the way counts too.
    ++count;
    const Vec2 around = Vec2(centerPivot ? centerPivot->Position() : object().Position());
    overlap2D = Physics::OverlapCircle(around, radiusRange, targetLayerMask);
    const Ref<Object> found = overlap2D ? Ref<Object>(&overlap2D->object()) : nullptr;
    // The search returns a single collider. If that is the foe just struck, the chain is over,
    // even if others stand near.
    if (!found || found == target) {
        GoHome();
        return;
    }
    // The first arrival makes count 1 and the eighth makes it 8. This comes after the search, so
    // an eighth strike with no new foe at hand flies home instead of ending on the spot.
    if (count >= kMaxHits) {
        End();
        return;
    }
    Initialize(hero_ ? Ref<Object>(&hero_->object()) : nullptr, found, damage);
    // Initialize may have ended the dash, which clears target; then there is nothing to turn
    // towards.
    if (b__90006_2 && target) {
        b__90006_2->SetRotation(MathUtils::AngelRotate(Vec2(object().Position()), Vec2(target->Position())));
    }
}

void Controller__90006_2::GoHome() {
    // From here on the dash wants no foe, so it stops listening for a death. Kael stays away until
    // the flight home completes.
    DropTarget();
    if (a__90006_2) a__90006_2->SetActive(false);
    if (b__90006_2) b__90006_2->SetActive(false);
    if (c__90006_2) {
        c__90006_2->SetActive(true);
        c__90006_2->SetRotation(MathUtils::AngelRotate(Vec2(object().Position()), Vec2(savePosition)));
    }
    Tween::Move(object(), savePosition, kSpeed).SetSpeedBased().SetEase(Ease::Linear).OnComplete(*this, [this] {
        End();
    });
}

void Controller__90006_2::End() {
    DropTarget();
    // Kael is given back now, without waiting for OnDestroy, whose own call then finds nothing to
    // do.
    SetAway(false);
    object().Destroy();
}

void Controller__90006_2::OnHeroDeath() {
    // He falls where he stood, seen; the dash goes with him.
    End();
}

void Controller__90006_2::OnDestroy() {
    // However the dash goes, Kael comes back.
    SetAway(false);
    if (hero_) hero_->OnKilled.Remove(this, &Controller__90006_2::OnHeroDeath);
    DropTarget();
}

void Controller__90006_2::SetAway(bool away) {
    // Also protects a dash that never set off: away_ is still false, so End leaves Kael's stop
    // flag and box untouched.
    if (away == away_ || !hero_) return;
    away_ = away;
    PlayerController& hero = *hero_;
    if (away) {
        // The earlier value is kept so that a Kael who was already stopped is still stopped when
        // he comes back.
        heroWasStopped_ = hero.isStop;
        hero.isStop = true;
        if (hero.navAgent) hero.navAgent->Stop();
    } else {
        hero.isStop = heroWasStopped_;
    }
    // Only these two children are hidden. The hero object stays active, so his own components keep
    // running.
    for (const char* part : {"look", "bar"}) {
        if (const Ref<Object> child = hero.object().Child(part)) child->SetActive(!away);
    }
    // A fallen Kael keeps his box off, as his death left it.
    if (hero.boxCollider2D) hero.boxCollider2D->SetEnabled(!away && !hero.isDead);
}

// The apprentice.

namespace {

constexpr int kFlashPool = 10;

}  // namespace

void Controller91006::Start() {
    if (const Ref<PoolManager> pool = PoolManager::instance(); pool && bullet) {
        pool->CreatePool(bullet, kFlashPool, object().Parent());
    }
}

void Controller91006::OnObjectReuse() {
    // timeUpdate and isFacing are not reset here. isFacing must stay in step with the mirrored
    // scale of rootMotion, which also outlasts a use.
    atk = 0;  // its hero writes it
    atkSpeed = 1.6f;
    atkRange = 3.f;
    lookRange = 3.f;
    isDead = false;
    DropTarget();
    CallAfter(timeLive, "Dead");
}

void Controller91006::DropTarget() {
    // The handlers come off before the references are cleared, as they could not be reached
    // afterwards.
    if (monsterBase) monsterBase->OnKilled.Remove(this, &Controller91006::OnTargetDeath);
    if (_soldierBase) _soldierBase->OnKilled.Remove(this, &Controller91006::OnTargetDeath);
    target = nullptr;
    monsterBase = nullptr;
    _soldierBase = nullptr;
}

void Controller91006::Update() {
    if (isDead) return;
    if (!target || !target->IsActive()) {
        Search();
        return;
    }
    // Only the distance across counts: a foe 2 to the side stays in range however far above or
    // below it is.
    if (MathUtils::GetDistanceX(object().Position(), target->Position()) > atkRange) DropTarget();
    timeUpdate += Time::Delta();
    // The clock runs only while there is a foe. It starts at 2, above the 1.6 between swings, so a
    // newly made apprentice swings at its first foe without waiting.
    if (timeUpdate > atkSpeed) {
        timeUpdate = 0.f;
        if (animator) animator->SetTrigger(ANIMATOR_ATK1_TRIGGER);
    }
}

void Controller91006::Search() {
    DropTarget();
    const Vec2 around = Vec2(centerPivot ? centerPivot->Position() : object().Position());
    // Only the first collider found is looked at. If it is no fit foe, the apprentice stays
    // without one and searches again on the next Update.
    overlapCircle = Physics::OverlapCircle(around, lookRange, targetLayerMask);
    if (!overlapCircle) return;
    Object& found = overlapCircle->object();
    // Only a walking foe: a castle or a tower would hold the apprentice swinging at nothing for its whole life.
    if (!foes.Hits(found)) return;
    target = &found;
    if (foes.arena) {
        _soldierBase = found.Get<SoldierBase>();
        if (_soldierBase) _soldierBase->OnKilled.Add(this, &Controller91006::OnTargetDeath);
    } else {
        monsterBase = found.Get<MonsterBase>();
        if (monsterBase) monsterBase->OnKilled.Add(this, &Controller91006::OnTargetDeath);
    }
    const float x = object().Position().x, there = target->Position().x;
    // isFacing true means left, as with the heroes. At x 0 with a foe at -1 and isFacing false, he
    // flips; a foe at the same x turns him neither way.
    if ((there < x && !isFacing) || (there > x && isFacing)) Flip();
}

void Controller91006::Flip() {
    isFacing = !isFacing;
    if (!rootMotion) return;
    const Vec2 scale = rootMotion->localScale;
    rootMotion->SetLocalScale({-scale.x, scale.y});
}

void Controller91006::OnAttackTrigger() {
    // The swing's clip takes time, and the foe may have died or been dropped since it was
    // triggered.
    if (!target) return;
    const Ref<UnitBase> base = foes.arena ? Ref<UnitBase>(_soldierBase.get()) : Ref<UnitBase>(monsterBase.get());
    if (!base || !base->iHealth) return;
    SoundManager::Play("90006AttackSFXChild", object().Position());
    if (const Ref<PoolManager> pool = PoolManager::instance(); pool && bullet) {
        // The flash is placed before the blow: a blow that kills calls OnTargetDeath, which clears
        // target, and its position could no longer be read.
        pool->ReuseObject(bullet, target->Position());
    }
    base->iHealth->ApplyDamage(static_cast<float>(atk));
}

void Controller91006::OnTargetDeath() {
    // Here target is cleared too, unlike in the dash, so the next Update looks for a new foe.
    DropTarget();
}

void Controller91006::Dead() {
    // Stops Update, so he takes no new foe while his last clip plays; that clip ends him through
    // OnDeadTrigger.
    isDead = true;
    DropTarget();
    if (animator) {
        animator->SetTrigger(ANIMATOR_DEAD_TRIGGER);
    } else {
        Destroy();
    }
}

void Controller91006::OnDeadTrigger() {
    Destroy();
}

void Controller91006::Destroy() {
    // Repeated here for an apprentice switched off without passing through Dead; after Dead it
    // finds nothing left to drop.
    DropTarget();
    object().SetActive(false);
}

}  // namespace tv
