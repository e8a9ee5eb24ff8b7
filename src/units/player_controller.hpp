#pragma once

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/template.hpp"
#include "platform/scene/layer.hpp"
#include "state/data_assets.hpp"
#include "state/event_manager.hpp"
#include "units/status_effects.hpp"
#include "units/unit_bases.hpp"

namespace tv {

class Animator;
class BoxCollider;
class CameraManager;
class GameManager;
class NavAgent;
class PVPController;
struct HeroPrefs;

/// The hero: the one unit of the player's side that the player steers. A tap on the field walks it there, a tap on
/// a monster or the enemy castle sends it to fight that; left to itself it takes the nearest enemy within its look
/// range, and it heals a tenth of its hit points every 2 s once 5 s have passed without a blow. Its clips' events
/// run the attack component on the same object.
///
/// Needs on its object: an `Animator` with the hero's parameters ("run", "deadbool", "atk1" to "atk3", and the
/// "skill1bool".. of its skill clips), a `NavAgent`, a `BoxCollider`, the `PlayerHealth` and an attack component. Each
/// spawn is a fresh copy; a dead hero parks itself at the end of its death clip and is never used again.
class PlayerController : public SoldierBase {
public:
    enum class State { Standing = 0, Chasing = 1, Attacking = 2 };

    // Set on the template.
    bool isStop = false;  ///< Does nothing at all while set.
    Ref<Animator> animator;
    Ref<BoxCollider> boxCollider2D;
    Ref<NavAgent> navAgent;
    Ref<Object> RootMotion;  ///< Mirrored to turn the hero.
    LayerMask selfLayerMask;
    LayerMask layerMask;        ///< What a tap can land on.
    LayerMask targetLayerMask;  ///< Enemies in reach.
    Asset<HeroItemBase> datable;
    std::vector<Asset<SkillItemBase>> skillable;  ///< Skill n at n - 1.
    int selfID = 0;                               ///< The hero id 90001..90007.
    bool isFacing = false;                        ///< True while it faces left.
    Ref<Object> centerPivot;                      ///< The middle of its body, where heal numbers rise.

    State currentState = State::Standing;
    float verticalDistanceBetweenRays = 0.f;  ///< World units from the feet to the centre point.
    std::string selfTag;
    float timeWaitAutoHP = 0.f;  ///< Seconds since it was last hurt; its health resets it.
    std::vector<Ref<Object>> summoners;

    Ref<Object> target;
    Ref<MonsterBase> monsterBase;   ///< The target's record in a campaign battle.
    Ref<SoldierBase> _soldierBase;  ///< The target's record in the arena.
    int typeTarget = 0;             ///< 1 while the target is the enemy castle, walked to by `goal`.
    Vec2 goal{0.f};
    Vec2 mouseTargetPosition{0.f};
    int totalVerticalRays = 3;
    bool isAnimationRunning = false;  ///< An attack or skill clip plays.
    bool isUseSkill = false;
    bool isMouseTarget = false;  ///< Following a tap instead of its own search.
    bool isInvokeQueue = false;
    int indexSkill = 0;
    int atkIndex = 0;  ///< Which plain attack the current clip deals, 0..2.
    float timeAtkWaiting = 3.f;
    std::array<float, 3> probsAtk{};
    float timeAutoHP = 0.f;
    /// At most one skill command waiting for a target in reach.
    std::deque<std::function<void()>> queueSkillAction;

    int hp = 0;  ///< The maximum.
    int def = 0;
    int atk = 0, atkMin = 0, atkMax = 0;
    float atkSpeed = 0.f;                                                      ///< Seconds between attack choices.
    float moveSpeed = 0.f, atkRange = 0.f, rangeSkill = 0.f, lookRange = 0.f;  ///< World units (a second).
    int levelPVP = 0;
    bool isEnemy = false;  ///< In the arena: on the opponent's team.
    Ref<PVPController> _pvpController;
    HeroPrefs* heroPref = nullptr;
    Ref<CameraManager> cameraManager;
    bool isLock = false;  ///< Locked by a status effect: the frame step does nothing.

    /// The timed effects on it, with their routines, visuals and changed values.
    StatusEffects statusEffects{*this};

    void OnCreate() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;

    Vec2 centerPoint() const override;

    float CurrentHp() const { return currentHp_; }
    /// Raises the hero's hit-point event with (hit points, maximum).
    void SetCurrentHp(float hp);

