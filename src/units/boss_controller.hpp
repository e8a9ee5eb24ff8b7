#pragma once

#include <string>
#include <vector>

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

/// A stage's boss. Until the last wave it guards the point where it first stood: it idles around it, takes on the
/// player's units that come within 3 units and walks back once its foe stands 3 units or more to the left of it.
/// From the last wave on it hunts the nearest unit of the player's side like a monster. Its death pays nothing;
/// the battle is won by the enemy castle's fall.
///
/// Which clip it starts is chosen by its id from the move table in code; an id without an entry starts none.
class BossController : public MonsterBase {
public:
    enum class State { None = 0, Standing = 1, Chasing = 2, Attacking = 3 };

    // Set on the template.
    Ref<Animator> animator;
    Ref<NavAgent> navAgent;
    Ref<BoxCollider> boxCollider;
    Ref<Object> rootMotion;  ///< Mirrored by a turn.
    Asset<MonsterItemBase> monsterItemBase;
    int selfID = 0;
    LayerMask selfLayerMask;
    LayerMask targetLayerMask;                           ///< Searched and ray-cast for foes.
    float _lookAheadDistance = 1.f, _avoidRadius = 0.f;  ///< The agent's, while it walks.

    Ref<Object> selfTransform;
    State currentState = State::Standing;
    Ref<Object> target;
    Ref<SoldierBase> soldierBase;
    int typeTarget = 0;  ///< 1 when the target is the player's castle and `goal` is the aim.
    Vec2 goal{0.f};
    bool isDead = false;
    std::string selfTag;
    float probIndex = 0.f;  ///< Which move `EventAttack` runs, truncated.

    float currentHp = 0.f;
    float hp = 0.f;  ///< The maximum.
    int atk = 0, atkMin = 0, atkMax = 0, armor = 0;
    float atkRange = 0.f;   ///< The rays' length, world units.
    float atkSpeed = 0.f;   ///< Seconds between attack starts.
    float moveSpeed = 0.f;  ///< World units a second.
    float cdSkill = 0.f;    ///< Seconds between special moves; 0 or less: none.
    int killReward = 0;     ///< Not paid: a boss's fall pays nothing.
    bool isSpecialAtk = false;
    bool isFacing = false;  ///< Faces left.
    float verticalDistanceBetweenRays = 0.f;
    float timeElapsed = 0.f;  ///< The skill timer, seconds.
    int totalVerticalRays = 4;
    float timeWait = 0.f;  ///< Seconds of idling before it picks another spot near its post.
    float timeUpdate = 3.f;
    float timeRefreshFinding = 0.25f;
    float _diffMode = 1.f;
    bool isAnimationRunning = false;
    bool hasTarget = false;
    bool isLastWave = false;  ///< The last wave has come: it hunts instead of guarding. Kept across reuse.
    RaycastHit raycastHit;
    Vec3 startPosition{0.f};  ///< The post it guards: where it stood at its first frame.

    /// The timed effects on it, with their routines, visuals and changed values.
    StatusEffects statusEffects{*this};

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    /// A fresh boss of the current stage and mode, its effects cleared.
    void OnObjectReuse() override;
    Vec2 centerPoint() const override;

    /// Dies: leaves its side and the minimap. Nothing on a dead boss.
    void Dead();
    /// Takes `object` as its target and hears of its death.
    void TargetableObject(Ref<Object> object);
    void OnGameLastWave(const EventParam& param);
    void GameEnded(const EventParam& param);

    // The clips' events: each relay runs its move, then a reflecting target strikes back.
    void OnAnimationStart();
    void OnAnimationEnd();
    void TriggerAttack1();
    void TriggerAttack2();
    void TriggerAttack3();
    void TriggerSkill1();
    void TriggerSkill2();
    void TriggerSkill3();
    void EventAttack();
    void EventDeadComplete();

    /// Ends every effect without its end step; at a death the values they changed go back.
    void ResetAllEffect();

    // Status effects, as a monster takes them but for a boss's own numbers. The others stay the base's empty ones:
    // a boss is never stunned, its armour never broken.
    using MonsterBase::Poison;
    using MonsterBase::PushAndSlow;
    using MonsterBase::RecoverHp;
    void Slow() override;
    void PushAndSlow() override;
    void Rope(float _time, float damagePer, const Template& effect) override;
    void Hypnotize() override;
    /// A fifth of what is left of its hit points every second for 8 s.
    void Poison() override;
    void Freeze() override;
    void Thunder() override;
    void IncreaseDamage(float percent, float time) override;
    void RecoverHp(float time, float rate, int hp) override;

private:
    void BindEffects();
    void calculateDistanceBetweenRays();
    void RollStats();

    /// Before the last wave: guards its post.
    void CaseNotLastWave();
    void NoneState();
    void StandingState();
    void ChasingState();
    void AttackingState();
    void TargetFinding();
    void ChooseAttack();
    void ManualAttack();
    void SpecialAttack();
    bool RaycastChecking();
    void Flip();
    void FaceMotion();
    void DropTarget();
    void OnTargetDeath();
    void OnDestinationInvalid() {}
    void OnDestinationReached();
    float AimX() const;
    void Watch(const Ref<SoldierBase>& base);
    void Relay(void (IAttack::*move)());
    void SwitchSides(bool hypnotised);

    Ref<SoldierBase> watched_;  ///< Whose death notice it hears.
};

}  // namespace tv
