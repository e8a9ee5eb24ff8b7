/*
 * Drives a soldier as a three-state machine: Standing picks a goal, Chasing walks there and looks
 * for enemies nearby, and Attacking starts a clip whenever its timer runs out. Starting a clip
 * deals no damage by itself; the clip's events come back through the Trigger methods or
 * EventAttack, which call the attack component. The set-up runs at each hand-out and again on the
 * first frame, and rolls the stats before the rest of it uses them. Campaign and arena share the
 * machine but keep the opponent in different fields, `monsterBase` and `_soldierBase`, which are
 * cleared together with `target`.
 */
#include "units/soldier_controller.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "attacks/attack_base.hpp"
#include "battle/game_manager.hpp"
#include "battle/minimap_controller.hpp"
#include "battle/pvp_controller.hpp"
#include "platform/animation/animator.hpp"
#include "platform/content/reflect.hpp"
#include "platform/core/log.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/random.hpp"
#include "platform/scene/time.hpp"
#include "state/constant.hpp"
#include "state/event_manager.hpp"
#include "state/formula.hpp"
#include "state/game_static.hpp"
#include "utils/math_utils.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(SoldierController, SoldierBase, isStop, selfID, animator, navAgent, boxCollider, rootMotion, datable,
             layerMask, _enemyLayer, selfTag, selfLayerMask, _nameLayerMask, verticalDistanceBetweenRays, isEnemy,
             levelPVP, _lookAheadDistance, _avoidRadius, OnAnimationStart, OnAnimationEnd, TriggerAttack1,
             TriggerAttack2, TriggerAttack3, TriggerSkill1, TriggerSkill2, TriggerSkill3, EventAttack,
             EventDeadComplete, Dead, FindNewTarget)

namespace {

/// The mission kind that raises every legend soldier to a level.
constexpr int kAllRaisedMission = 20;
/// An enemy nearer than this, in world units, draws the soldier off its way to the goal.
constexpr float kSightRadius = 3.f;
/// Seconds of chase without reaching the target before it is given up.
constexpr float kRefreshFinding = 3.f;
/// A target nearer than this share of the reach is close: the soldiers with two moves use their close one.
constexpr float kCloseShare = 0.2f;

// Splits the id into family and type: 62003 gives 62 and 3 and passes, while 61016 gives type 16
// and does not.
bool IsLegend(int id) {
    const int family = id / 1000, type = id % 1000;
    return family >= 61 && family <= 63 && type >= 1 && type <= 5;
}

bool IsIn(int id, std::initializer_list<int> ids) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void AddToMinimap(GameManager& manager, Object& unit) {
    if (manager.minimapController) manager.minimapController->AddObjectAToMap(&unit);
}

void RemoveFromMinimap(GameManager& manager, Object& unit) {
    if (manager.minimapController) manager.minimapController->RemoveObjectInMap(&unit);
}

}  // namespace

void SoldierController::OnCreate() {
    SoldierBase::OnCreate();
    BindEffects();
}

void SoldierController::OnEnable() {
    // Paired with OnDisable, so a soldier lying disabled gets no arrival calls and each use
    // subscribes once.
    if (navAgent) navAgent->destinationReached.Add(this, &SoldierController::OnDestinationReached);
}

void SoldierController::OnDisable() {
    if (navAgent) navAgent->destinationReached.Remove(this, &SoldierController::OnDestinationReached);
}

Vec2 SoldierController::centerPoint() const {
    const Vec2 feet{object().Position()};
    // The ray spacing is worked out in Start, so until then the feet stand in for the centre.
    if (!started_) return feet;
    return feet + Vec2{0.f, verticalDistanceBetweenRays};
}

bool SoldierController::PVP() const {
    return GameStatic::isPVPMode;
}

LayerMask SoldierController::EnemyMask() const {
    // Built from the layer name at each call, so a change of `_nameLayerMask` redirects sight and
    // reach from the next query on.
    return LayerMask::Of(_nameLayerMask);
}

// The first frame.

