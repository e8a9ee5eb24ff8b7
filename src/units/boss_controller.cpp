/*
 * Runs a stage's boss from spawn to death: guarding, hunting, attacking and taking status effects.
 * Until the last wave, Update keeps it near startPosition through CaseNotLastWave; after that a
 * state machine moves it from Standing through Chasing to Attacking and back. Both ways end in
 * ChooseAttack, which only sets an animator trigger; the move itself runs when TriggerAttack1,
 * EventAttack or a similar event method is called. OnObjectReuse prepares a new life and must run
 * before the frame steps, since it rolls the stats and clears the flags they read. Timed effects
 * go through statusEffects, which is bound once in OnCreate.
 */
#include "units/boss_controller.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "attacks/attack_base.hpp"
#include "battle/game_manager.hpp"
#include "battle/minimap_controller.hpp"
#include "platform/animation/animator.hpp"
#include "platform/content/reflect.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/random.hpp"
#include "platform/scene/time.hpp"
#include "state/constant.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "state/formula.hpp"
#include "state/game_static.hpp"
#include "utils/math_utils.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(BossController, MonsterBase, selfID, verticalDistanceBetweenRays, selfTag, selfLayerMask, targetLayerMask,
             navAgent, animator, boxCollider, rootMotion, monsterItemBase, _lookAheadDistance, _avoidRadius,
             totalVerticalRays, Dead, OnAnimationStart, OnAnimationEnd, TriggerAttack1, TriggerAttack2, TriggerAttack3,
             TriggerSkill1, TriggerSkill2, TriggerSkill3, EventAttack, EventDeadComplete)

namespace {

using Kind = StatusEffects::Kind;
using Value = StatusEffects::Value;

// Guarding its post: foes this near draw it out; it idles this far around the post, picking a spot every few
// seconds; a foe this far left of the post sends it back, and it is back once this near.
constexpr float kGuardRadius = 3.f;
constexpr float kIdleRadius = 1.2f, kIdleWait = 3.f;
constexpr float kLeashX = 3.f, kHomeSlack = 0.05f;
/// Seconds of chasing without reach before it looks again.
constexpr float kRefreshFinding = 3.f;

// Its effects.
constexpr float kSlowTime = 3.f;
constexpr float kPushSpeed = 2.f, kPushTime = 0.5f;
constexpr float kRopeRate = 0.5f;
constexpr float kHypnosisTime = 10.f;
/// Poison: a fifth of what is left every second for 8 s.
constexpr float kPoisonTime = 8.f, kPoisonRate = 1.f, kPoisonShare = 0.2f;
constexpr float kFreezeTime = 4.f;
constexpr float kThunder = 150.f;

// std::nearbyint rounds halves to the even neighbour in the default rounding mode: a base value of
// 15 at difficulty 1.5 gives 22.5 and becomes 22, not 23.
float Rounded(float value) {
    return std::nearbyint(value);
}

/// How the move table picks its trigger.
enum class Pick { None, Atk1, Even, ThreeWay };

// One row for each boss id: manual is used for ordinary attacks, special for the turns when the
// skill cooldown has run out.
struct Moves {
    int id;
    Pick manual, special;
};

// Ids must match selfID. A row with Pick::None as its special, such as 20014, sets no trigger on a
// special turn, yet ChooseAttack still restarts the skill timer for it.
constexpr Moves kMoves[] = {
    {20001, Pick::Atk1, Pick::Atk1}, {20002, Pick::Atk1, Pick::Atk1}, {20003, Pick::Atk1, Pick::Atk1},
    {20016, Pick::Atk1, Pick::Atk1}, {20014, Pick::Atk1, Pick::None}, {20008, Pick::Even, Pick::Even},
    {20010, Pick::Even, Pick::Even}, {13006, Pick::Even, Pick::Even}, {13007, Pick::Even, Pick::Even},
    {13016, Pick::Even, Pick::Even}, {13018, Pick::Even, Pick::None}, {12018, Pick::Even, Pick::ThreeWay},
};

// Gives the animator trigger for one attack turn, or null when the id has no row or its pick is
// None. Callers test for null before using it. The loop runs to the end, so if an id were listed
// twice the later row would win.
const char* Trigger(int id, bool special) {
    const Moves* moves = nullptr;
    for (const Moves& entry : kMoves) {
        if (entry.id == id) moves = &entry;
    }
    if (!moves) return nullptr;
    switch (special ? moves->special : moves->manual) {
        case Pick::None: return nullptr;
        case Pick::Atk1: return "atk1";
        case Pick::Even: {
            static constexpr std::array<float, 2> kWeights{50.f, 50.f};
            return RandomUtils::Choose(kWeights) == 0.f ? "atk1" : "atk2";
        }
        case Pick::ThreeWay:
            // The second test draws a new number, so the odds multiply. With draws uniform from 0
            // to 1, skill1 gets 0.34, skill2 gets 0.66 x 0.67, about 0.44, and skill3 gets 0.66 x
            // 0.33, about 0.22.
            if (Random::Value() > 0.66f) return "skill1";
            return Random::Value() > 0.33f ? "skill2" : "skill3";
    }
    return nullptr;
}

}  // namespace

