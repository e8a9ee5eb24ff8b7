/*
 * Drives one monster from its hand-out to its death. OnObjectReuse sets its numbers for the stage
 * and puts it back on its own side; Update then steps the states. Standing picks the opposing
 * castle, Chasing walks there and turns to units that come near, and Attacking sets animator
 * triggers through the move table. TriggerAttack, TriggerSkill and EventAttack pass the blow on to
 * the attack component, and isAnimationRunning holds chasing and attacking back while it is set.
 * The target's OnKilled is watched so that its death sends the monster back to Standing.
 */
#include "units/monster_controller.hpp"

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
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(MonsterController, MonsterBase, animator, navAgent, boxCollider, rootMotion, monsterItemBase, selfID,
             selfTag, verticalDistanceBetweenRays, selfLayerMask, targetLayerMask, _lookAheadDistance, _avoidRadius,
             totalVerticalRays, OnAnimationStart, OnAnimationEnd, TriggerAttack1, TriggerAttack2, TriggerAttack3,
             TriggerSkill1, TriggerSkill2, TriggerSkill3, EventAttack, EventDeadComplete, DoExplosive, Dead)

namespace {

/// Units closer than this draw a chasing monster off its way to the castle, world units.
constexpr float kChaseRadius = 3.f;
/// Seconds of chasing without a ray hit before it heads for the castle again.
constexpr float kRefreshFinding = 3.f;
/// The armour lost to a blow on a monster whose special move was due, seconds.
constexpr float kArmourBreakTime = 12.f;

// With the default rounding mode, halves go to the even neighbour: 15 * 1.5 = 22.5 becomes 22, and
// 23.5 becomes 24.
float Rounded(float value) {
    return std::nearbyint(value);
}

/// One icon a unit: registering again swaps the icon rather than adding one.
void ShowOnMinimap(GameManager& manager, Object& unit) {
    if (manager.minimapController) manager.minimapController->AddObjectBToMap(&unit);
}

void HideFromMinimap(GameManager& manager, Object& unit) {
    if (manager.minimapController) manager.minimapController->RemoveObjectInMap(&unit);
}

/// How a move table picks its trigger.
enum class Pick { None, Atk1, Skill1, Draw51, Draw71, Distance, Bomb, SkillRule };

struct Moves {
    int id;
    Pick manual, special;
};

/// Each monster id's choice for a plain attack and for a special one. Ids not listed start no clip.
constexpr Moves kMoves[] = {
    {11001, Pick::Atk1, Pick::None},      {11002, Pick::Atk1, Pick::None},
    {11003, Pick::Atk1, Pick::None},      {11004, Pick::Distance, Pick::None},
    {11005, Pick::Distance, Pick::None},  {11006, Pick::Atk1, Pick::SkillRule},
    {11007, Pick::Atk1, Pick::Atk1},      {11008, Pick::Draw51, Pick::SkillRule},
    {11009, Pick::Atk1, Pick::SkillRule}, {11010, Pick::Draw51, Pick::SkillRule},
    {11011, Pick::Draw51, Pick::Atk1},    {11012, Pick::Draw51, Pick::None},
    {11013, Pick::Atk1, Pick::None},      {11014, Pick::Atk1, Pick::Skill1},
    {11015, Pick::Atk1, Pick::None},      {11016, Pick::Atk1, Pick::Atk1},
    {11017, Pick::None, Pick::None},      {11018, Pick::None, Pick::None},
    {11019, Pick::None, Pick::None},      {11021, Pick::Atk1, Pick::None},
    {11023, Pick::Atk1, Pick::None},      {12001, Pick::Atk1, Pick::None},
    {12002, Pick::Atk1, Pick::Atk1},      {12003, Pick::Atk1, Pick::None},
    {12004, Pick::Distance, Pick::None},  {12005, Pick::Atk1, Pick::None},
    {12006, Pick::Atk1, Pick::Atk1},      {12007, Pick::Atk1, Pick::Skill1},
    {12008, Pick::Draw71, Pick::None},    {12009, Pick::Draw51, Pick::None},
    {12011, Pick::Atk1, Pick::Skill1},    {12012, Pick::Bomb, Pick::None},
    {13001, Pick::Atk1, Pick::None},      {13002, Pick::Atk1, Pick::Atk1},
    {13003, Pick::Atk1, Pick::Atk1},      {13004, Pick::Draw51, Pick::Atk1},
    {13005, Pick::Draw51, Pick::Skill1},  {13008, Pick::Draw51, Pick::None},
    {13009, Pick::Atk1, Pick::None},      {13012, Pick::Draw51, Pick::None},
    {13014, Pick::Atk1, Pick::None},      {13017, Pick::Atk1, Pick::SkillRule},
    {13021, Pick::Draw71, Pick::None},
};

const Moves* MovesOf(int id) {
    for (const Moves& moves : kMoves) {
        if (moves.id == id) return &moves;
    }
    return nullptr;
}

}  // namespace

