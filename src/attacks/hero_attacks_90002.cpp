#include "attacks/hero_attacks_90002.hpp"

#include <algorithm>

#include "platform/animation/animator.hpp"
#include "platform/content/reflect.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/random.hpp"
#include "platform/scene/time.hpp"
#include "state/formula.hpp"
#include "state/game_static.hpp"
#include "units/health.hpp"
#include "units/monster_controller.hpp"
#include "units/player_controller.hpp"
#include "units/soldier_controller.hpp"
#include "units/status_effects.hpp"
#include "utils/math_utils.hpp"
#include "utils/pool_manager.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(Attack90002, PlayerAttackBase, arrowAtk1, posAtk1, arrowSkill1, posSkill1, skill2Prefab, skill3Prefab,
             skill4Prefab)
TV_COMPONENT(HeroArrow, BulletBase, targetTag, _layerMask, Destroy)
TV_COMPONENT(Arrow__90002, HeroArrow)
TV_COMPONENT(Arrow__91002, HeroArrow, boxCollider)
TV_COMPONENT(Skill2__90002, Component, Destroy)
TV_COMPONENT(Skill3__90002, BulletBaseClass, targetLayerMask, pivotPoint, size, targetTag, OnEventAttack, Destroy)
TV_COMPONENT(Controller__91002, Component, animator, rootMotion, centerPivot, targetLayerMask, data, bullet, posAtk1,
             timeUpdate, timeLive, isFacing, OnAttackTrigger, OnDeadTrigger, Dead, Destroy)

namespace {

/// Copies kept ready.
constexpr int kArrowPool = 10, kHailPool = 20, kThornPool = 3, kWardenPool = 5, kWindPool = 3;
/// Shares of a flight per second: her arrow's, the hail's (drawn for each arrow) and a warden's.
constexpr float kArrowSpeed = 2.5f, kHailSlowest = 1.f, kHailFastest = 2.f, kWardenArrowSpeed = 2.f;
/// The pull on an arrow in flight: it rises an eighth of this over the straight line.
constexpr float kArrowGravity = 9.81f;
/// World units round the landing point that an arrow strikes.
constexpr float kArrowReach = 0.01f;
/// Seconds an arrow that hit nothing lies before it is gone.
constexpr float kLieAndFade = 3.f;
/// World units round her foe that the horn tip's jab reaches.
constexpr float kJabRadius = 0.1f;
/// The hail strikes no more foes than this.
constexpr int kHailArrows = 7;
/// Fleetfoot: her pace times this, for so long.
constexpr double kFleet = 2.0;
constexpr float kFleetSeconds = 8.f;
/// Thornfall strikes this many times her attack.
constexpr float kThornFactor = 2.f;
/// Wardens rise on her line across the lane: from this many steps below her to this many above, a step apart; two
/// at most. She steps this far back to make room.
constexpr int kWardens = 2, kLowestStep = -2, kHighestStep = 9;
constexpr float kWardenStep = 0.5f, kStepBack = 0.5f;
/// Seconds the wind round her feet lasts.
constexpr float kWindSeconds = 8.f;

/// The blow, side and layers of an arrow she or a warden looses.
void Arm(HeroArrow& arrow, float damage, bool enemyTeam, LayerMask layers) {
    arrow.targetTag = enemyTeam ? "Soldier" : "Monster";
    arrow._layerMask = layers;
    arrow.damage = damage;
}

/// An arrow of `prefab` taken from its pool at `muzzle`, or none.
Ref<HeroArrow> TakeArrow(const Template& prefab, const Object& muzzle) {
    const Ref<PoolManager> pool = PoolManager::instance();
    const Ref<Object> copy = pool && prefab ? pool->ReuseObject(prefab, muzzle.Position()) : nullptr;
    return copy ? copy->Get<HeroArrow>() : nullptr;
}

}  // namespace

// The ranger.

void Attack90002::Start() {
    const Ref<PoolManager> pool = PoolManager::instance();
    if (!pool) return;
    // The arrows, the thorns and the wardens stay where they were loosed or rose; the wind goes with her.
    const std::pair<const Template*, int> loose[] = {
        {&arrowAtk1, kArrowPool}, {&arrowSkill1, kHailPool}, {&skill3Prefab, kThornPool}, {&skill4Prefab, kWardenPool}};
    for (const auto& [prefab, size] : loose) {
        if (*prefab) pool->CreatePool(*prefab, size, &pool->object());
    }
    if (skill2Prefab) pool->CreatePool(skill2Prefab, kWindPool, &object());
}

void Attack90002::Attack1() {
    if (!player || !player->target || !player->RaycastChecking()) return;
    const PlayerController& hero = *player;
    const Object& muzzle = posAtk1 ? *posAtk1 : object();
    const Ref<HeroArrow> arrow = TakeArrow(arrowAtk1, muzzle);
    if (!arrow) return;
    Arm(*arrow, RollDamage(), hero.isEnemy, hero.layerMask);
    arrow->CurveLaunchObject(Vec2(muzzle.Position()), hero.target, kArrowSpeed);
    SoundManager::Play("ArrowAttackSFX", object().Position());
}

