#pragma once

#include <string>

#include "attacks/attack_base.hpp"
#include "attacks/hero_attacks.hpp"
#include "platform/core/math.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/layer.hpp"
#include "utils/reusable.hpp"

namespace tv {

class Animator;
class BoxCollider;

/// Ysolde the Flamecaller, hero 90005: from afar she throws a bolt of fire from either hand, which flies after her
/// foe and bursts on it. Her skills:
/// 1. Fire burst: flames burst up where her foe stands and burn all who stand close.
/// 2. Stun blast: a blast of fire at her foe stuns and burns all in its reach.
/// 3. Fire rays: three rays of flame run out ahead of her and burn everyone they cross.
/// 4. Falling stars: three fires fall from the sky before her, stun and burn those they land on, and a fire spirit
///    rises from each.
class Attack90005 final : public PlayerAttackBase {
public:
    Template firePrefab;  ///< Her bolt, `Fire__90005`.
    Ref<Object> atk1Pos;  ///< Where the first bolt leaves her hand.
    Ref<Object> atk2Pos;  ///< Where the second does.
    Template skill1Prefab;
    Template skill2Prefab;
    Template skill3Prefab;  ///< Only the look of the rays: the rays themselves are hers.
    Template skill4Prefab;

    void Start() override;
    void Attack1() override;
    void Attack2() override;
    void Skill1() override;
    void Skill2() override;
    void Skill3() override;
    void Skill4() override;

private:
    /// A bolt from `hand` at the foe, when the hero guard lets it.
    void Fire(const Ref<Object>& hand) const;
};

/// Ysolde's bolt. It chases the foe for 1/7 s and bursts where it lands on whatever foe stands right there; its side
/// is written when it leaves her hand.
class Fire__90005 final : public BulletBase, public IReusable, public ContactListener {
public:
    Ref<BoxCollider> boxCollider;  ///< A trigger that only a clip of its own would switch on.
    Ref<PlayerController> _player;
    SkillFoes foes;
    LayerMask layerMask;  ///< Where its burst looks: its caster's tap layers.

    void OnObjectReuse() override;
    void Destroy() override;
    void LinearLaunchObject(Vec3 from, Ref<Object> to, float speed) override;
    void OnTriggerEnter(Collider& other) override;

private:
    bool Burns(const Object& found) const;
    void Burst();
    RoutineHandle flight_;
};

/// The fire burst. Its clip calls `OnAttackTrigger` as the flames leap: every foe within 0.4 is struck; the clip
/// ends with `Destroy`.
class Skill1__90005 final : public Component, public IReusable {
public:
    LayerMask targetLayerMask;
    int id = 0;
    float damage = 0.f;

    void OnObjectReuse() override {}
    void OnAttackTrigger();
    void Destroy() override;
};

/// The stun blast. Its clip calls `OnAttackTrigger` as it goes off: every foe in its box is stunned for 2.5 s and
/// struck; the clip ends with `Destroy`.
class Skill2__90005 final : public Component, public IReusable {
public:
    LayerMask targetLayerMask;
    Vec2 size{1.4f, 0.8f};
    Vec3 offset{0.f};
    int id = 0;
    float damage = 0.f;

    void OnObjectReuse() override {}
    void OnAttackTrigger();
    void Destroy() override;
};

/// The look of the fire rays, turned the way she faces; its clip ends with `Destroy`.
class Skill3__90005 final : public Component, public IReusable {
public:
    void OnObjectReuse() override {}
    void Destroy() override;
};

/// A falling star: it drops from high over the field onto its landing point in 0.4 s, stuns and burns the foes it
/// lands on, and a fire spirit rises there while its caster still stands. Its "play" clip ends with `Destroy`.
class Skill4__90005 final : public Component, public IReusable {
public:
    Ref<Animator> animator;
    Template prefab61016;  ///< The fire spirit.
    LayerMask targetLayerMask;
    Vec3 toPosition{0.f};
    int id = 0;
    float damage = 0.f;
    float timeStun = 0.f;
    Ref<PlayerController> player;
    SkillFoes foes;

    void OnObjectReuse() override;
    void DoMove();
    void Destroy() override;

private:
    void Land();
    RoutineHandle flight_;
};

/// Kael the Swordsman, hero 90006: a quick cut at his foe, and a sweep that also catches those beside it. His skills:
/// 1. Poison cloud: a cloud hangs where he stands for 10 s and poisons every foe that walks into it.
/// 2. Bombs: he scatters six bombs at his feet that burst on the first foe to step on them.
/// 3. Chain dash: he vanishes and darts from foe to foe, striking up to eight, then comes back.
/// 4. Apprentice: his young apprentice fights beside him for 30 s.
class Attack90006 final : public PlayerAttackBase {
public:
    Template skill1Prefab;
    Template skill2Prefab;  ///< The dash, made anew for each use.
    Template skill3Prefab;  ///< A bomb.
    Template skill4Prefab;  ///< The apprentice.