// Takes an int because Pick is local to this file; callers cast the table's entry. A null result
// means that no clip is to start.
const char* MonsterController::Choose(int pick) const {
    switch (static_cast<Pick>(pick)) {
        case Pick::None: return nullptr;
        case Pick::Atk1: return "atk1";
        case Pick::Skill1: return "skill1";
        // A draw of 51 or more gives atk1 and a lower one atk2, so 50 still means atk2. The next
        // case works the same way with 71.
        case Pick::Draw51: return Random::Range(0, 100) >= 51 ? "atk1" : "atk2";
        case Pick::Draw71: return Random::Range(0, 100) >= 71 ? "atk1" : "atk2";
        case Pick::Distance:
            if (!target || (!soldierBase && !monsterBase)) return nullptr;
            // Only the distance along x counts. With a reach of 2, a target more than 0.4 away
            // gets atk1 and a closer one atk2.
            return std::abs(object().Position().x - target->Position().x) > 0.2f * atkRange ? "atk1" : "atk2";
        case Pick::Bomb: return isBomb ? "skill1" : "atk1";
        case Pick::SkillRule: {
            // The skill is kept for real units. Against a tower, or with no unit base known, the
            // special turn falls back to the plain atk1.
            const bool unit = (soldierBase && !soldierBase->isTower) || (monsterBase && !monsterBase->isTower);
            return isSpecialAtk && unit ? "skill1" : "atk1";
        }
    }
    return nullptr;
}

void MonsterController::OnCreate() {
    MonsterBase::OnCreate();
    selfTransform = &object();
    BindEffects();
}

void MonsterController::OnEnable() {
    // Whatever is added here is removed in OnDisable. A pooled monster is switched on and off many
    // times, and a listener left behind would be registered twice.
    EventManager::RegisterListener(EventID::GameState::END, this, &MonsterController::GameEnded);
    if (navAgent) {
        navAgent->destinationInvalid.Add(this, &MonsterController::OnDestinationInvalid);
        navAgent->destinationReached.Add(this, &MonsterController::OnDestinationReached);
    }
}

void MonsterController::OnDisable() {
    EventManager::RemoveListener(EventID::GameState::END, this, &MonsterController::GameEnded);
    if (navAgent) {
        navAgent->destinationInvalid.Remove(this, &MonsterController::OnDestinationInvalid);
        navAgent->destinationReached.Remove(this, &MonsterController::OnDestinationReached);
    }
}

void MonsterController::Start() {
    selfTransform = &object();
    selfTag = object().tag;
    // Sets the ray spacing on which centerPoint and topPoint depend as well, so the collider has
    // to be wired by now.
    calculateDistanceBetweenRays();
}