void BossController::OnCreate() {
    MonsterBase::OnCreate();
    selfTransform = &object();
    BindEffects();
}

// Each listener added here has its matching removal in OnDisable; add to both together, or a
// disabled boss keeps receiving the event.
void BossController::OnEnable() {
    EventManager::RegisterListener(EventID::GameState::LAST_WAVE, this, &BossController::OnGameLastWave);
    EventManager::RegisterListener(EventID::GameState::END, this, &BossController::GameEnded);
    if (navAgent) {
        navAgent->destinationInvalid.Add(this, &BossController::OnDestinationInvalid);
        navAgent->destinationReached.Add(this, &BossController::OnDestinationReached);
    }
}

void BossController::OnDisable() {
    EventManager::RemoveListener(EventID::GameState::LAST_WAVE, this, &BossController::OnGameLastWave);
    EventManager::RemoveListener(EventID::GameState::END, this, &BossController::GameEnded);
    if (navAgent) {
        navAgent->destinationInvalid.Remove(this, &BossController::OnDestinationInvalid);
        navAgent->destinationReached.Remove(this, &BossController::OnDestinationReached);
    }
}

// Records the post that guarding, idling and the leash are measured from, so the boss must already
// stand at its place when this runs.
void BossController::Start() {
    selfTransform = &object();
    selfTag = object().tag;
    startPosition = object().Position();
    calculateDistanceBetweenRays();
}

// Spreads the rays evenly from the feet to the top of the box. A scaled height of 2 with 5 rays
// gives a spacing of 0.5, so they start at 0, 0.5, 1, 1.5 and 2. The max keeps a count of 1 from
// dividing by zero. The scale is taken as absolute so that a mirrored object still gets positive
// sizes.
void BossController::calculateDistanceBetweenRays() {
    if (!boxCollider) return;
    const Vec2 scale = object().WorldScale();
    const float height = boxCollider->size.y * std::abs(scale.y);
    useableHeight = 2.f * height;
    useableWidth = 2.f * boxCollider->size.x * std::abs(scale.x);
    verticalDistanceBetweenRays = height / static_cast<float>(std::max(totalVerticalRays - 1, 1));
}

// Lies one ray spacing above the feet, so it moves with totalVerticalRays and is the middle of the
// box only when there are three rays.
Vec2 BossController::centerPoint() const {
    return Vec2(object().Position()) + Vec2{0.f, verticalDistanceBetweenRays};
}

// A fresh boss.

void BossController::OnObjectReuse() {
    gameManager = GameManager::Instance;
    // Scales the rolled stats by difficulty. A mode other than 1 to 3 leaves _diffMode as it was.
    switch (GameStatic::curStageMode) {
        case 1: _diffMode = 1.f; break;
        case 2: _diffMode = 1.2f; break;
        case 3: _diffMode = 1.5f; break;
        default: break;
    }
    // Must come before the agent is set up, because maxSpeed is taken from the moveSpeed rolled
    // here.
    RollStats();
    if (animator) animator->speed = 1.f;
    if (navAgent) {
        navAgent->maxSpeed = moveSpeed;
        navAgent->accelerationRate = 2.f;
        navAgent->stoppingDistance = 0.01f;
        navAgent->avoidRadius = _avoidRadius;
        navAgent->lookAheadDistance = _lookAheadDistance;
        // A spot off the ground is refused rather than moved onto it.
        navAgent->closerPointOnInvalid = false;
    }
    probIndex = 0.f;
    isDead = isFacing = hasTarget = isAnimationRunning = false;
    if (boxCollider) boxCollider->SetEnabled(true);
    // Goes with isFacing being cleared above: unmirrored means facing right. Resetting one without
    // the other would make the boss look one way and cast its rays the other.
    if (rootMotion) rootMotion->SetLocalScale(Vec2{1.f});
    currentState = State::Standing;
    isRope = isHypnotize = false;
    isBoss = true;
    // Needs isDead to be cleared first, since ResetAllEffect passes that flag on to StopAll.
    ResetAllEffect();
    if (gameManager && gameManager->minimapController) gameManager->minimapController->AddObjectBossToMap(&object());
}