void SoldierController::Start() {
    soldier = this;
    // A unit hypnotised before its first frame (an arena summon of a hypnotised soldier) was moved to the other side
    // by its hypnosis, which the set-up below keeps.
    if (!isHypnotize) SetUpTagPVP();
    SoldierBase::OnCreate();
    // Comes before CaclulateHealthPVP, which adds the hp rolled here to the team totals, and after
    // SetUpTagPVP.
    SetUp(true);
    CaclulateHealthPVP();
    selfTransform = &object();
    // Copied after the arena tag is in place; Attacking compares it with the target's tag to spot
    // a unit of its own side.
    selfTag = object().tag;
    started_ = true;
    if (boxCollider) {
        // The scale's sign is dropped, so a mirrored object still gets positive sizes. A size.y of
        // 0.5 at scale 2 gives h 1 and a usable height of 2; five rays would then stand 0.25
        // apart.
        const float h = boxCollider->size.y * std::abs(object().localScale.y);
        useableHeight = 2.f * h;
        useableWidth = 2.f * boxCollider->size.x * std::abs(object().localScale.x);
        verticalDistanceBetweenRays = h / static_cast<float>(totalVerticalRays - 1);
    }
}

void SoldierController::SetUpTagPVP() {
    // Only an arena enemy changes its tag and layer. Any other soldier keeps the ones it has and
    // just gets its masks set.
    if (PVP() && isEnemy) {
        object().tag = Constant::MONSTER_TAG;
        object().SetLayer(Layer::Named(Constant::MONSTER_LAYER));
        _nameLayerMask = Constant::SOLDIER_LAYER;
        selfLayerMask = LayerMask::Of(Constant::MONSTER_LAYER);
        return;
    }
    _nameLayerMask = Constant::MONSTER_LAYER;
    selfLayerMask = LayerMask::Of(Constant::SOLDIER_LAYER);
}

void SoldierController::CaclulateHealthPVP() {
    if (!PVP()) return;
    if (!_pvpController) _pvpController = Find<PVPController>();
    if (!_pvpController) return;
    if (isEnemy) {
        // Both the full and the current total grow, since a soldier joins at full health; a health
        // rune is already counted in hp.
        _pvpController->healthEnemy += hp;
        _pvpController->healthCurrentEnemy += hp;
    } else {
        _pvpController->healthPlayer += hp;
        _pvpController->healthCurrentPlayer += hp;
    }
}

// The set-up of a fresh soldier.

void SoldierController::OnObjectReuse() {
    SetUp(false);
}

void SoldierController::SetUp(bool firstFrame) {
    // Looked up before the roll, because RollStats asks the manager for the mission that raises
    // soldiers.
    if (const Ref<Object> manager = FindWithTag("GameManager")) gameManager = manager->Get<GameManager>();
    // Has to precede the agent and timer set-up below, which read the moveSpeed and cdSkill it
    // writes.
    RollStats();

    if (navAgent) {
        navAgent->maxSpeed = moveSpeed;
        navAgent->stoppingDistance = 0.01f;
        navAgent->accelerationRate = 2.f;
        navAgent->avoidRadius = _avoidRadius;
        navAgent->lookAheadDistance = _lookAheadDistance;
        navAgent->closerPointOnInvalid = true;
    }
    if (animator) animator->speed = 1.f;
    probIndex = 0.f;
    isStop = isDead = hasTarget = isAnimationRunning = false;
    // A soldier turned or hypnotised before its first frame (the arena lines its enemies up facing left) stays so.
    if (!firstFrame) {
        isFacing = false;
        if (rootMotion) rootMotion->SetLocalScale(Vec2{1.f});
        isHypnotize = false;
    }
    if (boxCollider) boxCollider->SetEnabled(true);
    currentState = State::Standing;
    isRope = isReflect = isRecoverHp = isLifeSteal = isImportal = isLock = false;
    // Starts the skill timer full, so the first attack of a soldier with a skill can already be
    // the skill.
    timeElapsed = cdSkill;

    if (!PVP()) {
        summoners.clear();
        // One icon a unit: the first frame's set-up comes after the pool's.
        if (!onMinimap_ && gameManager) {
            AddToMinimap(*gameManager, object());
            onMinimap_ = true;
        }
    }
    ResetAllEffect();
}