void MonsterController::OnObjectReuse() {
    gameManager = GameManager::Instance;
    // Scales hit points, attack and armour below; ranges, speeds and the reward are not touched. A
    // mode other than these three keeps the multiplier the field already holds.
    switch (GameStatic::curStageMode) {
        case 1: _diffMode = 1.f; break;
        case 2: _diffMode = 1.2f; break;
        case 3: _diffMode = 1.5f; break;
        default: break;
    }
    if (monsterItemBase) {
        const MonsterItemBase& item = *monsterItemBase;
        const int level = GameStatic::curStageNum;
        // A formula result of 1000 in mode 2 gives 1200. Both fields get the same value, so the
        // monster starts at full health.
        hp = currentHp = Rounded(static_cast<float>(Formula::CalcHpMonster(item.baseHp, level)) * _diffMode);
        atk = static_cast<int>(Rounded(static_cast<float>(Formula::CalcAtkMonster(item.baseAtk, level)) * _diffMode));
        atkMin =
            static_cast<int>(Rounded(static_cast<float>(Formula::CalcAtkMinMonster(item.baseAtk, level)) * _diffMode));
        atkMax =
            static_cast<int>(Rounded(static_cast<float>(Formula::CalcAtkMaxMonster(item.baseAtk, level)) * _diffMode));
        armor =
            static_cast<int>(Rounded(static_cast<float>(Formula::CalcArmorMonster(item.baseArmor, level)) * _diffMode));
        // The ranges are rolled apart, each within a tenth of the item's value, so monsters of one
        // kind stop at different distances. This first roll lasts only until Update replaces
        // atkRange with rangeSkill or rangeNormal.
        atkRange = item.atkRange * Random::Range(0.9f, 1.1f);
        rangeSkill = item.rangeSkill * Random::Range(0.9f, 1.1f);
        rangeNormal = item.atkRange * Random::Range(0.9f, 1.1f);
        atkSpeed = item.atkSpeed;
        moveSpeed = item.moveSpeed;
        cdSkill = item.cdSkill;
        killReward = item.killReward;
        // A cooldown of 10 s becomes 5 to 15 s, which spreads the specials of a group. Zero stays
        // zero, and AttackingState takes that as having no special.
        if (cdSkill > 0.f) cdSkill *= Random::Range(0.5f, 1.5f);
    }
    if (animator) animator->speed = 1.f;
    if (navAgent) {
        navAgent->maxSpeed = moveSpeed;
        navAgent->accelerationRate = 2.f;
        navAgent->stoppingDistance = 0.01f;
        navAgent->avoidRadius = _avoidRadius;
        navAgent->lookAheadDistance = _lookAheadDistance;
        navAgent->closerPointOnInvalid = true;
    }
    probIndex = 0.f;
    isDead = isFacing = hasTarget = isAnimationRunning = false;
    if (boxCollider) boxCollider->SetEnabled(true);
    // Scale and isFacing are reset together: facing right means an x scale of 1 and isFacing
    // false. Flip relies on the two agreeing.
    if (rootMotion) rootMotion->SetLocalScale(Vec2{1.f, 1.f});
    currentState = State::Standing;
    isBomb = isRope = isHypnotize = false;
    // A unit parked while hypnotised comes back on its own side.
    object().tag = std::string(Constant::MONSTER_TAG);
    object().SetLayer(Layer::Named(Constant::MONSTER_LAYER));
    targetLayerMask = LayerMask::Of(Constant::SOLDIER_LAYER) | LayerMask::Of(Constant::PLAYER_LAYER);
    // Also takes this monster off the OnKilled list of a target left from its previous life.
    ForgetTarget();
    ResetAllEffect();
    if (gameManager) ShowOnMinimap(*gameManager, object());
}

Vec2 MonsterController::centerPoint() const {
    return Vec2(object().Position()) + Vec2{0.f, verticalDistanceBetweenRays};
}

Vec2 MonsterController::topPoint() const {
    return Vec2(object().Position()) + Vec2{0.f, 2.f * verticalDistanceBetweenRays};
}

void MonsterController::calculateDistanceBetweenRays() {
    if (!boxCollider) return;
    // The absolute values below matter because a mirrored object has a negative scale, which would
    // turn the sizes negative.
    const Vec2 scale = object().WorldScale();
    const float height = boxCollider->size.y * std::abs(scale.y);
    useableHeight = 2.f * height;
    useableWidth = 2.f * boxCollider->size.x * std::abs(scale.x);
    // With a height of 1.2 and 3 rays the spacing is 0.6, so rays start 0, 0.6 and 1.2 above the
    // feet, and centerPoint lies at 0.6. The lower bound of 1 avoids a division by zero with a
    // single ray.
    verticalDistanceBetweenRays = height / static_cast<float>(std::max(totalVerticalRays - 1, 1));
}

