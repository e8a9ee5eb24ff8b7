/*
 * Runs a hero's battle loop: stats are worked out at the start, then a frame regenerates health,
 * reads the tap and takes one step of walking, standing, chasing or attacking. A tap walk goes
 * before the state machine, which passes from Standing through a target search to Chasing, and to
 * Attacking once the target is in reach. The steps share `target`, `currentState` and
 * `isAnimationRunning`, which holds steering while a clip plays. An attack is chosen in one frame
 * and dealt later, when the clip's event calls `EventAttack`. `TargetableObject` and `DropTarget`
 * keep the death subscription in step with the target.
 */
#include "units/player_controller.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "attacks/hero_attacks_3.hpp"
#include "battle/camera_manager.hpp"
#include "battle/game_manager.hpp"
#include "battle/pvp_controller.hpp"
#include "platform/animation/animator.hpp"
#include "platform/content/reflect.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/random.hpp"
#include "platform/scene/time.hpp"
#include "state/constant.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "state/formula.hpp"
#include "state/game_static.hpp"
#include "units/soldier_controller.hpp"
#include "utils/math_utils.hpp"
#include "utils/pointer_utils.hpp"
#include "utils/pool_manager.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(PlayerController, SoldierBase, isStop, animator, boxCollider2D, navAgent, RootMotion, selfLayerMask,
             layerMask, targetLayerMask, datable, skillable, selfID, isFacing, centerPivot, OnAnimationStart,
             OnAnimationEnd, EventAttack, EventSkill, DeadEventComplete)

namespace {

// Regeneration: after this long without a blow, a tenth of the maximum every tick.
constexpr float kRegenerationWait = 5.f;
constexpr float kRegenerationTick = 2.f;
// With 800 hit points and a recovery factor of 1, a tick heals 80.
constexpr float kRegenerationShare = 0.1f;
// The heal of the recovery boost at each blow.
constexpr int kRecoverBoostHeal = 100;
// Reach is measured a tenth wider than the reach, and a target this much farther away is given up.
constexpr float kReachSlack = 1.1f;
// At an attack range of 2 the reach is 2.2 and the give-up distance 2.6. The first is a circle
// tested against colliders, the second a distance along x between positions, so a wide body can be
// in reach while its centre is farther off.
constexpr float kGiveUpReach = 1.3f;
// Against the enemy castle the hero stands a unit short of it, at a height drawn from this band.
constexpr float kCastleApproachX = -1.f;
constexpr float kCastleBandLow = -1.f, kCastleBandHigh = 0.4f;
// Steering round a fight: the agent's avoidance radius and look-ahead while walking.
constexpr float kWalkAvoidRadius = 0.1f, kWalkLookAhead = 0.5f;

}  // namespace

void PlayerController::OnCreate() {
    SoldierBase::OnCreate();
    summoners.clear();
    BindEffects();
}

// Each `Add` here has its `Remove` in `OnDisable`, so the two lists must change together. The flag
// is cleared because a clip cut off by disabling may never send its end event, and `Update` would
// then stay blocked.
void PlayerController::OnEnable() {
    isAnimationRunning = false;
    ListenToSkills();
    if (!navAgent) return;
    navAgent->navigationStarted.Add(this, &PlayerController::OnNavigationStarted);
    navAgent->destinationReached.Add(this, &PlayerController::OnDestinationReached);
}

void PlayerController::OnDisable() {
    StopListeningToSkills();
    if (!navAgent) return;
    navAgent->navigationStarted.Remove(this, &PlayerController::OnNavigationStarted);
    navAgent->destinationReached.Remove(this, &PlayerController::OnDestinationReached);
}

// `Initialize` returns early when the data is missing, which is why the attack weights are read
// behind a check of their own.
void PlayerController::Start() {
    selfTag = object().tag;
    queueSkillAction.clear();
    if (boxCollider2D) {
        const Vec2 scale = object().WorldScale();
        const float height = boxCollider2D->size.y * std::abs(scale.y);
        useableHeight = height * 2.f;
        useableWidth = boxCollider2D->size.x * std::abs(scale.x) * 2.f;
        // With three rays this is half the collider's height: a height of 1.2 gives 0.6, which
        // `centerPoint` adds to the feet. `totalVerticalRays` must stay above 1, or the division
        // has no valid result.
        verticalDistanceBetweenRays = height / static_cast<float>(totalVerticalRays - 1);
    }
    gameManager = GameManager::Instance;
    cameraManager = Find<CameraManager>();
    Initialize();
    if (datable) probsAtk = {datable->chanceOfAtk1, datable->chanceOfAtk2, datable->chanceOfAtk3};
}

