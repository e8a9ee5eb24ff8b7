#pragma once

#include <string>

#include "attacks/attack_base.hpp"
#include "attacks/hero_attacks.hpp"
#include "state/data_assets.hpp"
#include "utils/reusable.hpp"

namespace tv {

class Animator;
class Collider;

/// Wren, the ranger: an arrow loosed in an arc at her foe, and a jab of her bow's horn tip at one who comes
/// close. Both land only while the foe is still within her reach. Her skills:
/// 1. Hail of arrows: one arrow at each of up to seven foes around her.
/// 2. Fleetfoot: for 8 s she runs, draws and looses twice as fast.
/// 3. Thornfall: a hedge of thorns bursts from the ground where her foe stands and strikes all round it twice as hard.
/// 4. Wardens: two echoes of herself rise beside her and shoot at the foes near them for a while.
class Attack90002 final : public PlayerAttackBase {
public:
    Template arrowAtk1;     ///< Her arrow, `Arrow__90002`.
    Ref<Object> posAtk1;    ///< Where it leaves her bow.
    Template arrowSkill1;   ///< The hail's arrows.
    Ref<Object> posSkill1;  ///< Where they leave.
    Template skill2Prefab;  ///< The wind round her feet while she is fleet, `Skill2__90002`.
    Template skill3Prefab;  ///< The thorns, `Skill3__90002`.
    Template skill4Prefab;  ///< A warden, `Controller__91002`.

    void Start() override;
    void Attack1() override;
    void Attack2() override;
    void Skill1() override;
    void Skill2() override;
    void Skill3() override;
    void Skill4() override;
};

/// An arrow that arcs onto a moving mark and strikes what it finds at its landing: outside the arena the monsters
/// and the enemy castle, in it whatever carries `targetTag`. One that hits nothing lies and fades.
class HeroArrow : public BulletBase, public IReusable {
public:
    std::string targetTag = "Monster";
    LayerMask _layerMask;

    void CurveLaunchObject(Vec2 from, Ref<Object> to, float speed) override;
    void OnObjectReuse() override {}
    void Destroy() override;

private:
    void CheckCollision();
    bool arena_ = false;  ///< Taken at launch.
};

/// The ranger's own arrow.
class Arrow__90002 final : public HeroArrow {};

/// A warden's arrow.
class Arrow__91002 final : public HeroArrow {
public:
    Ref<Collider> boxCollider;
};

/// The wind round the ranger's feet while she is fleet; it dies down 8 s after it rises.
class Skill2__90002 final : public Component, public IReusable {
public:
    void OnObjectReuse() override;
    void Destroy() override { object().SetActive(false); }
};

/// The hedge of thorns. Its clip calls `OnEventAttack` as the thorns break the ground: every foe in its box takes
/// `damage` once; the clip then calls `Destroy`.
class Skill3__90002 final : public BulletBaseClass, public IReusable {
public:
    LayerMask targetLayerMask;
    Ref<Object> pivotPoint;  ///< The centre of the box.
    Vec2 size{1.6f, 0.7f};
    std::string targetTag = "Monster";
    SkillFoes foes;  ///< Whom it strikes, written at the cast.

    void OnObjectReuse() override {}
    void OnEventAttack();
    void Destroy() override { object().SetActive(false); }
};

/// A warden: an echo of the ranger that stands where it rose, looks for the nearest foe within `data.lookRange`,
/// keeps it while it stays within `data.atkRange` across and shoots at it every `data.atkSpeed` seconds, until its
/// `timeLive` is up. It has no health and belongs to no side's list.
class Controller__91002 final : public Component, public IReusable {
public:
    Ref<Animator> animator;
    Ref<Object> rootMotion;
    Ref<Object> centerPivot;
    LayerMask targetLayerMask;
    Asset<HeroItemBase> data;
    Template bullet;
    Ref<Object> posAtk1;
    Ref<Object> target;
    Ref<MonsterBase> monsterBase;
    Ref<SoldierBase> _soldierBase;
    Ref<PlayerController> _player;
    float timeUpdate = 2.f;
    float timeLive = 10.f;
    bool isFacing = false;
    bool isDead = false;
    Ref<Collider> overlapCircle;
    Ref<Object> selfTransform;
    float atk = 0.f;
    bool isEnemy = false;  ///< Its ranger's team in the arena, taken when it rises.
    LayerMask layerMask;   ///< What its arrows strike, taken from its ranger when it rises.

    void Start() override;
    void Update() override;
    void OnObjectReuse() override;
    void Destroy() override { object().SetActive(false); }

    void OnAttackTrigger();
    void OnDeadTrigger() { Destroy(); }
    void Dead();
    void OnTargetDeath() { ClearTarget(); }
    void LookTarget(const Object& at);
    void Flip();
    /// Follows the ranger that raised it: her team and what her arrows strike.
    void Serve(const Ref<PlayerController>& ranger);

private:
    /// Forgets the target and stops hearing of its death.
    void ClearTarget();
    bool started_ = false;
};

}  // namespace tv