void SoldierController::RollStats() {
    // A soldier made in code, without a data asset, keeps the stats it was given.
    if (!datable) return;
    const SoldierItemBase& data = *datable;
    if (isUnit) {
        const int level = GameStatic::curStageNum;
        hp = static_cast<float>(Formula::CalcHpUnit(data.baseHp, level));
        atk = Formula::CalcAtkUnit(data.baseAtk, level);
        atkMin = Formula::CalcAtkMinUnit(data.baseAtk, level);
        atkMax = Formula::CalcAtkMaxUnit(data.baseAtk, level);
        armor = Formula::CalcArmorUnit(data.baseArmor, level);
        // Three separate draws: the reach in use need not be the normal one.
        atkRange = data.atkRange * Random::Range(0.8f, 1.3f);
        rangeSkill = data.rangeSkill * Random::Range(0.8f, 1.3f);
        rangeNormal = data.atkRange * Random::Range(0.8f, 1.3f);
    } else {
        soldierPref = GameStatic::getSoldierPref(selfID);
        // Without a record the roll stops here, and hp, attack, speed and cooldown all keep their
        // earlier values.
        if (!soldierPref) {
            Log::Fault(object().Path() + ": soldier " + std::to_string(selfID) + " has no stored record");
            return;
        }
        // The arena level replaces the stored one, while the mission can only raise it: a stored 4
        // against a mission level of 7 gives 7, a stored 9 stays 9.
        int level = soldierPref->m_level;
        if (PVP()) {
            level = levelPVP;
        } else if (gameManager && !gameManager->GetMissionStatus(kAllRaisedMission)) {
            if (const BaseMissionType* raise = gameManager->PlayedMission(kAllRaisedMission))
                level = std::max(level, raise->SoldierLevel());
        }
        if (selfID == 61016 || selfID == 61020) {
            // Brought by the hero: as strong as the selected hero, whatever its own record says; in the arena as
            // strong as the hero who called it, which its summoning handed down.
            const std::size_t hero = static_cast<std::size_t>(GameStatic::heroSelected);
            // A negative selection turns into a huge number in the cast to size_t, so this one
            // bound check sends it to level 1 just like an index past the end.
            const int heroLevel = PVP()                                 ? levelPVP
                                  : hero < GameStatic::HeroPrefs.size() ? GameStatic::HeroPrefs[hero].m_level
                                                                        : 1;
            hp = static_cast<float>(Formula::CalcHpHero(data.baseHp, 1.054f, heroLevel)) * 1.3f;
            // 61016 takes half the hero's attack, 61020 two thirds.
            const auto part = [&](int value) {
                const float hero = static_cast<float>(value);
                return ToInt(selfID == 61016 ? 0.5f * hero : hero / 1.5f);
            };
            // All three attack values go through `part`: 90 becomes 45 for 61016 and 60 for 61020.
            atk = part(Formula::CalcAtkHero(data.baseAtk, 1.055f, heroLevel));
            atkMin = part(Formula::CalcAtkMinHero(data.baseAtk, 1.055f, heroLevel));
            atkMax = part(Formula::CalcAtkMaxHero(data.baseAtk, 1.055f, heroLevel));
            armor = Formula::CalcArmorHero(data.baseArmor, heroLevel);
            if (selfID == 61020) armor /= 2;
        } else {
            hp = static_cast<float>(Formula::CalcHpSoldier(data.baseHp, level));
            atk = Formula::CalcAtkSoldier(data.baseAtk, level);
            atkMin = Formula::CalcMinAtkSoldier(data.baseAtk, level);
            atkMax = Formula::CalcMaxAtkSoldier(data.baseAtk, level);
            armor = Formula::CalcArmorSoldier(data.baseArmor, level);
        }
        atkRange = data.atkRange;
        rangeSkill = data.rangeSkill;
        rangeNormal = data.atkRange;
    }
    // A fresh soldier starts at full health. The health rune below raises hp after this line and
    // therefore sets currentHp again.
    currentHp = hp;
    atkSpeed = data.atkSpeed;
    moveSpeed = data.moveSpeed;
    cdSkill = data.cdSkill;
    // Spreads the cooldown so that soldiers of one kind do not use their skills in step: 10 s
    // becomes 7 to 15 s. Zero stays zero, which Attacking takes as having no timed skill.
    if (cdSkill > 0.f) cdSkill *= Random::Range(0.7f, 1.5f);

    // Applied last, on top of the rolled stats. At level 3, type 0 adds 6 to each attack value,
    // type 1 adds 3 armor and type 2 adds 72 health.
    if (const SeedPrefs* rune = Rune(isEnemy)) {
        switch (rune->type) {
            case 0:
                atk += 2 * rune->level;
                atkMin += 2 * rune->level;
                atkMax += 2 * rune->level;
                break;
            case 1: armor += rune->level; break;
            case 2:
                hp += static_cast<float>(24 * rune->level);
                currentHp = hp;
                break;
            default: break;
        }
    }
}