void Attack90002::Attack2() {
    if (!player || !player->target || !Cast().targetBase || !player->RaycastChecking()) return;
    AttackRelays::MeleeSound(object());
    Splash(RollDamage(), kJabRadius);
}

void Attack90002::Skill1() {
    if (!player) return;
    const PlayerController& hero = *player;
    SoundManager::Play("90002Skill1SFX", object().Position());
    // The hail reaches as far as her shots: the skill waits for a foe in that reach and never misses it.
    const std::vector<Ref<Collider>> found =
        Physics::OverlapCircleAll(Vec2(object().Position()), hero.Reach(), hero.targetLayerMask);
    const Object& muzzle = posSkill1 ? *posSkill1 : object();
    const int count = std::min(static_cast<int>(found.size()), kHailArrows);
    for (int i = 0; i < count; ++i) {
        if (!found[i]) continue;
        const Ref<HeroArrow> arrow = TakeArrow(arrowSkill1, muzzle);
        if (!arrow) return;
        Arm(*arrow, static_cast<float>(hero.atk), hero.isEnemy, hero.layerMask);
        arrow->CurveLaunchObject(Vec2(muzzle.Position()), &found[i]->object(),
                                 Random::Range(kHailSlowest, kHailFastest));
    }
}

void Attack90002::Skill2() {
    if (!player || player->isDead) return;
    PlayerController& hero = *player;
    SoundManager::Play("90002Skill2SFX", object().Position());
    // Her pace runs through the same effects as every other change of speed, so a stun or slow that overlaps it
    // hands back what it took when either ends.
    using Value = StatusEffects::Value;
    const Template wind = skill2Prefab;
    hero.statusEffects.Start(
        StatusEffects::Kind::Haste,
        {.duration = kFleetSeconds,
         .changes = {StatusEffects::Times(Value::PlaySpeed, kFleet), StatusEffects::Times(Value::LookAhead, kFleet),
                     StatusEffects::Times(Value::MoveSpeed, kFleet),
                     StatusEffects::Times(Value::AttackInterval, 1.0 / kFleet)},
         .show = [this, wind] {
             const Ref<Object> gust = PlaceObject(wind, object().Position());
             // A gust from another ranger's pool is brought home, so that it follows this one.
             if (gust) gust->SetParent(&object());
             return gust;
         }});
}

void Attack90002::Skill3() {
    if (!player || !player->target) return;
    const PlayerController& hero = *player;
    SoundManager::Play("90002Skill3SFX", hero.target->Position());
    const Ref<Object> copy = PlaceObject(skill3Prefab, hero.target->Position());
    if (!copy) return;
    copy->SetLocalScale({hero.isFacing ? -1.f : 1.f, 1.f});
    const Ref<Skill3__90002> thorns = copy->Get<Skill3__90002>();
    if (!thorns) return;
    // In the arena it strikes the team she is not on, whichever that is.
    thorns->foes = FoesOf(hero);
    if (thorns->foes.arena) {
        thorns->targetLayerMask = thorns->foes.mask;
        thorns->targetTag = thorns->foes.tag;
    }
    thorns->damage = kThornFactor * static_cast<float>(hero.atk);
}

void Attack90002::Skill4() {
    if (!player) return;
    PlayerController& hero = *player;
    SoundManager::Play("90002Skill4SFX", object().Position());
    const Ref<PoolManager> pool = PoolManager::instance();
    const Vec3 at = object().Position();
    int placed = 0;
    for (int step = kLowestStep; step <= kHighestStep && placed < kWardens; ++step) {
        const Vec3 point = at + Vec3{0.f, kWardenStep * static_cast<float>(step), 0.f};
        if (!hero.navAgent || !hero.navAgent->IsValidPoint(Vec2(point))) continue;
        const Ref<Object> copy =
            pool && skill4Prefab ? pool->ReuseObject(skill4Prefab, {Vec2(point), point.y}) : nullptr;
        if (!copy) break;
        ++placed;
        if (const Ref<Controller__91002> warden = copy->Get<Controller__91002>()) warden->Serve(player);
    }
    object().SetPosition(Vec2(at) + Vec2{-kStepBack, 0.f});
}

// Arrows.

void HeroArrow::CurveLaunchObject(Vec2 from, Ref<Object> to, float speed) {
    arena_ = GameStatic::isPVPMode;
    StartRoutine(ProjectileUtils::CurveObject(
        from, std::move(to),
        [this](Vec2 point) {
            FacingStep({point, 0.f});
        },
        [this] {
            CheckCollision();
            if (!object().IsActive()) return;
            FadeColor([this] { Destroy(); }, kLieAndFade);
        },
        speed, kArrowGravity));
}

void HeroArrow::CheckCollision() {
    bool hit = false;
    for (const Ref<Collider>& collider :
         Physics::OverlapCircleAll(Vec2(object().Position()), kArrowReach, _layerMask)) {
        if (!collider) continue;
        Object& found = collider->object();
        const bool struck = arena_ ? found.tag == targetTag : found.tag == "Monster" || found.tag == "CampB";
        if (!struck) continue;
        if (const Ref<IHealth> health = HealthOf(found)) {
            health->ApplyDamage(damage);
            hit = true;
        }
    }
    if (hit) Destroy();
}