    /// Stats from the data, the level and the rune; full health.
    void Initialize();
    /// The level the hero fights at: its arena level in the arena, the selected hero's record elsewhere. What its
    /// skills bring into the fight grows with it.
    int FightLevel() const;
    void SetUpTagPVP();
    void Dead();
    /// Whether the target stands within reach, turning the hero towards it. When it does not but another enemy
    /// does, that one becomes the target.
    bool RaycastChecking();
    /// World units round its feet within which an enemy is in reach.
    float Reach() const;
    void Flip();
    void LookTarget(const Object& t);
    void TargetableObject(Ref<Object> obj);
    virtual void TargetFinding();
    void OnTargetDeath();

    // Status effects: each keeps the hero's numbers and visual, and is ignored on a dead hero or while the same
    // effect runs. The others stay the base's empty ones.
    using SoldierBase::Poison;
    using SoldierBase::PushAndSlow;
    void Stun(float time) override;
    void PushAndStun(float time, bool isDir) override;
    void PushAndSlow(bool isDir) override;
    void Slow() override;
    void SpeedUp() override;
    void BuffDragon(float time) override;
    void Wrath() override;
    /// Every attack and skill event heals 100.
    void RecoverHp() override;
    void RecoverHp(float time, float rate, int hp) override;
    void Poison(float health) override;
    void Rope(float _time, float damagePer, const Template& effect) override;
    void ArmorBreaking(float time) override;
    /// Its skill buttons are off while it lasts.
    void Silent(float time) override;
    void Lock(float time) override;
    void LifeSteal() override;
    /// A reflecting hero strikes back at `attacker` and those beside it.
    void ReflectDamage(Ref<Object> attacker, float damage) override;
    /// Twice the defence for 10 s.
    void IncreaseDefense();
    /// Ends every effect without its end step; at a death the values they changed go back.
    void ResetAllEffect();

    // The clips' events.
    void OnAnimationStart();
    void OnAnimationEnd();
    void EventAttack();
    void DeadEventComplete();

    // Skills. A command from a skill button (in the arena, from the hero itself) either starts the skill's clip at
    // once or waits in `queueSkillAction` until the target is in reach; the clip's `EventSkill` runs the attack
    // component's skill. The sender is answered with the skill's cooldown once the clip has been asked for.
    std::array<float, 4> coutdownSkill{};  ///< Arena: seconds until each skill is tried again.

    /// The command's listener: no payload cancels a waiting skill; else {"int": skill 1..4, "action": answer}.
    void OnAttackSkill(const EventParam& param);
    /// A skill that starts at once, outside the arena: the hero stops where it stands for the clip.
    void InvokeQueue(int skill, const EventIntAction& answer);
    /// Asks for the skill's clip. False when it is refused: the clip plays already, or another skill's is asked for.
    bool AttackSkill(int typeSkill);
    /// Another skill's clip than `type`'s is asked for and not yet over.
    bool CheckSkillBool(int type) const;
    static bool HasParameter(std::string_view paramName, const Animator& animator);
    /// The skill clips' event.
    void EventSkill();
    /// The bus key of this hero's skill commands.
    EventKey SkillKey() const;

private:
    void ListenToSkills();
    void StopListeningToSkills();
    /// In the arena each skill whose countdown has run out is raised as a command to the hero itself, one a frame.
    void ArenaSkillStep();
    /// The heal of the recovery boost, at every blow and skill.
    void RecoverOnBlow();

    void Regenerate(float seconds);
    /// False when the tap was not the hero's, or nothing of this frame is left to the hero.
    bool HandleTap();
    void WalkToTap();
    void StandState();
    void ChaseState();
    void AttackState();
    void ReleaseSkillCommand();
    void ChooseAttack();
    /// Stops hearing of the target's death and forgets its record; `DropTarget` forgets the target too.
    void Unsubscribe();
    void DropTarget();
    /// The arena's part of a death: the team's pool, the summons, the team's list and whether the fight is over.
    void LeaveArena();
    /// In the arena, once the teams are let loose.
    bool ArenaStarted() const;
    /// One of the manager's tap markers, from the pool.
    void ShowMarker(const Template GameManager::*marker, Vec2 point) const;

    void OnNavigationStarted();
    void OnDestinationReached();

    void BindEffects();
    void Unblock();

    float currentHp_ = 0.f;
    std::optional<EventKey> skillKey_;  ///< The key its command listener is registered under.
};

}  // namespace tv