// The frame step.

void SoldierController::Update() {
    if (isStop) return;
    // In the campaign any result but -1 halts the soldier by sending its agent to where it already
    // stands. The arena skips this and goes on running the states.
    if (GameStatic::IsWinOrLose() != -1 && !PVP()) {
        if (animator) animator->SetBool(Constant::RUN_ANIMATOR_BOOL, false);
        if (navAgent) navAgent->SetDestination(Vec2(object().Position()));
        return;
    }
    // Returns before the timer moves, so a locked soldier's skill does not recharge.
    if (isDead || isLock) return;
    timeElapsed += Time::Delta();
    // The reach is chosen anew every frame to suit the next move, replacing the rolled atkRange.
    // With a cdSkill of 0 the first test always holds, so any positive rangeSkill is then used
    // throughout.
    if (timeElapsed >= cdSkill && rangeSkill > 0.f) {
        atkRange = rangeSkill;
    } else {
        atkRange = isGodFire ? rangeSkill : rangeNormal;
    }
    switch (currentState) {
        case State::Standing: Standing(); break;
        case State::Chasing: Chasing(); break;
        case State::Attacking: Attacking(); break;
    }
}

void SoldierController::Standing() {
    if (navAgent) navAgent->Stop();
    if (animator) animator->SetBool(Constant::RUN_ANIMATOR_BOOL, false);
    // Usually moves on to Chasing at once, so this state lasts a single frame; it lingers while a
    // clip runs or `hasTarget` is set.
    TargetFinding();
}

void SoldierController::TargetFinding() {
    if (hasTarget || isAnimationRunning) return;
    if (!PVP()) {
        if (gameManager) {
            target = gameManager->_campB;
            goal = Vec2(gameManager->campBPos);
        }
    } else if (PVPController::isStart && gameManager) {
        // Each side reads the other's list, and entries may be null or already dead, hence the
        // search for one that stands.
        const std::vector<Ref<Object>>& opposing = isEnemy ? gameManager->listPVPPlayer : gameManager->listPVPEnemy;
        // The first of the other team that still stands.
        const auto standing = std::find_if(opposing.begin(), opposing.end(), [](const Ref<Object>& entry) {
            const Ref<SoldierBase> unit = entry ? entry->Get<SoldierBase>() : nullptr;
            return unit && !unit->isDead;
        });
        if (standing != opposing.end()) {
            target = *standing;
            goal = Vec2(target->Position());
        }
    }
    typeTarget = 1;
    // Entered even when no target was found, as before the arena match starts. Chasing then sees
    // the empty target and returns to Standing, so the search repeats until somebody turns up.
    currentState = State::Chasing;
}

