#pragma once

#include <string>

#include "platform/physics/physics.hpp"
#include "platform/scene/layer.hpp"
#include "state/data_assets.hpp"
#include "units/status_effects.hpp"
#include "units/unit_bases.hpp"

namespace tv {

class Animator;
class BoxCollider;
class NavAgent;
struct EventParam;

/// A monster of the enemy side: it walks towards the player's castle and fights what it meets through its attack
/// component. Each frame it heads for the castle, turns on the nearest unit that comes within 3 units, stops when a
/// ray of its attack length along its facing hits something on its target layers, and then starts an attack clip
/// every `atkSpeed` seconds; the clip's events run the move. A hypnotised monster fights monsters and the enemy castle.
///
/// Which clip it starts is chosen by its id from the move tables in code; an id without an entry starts none, and
/// fights only through what its own clips call.
class MonsterController : public MonsterBase {
public:
    enum class State { None, Standing, Chasing, Attacking };

    // Set on the template.
    Ref<Animator> animator;
    Ref<NavAgent> navAgent;
    Ref<BoxCollider> boxCollider;
    Ref<Object> rootMotion;  ///< Mirrored by a turn.
    Asset<MonsterItemBase> monsterItemBase;
    int selfID = 0;
    LayerMask selfLayerMask;
    LayerMask targetLayerMask;                           ///< Searched and ray-cast for targets.
    float _lookAheadDistance = 0.f, _avoidRadius = 0.f;  ///< The agent's, while walking to the castle.

    Ref<Object> selfTransform;
    std::string selfTag;
    State currentState = State::None;
    Ref<Object> target;
    Ref<SoldierBase> soldierBase;
    Ref<MonsterBase> monsterBase;  ///< The target's base while hypnotised.
    int typeTarget = 0;            ///< 1 when the target is a castle and `goal` is the aim.
    Vec2 goal{0.f};
    bool isDead = false;
    float probIndex = 0.f;  ///< Which move `EventAttack` runs, truncated.

    float hp = 0.f;  ///< The maximum.
    float currentHp = 0.f;
    int atk = 0, atkMin = 0, atkMax = 0, armor = 0;
    float atkRange = 0.f;   ///< The ray's length this frame, world units.
    float atkSpeed = 0.f;   ///< Seconds between attack starts.
    float moveSpeed = 0.f;  ///< World units per second.
    float cdSkill = 0.f;    ///< Seconds without a finished clip before the special move is due.
    int killReward = 0;
    float rangeSkill = 0.f, rangeNormal = 0.f;  ///< The ray's length with the special due, and otherwise.
    bool isSpecialAtk = false;
    bool isAnimationRunning = false;
    bool hasTarget = false;
    bool isFacing = false;  ///< Faces left.
    bool isBomb = false;

    int totalVerticalRays = 3;
    float timeElapsed = 0.f;                  ///< The skill timer, seconds.
    float timeRefreshFinding = 0.f;           ///< Seconds of chasing without reaching the target.
    float timeUpdate = 3.f;                   ///< The attack rhythm; kept across reuse.
    float verticalDistanceBetweenRays = 0.f;  ///< World units; the centre is this high above the feet.
    float _diffMode = 1.f;                    ///< The play mode's difficulty factor.
    RaycastHit raycastHit;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    /// A fresh unit with the stats of the current stage and mode.
    void OnObjectReuse() override;

    Vec2 centerPoint() const override;
    /// Above the head, where hit words show.
    Vec2 topPoint() const;

    /// Dies: pays the kill reward, rolls a pickup, leaves its side and the minimap. Nothing on a dead unit.
    void Dead();
    /// Bomb mode: it drops its target, shortens its reach and runs at double speed.
    void DoExplosive();
    /// Takes `object` as its target and hears of its death.
    void TargetableObject(Ref<Object> object);
    void GameEnded(const EventParam& param);

    // The clips' events.
    void OnAnimationStart();
    /// The clip has ended: the skill timer starts again.
    void OnAnimationEnd();
    void TriggerAttack1();
    void TriggerAttack2();
    void TriggerAttack3();
    void TriggerSkill1();
    void TriggerSkill2();
    void TriggerSkill3();
    void EventAttack();
    void EventDeadComplete();

    /// The timed effects on it, with their routines, visuals and changed values.
    StatusEffects statusEffects{*this};

    /// Ends every effect without its end step. At a death the values they changed go back; at a hand-out, where
    /// the stats were just worked out afresh, they are left.
    void ResetAllEffect();

    // Status effects: each keeps a monster's numbers and visual, and is ignored on a dead monster or while the same
    // effect runs. The others stay the base's empty ones.
    using MonsterBase::PushAndSlow;
    using MonsterBase::RecoverHp;
    void Slow() override;
    /// Knocked a unit back from its facing over half a second, then slowed.
    void PushAndSlow() override;
    void Rope(float _time, float damagePer, const Template& effect) override;
    /// Fights for the player for 10 s, off the enemy's list and out of every search of the sides.
    void Hypnotize() override;
    /// A tenth of its full hit points every second for 10 s.
    void Poison() override;
    void Poison(float health) override;
    /// Frozen still for 4 s.
    void Freeze() override;
    /// 150 at once.
    void Thunder() override;
    void ArmorBreaking(float time) override;
    void Stun(float time) override;
    void IncreaseDamage(float percent, float time) override;
    void IncreaseDef(float percent, float time) override;
    void RecoverHp(float time, float rate, int hp) override;

private:
    void NoneState();
    void StandingState();
    void ChasingState();
    void AttackingState();
    void TargetFinding();
    void CheckTarget(const std::vector<Ref<Collider>>& colliders);
    /// Takes the target's base by its side and hears of its death, once.
    void WatchTarget();
    bool RaycastChecking();
    void Flip();
    void NullTarget();
    void OnTargetDeath();
    void OnDestinationInvalid() {}
    void OnDestinationReached();
    void ManualAttack();
    void SpecialAttack();
    void calculateDistanceBetweenRays();
    /// The x of what it aims at: the castle's point, or the target itself.
    float AimX() const;
    /// Unhooks from the target's death notice and forgets the target and both its bases.
    void ForgetTarget();
    /// After a skill relay, or a hypnotised one's plain hit in its place.
    void SkillRelay(void (IAttack::*skill)());
    void AfterMove();
    Ref<UnitBase> TargetBase() const;
    /// The trigger of a move table's choice, or none.
    const char* Choose(int pick) const;

    void BindEffects();
    /// The monster changes sides, and starts again from standing.
    void SwitchSides(bool hypnotised);

    Ref<UnitBase> watched_;  ///< Whose death notice it hears.
};

}  // namespace tv