// Derives the stats from the item's base values, the stage number and _diffMode, then fills
// currentHp. Range, speeds, cooldown and reward are taken over unscaled. Without an item the
// earlier stats stay, currentHp included.
void BossController::RollStats() {
    if (!monsterItemBase) return;
    const MonsterItemBase& item = *monsterItemBase;
    const int level = GameStatic::curStageNum;
    const auto scaled = [this](int value) { return static_cast<int>(Rounded(static_cast<float>(value) * _diffMode)); };
    hp = Rounded(static_cast<float>(Formula::CalcHpMonster(item.baseHp, level)) * _diffMode);
    atk = scaled(Formula::CalcAtkMonster(item.baseAtk, level));
    atkMin = scaled(Formula::CalcAtkMinMonster(item.baseAtk, level));
    atkMax = scaled(Formula::CalcAtkMaxMonster(item.baseAtk, level));
    armor = scaled(Formula::CalcArmorMonster(item.baseArmor, level));
    atkRange = item.atkRange;
    atkSpeed = item.atkSpeed;
    moveSpeed = item.moveSpeed;
    cdSkill = item.cdSkill;
    killReward = item.killReward;
    currentHp = hp;
}

// The frame step.

void BossController::Update() {
    // A value of -1 means the stage is still undecided; with anything else the boss is held in
    // place every frame.
    if (GameStatic::IsWinOrLose() != -1) {
        NoneState();
        return;
    }
    if (isDead) return;
    // The skill cooldown also runs while the boss guards, walks or plays a clip, so a boss that
    // has waited long enough opens with its special move.
    timeElapsed += Time::Delta();
    if (!isLastWave) {
        CaseNotLastWave();
        return;
    }
    switch (currentState) {
        case State::None: NoneState(); break;
        case State::Standing: StandingState(); break;
        case State::Chasing: ChasingState(); break;
        case State::Attacking: AttackingState(); break;
    }
}

// Guards the post without using currentState. A foe inside the guard radius becomes the target and
// stays so after leaving the radius, until the leash or another drop clears it. With a target, the
// boss walks up to atkRange and then attacks on the timeUpdate rhythm.
void BossController::CaseNotLastWave() {
    const Ref<Collider> near = Physics::OverlapCircle(centerPoint(), kGuardRadius, targetLayerMask);
    if (!near) {
        timeWait += Time::Delta();
        if (timeWait > kIdleWait && navAgent) {
            timeWait = 0.f;
            // A random spot in a circle around the post, not around the boss, so repeated strolls
            // don't carry it away. OnDestinationReached turns the run clip off on arrival.
            navAgent->SetDestination(Vec2(startPosition) + Random::InUnitCircle() * kIdleRadius);
            if (animator) animator->SetBool(Constant::RUN_ANIMATOR_BOOL, true);
        }
        FaceMotion();
    } else if (!target) {
        target = &near->object();
        soldierBase = target->Get<SoldierBase>();
        Watch(soldierBase);
    }
    if (!target) return;

    const float x = object().Position().x;
    const float targetX = target->Position().x;
    // The leash measures the target, not the boss, and only to the left: with the post at x = 10,
    // a target at 7 or less sends the boss home. The target is kept during the walk back, so this
    // branch is taken again each frame until the boss is within kHomeSlack.
    if (targetX <= startPosition.x - kLeashX) {
        // Lured too far: back to the post, where the attack rhythm starts over.
        if (std::abs(x - startPosition.x) > kHomeSlack) {
            if (animator) animator->SetBool(Constant::RUN_ANIMATOR_BOOL, true);
            if (navAgent) navAgent->SetDestination(Vec2(startPosition));
            return;
        }
        if (animator) animator->SetBool(Constant::RUN_ANIMATOR_BOOL, false);
        if (navAgent) navAgent->SetDestination(Vec2(object().Position()));
        // Starting at 3 rather than 0 means a boss whose atkSpeed is 3 or less strikes in the
        // first frame the next foe is within reach.
        timeUpdate = 3.f;
        target = nullptr;
        soldierBase = nullptr;
        return;
    }
    if (std::abs(x - targetX) > atkRange) {
        if (animator) animator->SetBool(Constant::RUN_ANIMATOR_BOOL, true);
        if (navAgent) navAgent->SetDestination(Vec2(target->Position()));
    } else {
        if (animator) animator->SetBool(Constant::RUN_ANIMATOR_BOOL, false);
        timeUpdate += Time::Delta();
        if (timeUpdate > atkSpeed) {
            timeUpdate = 0.f;
            ChooseAttack();
        } else if (navAgent) {
            // Making its own position the destination is how the boss is stopped here and in the
            // states below.
            navAgent->SetDestination(Vec2(object().Position()));
        }
    }
    FaceMotion();
}