void SoldierController::Chasing() {
    if (!target) {
        currentState = State::Standing;
        return;
    }
    if (animator) animator->SetBool(Constant::RUN_ANIMATOR_BOOL, true);
    const Vec2 own{object().Position()};
    const std::vector<Ref<Collider>> found = Physics::OverlapCircleAll(own, kSightRadius, EnemyMask());
    if (!found.empty()) {
        // May replace the target but never empties it, so the target tested at the top can still
        // be used below.
        CheckTarget(found);
        // Aim beyond the target, so that the soldier walks into reach rather than stopping short of it.
        const Vec2 at{target->Position()};
        // The sign picks the far side of the target. From x 2 towards an enemy at x 5 with a reach
        // of 3, the destination is 5 + 3 / 1.5 = 7; coming from x 8 it is 5 - 2 = 3.
        const float side = at.x < own.x ? -1.5f : 1.5f;
        if (navAgent) {
            navAgent->SetDestination({at.x + atkRange / side, at.y});
            // Close to an enemy the soldier walks straight at it without steering round others.
            // OnTargetDeath and NullTarget put the configured values back.
            navAgent->lookAheadDistance = 0.f;
            navAgent->avoidRadius = 0.f;
        }
    } else if (navAgent && !navAgent->HasPath()) {
        const float side = goal.x < own.x ? -1.5f : 1.5f;
        navAgent->SetDestination({goal.x + atkRange / side, goal.y});
        // Each sets off on its own line, so that a crowd spreads over the lane.
        navAgent->lookAheadDistance = Random::Range(0.05f, 0.25f);
        navAgent->avoidRadius = Random::Range(0.05f, 0.25f);
    }
    FaceMotion();
    if (hasTarget) return;
    if (RaycastChecking()) {
        // From here TargetFinding leaves the target alone until one of the reset methods clears
        // the flag.
        hasTarget = true;
        StopAtTarget(navAgent.get());
        currentState = State::Attacking;
        return;
    }
    timeRefreshFinding += Time::Delta();
    if (timeRefreshFinding > kRefreshFinding) {
        timeRefreshFinding = 0.f;
        // TargetFinding falls back to the enemy camp, or in the arena to the first opponent
        // standing, within the same frame. The target is emptied first, so if nothing is found,
        // Chasing returns to Standing next frame.
        ClearTarget();
        TargetFinding();
    }
}

// Takes the nearest enemy by object position, not by collider edge; on a tie the first found
// stays. It runs on every chasing frame with an enemy in sight, so the target can change on the
// way.
void SoldierController::CheckTarget(const std::vector<Ref<Collider>>& found) {
    const Vec2 own{object().Position()};
    Ref<Object> nearest;
    // Means nothing until `nearest` is set, which is why the comparison tests `nearest` first.
    float best = 0.f;
    for (const Ref<Collider>& collider : found) {
        if (!collider) continue;
        const float distance = Distance(own, Vec2(collider->object().Position()));
        if (!nearest || distance < best) {
            nearest = &collider->object();
            best = distance;
        }
    }
    if (!nearest) return;
    target = nearest;
    if (target->tag == Constant::CAMPB_TAG) {
        typeTarget = 1;
        // Each soldier heads for its own spot by the camp: for a camp at (10, 0) that is x 9 with
        // y between -1 and 0.4.
        goal = Vec2(target->Position()) + Vec2{-1.f, Random::Range(-1.f, 0.4f)};
    } else {
        typeTarget = 0;
    }
    if (PVP()) {
        if (!PVPController::isStart) return;
        _soldierBase = target->Get<SoldierBase>();
        if (_soldierBase) {
            // Removing before adding keeps a single subscription. The chase comes through here
            // every frame, and repeated adds would make one death call the handler many times.
            _soldierBase->OnKilled.Remove(this, &SoldierController::OnTargetDeath);
            _soldierBase->OnKilled.Add(this, &SoldierController::OnTargetDeath);
        }
    } else {
        monsterBase = target->Get<MonsterBase>();
        if (monsterBase) {
            monsterBase->OnKilled.Remove(this, &SoldierController::OnTargetDeath);
            monsterBase->OnKilled.Add(this, &SoldierController::OnTargetDeath);
        }
    }
}

// Called by the target's OnKilled. The agent is not stopped here, because Standing stops it on the
// next state step.
void SoldierController::OnTargetDeath() {
    ClearTarget();
    hasTarget = false;
    if (navAgent) {
        navAgent->avoidRadius = _avoidRadius;
        navAgent->lookAheadDistance = _lookAheadDistance;
    }
    currentState = State::Standing;
}

// Tests whether a collider of the target's own object overlaps a circle of the current atkRange
// around the feet. The answer can therefore change when Update switches between the skill's reach
// and the normal one.
bool SoldierController::RaycastChecking() const {
    if (!target) return false;
    for (const Ref<Collider>& collider : Physics::OverlapCircleAll(Vec2(object().Position()), atkRange, EnemyMask())) {
        if (collider && &collider->object() == target.get()) return true;
    }
    return false;
}