// Until `Start` has measured the collider the offset is 0 and the answer is the feet themselves.
Vec2 PlayerController::centerPoint() const {
    const Vec3 at = object().Position();
    return {at.x, at.y + verticalDistanceBetweenRays};
}

// Stores the value as given, without clamping it to 0..`hp`, so the caller keeps the range. `hp`
// must be current beforehand, since it goes out in the same event.
void PlayerController::SetCurrentHp(float value) {
    currentHp_ = value;
    EventManager::TriggerEvent(EventID::Player::HP_CHANGED, std::pair<float, int>{currentHp_, hp});
}

// The order matters: level, base stats, rune, arena pool, then current health, as each step uses
// the numbers left by the one before.
void PlayerController::Initialize() {
    if (!datable) {
        Log::Fault(object().Path() + ": a hero needs its data");
        return;
    }
    const HeroItemBase& data = *datable;
    // In the arena `heroPref` is left as it was; elsewhere a selection outside the list makes it
    // null.
    if (!GameStatic::isPVPMode) {
        const int index = GameStatic::heroSelected;
        heroPref = index >= 0 && index < static_cast<int>(GameStatic::HeroPrefs.size()) ? &GameStatic::HeroPrefs[index]
                                                                                        : nullptr;
    }
    const int level = FightLevel();
    hp = Formula::CalcHpHero(data.baseHp, data.baseHpRatio, level);
    def = Formula::CalcArmorHero(data.baseArmor, level);
    atk = Formula::CalcAtkHero(data.baseAtk, data.baseAtkRatio, level);
    atkMin = Formula::CalcAtkMinHero(data.baseAtk, data.baseAtkRatio, level);
    atkMax = Formula::CalcAtkMaxHero(data.baseAtk, data.baseAtkRatio, level);

    // The data gives attacks per second, the field the seconds between them: 2 becomes 0.5. A rate
    // of 0 becomes a wait of 0 instead of a division by zero.
    atkSpeed = data.atkSpeed > 0.f ? 1.f / data.atkSpeed : 0.f;
    moveSpeed = data.moveSpeed;
    atkRange = data.atkRange;
    lookRange = data.lookRange;
    rangeSkill = data.rangeSkill != 0.f ? data.rangeSkill : atkRange;

    // The rune's bonus, by its type: 0 attack, 1 armour, 2 hit points.
    if (const SeedPrefs* rune = Rune(isEnemy)) {
        // A rune of level 5 gives 120 hit points, 5 armour or 10 on each of the three attack
        // numbers, depending on its type.
        if (rune->type == 2) hp += 24 * rune->level;
        if (rune->type == 1) def += rune->level;
        if (rune->type == 0) {
            atk += 2 * rune->level;
            atkMin += 2 * rune->level;
            atkMax += 2 * rune->level;
        }
    }
    // The team's pool holds the hero's hit points with the rune's.
    if (GameStatic::isPVPMode && _pvpController) {
        // Added and not assigned, so the heroes of a team sum up: 500 and 700 make a pool of 1200.
        // Running `Initialize` again on the same hero would count it twice.
        PVPController& pvp = *_pvpController;
        (isEnemy ? pvp.healthEnemy : pvp.healthPlayer) += static_cast<float>(hp);
        (isEnemy ? pvp.healthCurrentEnemy : pvp.healthCurrentPlayer) += static_cast<float>(hp);
    }

    SetCurrentHp(static_cast<float>(hp));
    if (navAgent) {
        navAgent->maxSpeed = moveSpeed;
        navAgent->closerPointOnInvalid = false;
    }
    isDead = isReflect = isRecoverHp = isLifeSteal = isMouseTarget = isAnimationRunning = false;
    EventManager::TriggerEvent(EventID::Player::ACTIVE);
    SetUpTagPVP();
    ResetAllEffect();
}

int PlayerController::FightLevel() const {
    if (GameStatic::isPVPMode) return levelPVP;
    const int index = GameStatic::heroSelected;
    return index >= 0 && index < static_cast<int>(GameStatic::HeroPrefs.size()) ? GameStatic::HeroPrefs[index].m_level
                                                                                : 1;
}