// Picks a special or an ordinary move for this attack turn. With cdSkill at 8, a turn at 7.9 s is
// ordinary and one at 8 s is special. A cdSkill of zero or less means special moves never come.
void BossController::ChooseAttack() {
    // The skill timer starts again only at a special move.
    if (cdSkill <= 0.f || timeElapsed < cdSkill) {
        isSpecialAtk = false;
        ManualAttack();
    } else {
        timeElapsed = 0.f;
        isSpecialAtk = true;
        SpecialAttack();
    }
}

void BossController::ManualAttack() {
    if (const char* trigger = Trigger(selfID, false); trigger && animator) animator->SetTrigger(trigger);
}

void BossController::SpecialAttack() {
    if (const char* trigger = Trigger(selfID, true); trigger && animator) animator->SetTrigger(trigger);
}

void BossController::NoneState() {
    if (animator) animator->SetBool(Constant::RUN_ANIMATOR_BOOL, false);
    if (navAgent) navAgent->SetDestination(Vec2(object().Position()));
}

void BossController::StandingState() {
    if (animator) animator->SetBool(Constant::RUN_ANIMATOR_BOOL, false);
    if (navAgent) navAgent->SetDestination(Vec2(object().Position()));
    TargetFinding();
}

// Takes the nearest soldier and starts the chase. It does nothing while a target is held or a clip
// is running, so StandingState can call it every frame.
void BossController::TargetFinding() {
    if (hasTarget || isAnimationRunning || !gameManager) return;
    const Ref<Object> nearest = gameManager->FindClosesSoldier(object());
    if (!nearest) return;
    TargetableObject(nearest);
    if (target->tag == Constant::CAMPA_TAG) {
        typeTarget = 1;
        // The point is drawn once when the target is chosen: 0.2 to its right and up to 1.4 below.
        // Drawing it every frame would make the boss jitter. Other targets are followed by their
        // current position instead.
        goal = Vec2(target->Position()) + Vec2{0.2f, Random::Range(-1.4f, 0.f)};
    } else {
        typeTarget = 0;
    }
    currentState = State::Chasing;
}

void BossController::TargetableObject(Ref<Object> unit) {
    if (!unit) return;
    target = unit;
    soldierBase = unit->Get<SoldierBase>();
    Watch(soldierBase);
}

// Keeps a single OnKilled subscription on the current foe. The old foe is unsubscribed first, and
// removing before adding keeps a foe that is picked twice from calling OnTargetDeath twice.
void BossController::Watch(const Ref<SoldierBase>& base) {
    if (!base) return;
    if (watched_ && watched_ != base) watched_->OnKilled.Remove(this, &BossController::OnTargetDeath);
    base->OnKilled.Remove(this, &BossController::OnTargetDeath);
    base->OnKilled.Add(this, &BossController::OnTargetDeath);
    watched_ = base;
}