void HeroArrow::Destroy() {
    StopAllRoutines();
    if (spriteRenderer) spriteRenderer->color = Color{1.f, 1.f, 1.f, 1.f};
    object().SetActive(false);
}

// Skill objects.

void Skill2__90002::OnObjectReuse() {
    CallAfter(kWindSeconds, "Destroy");
}

void Skill3__90002::OnEventAttack() {
    const Vec2 centre = Vec2((pivotPoint ? *pivotPoint : object()).Position());
    const LayerMask mask = foes.mask.bits != 0 ? foes.mask : targetLayerMask;
    for (const Ref<Collider>& collider : Physics::OverlapBoxAll(centre, size, mask)) {
        if (!collider || !foes.Hits(collider->object(), !foes.arena)) continue;
        if (const Ref<IHealth> health = HealthOf(collider->object())) health->ApplyDamage(damage);
    }
}

// The wardens.

void Controller__91002::Start() {
    if (started_) return;
    started_ = true;
    const Ref<PoolManager> pool = PoolManager::instance();
    if (pool && bullet) pool->CreatePool(bullet, kArrowPool, object().Parent());
}

void Controller__91002::OnObjectReuse() {
    isDead = false;
    ClearTarget();
    selfTransform = &object();
    int level = 1;
    const int hero = GameStatic::heroSelected;
    if (hero >= 0 && hero < static_cast<int>(GameStatic::HeroPrefs.size())) level = GameStatic::HeroPrefs[hero].m_level;
    atk = data ? static_cast<float>(Formula::CalcAtkHero(data->baseAtk, data->baseAtkRatio, level)) : 0.f;
    CallAfter(timeLive, "Dead");
}

void Controller__91002::Serve(const Ref<PlayerController>& ranger) {
    _player = ranger;
    if (!ranger) return;
    targetLayerMask = ranger->targetLayerMask;
    layerMask = ranger->layerMask;
    isEnemy = ranger->isEnemy;
    // In the arena the warden strikes at its ranger's arena level, not at the player's chosen hero's.
    if (GameStatic::isPVPMode && data) {
        atk = static_cast<float>(Formula::CalcAtkHero(data->baseAtk, data->baseAtkRatio, ranger->FightLevel()));
    }
}

void Controller__91002::Update() {
    if (isDead || !data) return;
    const bool arena = GameStatic::isPVPMode;
    if (!target) {
        const Vec2 centre = Vec2((centerPivot ? *centerPivot : object()).Position());
        overlapCircle = Physics::OverlapCircle(centre, data->lookRange, targetLayerMask);
        if (!overlapCircle) {
            ClearTarget();
            return;
        }
        Object& found = overlapCircle->object();
        if (arena) {
            _soldierBase = found.Get<SoldierBase>();
            if (!_soldierBase) return;
            _soldierBase->OnKilled.Add(this, &Controller__91002::OnTargetDeath);
        } else {
            monsterBase = found.Get<MonsterBase>();
            if (!monsterBase) return;
            monsterBase->OnKilled.Add(this, &Controller__91002::OnTargetDeath);
        }
        target = &found;
        LookTarget(found);
        return;
    }
    if (MathUtils::GetDistanceX(object().Position(), target->Position()) > data->atkRange) {
        ClearTarget();
        return;
    }
    timeUpdate += Time::Delta();
    if (timeUpdate <= data->atkSpeed) return;
    timeUpdate = 0.f;
    if (animator) animator->SetTrigger("atk1");
    LookTarget(*target);
}

void Controller__91002::OnAttackTrigger() {
    if (!target) return;
    const bool arena = GameStatic::isPVPMode;
    if (!arena && !monsterBase) return;
    const Object& muzzle = posAtk1 ? *posAtk1 : object();
    const Ref<HeroArrow> arrow = TakeArrow(bullet, muzzle);
    if (!arrow) return;
    Arm(*arrow, atk, arena && isEnemy, layerMask);
    arrow->CurveLaunchObject(Vec2(muzzle.Position()), target, kWardenArrowSpeed);
}

void Controller__91002::Dead() {
    isDead = true;
    ClearTarget();
    if (animator) animator->SetTrigger("dead");
}

void Controller__91002::LookTarget(const Object& at) {
    const float x = at.Position().x, own = object().Position().x;
    if ((x < own && !isFacing) || (x > own && isFacing)) Flip();
}

void Controller__91002::Flip() {
    isFacing = !isFacing;
    if (rootMotion) rootMotion->SetLocalScale({-rootMotion->localScale.x, rootMotion->localScale.y});
}

void Controller__91002::ClearTarget() {
    // A target given up is a death no longer heard of.
    if (monsterBase) monsterBase->OnKilled.Remove(this, &Controller__91002::OnTargetDeath);
    if (_soldierBase) _soldierBase->OnKilled.Remove(this, &Controller__91002::OnTargetDeath);
    target = nullptr;
    monsterBase = nullptr;
    _soldierBase = nullptr;
}

}  // namespace tv