// Only an opponent's hero is changed: it takes the monsters' tag and layer and looks for soldiers,
// so the reach checks work the same way for both teams. The player's own heroes keep the
// template's masks.
void PlayerController::SetUpTagPVP() {
    if (!GameStatic::isPVPMode || !isEnemy) return;
    object().tag = std::string(Constant::MONSTER_TAG);
    object().SetLayer(Layer::Named(Constant::MONSTER_LAYER));
    targetLayerMask = layerMask = LayerMask::Of(Constant::SOLDIER_LAYER);
    selfLayerMask = LayerMask::Of(Constant::MONSTER_LAYER);
}

void PlayerController::Update() {
    if (isStop || !navAgent || !animator) return;
    // -1 stands for a battle still undecided; with any other value the hero stops running and its
    // agent is halted.
    if (GameStatic::IsWinOrLose() != -1) {
        animator->SetBool(Constant::RUN_ANIMATOR_BOOL, false);
        navAgent->Stop();
        return;
    }
    if (isDead || isLock) return;
    if (ArenaStarted()) {
        // Being back in idle frees the hero even if a clip was left without its end event;
        // otherwise the flag would hold it still for the rest of the fight.
        if (animator->IsInState("idle")) isAnimationRunning = false;
        ArenaSkillStep();
    }
    const float seconds = Time::Delta();
    Regenerate(seconds);
    // Taps are read even while a clip plays, and regeneration has already run, so a tap that ends
    // the frame here costs no healing time.
    if (!GameStatic::isPVPMode && !isEnemy && !HandleTap()) return;
    if (isAnimationRunning) return;

    // A tap outranks the state machine until the destination is reached or a waiting skill is
    // released. If the tapped enemy dies on the way, the hero walks on to where it stood when
    // tapped.
    if (isMouseTarget) {
        WalkToTap();
    } else if (currentState == State::Attacking) {
        AttackState();
    } else if (currentState == State::Chasing) {
        ChaseState();
    } else {
        StandState();
    }

    // A direction of exactly 0 keeps the present facing, so a hero that stops does not turn.
    const float across = navAgent->MovingDirection().x;
    if ((across < 0.f && !isFacing) || (across > 0.f && isFacing)) Flip();
}

void PlayerController::Regenerate(float seconds) {
    timeWaitAutoHP += seconds;
    if (timeWaitAutoHP < kRegenerationWait) return;
    // This second clock runs only once the wait is over. It is zeroed before the full-health
    // check, so a hero at full health starts a new tick too instead of saving up a heal.
    timeAutoHP += seconds;
    if (timeAutoHP < kRegenerationTick) return;
    timeAutoHP = 0.f;
    if (currentHp_ >= static_cast<float>(hp) || !iHealth) return;
    const float percent = gameManager ? gameManager->PercentRecoverOfHero() : 1.f;
    const int heal = static_cast<int>(std::nearbyint(static_cast<float>(hp) * kRegenerationShare * percent));
    // The heal is cut to what is missing: at 470 of 500 with a factor of 1 the tick is worth 50,
    // but 30 is given.
    const int missing = hp - static_cast<int>(std::nearbyint(currentHp_));
    iHealth->AdditionHealth(missing > 0 && missing < heal ? missing : heal);
}

// The answer tells `Update` whether to go on with the frame. Taps on the interface and camera
// gestures answer false; a refused spot answers true, since the hero carries on with its work.
bool PlayerController::HandleTap() {
    if (!input().PointerReleased()) return true;
    if (PointerUtils::IsPointerOverGameObject()) return false;
    if (cameraManager && (cameraManager->hasTouch || cameraManager->hasDrag || cameraManager->hasClick)) return false;
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return true;

    const Vec2 point = camera->ScreenToWorld(input().PointerPosition());
    // With no direction and no length the ray tests just the tapped point.
    const RaycastHit hit = Physics::Raycast(point, Vec2{0.f}, 0.f, layerMask);
    if (!hit) {
        // A tap off the ground is refused: the hero goes on with what it was doing.
        if (!navAgent->IsValidPoint(point)) {
            ShowMarker(&GameManager::navNoPrefab, point);
            return true;
        }
        if (!isAnimationRunning) {
            isMouseTarget = true;
            // The old target has to go, or `WalkToTap` would head for it instead of the tapped
            // point.
            DropTarget();
            navAgent->Stop();
            mouseTargetPosition = point;
        }
        ShowMarker(&GameManager::navYesPrefab, mouseTargetPosition);
        return true;
    }
    const Ref<Object> tapped = &hit.collider->object();
    if (tapped->tag == Constant::MONSTER_TAG || tapped->tag == Constant::CAMPB_TAG) {
        isMouseTarget = true;
        const Vec3 at = tapped->Position();
        mouseTargetPosition = {at.x, at.y};
        ShowMarker(&GameManager::navTargetPrefab, point);
        TargetableObject(tapped);
        return true;
    }
    ShowMarker(&GameManager::navNoPrefab, point);
    return true;
}