void MonsterController::Update() {
    // Any result other than -1 means the battle is decided: the monster then stands still whatever
    // its state.
    if (GameStatic::IsWinOrLose() != -1) {
        NoneState();
        return;
    }
    if (isDead) return;
    timeElapsed += Time::Delta();
    // The reach is chosen afresh every frame. Once the cooldown has passed, a monster with a skill
    // range gets the longer or shorter reach of its skill for the ray checks too, so it stops at
    // the distance the special needs.
    if (timeElapsed > cdSkill && rangeSkill > 0.f) {
        atkRange = rangeSkill;
        isSpecialAtk = true;
    } else {
        atkRange = rangeNormal;
    }
    switch (currentState) {
        case State::None: NoneState(); break;
        case State::Standing: StandingState(); break;
        case State::Chasing: ChasingState(); break;
        case State::Attacking: AttackingState(); break;
    }
}

void MonsterController::NoneState() {
    if (animator) animator->SetBool(Constant::RUN_ANIMATOR_BOOL, false);
    // Its own position as destination keeps the agent on the spot.
    if (navAgent) navAgent->SetDestination(Vec2(object().Position()));
}

void MonsterController::StandingState() {
    if (navAgent) navAgent->Stop();
    if (animator) animator->SetBool(Constant::RUN_ANIMATOR_BOOL, false);
    TargetFinding();
}

void MonsterController::TargetFinding() {
    if (hasTarget || isAnimationRunning || !gameManager) return;
    // The castle is only a first goal; a hypnotised monster walks to the other camp's.
    if (isHypnotize) {
        target = gameManager->_campB;
        goal = Vec2(gameManager->campBPos);
    } else {
        target = gameManager->_campA;
        goal = Vec2(gameManager->campAPos);
    }
    // Type 1 makes AimX measure to the goal point instead of the target's position.
    typeTarget = 1;
    currentState = State::Chasing;
}

void MonsterController::ChasingState() {
    if (isAnimationRunning) return;
    if (!target) {
        currentState = State::Standing;
        return;
    }
    if (animator) animator->SetBool(Constant::RUN_ANIMATOR_BOOL, true);
    const Vec2 position = Vec2(object().Position());
    const std::vector<Ref<Collider>> near = Physics::OverlapCircleAll(position, kChaseRadius, targetLayerMask);
    if (!near.empty()) {
        CheckTarget(near);
        if (navAgent && target) {
            // Set again each frame, because the target may move. Look-ahead and avoidance go to
            // zero so that the agent heads straight for it instead of steering round it.
            navAgent->SetDestination(Vec2(target->Position()));
            navAgent->lookAheadDistance = 0.f;
            navAgent->avoidRadius = 0.f;
        }
    } else if (navAgent && !navAgent->HasPath()) {
        // Reached only while the agent has no path, so the random steering is not drawn anew every
        // frame of the walk.
        navAgent->SetDestination(goal);
        navAgent->lookAheadDistance = Random::Range(0.05f, 0.25f);
        navAgent->avoidRadius = Random::Range(0.05f, 0.25f);
    }
    if (navAgent) {
        const float across = navAgent->MovingDirection().x;
        // Follows the direction of travel. With no movement along x neither test holds, and the
        // monster keeps its facing.
        if ((across < 0.f && !isFacing) || (across > 0.f && isFacing)) Flip();
    }
    if (hasTarget) return;
    // Any hit on the target layers within reach stops the walk, even if the collider hit is not
    // the chosen target.
    if (RaycastChecking()) {
        hasTarget = true;
        StopAtTarget(navAgent.get());
        currentState = State::Attacking;
        return;
    }
    timeRefreshFinding += Time::Delta();
    if (timeRefreshFinding > kRefreshFinding) {
        timeRefreshFinding = 0.f;
        // After 3 s without a hit the old target is dropped and the castle chosen at once, in the
        // same frame. TargetFinding can do so because hasTarget is still false here.
        ForgetTarget();
        TargetFinding();
    }
}

