#pragma once

#include <functional>

#include "platform/scene/layer.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/routine.hpp"
#include "units/projectiles.hpp"
#include "units/unit_bases.hpp"

namespace tv {

class Animator;
class BoxCollider;
class Image;
class PolygonCollider;
class SoldierBase;
struct EventParam;

/// What every tower on a map shares, whichever side it stands on: it joins its side at its first frame, takes
/// blows in whole hit points whatever their form, shows its bar for a moment when a blow finds it hidden, and falls
/// once: the fall clip's `Dead` event removes it. Towers stand on the map and are never pooled.
///
/// `Side` is `SoldierBase` for the player's towers and `MonsterBase` for the enemy's.
template <class Side>
class Tower : public Side, public IHealth {
public:
    Ref<Animator> animator;
    Ref<BoxCollider> box2D;
    Ref<Object> canvasHealth;
    Ref<Image> imgFill;
    Ref<PolygonCollider> boxObstacle;  ///< May be none; shown and hidden with the bar, removed with the tower.

    int _hp = 0, _curHP = 0;
    float _timeInterval = 0.f;
    bool _dead = false;

    void OnCreate() override;
    void Start() override;

    /// Every form is the plain blow on the tower alone: a splash on a tower hurts only the tower, and who dealt the
    /// blow counts for nothing. Blows on a fallen tower do nothing.
    void ApplyDamage(float damage) override;
    void ApplyDamage(int /*id*/, float damage) override { ApplyDamage(damage); }
    void ApplyDamageToNeighbourOject(float damage, float /*radius*/) override { ApplyDamage(damage); }
    void ApplyDamageToNeighbourOject(int /*id*/, float damage, float /*radius*/) override { ApplyDamage(damage); }
    void AdditionHealth(int /*hp*/) override {}

    void Active();
    void DeActive();
    /// The fall clip's last event.
    void Dead();

protected:
    /// The full hit points at stage index `stage`.
    virtual int HitPoints(int stage) const = 0;
    /// How long the bar shows after the blow that showed it.
    virtual float BarSeconds() const { return 0.5f; }
    /// Hit points centred above the foot.
    virtual float CentreHeight() const = 0;
    /// A blow that the tower outlived.
    virtual void OnHurt() {}
    /// After the fall has been marked, before the death notice.
    virtual void OnFall() {}

    Vec2 Foot() const;
    /// The sight and reload of a tower that shoots: `target` becomes the first collider's object on `mask` within
    /// `range` of the foot, or none. While one is in sight the reload runs; true means a shot is due now, and the
    /// reload starts again.
    bool ShotDue(Ref<Object>& target, LayerMask mask, float range, float period);

public:
    Vec2 centerPoint() const override { return Foot() + Vec2{0.f, CentreHeight()}; }
};

/// The player's tower: shoots at a monster within 2 of its foot once a second. On a stage whose mission forbids the
/// castle's losing hit points, a blow that it outlives loses the battle.
class TowerA final : public Tower<SoldierBase> {
public:
    static constexpr float kRange = 2.f;
    static constexpr float kPeriod = 1.f;
    static constexpr float kShotSpeed = 8.f;
    static constexpr float kShotSplash = 0.2f;

    LayerMask layerMask;  ///< The layers searched for targets.
    Ref<Object> atp1, atp2;
    Template bullet;  ///< A `TowerBullet`.
    Ref<MonsterBase> _monsterBase;
    Ref<Object> _target;
    int _damage = 0;

    void OnCreate() override;
    void Update() override;

    /// Hit points at stage index `stage`.
    static int HitPointsAt(int stage);
    static int DamageAt(int stage);

protected:
    int HitPoints(int stage) const override { return HitPointsAt(stage); }
    float CentreHeight() const override { return 0.5f; }
    void OnHurt() override;
};

/// The enemy's towers: hit points and blows grow 4 or 5 per cent a stage; a fall counts towards the towers
/// destroyed.
class EnemyTower : public Tower<MonsterBase> {
protected:
    float BarSeconds() const override { return 0.75f; }
    float CentreHeight() const override { return 0.3f; }
    void OnFall() override;
};

/// A bolt thrower: shoots at a soldier within 2.5 of its foot every 2 s.
class TowerB final : public EnemyTower {
public:
    static constexpr float kRange = 2.5f;
    static constexpr float kPeriod = 2.f;
    static constexpr float kShotSpeed = 10.f;