// The marker is passed as a pointer to a member of the manager, so the null check of the manager
// sits in one place. Without a manager, a template or a pool nothing is shown.
void PlayerController::ShowMarker(const Template GameManager::*marker, Vec2 point) const {
    if (!gameManager || !(gameManager.get()->*marker)) return;
    if (const Ref<PoolManager> pool = PoolManager::instance())
        pool->ReuseObject(gameManager.get()->*marker, Vec3{point, 0.f});
}

// Runs each frame of a tap walk, so the destination follows a target that moves.
void PlayerController::WalkToTap() {
    if (!target) {
        navAgent->SetDestination(mouseTargetPosition);
        return;
    }
    const Vec3 at = target->Position();
    if (navAgent->SetDestination(Vec2{at.x, at.y})) return;
    // The target stands off the ground: walk to the near edge of its body instead, facing it.
    float halfWidth = 0.f;
    if (const Ref<BoxCollider> body = target->Get<BoxCollider>()) {
        const Box bounds = body->Bounds();
        // For a body spanning x 3 to 5 with its position at 4, a hero at 0 is sent to x 3 and a
        // hero at 9 to x 5. A target without a box keeps 0, and the hero is sent to its position.
        halfWidth = (bounds.max.x - bounds.min.x) * 0.5f;
    }
    const bool onTheRight = at.x > object().Position().x;
    // Both true means the target is on the right while the hero faces left; both false is the
    // mirror case. Either calls for a turn.
    if (onTheRight == isFacing) Flip();
    navAgent->SetDestination(Vec2{onTheRight ? at.x - halfWidth : at.x + halfWidth, at.y});
}

void PlayerController::OnNavigationStarted() {
    if (animator) animator->SetBool(Constant::RUN_ANIMATOR_BOOL, true);
}

// Only a tap walk changes state here, and the next `StandState` then searches for an enemy. At the
// end of a chase's path the state stays, and `ChaseState` decides by reach.
void PlayerController::OnDestinationReached() {
    if (animator) animator->SetBool(Constant::RUN_ANIMATOR_BOOL, false);
    if (!isMouseTarget) return;
    isMouseTarget = false;
    currentState = State::Standing;
}

void PlayerController::StandState() {
    navAgent->Stop();
    animator->SetBool(Constant::RUN_ANIMATOR_BOOL, false);
    // `isInvokeQueue` keeps the search off until `OnAnimationEnd` clears it, so a skill about to
    // play is not interrupted by a new chase.
    if (!isAnimationRunning && !isInvokeQueue) TargetFinding();
}

// The campaign search is limited to the look range, the arena search takes no range. Finding
// nobody drops the old target and leaves the state as it is.
void PlayerController::TargetFinding() {
    if (isAnimationRunning || !gameManager) return;
    // Before the arena's teams are let loose, a hero keeps what it has.
    Ref<Object> candidate = target;
    if (!GameStatic::isPVPMode) {
        candidate = gameManager->FindClosesEnemyWithRange(object(), lookRange, isEnemy);
    } else if (ArenaStarted()) {
        candidate = gameManager->FindClosestEnemy(object(), isEnemy);
    }
    if (!candidate) {
        DropTarget();
        return;
    }
    TargetableObject(candidate);
    typeTarget = 0;
    if (!GameStatic::isPVPMode && target->tag == Constant::CAMPB_TAG) {
        typeTarget = 1;
        const Vec3 castle = target->Position();
        // Drawn once when the castle is picked and then only read; a draw per frame would make the
        // walking hero waver. A castle at (10, 0.2) gives x 9 and a height between -0.8 and 0.6.
        goal = {castle.x + kCastleApproachX, castle.y + Random::Range(kCastleBandLow, kCastleBandHigh)};
    }
    currentState = State::Chasing;
}