void MonsterController::CheckTarget(const std::vector<Ref<Collider>>& colliders) {
    const Vec2 position = Vec2(object().Position());
    // Needs a list that is not empty; ChasingState checks that before the call. Equal distances
    // keep the earlier collider, since only a strictly smaller one replaces it.
    Ref<Collider> nearest = colliders.front();
    float best = Distance(position, Vec2(nearest->object().Position()));
    for (const Ref<Collider>& collider : colliders) {
        const float distance = Distance(position, Vec2(collider->object().Position()));
        if (best > distance) {
            best = distance;
            nearest = collider;
        }
    }
    target = &nearest->object();
    if (nearest->object().tag == Constant::CAMPA_TAG) {
        // The castle's blows go to whichever of its body and its place holds its health.
        typeTarget = 1;
        const Ref<Object> place = nearest->object().Parent();
        if (place && place->Get<SoldierBase>()) target = place;
        // Spreads attackers along the castle: with the target at (-10, 0), the goal lies at x =
        // -9.8 and y between -1.4 and 0. AimX reads this point.
        goal = Vec2(target->Position()) + Vec2{0.2f, Random::Range(-1.4f, 0.f)};
    } else {
        typeTarget = 0;
    }
    WatchTarget();
}

void MonsterController::WatchTarget() {
    Ref<UnitBase> base;
    // Only the base of the side being fought is looked up: monsters for a hypnotised monster,
    // soldiers otherwise. TargetBase makes the same choice.
    if (isHypnotize) {
        monsterBase = target->Get<MonsterBase>();
        base = monsterBase;
    } else {
        soldierBase = target->Get<SoldierBase>();
        base = soldierBase;
    }
    if (!base) return;
    if (watched_ && watched_ != base) watched_->OnKilled.Remove(this, &MonsterController::OnTargetDeath);
    // Chasing calls this every frame, often for the same target. Removing before adding keeps a
    // single subscription; without it, one death would call OnTargetDeath many times.
    base->OnKilled.Remove(this, &MonsterController::OnTargetDeath);
    base->OnKilled.Add(this, &MonsterController::OnTargetDeath);
    watched_ = base;
}

// Changes only the target and its watch. The state and typeTarget stay as they are, and a null
// object is ignored.
void MonsterController::TargetableObject(Ref<Object> object) {
    if (!object) return;
    target = object;
    WatchTarget();
}

bool MonsterController::RaycastChecking() {
    const Vec2 direction{isFacing ? -1.f : 1.f, 0.f};
    const Vec2 feet = Vec2(object().Position());
    for (int i = 0; i < totalVerticalRays; ++i) {
        // Rays go out from the feet upwards, in the direction faced. The first hit ends the search
        // and stays in raycastHit.
        raycastHit = Physics::Raycast(feet + Vec2{0.f, static_cast<float>(i) * verticalDistanceBetweenRays}, direction,
                                      atkRange, targetLayerMask);
        if (raycastHit) return true;
    }
    return false;
}

void MonsterController::Flip() {
    isFacing = !isFacing;
    // Negating the current x scale, rather than writing 1 or -1, keeps its size.
    if (rootMotion) rootMotion->SetLocalScale({-rootMotion->localScale.x, rootMotion->localScale.y});
}

float MonsterController::AimX() const {
    if (typeTarget == 1) return goal.x;
    return target ? target->Position().x : object().Position().x;
}