// Gives up a target that is out of reach or on the soldier's own side, undoes the close-in
// steering and starts the search over.
void SoldierController::NullTarget() {
    if (navAgent) navAgent->Stop();
    hasTarget = false;
    ClearTarget();
    if (navAgent) {
        navAgent->avoidRadius = _avoidRadius;
        navAgent->lookAheadDistance = _lookAheadDistance;
    }
    currentState = State::Standing;
}

void SoldierController::OnDestinationReached() {
    // The walk aims past the target, so arriving without it in reach means that it has moved away.
    // When it is in reach, nothing happens here and the state machine carries on.
    if (target && !RaycastChecking()) NullTarget();
}

void SoldierController::ClearTarget() {
    target = nullptr;
    monsterBase = nullptr;
    _soldierBase = nullptr;
}

// Unlike NullTarget, this leaves the agent's path and steering as they are.
void SoldierController::FindNewTarget() {
    ClearTarget();
    hasTarget = false;
    currentState = State::Standing;
}

void SoldierController::FaceMotion() {
    if (!navAgent) return;
    const Vec2 direction = navAgent->MovingDirection();
    // `isFacing` is true when the soldier looks left. A purely vertical or zero direction matches
    // neither test, so a halted soldier keeps its side.
    if ((direction.x < 0.f && !isFacing) || (direction.x > 0.f && isFacing)) Flip();
}

void SoldierController::Flip() {
    isFacing = !isFacing;
    // Mirrors only the child that holds the drawing. The flag and the sign of this scale have to
    // change together, as they also do in SetUp.
    if (rootMotion) rootMotion->SetLocalScale({-rootMotion->localScale.x, rootMotion->localScale.y});
}

void SoldierController::Attacking() {
    // Since the timer below stands still during a clip, atkSpeed is a pause in seconds between
    // attacks: a larger value makes for a slower soldier.
    if (isAnimationRunning) return;
    if (!target) {
        currentState = State::Standing;
        return;
    }
    if (animator) animator->SetBool(Constant::RUN_ANIMATOR_BOOL, false);
    if (navAgent) navAgent->SetDestination(Vec2(object().Position()));
    FaceMotion();
    // May empty the target, yet the method runs on so that the attack timer still advances; the
    // target checks below then keep a move from starting.
    if (!RaycastChecking()) NullTarget();

    timeUpdate += Time::Delta();
    if (!(timeUpdate > atkSpeed)) return;
    timeUpdate = 0.f;

    if (cdSkill > 0.f && timeElapsed >= cdSkill) {
        if (!target) return;
        // Set before the branches, so that the end of the clip restarts the skill timer whichever
        // move was chosen.
        isSpecialAtk = true;
        if (PVP()) {
            if (!PVPController::isStart || !_soldierBase) return;
            // A target may change sides, for instance by hypnosis, after it was picked. One that
            // now carries this soldier's own tag is let go instead of struck.
            if (target->tag == selfTag) {
                NullTarget();
            } else {
                SpecialAttack();
            }
        } else if (monsterBase && !monsterBase->isTower) {
            SpecialAttack();
        } else {
            // A tower or a castle takes the normal move; the skill timer restarts at the clip's end all the same.
            ManualAttack();
        }
        return;
    }
    // Catches a target lost in the reach check above.
    if (!target) return;
    if (PVP()) {
        if (!PVPController::isStart || !_soldierBase) return;
        if (target->tag == selfTag) {
            NullTarget();
            return;
        }
    }
    isSpecialAtk = false;
    ManualAttack();
}