// Walks to the target until a ray hits something on the target layers, then stops and attacks. It
// waits while a clip is running, so the boss doesn't slide during a move.
void BossController::ChasingState() {
    if (isAnimationRunning) return;
    if (!target) {
        currentState = State::Standing;
        return;
    }
    if (animator) animator->SetBool(Constant::RUN_ANIMATOR_BOOL, true);
    if (navAgent) navAgent->SetDestination(typeTarget == 1 ? goal : Vec2(target->Position()));
    FaceMotion();
    if (hasTarget) return;
    // The hit needn't be the chosen target: whatever the rays meet on the target layers is enough
    // to start attacking.
    if (RaycastChecking()) {
        hasTarget = true;
        StopAtTarget(navAgent.get());
        currentState = State::Attacking;
        return;
    }
    timeRefreshFinding += Time::Delta();
    if (timeRefreshFinding > kRefreshFinding) {
        timeRefreshFinding = 0.f;
        // The target is cleared before searching again, so if nobody is found the next frame falls
        // back to Standing.
        target = nullptr;
        soldierBase = nullptr;
        TargetFinding();
    }
}

// Holds its place and attacks each time timeUpdate passes atkSpeed. The frame step waits while a
// clip is running, so clip time doesn't count towards the next attack.
void BossController::AttackingState() {
    if (isAnimationRunning) return;
    if (animator) animator->SetBool(Constant::RUN_ANIMATOR_BOOL, false);
    if (navAgent) navAgent->SetDestination(Vec2(object().Position()));
    // The rays only look ahead and the boss doesn't turn in this state, so a foe that slips behind
    // it is dropped; Standing then finds one again and the chase turns the boss round. The
    // distance test allows twice atkRange, so with a range of 1.5 the aim may be up to 3 away in
    // x.
    if (!RaycastChecking() || !target || std::abs(object().Position().x - AimX()) > 2.f * atkRange) DropTarget();
    timeUpdate += Time::Delta();
    if (timeUpdate > atkSpeed) {
        timeUpdate = 0.f;
        ChooseAttack();
    }
}

// Casts from the feet upwards in the facing direction and stops at the first hit, which stays in
// raycastHit. When isFacing is true the boss faces left. No rays means no hit.
bool BossController::RaycastChecking() {
    const Vec2 direction{isFacing ? -1.f : 1.f, 0.f};
    const Vec2 feet = Vec2(object().Position());
    for (int i = 0; i < totalVerticalRays; ++i) {
        raycastHit = Physics::Raycast(feet + Vec2{0.f, static_cast<float>(i) * verticalDistanceBetweenRays}, direction,
                                      atkRange, targetLayerMask);
        if (raycastHit) return true;
    }
    return false;
}

// For a target with the camp tag, the distance is measured to the chosen goal point, since that is
// where the boss walks. Without a target it gives the boss's own x, so the distance comes out as
// zero.
float BossController::AimX() const {
    if (typeTarget == 1) return goal.x;
    return target ? target->Position().x : object().Position().x;
}

// Only rootMotion is mirrored, not the boss's own object. The flag and the sign of the scale must
// change together.
void BossController::Flip() {
    isFacing = !isFacing;
    if (rootMotion) rootMotion->SetLocalScale({-rootMotion->localScale.x, rootMotion->localScale.y});
}

void BossController::FaceMotion() {
    if (!navAgent) return;
    const float across = navAgent->MovingDirection().x;
    // Moving straight up or down, or standing still, gives zero and keeps the present facing.
    if ((across < 0.f && !isFacing) || (across > 0.f && isFacing)) Flip();
}

// Lets go of the foe, puts the agent's avoidance back to the template's values and returns to
// Standing, where the next search begins. Clearing hasTarget matters, because TargetFinding
// refuses to search while it is set.
void BossController::DropTarget() {
    hasTarget = false;
    target = nullptr;
    if (navAgent) {
        navAgent->avoidRadius = _avoidRadius;
        navAgent->lookAheadDistance = _lookAheadDistance;
    }
    currentState = State::Standing;
}

void BossController::OnTargetDeath() {
    DropTarget();
}

// Arriving without a target ends an idle stroll. With one, the boss may have reached a place the
// target has since left, so it is dropped if it is more than two ranges away.
void BossController::OnDestinationReached() {
    if (!target) {
        if (animator) animator->SetBool(Constant::RUN_ANIMATOR_BOOL, false);
        return;
    }
    if (std::abs(object().Position().x - AimX()) > 2.f * atkRange) DropTarget();
}