void MonsterController::AttackingState() {
    if (isAnimationRunning) return;
    if (!target) {
        currentState = State::Standing;
        return;
    }
    const float x = object().Position().x;
    const float targetX = target->Position().x;
    // Faces the target before the ray check below, because rays go only the way the monster faces.
    if ((targetX < x && !isFacing) || (targetX > x && isFacing)) Flip();
    if (animator) animator->SetBool(Constant::RUN_ANIMATOR_BOOL, false);
    // The target is given up when no ray hits, or when the aim point is more than twice the reach
    // away: beyond 3 units for a reach of 1.5.
    if (!RaycastChecking() || std::abs(x - AimX()) > 2.f * atkRange) {
        NullTarget();
        return;
    }
    timeUpdate += Time::Delta();
    // atkSpeed is the pause between attacks in seconds, so a larger value means a slower monster.
    // The count stands still while a clip runs, because of the return at the top.
    if (timeUpdate <= atkSpeed) return;
    timeUpdate = 0.f;
    if (!target) return;
    if (cdSkill > 0.f && timeElapsed >= cdSkill) {
        // The flag is settled just before the trigger is chosen, as Choose and later EventAttack
        // both read it.
        isSpecialAtk = true;
        SpecialAttack();
    } else {
        isSpecialAtk = false;
        ManualAttack();
    }
}

// Unsubscribes before dropping the references, so a former target's death cannot reset this
// monster later. hasTarget and the state are left to the caller.
void MonsterController::ForgetTarget() {
    if (watched_) watched_->OnKilled.Remove(this, &MonsterController::OnTargetDeath);
    watched_ = nullptr;
    target = nullptr;
    soldierBase = nullptr;
    monsterBase = nullptr;
}

void MonsterController::NullTarget() {
    hasTarget = false;
    ForgetTarget();
    if (navAgent) {
        navAgent->Stop();
        navAgent->avoidRadius = _avoidRadius;
        navAgent->lookAheadDistance = _lookAheadDistance;
    }
    currentState = State::Standing;
}

// Unlike NullTarget this does not stop the agent; StandingState does that on the next Update.
void MonsterController::OnTargetDeath() {
    ForgetTarget();
    hasTarget = false;
    if (navAgent) {
        navAgent->avoidRadius = _avoidRadius;
        navAgent->lookAheadDistance = _lookAheadDistance;
    }
    currentState = State::Standing;
}

void MonsterController::OnDestinationReached() {
    // Arriving where the agent was sent does not prove the target is in reach: if it is still more
    // than twice the reach away, the search starts over.
    if (target && std::abs(object().Position().x - AimX()) > 2.f * atkRange) NullTarget();
}

void MonsterController::GameEnded(const EventParam& param) {
    if (!param.IsNone()) currentState = State::None;
}

void MonsterController::ManualAttack() {
    const Moves* moves = MovesOf(selfID);
    if (!moves || !animator) return;
    if (const char* trigger = Choose(static_cast<int>(moves->manual))) animator->SetTrigger(trigger);
}

void MonsterController::SpecialAttack() {
    const Moves* moves = MovesOf(selfID);
    if (!moves || !animator) return;
    if (const char* trigger = Choose(static_cast<int>(moves->special))) animator->SetTrigger(trigger);
}

void MonsterController::DoExplosive() {
    // rangeNormal is set along with atkRange below because Update copies it back each frame; a
    // change to atkRange alone would be lost. The flag makes the Bomb entry choose skill1.
    isBomb = true;
    // The reach stays short, so that the bomber runs right in among its foes before it goes up.
    atkRange = rangeNormal = 0.25f;
    moveSpeed *= 2.f;
    ForgetTarget();
    hasTarget = false;
    currentState = State::Standing;
}

void MonsterController::OnAnimationStart() {
    isAnimationRunning = true;
}

void MonsterController::OnAnimationEnd() {
    isAnimationRunning = false;
    // Restarts the count that Update and AttackingState compare with cdSkill, so the cooldown runs
    // from the end of a clip, not from its start.
    timeElapsed = 0.f;
}

Ref<UnitBase> MonsterController::TargetBase() const {
    if (isHypnotize) return monsterBase;
    return soldierBase;
}

void MonsterController::AfterMove() {
    // A reflecting soldier sends half of the attack value back: 20 for an atk of 40. This rests on
    // atk, not on the damage that the blow really did.
    if (soldierBase && soldierBase->isReflect) AttackRelays::Reflect(soldierBase, &object(), atk * 0.5f);
    AttackRelays::MeleeSound(object());
}

void MonsterController::TriggerAttack1() {
    if (iAttack) iAttack->Attack1();
    AfterMove();
}