// Only picks the trigger for the soldier's id; the damage comes later from the clip's events. An
// id in none of the lists starts no clip.
void SoldierController::ManualAttack() {
    if (!animator) return;
    const int id = selfID;
    const auto evenOdds = [] {
        static constexpr std::array<float, 2> kWeights{50.f, 50.f};
        return RandomUtils::Choose(kWeights) == 0.f ? Constant::ATK1_ANIMATOR_TRIGGER : Constant::ATK2_ANIMATOR_TRIGGER;
    };
    const auto halfDraw = [] {
        return Random::Range(0, 100) <= 49 ? Constant::ATK1_ANIMATOR_TRIGGER : Constant::ATK2_ANIMATOR_TRIGGER;
    };
    const auto far = [&] {
        // With a reach of 2 the border lies at 0.4 units. A missing target counts as near.
        return target && Distance(Vec2(object().Position()), Vec2(target->Position())) > kCloseShare * atkRange;
    };
    const auto farFirst = [&] { return far() ? Constant::ATK1_ANIMATOR_TRIGGER : Constant::ATK2_ANIMATOR_TRIGGER; };
    const auto farSecond = [&] { return far() ? Constant::ATK2_ANIMATOR_TRIGGER : Constant::ATK1_ANIMATOR_TRIGGER; };

    Constant::Name trigger;
    if (IsIn(id, {50001, 51001, 51002, 51004, 52001, 52002, 52003, 53001, 61016, 61020, 62001, 62003, 62006, 62007,
                  62008, 63005})) {
        trigger = Constant::ATK1_ANIMATOR_TRIGGER;
    } else if (IsIn(id, {51003, 53002, 53003, 53004, 53008, 61001, 61002, 62005, 63001, 63003})) {
        trigger = evenOdds();
    } else if (IsIn(id, {51005, 51006, 51007, 51008, 61003})) {
        trigger = farFirst();
    } else if (IsIn(id, {52004, 52005, 52006, 52007, 52008, 53005, 53006, 53007, 62002, 62004, 63002, 63004})) {
        trigger = farSecond();
    } else if (id == 61004) {
        trigger = halfDraw();
    } else if (id == 61005) {
        // God fire always takes the third move, while without it the choice is the same draw as
        // for 61004.
        trigger = isGodFire ? Constant::ATK3_ANIMATOR_TRIGGER : halfDraw();
    } else {
        return;
    }
    animator->SetTrigger(trigger);
}

void SoldierController::SpecialAttack() {
    if (!animator) return;
    const int id = selfID;
    if (id == 61004) {
        // This soldier's skill needs an opponent with a unit component, a monster in the campaign
        // or a soldier in the arena; the ids below start theirs without asking.
        if ((target && monsterBase) || (PVP() && _soldierBase)) animator->SetTrigger(Constant::SKILL1_ANIMATOR_TRIGGER);
        return;
    }
    if (IsIn(id, {61001, 61003, 61005, 62001, 62002, 62004, 62005, 63001, 63002, 63003, 63004, 63005})) {
        animator->SetTrigger(Constant::SKILL1_ANIMATOR_TRIGGER);
    }
}

// The clips' events.

void SoldierController::OnAnimationStart() {
    // Until OnAnimationEnd clears this, Attacking starts no new move and TargetFinding picks no
    // new target.
    isAnimationRunning = true;
}

void SoldierController::OnAnimationEnd() {
    isAnimationRunning = false;
    // The cooldown counts from the end of the skill's clip, not from its start; normal moves leave
    // the timer running.
    if (isSpecialAtk) timeElapsed = 0.f;
}

void SoldierController::AttackStep() {
    if (isLifeSteal) AttackRelays::LifeSteal(*this, atk);
    ReflectStep();
}

// Concerns arena opponents, since CheckTarget fills `_soldierBase` only there. What comes back is
// based on this soldier's own atkMax, not on the damage it dealt.
void SoldierController::ReflectStep() {
    // A target gone since the clip began has nothing to strike back with.
    if (_soldierBase && _soldierBase->isReflect)
        AttackRelays::Reflect(_soldierBase, &object(), static_cast<float>(atkMax));
}

void SoldierController::Trigger(void (IAttack::*move)()) {
    // Comes before the move: a kill by the move can clear `_soldierBase` through OnTargetDeath,
    // and the reflection would then find nobody.
    AttackStep();
    if (iAttack) (iAttack.get()->*move)();
    AttackRelays::MeleeSound(object());
}