// The old subscription goes before the new one is made, so choosing the same enemy again leaves a
// single death notice. An object without the expected record is still targeted, but its death is
// not announced here.
void PlayerController::TargetableObject(Ref<Object> obj) {
    // Before the arena's teams are let loose, the hero keeps the record and death notice it has.
    if (GameStatic::isPVPMode && !ArenaStarted()) {
        target = obj;
        return;
    }
    // A target given up is a death no longer heard of.
    Unsubscribe();
    target = obj;
    if (!obj) return;
    if (GameStatic::isPVPMode) {
        _soldierBase = obj->Get<SoldierBase>();
        if (_soldierBase) _soldierBase->OnKilled.Add(this, &PlayerController::OnTargetDeath);
        return;
    }
    monsterBase = obj->Get<MonsterBase>();
    if (monsterBase) monsterBase->OnKilled.Add(this, &PlayerController::OnTargetDeath);
}

void PlayerController::Unsubscribe() {
    if (monsterBase) monsterBase->OnKilled.Remove(this, &PlayerController::OnTargetDeath);
    if (_soldierBase) _soldierBase->OnKilled.Remove(this, &PlayerController::OnTargetDeath);
    monsterBase = nullptr;
    _soldierBase = nullptr;
}

// Leaves `currentState` alone: a caller in the middle of a chase or an attack must set Standing
// itself.
void PlayerController::DropTarget() {
    Unsubscribe();
    target = nullptr;
}

void PlayerController::OnTargetDeath() {
    DropTarget();
    navAgent->avoidRadius = kWalkAvoidRadius;
    navAgent->lookAheadDistance = kWalkLookAhead;
    currentState = State::Standing;
}

void PlayerController::ChaseState() {
    if (isAnimationRunning || isInvokeQueue) return;
    if (!target) {
        currentState = State::Standing;
        return;
    }
    // Catches a target that was switched off without a death notice reaching the hero.
    if (!target->IsActive()) {
        DropTarget();
        currentState = State::Standing;
        return;
    }
    if (!RaycastChecking()) {
        const float x = object().Position().x;
        // At an attack range of 3 this is 2. Coming from the left, the hero stops 3 short of a
        // monster, from the right 2 short of it; for the castle it is 2 from `goal` on either
        // side. These gaps lie within the reach of 3.3.
        const float near = atkRange * 2.f / 3.f;
        if (typeTarget == 1) {
            navAgent->SetDestination(Vec2{goal.x < x ? goal.x + near : goal.x - near, goal.y});
        } else {
            const Vec3 at = target->Position();
            navAgent->SetDestination(Vec2{at.x < x ? at.x + near : at.x - atkRange, at.y});
        }
        return;
    }
    ReleaseSkillCommand();
    StopAtTarget(navAgent.get());
    // Set last on purpose, because `ReleaseSkillCommand` puts the state to Standing when it runs a
    // command.
    currentState = State::Attacking;
}

// Releases at most one command per call. It stays queued before the arena starts, and in a
// campaign battle while the target is a tower.
void PlayerController::ReleaseSkillCommand() {
    if (queueSkillAction.empty()) return;
    if (GameStatic::isPVPMode ? !ArenaStarted() : monsterBase && monsterBase->isTower) return;
    isMouseTarget = false;
    navAgent->Stop();
    currentState = State::Standing;
    // Taken out of the queue before it runs, so a command that queues another does not lose it to
    // the pop.
    const std::function<void()> action = std::move(queueSkillAction.front());
    queueSkillAction.pop_front();
    if (action) action();
    if (target) LookTarget(*target);
    // From here the plain attack's range counts again, whatever range was in force while the
    // command waited.
    if (datable) atkRange = datable->atkRange;
}