void MonsterController::TriggerAttack2() {
    if (iAttack) iAttack->Attack2();
    AfterMove();
}

void MonsterController::TriggerAttack3() {
    if (iAttack) iAttack->Attack3();
    AfterMove();
}

// A hypnotised monster does not use its own skill. It deals one plain blow between atkMin and
// atkMax to its monster target, through the overload without an id, so a kill is not credited to a
// kind of attacker.
void MonsterController::SkillRelay(void (IAttack::*skill)()) {
    if (isHypnotize) {
        if (monsterBase && monsterBase->iHealth)
            monsterBase->iHealth->ApplyDamage(static_cast<float>(Random::Range(atkMin, atkMax)));
    } else if (iAttack) {
        ((*iAttack).*skill)();
    }
}

void MonsterController::TriggerSkill1() {
    SkillRelay(&IAttack::Skill1);
    AfterMove();
}

void MonsterController::TriggerSkill2() {
    SkillRelay(&IAttack::Skill2);
    AfterMove();
}

void MonsterController::TriggerSkill3() {
    SkillRelay(&IAttack::Skill3);
    AfterMove();
}

void MonsterController::EventAttack() {
    // The cast drops the fraction, so 2.9 is move 2. Moves 0 to 2 are attacks, 3 to 5 skills, and
    // any other value does nothing.
    const int move = static_cast<int>(probIndex);
    switch (move) {
        case 0: {
            const Ref<UnitBase> base = TargetBase();
            // Armour is broken before Attack1 is called, and only on a special turn against a unit
            // that is not a tower.
            if (isSpecialAtk && base && !base->isTower && target) {
                if (gameManager) gameManager->addArmorBreakingEffect(target->Position());
                if (base->iEffect) base->iEffect->ArmorBreaking(kArmourBreakTime);
            }
            if (iAttack) iAttack->Attack1();
            break;
        }
        case 1:
            if (iAttack) iAttack->Attack2();
            break;
        case 2:
            if (iAttack) iAttack->Attack3();
            break;
        case 3: SkillRelay(&IAttack::Skill1); break;
        case 4: SkillRelay(&IAttack::Skill2); break;
        case 5: SkillRelay(&IAttack::Skill3); break;
        default: break;
    }
}

void MonsterController::EventDeadComplete() {
    // Dead leaves the body in place for its clip; the monster is given back only here.
    Destroy();
}

void MonsterController::Dead() {
    // A second call ends here, so the reward, the counters and OnKilled come once in a life.
    if (isDead) return;
    SoundManagerExtensionMethods::PlaySound(Constant::SFX_DEAD, object().Position());
    // An effect may have changed the pace, and the death clip should run at the normal one.
    if (animator) animator->speed = 1.f;
    isDead = true;
    ForgetTarget();
    // With its collider off, the body no longer stops rays or turns up in searches for targets.
    if (boxCollider) boxCollider->SetEnabled(false);
    if (animator) animator->SetTrigger(Constant::DEAD_ANIMATOR_TRIGGER);
    if (navAgent) navAgent->SetDestination(Vec2(object().Position()));
    const Vec3 at = object().Position();
    if (gameManager) {
        // This status decides only whether gold is credited; the gold effect and the drop below
        // come either way.
        if (gameManager->GetMissionStatus(13)) {
            GameStatic::SetCurrentGold(GameStatic::CurrentGold() + killReward);
            GameStatic::TrackingGoldEarned += killReward;
        }
        gameManager->AddGoldRewardEffect(at);
        std::erase(gameManager->listCampB, Ref<Object>(&object()));
        HideFromMinimap(*gameManager, object());
        gameManager->AddHeapOfGoldDiamond(at);
    }
    // Tells those that watch this unit. By now isDead is set and it has left listCampB, so a
    // listener that looks for a new target does not find it there.
    OnKilled();
    // The ember slime bursts as it falls.
    if (selfID == 13021) {
        if (const Ref<MonsterAttackBase> attack = object().Get<MonsterAttackBase>()) attack->Send("MakeDamageDead");
    }
    ResetAllEffect();
}

}  // namespace tv