    LayerMask layerMask;
    Ref<Object> attackPoint;
    Template bullet;  ///< Expected to hurt the player's side: only its `damage` is written.
    Ref<SoldierBase> _soldierBase;
    Ref<Object> _target;
    int _damage = 0;

    void OnCreate() override;
    void Update() override;

    static int HitPointsAt(int stage);
    static int DamageAt(int stage);

protected:
    int HitPoints(int stage) const override { return HitPointsAt(stage); }
    float BarSeconds() const override { return 0.5f; }
};

/// A mortar: every 5 s it lobs a shell at a soldier within 7.5 of its foot that stands more than 1 to its left.
class TowerB2 final : public EnemyTower {
public:
    static constexpr float kRange = 7.5f;
    static constexpr float kPeriod = 5.f;
    static constexpr float kDeadZone = 1.f;
    static constexpr float kShellSpeed = 0.5f;
    static constexpr float kShellGravity = 5.f;

    LayerMask layerMask;
    Ref<Object> attackPoint;
    Template bullet;  ///< A `TowerB2Bullet`.
    Ref<SoldierBase> _soldierBase;
    Ref<Object> _target;
    int _damage = 0;

    void OnCreate() override;
    void Update() override;
    /// The "atk1" clip's event: the shell leaves, unless its target has died or gone since the clip began.
    void TriggerAttack();

    static int HitPointsAt(int stage);
    static int DamageAt(int stage);

protected:
    int HitPoints(int stage) const override { return HitPointsAt(stage); }
};

/// A den: shoots nothing, and from the battle's start calls four monsters out every 10 s.
class TowerB3 final : public EnemyTower {
public:
    static constexpr float kPeriod = 10.f;

    Template monster1, monster3;
    bool isStart = false;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnGameStart(const EventParam& param);
    /// The "skill1" clip's event.
    void TriggerSkill();

    static int HitPointsAt(int stage);

protected:
    int HitPoints(int stage) const override { return HitPointsAt(stage); }
    float CentreHeight() const override { return 0.6f; }
};

/// A tower's bolt: flies straight or in an arc and hurts every monster within its splash radius where it lands,
/// on behalf of its `id`. Hits explode when it holds a finish from an arcing launch.
class TowerBullet final : public BulletBase, public IReusable {
public:
    Ref<BoxCollider> boxCollider;
    Vec2 from{0.f}, to{0.f};
    RoutineHandle ctLaunch;
    LandAction callback;

    using BulletBase::CurveLaunch;
    void OnObjectReuse() override {}
    void Destroy() override;
    void LinearLaunch(Vec3 from, Vec3 to, float speed) override;
    void CurveLaunch(Vec2 from, Vec2 to, float speed, float gravity, LandAction OnFinish) override;

private:
    void CheckCollisionObject();
};

/// The mortar's shell: an arc with its shadow on the ground below, a burst where it lands, and its blow on every
/// soldier within 0.5 there.
class TowerB2Bullet final : public BulletBase, public IReusable {
public:
    static constexpr float kReach = 0.5f;

    Ref<BoxCollider> boxCollider;
    Ref<Object> shadow;
    Template effectBoom;
    LayerMask targetLayerMask;
    RoutineHandle ctLaunch;
    LandAction callback;

    using BulletBase::CurveLaunch;
    void OnObjectReuse() override {}
    void Destroy() override;
    void LinearLaunch(Vec3 from, Vec3 to, float speed) override;
    void CurveLaunch(Vec2 from, Vec2 to, float speed, float gravity, LandAction OnFinish) override;

private:
    void HurtSoldiers(const std::vector<Ref<Object>>& hit);
    std::vector<Ref<Object>> Collect() const;
};

}  // namespace tv