void BossController::OnGameLastWave(const EventParam& /*param*/) {
    isLastWave = true;
}

void BossController::GameEnded(const EventParam& param) {
    if (!param.IsNone()) currentState = State::None;
}

// The clips' events.

void BossController::OnAnimationStart() {
    isAnimationRunning = true;
}

void BossController::OnAnimationEnd() {
    isAnimationRunning = false;
}

// Runs one move through a member pointer, then lets the target reflect half of atk. The cast comes
// before the halving, so an atk of 41 gives 20.5.
void BossController::Relay(void (IAttack::*move)()) {
    if (iAttack) ((*iAttack).*move)();
    AttackRelays::Reflect(soldierBase, &object(), static_cast<float>(atk) * 0.5f);
}

void BossController::TriggerAttack1() {
    Relay(&IAttack::Attack1);
}
void BossController::TriggerAttack2() {
    Relay(&IAttack::Attack2);
}
void BossController::TriggerAttack3() {
    Relay(&IAttack::Attack3);
}
void BossController::TriggerSkill1() {
    Relay(&IAttack::Skill1);
}
void BossController::TriggerSkill2() {
    Relay(&IAttack::Skill2);
}
void BossController::TriggerSkill3() {
    Relay(&IAttack::Skill3);
}

void BossController::EventAttack() {
    // A move index outside 0..5 runs no move, but the reflection still comes.
    static constexpr std::array<void (IAttack::*)(), 6> kEventMoves{
        &IAttack::Attack1, &IAttack::Attack2, &IAttack::Attack3, &IAttack::Skill1, &IAttack::Skill2, &IAttack::Skill3};
    // The cast cuts towards zero: 2.9 runs Attack3, and -0.5 still becomes 0 and runs Attack1.
    const int move = static_cast<int>(probIndex);
    if (iAttack && move >= 0 && move < static_cast<int>(kEventMoves.size())) ((*iAttack).*kEventMoves[move])();
    AttackRelays::Reflect(soldierBase, &object(), static_cast<float>(atkMax));
}

void BossController::EventDeadComplete() {
    Destroy();
}

// Death.

void BossController::Dead() {
    if (isDead) return;
    SoundManagerExtensionMethods::PlaySound(Constant::SFX_DEAD, object().Position());
    // Set before OnKilled and ResetAllEffect, which both depend on it or may lead to code that
    // does: effect starters refuse a dead boss, and SwitchSides won't list it again.
    isDead = true;
    target = nullptr;
    // Without this, the foe's later death would call DropTarget on a dead boss.
    if (watched_) watched_->OnKilled.Remove(this, &BossController::OnTargetDeath);
    watched_ = nullptr;
    if (boxCollider) boxCollider->SetEnabled(false);
    if (animator) animator->SetTrigger(Constant::DEAD_ANIMATOR_TRIGGER);
    if (navAgent) navAgent->SetDestination(Vec2(object().Position()));
    if (gameManager) {
        std::erase(gameManager->listCampB, Ref<Object>(&object()));
        if (gameManager->minimapController) gameManager->minimapController->RemoveObjectInMap(&object());
    }
    OnKilled();
    ResetAllEffect();
}

// Status effects.

void BossController::BindEffects() {
    statusEffects.BindMotion(animator, navAgent);
    statusEffects.Bind(Value::AttackMin, atkMin);
    statusEffects.Bind(Value::AttackMax, atkMax);
}

void BossController::ResetAllEffect() {
    // A death's clip plays at the boss's own speed, and no routine of this life reaches the next.
    statusEffects.StopAll(isDead);
}

void BossController::Slow() {
    if (isDead) return;
    statusEffects.Start(Kind::Slow, {.duration = kSlowTime,
                                     .changes = {StatusEffects::Times(Value::PlaySpeed, 0.5),
                                                 StatusEffects::Times(Value::LookAhead, 0.5),
                                                 StatusEffects::Times(Value::MoveSpeed, 0.5)}});
}

