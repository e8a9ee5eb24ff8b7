#pragma once

#include <string>
#include <vector>

#include "platform/content/template.hpp"
#include "platform/scene/layer.hpp"
#include "state/data_assets.hpp"
#include "units/status_effects.hpp"
#include "units/unit_bases.hpp"

namespace tv {

class Animator;
class BoxCollider;
class Collider;
class NavAgent;
class PVPController;
struct SoldierPrefs;

/// A soldier of the player's side (and, in the arena, of either team): the camp soldiers, the legend soldiers and
/// the units that skills bring. It heads for the enemy castle (in the arena, the first unit of the other team),
/// turns on the nearest enemy within 3 units, stops once that one is in reach and starts an attack clip every
/// `atkSpeed` seconds; the clip's events land the moves of its attack component. Its death leaves its side, and
/// the end of the death clip gives it back to the pool.
///
/// Each hand-out from the pool is a fresh soldier: stats rolled again from `datable`, its level and the stage,
/// flags and effects cleared, standing.
class SoldierController : public SoldierBase {
public:
    enum class State { Standing = 0, Chasing = 1, Attacking = 2 };

    /// Set by nothing here; while set the soldier does nothing. Every reset clears it.
    bool isStop = false;

    // Set on the template.
    int selfID = 0;  ///< The unit id: its stats, its clips' triggers, and the attacker id of its blows.
    Ref<Animator> animator;
    Ref<NavAgent> navAgent;
    Ref<BoxCollider> boxCollider;  ///< The body; its height places the centre point.
    Ref<Object> rootMotion;        ///< What a turn mirrors.
    Asset<SoldierItemBase> datable;
    LayerMask layerMask;  ///< Read by attack components.
    LayerMask _enemyLayer;

    // Its side.
    LayerMask selfLayerMask;
    std::string _nameLayerMask;  ///< The name of the layer it seeks opponents on.
    std::string selfTag;
    bool isEnemy = false;  ///< On the arena's enemy team.
    Ref<PVPController> _pvpController;
    int levelPVP = 0;

    // Its aim.
    State currentState = State::Standing;
    int typeTarget = 0;  ///< 1 when the target is the enemy castle or came from the goal search, 0 for a unit.
    Vec2 goal{0.f};      ///< Where it walks while no enemy is within 3 units.
    Ref<Object> target;
    Ref<MonsterBase> monsterBase;        ///< The target's base outside the arena.
    Ref<SoldierBase> _soldierBase;       ///< The target's base in the arena.
    bool hasTarget = false;              ///< The target is in reach: attacking.
    bool isFacing = false;               ///< Faces left.
    float probIndex = 0.f;               ///< The move `EventAttack` lands: 0 `Attack1` .. 5 `Skill3`.
    Ref<SoldierController> soldier;      ///< Itself, from its first frame.
    std::vector<Ref<Object>> summoners;  ///< The units it summoned.

    // Stats, rolled at each hand-out.
    float currentHp = 0.f, hp = 0.f;
    int atk = 0, atkMin = 0, atkMax = 0, armor = 0;
    float atkRange = 0.f;                       ///< In use this frame, world units.
    float atkSpeed = 0.f;                       ///< Seconds between attacks, counted while no attack clip plays.
    float moveSpeed = 0.f;                      ///< World units a second.
    float cdSkill = 0.f;                        ///< Seconds between special moves; 0 or less: none.
    float rangeSkill = 0.f;                     ///< Reach while the special move is due.
    float rangeNormal = 0.f;                    ///< Reach otherwise.
    const SoldierPrefs* soldierPref = nullptr;  ///< The stored record of a soldier that is not a camp soldier.