    void Start() override;
    void Attack1() override;
    void Attack2() override;
    void Skill1() override;
    void Skill2() override;
    void Skill3() override;
    void Skill4() override;

private:
    bool Guard() const;
};

/// Kael's poison cloud: every foe that walks into it is poisoned by `damage`; it goes 10 s after it appears.
class Skill1__90006 final : public Component, public IReusable, public ContactListener {
public:
    float damage = 0.f;
    Ref<PlayerController> _player;
    SkillFoes foes;

    void OnObjectReuse() override;
    void Destroy() override;
    void OnTriggerEnter(Collider& other) override;
};

/// One of Kael's bombs. The first foe to step on it sets it off: it bursts on all within 0.5, then lies spent until
/// it goes, 10 s after it was dropped.
class Skill3__90006 final : public Component, public IReusable, public ContactListener {
public:
    Ref<Animator> animator;
    LayerMask targetLayerMask;
    Ref<PlayerController> _player;
    int id = 0;
    float damage = 0.f;
    Ref<BoxCollider> _box;
    SkillFoes foes;

    void OnObjectReuse() override;
    void Destroy() override;
    void OnTriggerEnter(Collider& other) override;
};

/// A short-lived flash that goes 0.6 s after it appears.
class Skill4__90006 final : public Component, public IReusable {
public:
    Ref<Object> rootParent;

    void OnObjectReuse() override;
    void Destroy() override;
};

/// Kael's chain dash. While it runs Kael is away: unseen, untouchable by skills, standing still where he was, his
/// running effects and his clip going on. The dash darts to his foe and strikes it, then hops to the first foe
/// standing where it struck, up to eight strikes in all; it then flies home, or after the eighth ends where it is,
/// and Kael is back where he stood, able to fight. It ends at once, and shows him, if he falls meanwhile.
class Controller__90006_2 final : public Component {
public:
    Ref<Object> a__90006_2;  ///< The dash setting off.
    Ref<Object> b__90006_2;  ///< The dash striking and hopping.
    Ref<Object> c__90006_2;  ///< The dash coming home.
    Ref<Object> centerPivot;
    LayerMask targetLayerMask;
    Ref<Object> target;
    Ref<MonsterBase> monsterBase;
    Ref<SoldierBase> _soldierBase;
    Vec3 savePosition{0.f};
    float radiusRange = 0.5f;
    Ref<Collider> overlap2D;
    int count = 0;

    static constexpr float kSpeed = 5.f;
    static constexpr int kMaxHits = 8;

    /// Sends the dash at `t`, or ends it without one.
    void Initialize(Ref<Object> hero, Ref<Object> t, float damage);
    void OnDestroy() override;

private:
    void Arrive(float damage);
    void GoHome();
    /// Kael is back, and the dash is gone.
    void End();
    void Aim(Ref<Object> t);
    void DropTarget();
    void OnTargetDeath();
    void OnHeroDeath();
    void SetAway(bool away);

    Ref<PlayerController> hero_;
    bool started_ = false;
    bool away_ = false;
    bool heroWasStopped_ = false;
    bool arena_ = false;
};

/// Kael's apprentice, a small fighter at his side for `timeLive` s: it picks the first foe within `lookRange`, turns
/// to it and swings at it every `atkSpeed` s while it stays within `atkRange` across; then it bows out.
class Controller91006 final : public Component, public IReusable {
public:
    Ref<Animator> animator;
    Ref<Object> rootMotion;
    Ref<Object> centerPivot;
    LayerMask targetLayerMask;
    Template bullet;  ///< The flash of a swing landing.
    Ref<Object> target;
    Ref<MonsterBase> monsterBase;
    Ref<SoldierBase> _soldierBase;
    static constexpr const char* ANIMATOR_DEAD_TRIGGER = "dead";
    static constexpr const char* ANIMATOR_ATK1_TRIGGER = "atk1";
    float timeUpdate = 2.f;
    float timeLive = 30.f;
    bool isFacing = false;
    bool isDead = false;
    Ref<Collider> overlapCircle;
    int atk = 0;
    float atkSpeed = 1.6f;
    float atkRange = 3.f;
    float lookRange = 3.f;
    SkillFoes foes;  ///< Written by its hero at each call.

    void Start() override;
    void OnObjectReuse() override;
    void Update() override;
    void Flip();
    void OnAttackTrigger();
    void OnTargetDeath();
    void Dead();
    void OnDeadTrigger();
    void Destroy() override;

private:
    void DropTarget();
    void Search();
};

}  // namespace tv