void SoldierController::TriggerAttack1() {
    Trigger(&IAttack::Attack1);
}
void SoldierController::TriggerAttack2() {
    Trigger(&IAttack::Attack2);
}
void SoldierController::TriggerAttack3() {
    Trigger(&IAttack::Attack3);
}
void SoldierController::TriggerSkill1() {
    Trigger(&IAttack::Skill1);
}
void SoldierController::TriggerSkill2() {
    Trigger(&IAttack::Skill2);
}
void SoldierController::TriggerSkill3() {
    Trigger(&IAttack::Skill3);
}

void SoldierController::EventAttack() {
    if (!target || !(PVP() ? static_cast<bool>(_soldierBase) : static_cast<bool>(monsterBase))) return;
    if (iAttack) {
        // probIndex selects the move by its place here: 0 is Attack1 and 3 is Skill1. An index
        // outside 0 to 5 makes no move, but the healing and the reflection below still follow.
        static constexpr std::array<void (IAttack::*)(), 6> kMoves{&IAttack::Attack1, &IAttack::Attack2,
                                                                   &IAttack::Attack3, &IAttack::Skill1,
                                                                   &IAttack::Skill2,  &IAttack::Skill3};
        const int index = ToInt(probIndex);
        if (index >= 0 && index < static_cast<int>(kMoves.size())) (iAttack.get()->*kMoves[index])();
    }
    if (isRecoverHp) {
        if (gameManager) gameManager->CreateTextHP(Vec3{centerPoint(), 0.f}, 100);
        if (iHealth) iHealth->AdditionHealth(100);
    }
    ReflectStep();
}

// Death.

void SoldierController::Dead() {
    if (isDead) return;
    SoundManagerExtensionMethods::PlaySound(Constant::SFX_DEAD, object().Position());
    // Set before any listener runs, so a call that comes back into Dead during the steps below
    // returns at once and nothing is counted twice.
    isDead = true;
    ClearTarget();
    if (boxCollider) boxCollider->SetEnabled(false);
    if (animator) animator->SetTrigger(Constant::DEAD_ANIMATOR_TRIGGER);
    if (navAgent) navAgent->SetDestination(Vec2(object().Position()));

    if (PVP()) {
        // A soldier that dies with health left, say 40, reports that 40 as damage to its team. At
        // zero or below there is nothing left to report.
        if (_pvpController && currentHp > 0.f) {
            if (isEnemy) {
                _pvpController->MakeDamageEnemy(currentHp);
            } else {
                _pvpController->MakeDamagePlayer(currentHp);
            }
        }
        if (gameManager) {
            // Off both lists: a hypnotised soldier's way back at its reset must not list it again.
            std::erase(gameManager->listPVPEnemy, Ref<Object>(&object()));
            std::erase(gameManager->listPVPPlayer, Ref<Object>(&object()));
            if (_pvpController) {
                // Tested after the removal, so the last soldier's own death ends the match. The
                // enemy list is tested first and decides if both are empty.
                if (gameManager->listPVPEnemy.empty()) {
                    _pvpController->EndMatch(true);
                } else if (gameManager->listPVPPlayer.empty()) {
                    _pvpController->EndMatch(false);
                } else {
                    _pvpController->CheckEndPVP();
                }
            }
        }
    } else if (gameManager) {
        std::erase(gameManager->listCampA, Ref<Object>(&object()));
        RemoveFromMinimap(*gameManager, object());
        // Lets the set-up of the next hand-out add an icon again.
        onMinimap_ = false;
    }

    // Told after the lists are up to date. Soldiers that had this one as a target drop it through
    // OnTargetDeath.
    OnKilled();
    // Ends a hypnosis too: the soldier and its summons go back to their own side.
    ResetAllEffect();
    // The check ensures that only ids from 61001 to 63005 with a type of 1 to 5 are cast to the
    // event's enum.
    if (IsLegend(selfID)) EventManager::TriggerEvent(static_cast<EnumID::SoldierID>(selfID));
}

void SoldierController::EventDeadComplete(int hasPool) {
    // Any nonzero argument destroys the object itself; zero leaves the ending to
    // SoldierBase::Destroy.
    if (hasPool != 0) {
        object().Destroy();
    } else {
        SoldierBase::Destroy();
    }
}

}  // namespace tv