    // The fight.
    bool isGodFire = false;     ///< Set by 61005's move: its third attack and the skill's reach.
    bool isSpecialAtk = false;  ///< The last attack started was the special move.
    bool isAnimationRunning = false;
    float timeElapsed = 0.f;  ///< Seconds since the last special move.
    int totalVerticalRays = 5;
    float timeUpdate = 3.f;          ///< Seconds towards the next attack; a hand-out keeps it.
    float timeRefreshFinding = 0.f;  ///< Seconds of chase without reach; a hand-out keeps it.
    float verticalDistanceBetweenRays =
        3.f;  ///< The centre's height above the feet, world units, from the first frame.
    float _lookAheadDistance = 0.5f, _avoidRadius = 0.1f;  ///< The agent's, while it walks to its goal.
    bool isLock = false;                                   ///< Locked by a status effect: the frame step does nothing.

    /// The timed effects on it, with their routines, visuals and changed values.
    StatusEffects statusEffects{*this};

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    Vec2 centerPoint() const override;
    /// The set-up of a fresh soldier; the pool calls it after placing the copy, and the first frame again.
    void OnObjectReuse() override;

    /// The tag and layers of its side: in the arena an enemy soldier takes the monsters'.
    virtual void SetUpTagPVP();
    /// The death step: a second call does nothing.
    virtual void Dead();
    /// Aims at the enemy castle (in the arena, the other team's first unit) and sets off.
    virtual void TargetFinding();
    /// The death clip's end: nonzero removes the object, zero gives it back to the pool.
    virtual void EventDeadComplete(int hasPool);

    /// Drops the target: the next frame searches again.
    void FindNewTarget();
    void Flip();
    /// Ends every status effect at once, without its end step. At a death the values they changed go back; at a
    /// hand-out, where the stats were just worked out afresh, they are left.
    void ResetAllEffect();

    // Status effects: each keeps this soldier's numbers and visual, and is ignored on a dead soldier or while the
    // same effect runs. The forms without arguments of the poison and the push stay the base's empty ones.
    using SoldierBase::Poison;
    using SoldierBase::PushAndSlow;
    void SpeedUp() override;
    void BuffDragon(float time) override;
    void Wrath() override;
    /// Every attack event heals 100.
    void RecoverHp() override;
    void RecoverHp(float time, float rate, int hp) override;
    void Lock(float time) override;
    void Slow() override;
    void ArmorBreaking(float time) override;
    void Poison(float health) override;
    void Stun(float time) override;
    void LifeSteal() override;
    void Hypnotize() override;
    void Silent(float time) override;
    void PushAndStun(float time, bool isDir) override;
    void PushAndSlow(bool isDir) override;
    void Mist(int armor, float time) override;
    void Importal(float time) override;
    void Rope(float _time, float damagePer, const Template& effect) override;
    /// Moves it to the side of `side` ("Soldier" or "Monster"): tag, layers, the arena's lists.
    void RemoveHypnotize(std::string_view side);

    // The clips' events.
    void OnAnimationStart();
    void OnAnimationEnd();
    void TriggerAttack1();
    void TriggerAttack2();
    void TriggerAttack3();
    void TriggerSkill1();
    void TriggerSkill2();
    void TriggerSkill3();
    void EventAttack();

private:
    /// The set-up; `firstFrame` keeps the facing and hypnosis that the unit was given before it.
    void SetUp(bool firstFrame);
    void RollStats();
    void CaclulateHealthPVP();

    void Standing();
    void Chasing();
    void Attacking();
    void CheckTarget(const std::vector<Ref<Collider>>& found);
    void OnTargetDeath();
    bool RaycastChecking() const;
    void NullTarget();
    void OnDestinationReached();
    void FaceMotion();
    void ClearTarget();
    void ManualAttack();
    void SpecialAttack();

    /// Before a triggered move: life steal, then a reflecting target strikes back.
    void AttackStep();
    void ReflectStep();
    void Trigger(void (IAttack::*move)());

    bool PVP() const;
    LayerMask EnemyMask() const;
    void BindEffects();
    /// The soldier and its summons change sides, and start again from standing.
    void SwitchSides(bool hypnotised);
    /// Nothing takes an effect once it has died.
    bool Affected() const { return !isDead; }

    bool started_ = false;
    bool onMinimap_ = false;
};

}  // namespace tv
