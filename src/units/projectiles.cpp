/*
 * Flies pooled shots to their landing point and deals their damage there. A launch starts a
 * routine or a tween that moves the object, and the end of that flight runs a hit test, after
 * which the shot bursts, fades or is switched off for its pool. Soldiers' and light shots read
 * their shooter, and monsters' shots their hypnosis flag, at launch, so the firing code must write
 * those fields first. The hit tests share one circle query and differ in the tags they accept.
 */
#include "units/projectiles.hpp"

#include <cmath>

#include "battle/game_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/content/reflect.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/time.hpp"
#include "state/game_static.hpp"
#include "units/health.hpp"
#include "units/soldier_controller.hpp"
#include "utils/motion_utils.hpp"

namespace tv {

// "Destroy" is listed by name, and `CallAfter` below asks for it by the same string, so a rename
// has to reach both.
TV_COMPONENT(BulletBaseClass, Component, id, damage, radiusAoe)
TV_COMPONENT(BulletBase, BulletBaseClass, spriteRenderer)
TV_COMPONENT(SoldierBullet, BulletBase, boxCollider, Destroy)
TV_COMPONENT(MonsterBullet, BulletBase, boxCollider, _anim, Destroy)
TV_COMPONENT(LightBullet, BulletBase, animator, boxCollider, Destroy)
TV_COMPONENT(BulletLauncher, Component, animator, boxCollider, Destroy)

namespace {

/// Seconds a monster's shot may live after its hand-out.
constexpr float kMonsterShotLife = 1.2f;
/// Seconds an arrow that hit nothing lies on the ground fading.
constexpr float kLieAndFade = 3.f;
/// A shell's speed, world units per second, and the reach of its hit.
constexpr float kShellSpeed = 5.f;
constexpr float kShellReach = 0.1f;

/// `visit(object, health)` for every collider on every layer within `radius` of `at` whose object, or its parent,
/// has a health, in the query's order.
template <class Visit>
void ForEachHit(Vec2 at, float radius, Visit&& visit) {
    // The visits go by collider, so an object with two colliders in the circle is visited once for
    // each.
    for (const Ref<Collider>& collider : Physics::OverlapCircleAll(at, radius)) {
        if (!collider) continue;
        Object& object = collider->object();
        // The health may come from the parent, but `visit` still gets the collider's own object,
        // and that is the one whose tag the hit tests compare.
        if (const Ref<IHealth> health = HealthOf(object)) visit(object, *health);
    }
}

// The blast shows at the unit that was hit, not at the shot's landing point.
void Explode(const Object& hit) {
    if (const Ref<GameManager> manager = GameManager::Instance) manager->addExplosive(hit.Position());
}

// Depth is left out of the distance. From (0, 0) to (3, 4) at speed 10 takes 0.5 s; a speed of 0
// or less gives 0 s instead of a division by zero.
float FlightSeconds(Vec3 from, Vec3 to, float speed) {
    return speed > 0.f ? glm::distance(Vec2(from), Vec2(to)) / speed : 0.f;
}

// False at home and for a shot without a shooter, so those hit monsters.
bool ShotByEnemyTeam(const Ref<SoldierController>& shooter) {
    return GameStatic::isPVPMode && shooter && shooter->isEnemy;
}

}  // namespace

// The shared flight.

float BulletBase::AngelRotate(Vec2 a, Vec2 b) {
    // The factor is 180 / pi. The way from (0, 0) to (1, 1) gives 45, and two equal points give 0.
    return std::atan2(b.y - a.y, b.x - a.x) * 57.29578f;
}

void BulletBase::FacingStep(Vec3 point) {
    // Must come before the move: the angle is measured from the old position, and once the object
    // stood on `point` it would come out as 0.
    object().SetRotation(AngelRotate(Vec2(object().Position()), Vec2(point)));
    object().SetPosition(point);
}

void BulletBase::FadeColor(Action OnFinish, float time) {
    StartRoutine(CoroutineUtils::Lerp(
        time, 1.f, 0.f,
        [this](float alpha) {
            if (spriteRenderer) spriteRenderer->color = Color{1.f, 1.f, 1.f, alpha};
        },
        [this, OnFinish = std::move(OnFinish)] {
            // The finish runs before the colour returns. When it switches the object off, as a
            // soldier's arrow does, the sprite turns opaque out of sight and is ready for the next
            // hand-out.
            if (OnFinish) OnFinish();
            if (spriteRenderer) spriteRenderer->color = Color{1.f, 1.f, 1.f, 1.f};
        }));
}

Routine ProjectileUtils::Curve(Vec2 from, Vec2 to, std::function<void(Vec2)> OnStep, Action OnFinish, float speed,
                               float gravity) {
    const float vx = to.x - from.x;
    // The added half of `gravity` cancels the fall at t = 1, so the curve ends on `to`. With both
    // ends at y 0 and gravity 8, `vy` is 4 and the middle lies at 4 x 0.5 - 4 x 0.25 = 1.
    const float vy = to.y + gravity * 0.5f - from.y;
    for (float t = 0.f; t < 1.f;) {
        // Capped at 1 so that a long frame cannot overshoot the landing. `speed` has to be above
        // 0, or t never grows and the finish never comes.
        t = std::min(1.f, t + Time::Delta() * speed);
        OnStep({from.x + vx * t, from.y + vy * t - gravity * 0.5f * t * t});
        co_await EndOfFrame();
    }
    if (OnFinish) OnFinish();
}

Routine ProjectileUtils::CurveObject(Vec2 from, Ref<Object> to, std::function<void(Vec2)> OnStep, Action OnFinish,
                                     float speed, float gravity) {
    Vec2 offset{0.f};
    if (to) {
        if (const Ref<BoxCollider> box = to->Get<BoxCollider>()) offset = box->offset;
    }
    // Without a target the shot aims at its own start: it rises and falls back there.
    Vec2 aim = to ? Vec2(to->Position()) + offset : from;
    for (float t = 0.f; t < 1.f;) {
        // A unit given back to its pool is parked far off the field: the shot keeps its last aim instead.
        if (to && to->IsActive()) aim = Vec2(to->Position()) + offset;
        // The curve is worked out anew each frame from the fixed start to the current aim. If the
        // target moves 1 unit at t = 0.5 the shot shifts by half a unit, and the full move is made
        // up by t = 1.
        const float vx = aim.x - from.x;
        const float vy = aim.y + gravity * 0.5f - from.y;
        t = std::min(1.f, t + Time::Delta() * speed);
        OnStep({from.x + vx * t, from.y + vy * t - gravity * 0.5f * t * t});
        co_await EndOfFrame();
    }
    if (OnFinish) OnFinish();
}

// Soldiers' arrows.

void SoldierBullet::Destroy() {
    // The flight is stopped before the object is switched off, so a curved shot given back early
    // runs no hit test.
    ctLaunch.Stop();
    ctLaunch = {};
    object().SetActive(false);
}

void SoldierBullet::LinearLaunch(Vec3 from, Vec3 to, float speed) {
    this->from = Vec2(from);
    this->to = Vec2(to);
    hitsSoldiers_ = ShotByEnemyTeam(_soldier);
    StartRoutine(MotionUtils::Linear(
        from, to, [this](Vec3 point) { FacingStep(point); },
        [this] {
            // The hit test reads the object's position, so it has to run before the arrow is given
            // back.
            HitTest();
            Destroy();
        },
        speed));
}

void SoldierBullet::CurveLaunch(Vec2 from, Vec2 to, float speed, float gravity, LandAction OnFinish) {
    this->from = from;
    this->to = to;
    hitsSoldiers_ = ShotByEnemyTeam(_soldier);
    if (OnFinish) callback = OnFinish;
    ctLaunch = StartRoutine(ProjectileUtils::Curve(
        from, to,
        [this](Vec2 point) {
            FacingStep({point, 0.f});
        },
        [this, OnFinish] {
            // Damage comes first, then the caller's finish with the landing point. Without a
            // finish the arrow stays where it landed and fades for 3 s before it is given back.
            HitTest();
            if (OnFinish) {
                OnFinish(object().Position());
                Destroy();
            } else {
                FadeColor([this] { Destroy(); }, kLieAndFade);
            }
        },
        speed, gravity));
}

void SoldierBullet::HitTest() {
    const bool explodes = static_cast<bool>(callback);
    ForEachHit(Vec2(object().Position()), radiusAoe, [&](Object& hit, IHealth& health) {
        // A shot of the arena's enemy team accepts only "Soldier"; other shots accept "Monster"
        // and the castle "CampB".
        const bool unit = hit.tag == (hitsSoldiers_ ? "Soldier" : "Monster");
        if (!unit && (hitsSoldiers_ || hit.tag != "CampB")) return;
        if (explodes) Explode(hit);
        if (unit) {
            // Units are hit with the attacker's id, for the kill count; the castle takes the bare
            // damage.
            health.ApplyDamage(id, damage);
        } else {
            health.ApplyDamage(damage);
        }
    });
}

// Monsters' shots.

void MonsterBullet::OnObjectReuse() {
    // An upper limit on the shot's life. A curved flight at speed 0.5 would need 2 s, so it is cut
    // off at 1.2 s and deals no damage.
    CallAfter(kMonsterShotLife, "Destroy");
}

void MonsterBullet::Destroy() {
    ctLaunch.Stop();
    ctLaunch = {};
    object().SetActive(false);
}

// With an impact clip the shot waits for the clip to end; otherwise a timer gives it back, after
// 0.15 s for a straight flight and 0.3 s for a curved one.
void MonsterBullet::Land(float giveBackAfter) {
    if (_anim) {
        _anim->SetTrigger("play");
    } else {
        CallAfter(giveBackAfter, "Destroy");
    }
}

void MonsterBullet::LinearLaunch(Vec3 /*from*/, Vec3 to, float speed) {
    hypnotised_ = isHypnotize;
    // Depth is taken from y, as in the curved flight, and the z of `to` is ignored.
    const Vec3 end{to.x, to.y, to.y};
    Tween::Move(object(), end, FlightSeconds(object().Position(), end, speed))
        .SetEase(Ease::Linear)
        .OnComplete(*this, [this] {
            // A shot given back before it arrived lands nowhere.
            if (!object().IsActive()) return;
            HitTest();
            Land(0.15f);
        });
}

void MonsterBullet::CurveLaunch(Vec2 from, Vec2 to, float speed, float gravity, LandAction OnFinish) {
    hypnotised_ = isHypnotize;
    if (OnFinish) callback = OnFinish;
    ctLaunch = StartRoutine(ProjectileUtils::Curve(
        from, to,
        [this](Vec2 point) {
            FacingStep({point, point.y});
        },
        [this, OnFinish] {
            HitTest();
            if (OnFinish) OnFinish(object().Position());
            Land(0.3f);
        },
        speed, gravity));
}

// Hypnosis swaps both tags at once: "Soldier" and "CampA" normally, "Monster" and "CampB" for a
// hypnotised shooter.
void MonsterBullet::HitTest() {
    const bool explodes = static_cast<bool>(callback);
    const std::string_view unitTag = hypnotised_ ? "Monster" : "Soldier";
    const std::string_view castleTag = hypnotised_ ? "CampB" : "CampA";
    ForEachHit(Vec2(object().Position()), radiusAoe, [&](Object& hit, IHealth& health) {
        const bool unit = hit.tag == unitTag;
        if (!unit && hit.tag != castleTag) return;
        if (explodes) Explode(hit);
        health.ApplyDamage(damage);
        if (!unit || !timeSlow) return;
        // Only units get this far, and the component asked for has to match the tag accepted
        // above. Towers take the damage but are not slowed.
        const Ref<UnitBase> base =
            hypnotised_ ? Ref<UnitBase>(hit.Get<MonsterBase>()) : Ref<UnitBase>(hit.Get<SoldierBase>());
        if (base && !base->isTower) base->Slow();
    });
}

// Light bolts.

void LightBullet::Destroy() {
    ctLaunch.Stop();
    ctLaunch = {};
    object().SetActive(false);
}

void LightBullet::LinearLaunch(Vec3 from, Vec3 to, float speed) {
    this->from = Vec2(from);
    this->to = Vec2(to);
    hitsSoldiers_ = ShotByEnemyTeam(_soldier);
    // The handle is kept so that `DestroyExplode` can stop the flight.
    ctLaunch = StartRoutine(MotionUtils::Linear(
        from, to, [this](Vec3 point) { FacingStep(point); },
        [this] {
            HitTest();
            // A bolt that met nothing is given back 3.3 s after landing: 3 s of fading, then 0.3 s
            // more.
            FadeColor([this] { CallAfter(0.3f, "Destroy"); }, kLieAndFade);
        },
        speed));
}

void LightBullet::HitTest() {
    ForEachHit(Vec2(object().Position()), radiusAoe, [&](Object& hit, IHealth& health) {
        const bool unit = hit.tag == (hitsSoldiers_ ? "Soldier" : "Monster");
        // In the arena only units count, whichever team fired; at home the castle is accepted too.
        if (!unit && (GameStatic::isPVPMode || hit.tag != "CampB")) return;
        DestroyExplode();
        if (unit) {
            health.ApplyDamage(id, damage);
        } else {
            health.ApplyDamage(damage);
        }
    });
}

void LightBullet::DestroyExplode() {
    if (animator) animator->SetTrigger("play");
    ctLaunch.Stop();
    ctLaunch = {};
    // The wait is a routine of its own, not kept in `ctLaunch`, so stopping the flight just above
    // does not cancel it. The burst clip has 0.5 s to show.
    StartRoutine(CoroutineUtils::WaitSeconds(0.5f, [this] { object().SetActive(false); }));
}

// Shells.

void BulletLauncher::Destroy() {
    object().SetActive(false);
}

void BulletLauncher::LinearLaunch(Vec3 to) {
    // Constant speed, so the time follows the distance: 5 units take 1 s.
    Tween::Move(object(), to, glm::distance(Vec2(object().Position()), Vec2(to)) / kShellSpeed)
        .SetEase(Ease::Linear)
        .OnComplete(*this, [this] {
            HitTest();
            // With an animator the shell stays active after the trigger, so that the clip can be
            // seen; only a shell without one is given back here.
            if (animator) {
                animator->SetTrigger("play");
            } else {
                Destroy();
            }
        });
}

void BulletLauncher::HitTest() {
    ForEachHit(Vec2(object().Position()), kShellReach, [&](Object& hit, IHealth& health) {
        // Compared with a single tag, so a shell hits one kind of target and passes over
        // everything else in reach.
        if (hit.tag != targetTag) return;
        health.ApplyDamage(atkDamage);
        if (animator) animator->SetTrigger("play");
    });
}

}  // namespace tv