void PlayerController::AttackState() {
    if (ArenaStarted() && target) {
        // A soldier that has come over to the hero's own team is no foe.
        const Ref<SoldierController> soldier = target->Get<SoldierController>();
        if (soldier && soldier->isEnemy == isEnemy) DropTarget();
    }
    if (isAnimationRunning) return;
    if (!target) {
        currentState = State::Standing;
        return;
    }
    if (!RaycastChecking()) {
        DropTarget();
        currentState = State::Standing;
        return;
    }
    ReleaseSkillCommand();
    navAgent->Stop();
    animator->SetBool(Constant::RUN_ANIMATOR_BOOL, false);

    const Vec3 at = object().Position();
    // The castle is measured to the approach point the hero walked to, not to its centre.
    const Vec3 aim = typeTarget != 0 ? Vec3{goal, 0.f} : target->Position();
    if (MathUtils::GetDistanceX(at, aim) > atkRange * kGiveUpReach) {
        navAgent->avoidRadius = kWalkAvoidRadius;
        navAgent->lookAheadDistance = kWalkLookAhead;
        currentState = State::Standing;
    }
    // Counts only on frames that get this far, so time spent in a clip is not part of the wait.
    // The field starts at 3, which lets the first attack come at once when the interval is shorter
    // than that.
    timeAtkWaiting += Time::Delta();
    if (timeAtkWaiting <= atkSpeed) return;
    timeAtkWaiting = 0.f;
    LookTarget(*target);
    ChooseAttack();
}

// `atkIndex` and the trigger must agree, since `EventAttack` later picks the blow by the index
// alone.
void PlayerController::ChooseAttack() {
    if (selfID == static_cast<int>(EnumID::PlayerID::ID_90002)) {
        // With a look range of 5 the border lies at 1 unit: farther targets get the first attack,
        // nearer ones the second.
        const bool far = Distance(Vec2(target->Position()), Vec2(object().Position())) > lookRange * 0.2f;
        atkIndex = far ? 0 : 1;
        animator->SetTrigger(far ? Constant::ATK1_ANIMATOR_TRIGGER : Constant::ATK2_ANIMATOR_TRIGGER);
        return;
    }
    if (selfID == static_cast<int>(EnumID::PlayerID::ID_90003) && datable) atkRange = datable->atkRange;
    // A dragon only breathes fire.
    if (const Ref<Attack90007> dragon = object().Get<Attack90007>(); dragon && dragon->isDragon) {
        atkIndex = 2;
        animator->SetTrigger(Constant::ATK3_ANIMATOR_TRIGGER);
        return;
    }
    // The third weight is a turn without a blow.
    atkIndex = static_cast<int>(RandomUtils::Choose(probsAtk));
    // Index 2 sets no trigger, and as the wait was already zeroed, the hero stands idle for
    // another full interval.
    if (atkIndex == 0) animator->SetTrigger(Constant::ATK1_ANIMATOR_TRIGGER);
    if (atkIndex == 1) animator->SetTrigger(Constant::ATK2_ANIMATOR_TRIGGER);
}

float PlayerController::Reach() const {
    return atkRange * kReachSlack;
}

// Answers true only for the current target. After switching to another enemy it still answers
// false, so that one is confirmed by a later call.
bool PlayerController::RaycastChecking() {
    const Vec3 at = object().Position();
    const std::vector<Ref<Collider>> found = Physics::OverlapCircleAll(Vec2{at.x, at.y}, Reach(), targetLayerMask);
    for (const Ref<Collider>& collider : found) {
        if (!target || &collider->object() != target.get()) continue;
        const float x = target->Position().x;
        if ((!isFacing && x < at.x) || (isFacing && x > at.x)) Flip();
        return true;
    }
    // Another enemy within reach becomes the target, its record and death notice with it.
    if (!found.empty()) TargetableObject(&found.back()->object());
    return false;
}

void PlayerController::LookTarget(const Object& t) {
    const float x = t.Position().x, own = object().Position().x;
    if ((x < own && !isFacing) || (x > own && isFacing)) Flip();
}

// The flag and the sign of the mirrored scale must change together; mirroring `RootMotion`
// elsewhere would leave the hero facing against its flag.
void PlayerController::Flip() {
    isFacing = !isFacing;
    if (RootMotion) RootMotion->SetLocalScale({-RootMotion->localScale.x, RootMotion->localScale.y});
}

void PlayerController::OnAnimationStart() {
    isAnimationRunning = true;
}

