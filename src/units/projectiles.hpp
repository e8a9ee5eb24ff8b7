#pragma once

#include <functional>
#include <string>

#include "platform/animation/tween.hpp"
#include "platform/scene/object.hpp"
#include "utils/coroutine_utils.hpp"
#include "utils/reusable.hpp"

namespace tv {

class Animator;
class BoxCollider;
class SoldierController;
class SpriteRenderer;

using LandAction = std::function<void(Vec3)>;

/// The blow that a projectile carries. The firing code writes all of it before each launch: nothing is reset on
/// hand-out.
class BulletBaseClass : public Component {
public:
    int id = 0;             ///< Attacker id, for blows that count kills.
    float damage = 0.f;     ///< The raw blow.
    float radiusAoe = 0.f;  ///< World units around the landing point.
};

/// A pooled projectile: it flies by itself, turning along its way, runs one hit test where it lands and gives itself
/// back. `speed` is the share of the flight per second, so a flight lasts 1 / speed seconds.
///
/// The side it hits is taken when it is launched: a later change of its shooter (hypnosis ending, death) does not
/// turn it.
class BulletBase : public BulletBaseClass {
public:
    Ref<SpriteRenderer> spriteRenderer;
    bool isHypnotize = false;  ///< Fired by a hypnotised monster: hits the enemy side.

    virtual void LinearLaunch(Vec3 /*from*/, Vec3 /*to*/, float /*speed*/) {}
    /// Towards the object as it moves.
    virtual void LinearLaunchObject(Vec3 /*from*/, Ref<Object> /*to*/, float /*speed*/) {}
    virtual void CurveLaunch(Vec2 /*from*/, Vec2 /*to*/, float /*speed*/) {}
    /// A parabola `gravity` / 8 above the straight line at its middle; `OnFinish` gets the landing point.
    virtual void CurveLaunch(Vec2 /*from*/, Vec2 /*to*/, float /*speed*/, float /*gravity*/, LandAction /*OnFinish*/) {}
    virtual void CurveLaunchObject(Vec2 /*from*/, Ref<Object> /*to*/, float /*speed*/) {}

    /// Degrees of the way from `a` to `b`, -180..180.
    static float AngelRotate(Vec2 a, Vec2 b);
    /// Fades the sprite out over `time` seconds, calls `OnFinish`, then makes it opaque again.
    void FadeColor(Action OnFinish, float time);

protected:
    /// Turns towards `point` and moves there.
    void FacingStep(Vec3 point);
};

/// A soldier's arrow, stone or bolt. Hits monsters and the enemy castle; in the arena, the team its shooter is not on.
class SoldierBullet final : public BulletBase, public IReusable {
public:
    Ref<BoxCollider> boxCollider;
    Ref<SoldierController> _soldier;  ///< Its shooter, read in the arena.
    Vec2 from{0.f}, to{0.f};
    RoutineHandle ctLaunch;
    LandAction callback;  ///< The finish of the last curved launch that had one; it also makes hits explode.

    using BulletBase::CurveLaunch;
    void OnObjectReuse() override {}
    void Destroy() override;
    void LinearLaunch(Vec3 from, Vec3 to, float speed) override;
    void CurveLaunch(Vec2 from, Vec2 to, float speed, float gravity, LandAction OnFinish) override;

private:
    void HitTest();
    bool hitsSoldiers_ = false;  ///< Taken at launch.
};

/// A monster's shot. Hits the player's side, or the enemy side when fired by a hypnotised monster. Given back at
/// the latest 1.2 s after it was handed out.
class MonsterBullet final : public BulletBase, public IReusable {
public:
    Ref<BoxCollider> boxCollider;
    Ref<Animator> _anim;  ///< An impact clip, whose end calls `Destroy`.
    RoutineHandle ctLaunch;
    LandAction callback;
    bool timeSlow = false;  ///< The blow also slows.

    using BulletBase::CurveLaunch;
    void OnObjectReuse() override;
    void Destroy() override;
    /// Slides from where it stands to `to` at depth `to.y`, without turning; `speed` in world units a second here.
    void LinearLaunch(Vec3 from, Vec3 to, float speed) override;
    void CurveLaunch(Vec2 from, Vec2 to, float speed, float gravity, LandAction OnFinish) override;

private:
    void HitTest();
    void Land(float giveBackAfter);
    bool hypnotised_ = false;  ///< Taken at launch.
};

/// A bolt of light: flies straight, bursts on what it hits, or lies and fades.
class LightBullet final : public BulletBase, public IReusable {
public:
    Ref<Animator> animator;
    Ref<BoxCollider> boxCollider;
    Ref<SoldierController> _soldier;
    Vec2 from{0.f}, to{0.f};
    RoutineHandle ctLaunch;

    void OnObjectReuse() override {}
    void Destroy() override;
    void LinearLaunch(Vec3 from, Vec3 to, float speed) override;

private:
    void HitTest();
    void DestroyExplode();
    bool hitsSoldiers_ = false;
};

/// A shell moved by a tween at 5 units a second, hitting what carries `targetTag` within 0.1 of where it lands.
class BulletLauncher final : public Component, public IReusable {
public:
    Ref<Animator> animator;
    Ref<BoxCollider> boxCollider;
    float atkDamage = 0.f;
    std::string targetTag;

    void OnObjectReuse() override {}
    void Destroy() override;
    void LinearLaunch(Vec3 to);

private:
    void HitTest();
};

/// Flights for a projectile's own routines.
struct ProjectileUtils {
    /// A frame-stepped parabola: t grows by the frame's scaled time x speed up to 1, and each step gets
    /// (from.x + Vx t, from.y + Vy t - gravity t^2 / 2) with Vx = to.x - from.x, Vy = to.y + gravity / 2 - from.y. It
    /// lands exactly on `to`; the finish comes at the first step that finds t at 1.
    static Routine Curve(Vec2 from, Vec2 to, std::function<void(Vec2)> OnStep, Action OnFinish, float speed,
                         float gravity);
    /// The same towards the object's position plus its box collider's offset as it moves; once the object is gone or
    /// given back to its pool, on to where it last stood.
    static Routine CurveObject(Vec2 from, Ref<Object> to, std::function<void(Vec2)> OnStep, Action OnFinish,
                               float speed, float gravity);
};

}  // namespace tv