// Pushes the boss backwards for half a second: facing left gives a positive speed, facing right a
// negative one. The slow starts from onEnd, so it follows the push instead of overlapping it.
void BossController::PushAndSlow() {
    if (isDead) return;
    statusEffects.Start(
        Kind::Push,
        {.duration = kPushTime, .pushSpeed = isFacing ? kPushSpeed : -kPushSpeed, .onEnd = [this] { Slow(); }});
}

// Halts the boss for the given time and hurts it at each tick. The tick checks isDead again
// because an earlier tick may have killed it.
void BossController::Rope(float time, float damagePer, const Template& /*effect*/) {
    if (isDead) return;
    statusEffects.Start(Kind::Rope, {.duration = time,
                                     .tickRate = kRopeRate,
                                     .tick =
                                         [this, damagePer] {
                                             if (!isDead && iHealth) iHealth->ApplyDamage(damagePer);
                                         },
                                     .changes = StatusEffects::Halt(),
                                     .begin = [this] { isRope = true; },
                                     .undo = [this] { isRope = false; }});
}

void BossController::Hypnotize() {
    if (isDead) return;
    statusEffects.Start(
        Kind::Hypnotize,
        {.duration = kHypnosisTime, .begin = [this] { SwitchSides(true); }, .undo = [this] { SwitchSides(false); }});
}

// Swaps whom the boss hunts and which layer it is on. The target is forgotten because it belongs
// to the side the boss now fights for, and Standing makes it search again with the new mask.
void BossController::SwitchSides(bool hypnotised) {
    isHypnotize = hypnotised;
    target = nullptr;
    soldierBase = nullptr;
    hasTarget = false;
    currentState = State::Standing;
    if (hypnotised) {
        targetLayerMask = LayerMask::Of(Constant::MONSTER_LAYER);
        object().SetLayer(Layer::Named("Default"));
    } else {
        targetLayerMask = LayerMask::Of(Constant::PLAYER_LAYER) | LayerMask::Of(Constant::SOLDIER_LAYER);
        object().SetLayer(Layer::Named(Constant::MONSTER_LAYER));
    }
    if (!gameManager) return;
    const Ref<Object> self = &object();
    // Erasing first keeps the boss from being listed twice. A hypnotised boss stays out of
    // listCampB, and so does one whose hypnosis is undone after its death.
    std::erase(gameManager->listCampB, self);
    if (!hypnotised && !isDead) gameManager->listCampB.push_back(self);
}

void BossController::Poison() {
    if (isDead) return;
    statusEffects.Start(Kind::Poison,
                        {.duration = kPoisonTime,
                         .tickRate = kPoisonRate,
                         .tick =
                             [this] {
                                 // Takes a share of the current health, so each tick asks for
                                 // less: 200 at 1000 health, then 160 if 800 is left.
                                 if (!isDead && iHealth) iHealth->ApplyDamage(currentHp * kPoisonShare);
                             },
                         .show = [this] { return ShowSign(&GameManager::effectPoison, Vec3{0.f}, useableHeight); }});
}

void BossController::Freeze() {
    if (isDead) return;
    statusEffects.Start(Kind::Freeze, {.duration = kFreezeTime, .changes = StatusEffects::Halt(), .show = [this] {
                                           return ShowSign(&GameManager::effectFreeze, Vec3{0.f}, useableHeight);
                                       }});
}

void BossController::Thunder() {
    if (iHealth) iHealth->ApplyDamage(kThunder);
}

// The percent becomes a fraction, so 25 adds a share of 0.25 to both attack bounds until the time
// runs out.
void BossController::IncreaseDamage(float percent, float time) {
    if (isDead) return;
    const double share = percent / 100.0;
    statusEffects.Start(
        Kind::IncreaseDamage,
        {.duration = time,
         .changes = {StatusEffects::PlusShare(Value::AttackMin, share),
                     StatusEffects::PlusShare(Value::AttackMax, share)},
         .show = [this] { return gameManager ? gameManager->addDamageEffect(Vec3{0.f}, &object()) : nullptr; }});
}

void BossController::RecoverHp(float time, float rate, int amount) {
    if (isDead) return;
    statusEffects.Start(Kind::HealOverTime, {.duration = time, .tickRate = rate, .tick = [this, amount] {
                                                 if (iHealth) iHealth->AdditionHealth(amount);
                                             }});
}

}  // namespace tv