void PlayerController::OnAnimationEnd() {
    isAnimationRunning = isUseSkill = isInvokeQueue = false;
    if (!animator) return;
    static constexpr std::array<std::string_view, 4> kSkillStates{"skill1", "skill2", "skill3", "skill4"};
    static constexpr std::array<std::string_view, 4> kSkillBools{"skill1bool", "skill2bool", "skill3bool",
                                                                 "skill4bool"};
    for (std::size_t n = 0; n < kSkillStates.size(); ++n) {
        // Unlike a trigger, a bool stays set until it is cleared, so the finished skill's is
        // switched off here.
        if (animator->IsInState(kSkillStates[n])) animator->SetBool(kSkillBools[n], false);
    }
    // The same clip also ends a change of form; only a dead hero is parked by it.
    if (animator->IsInState("dead_1") && isDead) Destroy();
}

// Called by the clip at the moment of the blow. The recovery heal follows whether or not an attack
// component is there.
void PlayerController::EventAttack() {
    if (iAttack) {
        if (atkIndex == 0) iAttack->Attack1();
        if (atkIndex == 1) iAttack->Attack2();
        if (atkIndex == 2) iAttack->Attack3();
    }
    RecoverOnBlow();
}

void PlayerController::RecoverOnBlow() {
    if (!isRecoverHp || !iHealth) return;
    // The number shown is the full 100, even if less health is missing.
    if (gameManager && centerPivot) gameManager->CreateTextHP(centerPivot->Position(), kRecoverBoostHeal);
    iHealth->AdditionHealth(kRecoverBoostHeal);
}

void PlayerController::DeadEventComplete() {
    Destroy();
}

void PlayerController::Dead() {
    if (isDead) return;
    // Set before anything else, so a listener or the arena's clean-up that leads back here finds
    // the hero already dead and does nothing twice.
    isDead = true;
    DropTarget();
    if (boxCollider2D) boxCollider2D->SetEnabled(false);
    if (navAgent) navAgent->Stop();
    if (animator) animator->SetBool("deadbool", true);
    // Off the list before `OnKilled` goes out, so listeners that search it no longer find this
    // hero.
    if (gameManager) std::erase(gameManager->listCampA, Ref<Object>(&object()));
    EventManager::TriggerEvent(EventID::Player::DEAD);
    // Hero 90003 plays "90003DeadSFX".
    SoundManager::Play(std::to_string(selfID) + "DeadSFX", object().Position());
    OnKilled();
    if (GameStatic::isPVPMode) LeaveArena();
    ResetAllEffect();
}

void PlayerController::LeaveArena() {
    // A hero can die with health left; the remainder is taken from its team's pool, which would
    // otherwise keep hit points nobody has. At 0 there is nothing left to take.
    if (_pvpController && currentHp_ > 0.f) {
        if (isEnemy) {
            _pvpController->MakeDamageEnemy(currentHp_);
        } else {
            _pvpController->MakeDamagePlayer(currentHp_);
        }
    }
    // Walks a copy, so a summon's death may change `summoners` without upsetting the loop.
    for (const Ref<Object>& summoned : std::vector<Ref<Object>>(summoners)) {
        if (!summoned) continue;
        const Ref<SoldierController> soldier = summoned->Get<SoldierController>();
        if (soldier && !soldier->isDead && summoned->IsActive()) {
            soldier->Dead();
        } else {
            summoned->Destroy();
        }
    }
    if (!gameManager) return;
    // The two flags differ for a hero fighting on the opponent's side: an opponent not hypnotized,
    // or a player's hero that is. Equal flags mean the player's list.
    std::erase(isEnemy != isHypnotize ? gameManager->listPVPEnemy : gameManager->listPVPPlayer, Ref<Object>(&object()));
    if (!_pvpController) return;
    // Tested after the hero has left its list, so the last death ends the match. The enemy list
    // comes first, which makes two empty lists count as `EndMatch(true)`.
    if (gameManager->listPVPEnemy.empty()) {
        _pvpController->EndMatch(true);
    } else if (gameManager->listPVPPlayer.empty()) {
        _pvpController->EndMatch(false);
    } else {
        _pvpController->CheckEndPVP();
    }
}

// Also false outside the arena, so callers that mean "arena, but not yet started" must test
// `isPVPMode` as well.
bool PlayerController::ArenaStarted() const {
    return GameStatic::isPVPMode && _pvpController && _pvpController->isStart;
}

}  // namespace tv
