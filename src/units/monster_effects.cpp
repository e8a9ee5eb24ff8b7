// The status effects that a monster takes, with its own numbers and visuals; `StatusEffects` runs them.

#include <algorithm>

#include "battle/game_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "state/constant.hpp"
#include "units/monster_controller.hpp"

namespace tv {

namespace {

using Kind = StatusEffects::Kind;
using Value = StatusEffects::Value;

// Seconds. A push also uses this slow, since it ends by calling Slow().
constexpr float kSlowTime = 3.f;
/// A push: one unit back in half a second.
constexpr float kPushSpeed = 2.f, kPushTime = 0.5f;
// Seconds between damage ticks while roped.
constexpr float kRopeRate = 0.5f;
constexpr float kHypnosisTime = 10.f;
/// Poison without an amount: a tenth of the full hit points every second for 10 s.
constexpr float kShareTime = 10.f, kShareRate = 1.f, kShare = 0.1f;
/// Poison with an amount: that amount every 0.2 s for 3 s.
constexpr float kAmountTime = 3.f, kAmountRate = 0.2f;
constexpr float kFreezeTime = 4.f;
constexpr float kThunder = 150.f;
/// Where the defence buff's sign hangs on the monster.
constexpr float kDefHeight = 0.75f;

}  // namespace

// The effects below name the numbers they change by Value. Armour and the two attack bounds are
// bound one by one here, while animator and agent are handed over together for the motion. A new
// effect on another stat needs its own Bind here first.
void MonsterController::BindEffects() {
    statusEffects.BindMotion(animator, navAgent);
    statusEffects.Bind(Value::Armour, armor);
    statusEffects.Bind(Value::AttackMin, atkMin);
    statusEffects.Bind(Value::AttackMax, atkMax);
}

// isDead decides whether the changed values go back, so a death has to set the flag before this
// call. At a hand-out the flag has to be false already, or old values would overwrite the fresh
// stats.
void MonsterController::ResetAllEffect() {
    statusEffects.StopAll(isDead);
}

// Look-ahead is halved along with walking speed, so the agent still looks ahead by the same
// walking time: 2 units at speed 1 take as long as 1 unit at speed 0.5. Without a game manager the
// slow still runs, but with no visual.
void MonsterController::Slow() {
    if (isDead) return;
    statusEffects.Start(
        Kind::Slow,
        {.duration = kSlowTime,
         .changes = {StatusEffects::Times(Value::PlaySpeed, 0.5), StatusEffects::Times(Value::LookAhead, 0.5),
                     StatusEffects::Times(Value::MoveSpeed, 0.5)},
         .show = [this] { return gameManager ? gameManager->addSlowEffect(&object()) : nullptr; }});
}

// Speed 2 for 0.5 s gives the one unit of travel. The slow hangs on the end step, which
// ResetAllEffect skips, so a push cut short that way is not followed by a slow.
void MonsterController::PushAndSlow() {
    if (isDead) return;
    // Back from its facing: a monster facing left goes right.
    statusEffects.Start(
        Kind::Push,
        {.duration = kPushTime, .pushSpeed = isFacing ? kPushSpeed : -kPushSpeed, .onEnd = [this] { Slow(); }});
}

// Holds the monster still and hurts it every half second: a damagePer of 10 comes to 10 a tick,
// about 20 a second. With zero or less it only holds. isRope is raised and lowered by the effect
// itself, so it lasts exactly as long as the hold.
void MonsterController::Rope(float time, float damagePer, const Template& /*effect*/) {
    if (isDead) return;
    statusEffects.Start(Kind::Rope, {.duration = time,
                                     .tickRate = kRopeRate,
                                     .tick =
                                         [this, damagePer] {
                                             // Checked on every tick, because the monster can die
                                             // between two of them, even from this damage.
                                             if (!isDead && damagePer > 0.f && iHealth) iHealth->ApplyDamage(damagePer);
                                         },
                                     .changes = StatusEffects::Halt(),
                                     .begin = [this] { isRope = true; },
                                     .undo = [this] { isRope = false; }});
}

// Both ends go through SwitchSides, so whatever is changed for the hypnosis there needs its
// counterpart in the other branch.
void MonsterController::Hypnotize() {
    if (isDead) return;
    statusEffects.Start(
        Kind::Hypnotize,
        {.duration = kHypnosisTime, .begin = [this] { SwitchSides(true); }, .undo = [this] { SwitchSides(false); }});
}

// Runs once with true at the start and once with false at the end. The old target is dropped
// first, with its death notice, because it belongs to the side the monster now fights for. Going
// back to Standing makes it search afresh with the new mask.
void MonsterController::SwitchSides(bool hypnotised) {
    isHypnotize = hypnotised;
    ForgetTarget();
    hasTarget = false;
    currentState = State::Standing;
    if (hypnotised) {
        targetLayerMask = LayerMask::Of(Constant::MONSTER_LAYER);
        // Leaving the monster layer hides it from searches by that layer, and keeps its own object
        // out of the mask it has just been given.
        object().SetLayer(Layer::Named("Default"));
    } else {
        targetLayerMask = LayerMask::Of(Constant::PLAYER_LAYER) | LayerMask::Of(Constant::SOLDIER_LAYER);
        object().SetLayer(Layer::Named(Constant::MONSTER_LAYER));
    }
    // Layer, mask and state are switched by now; without a manager only the list is left alone.
    if (!gameManager) return;
    std::vector<Ref<Object>>& enemies = gameManager->listCampB;
    const Ref<Object> self = &object();
    // Erased in both directions, so the push below can never list the monster twice.
    std::erase(enemies, self);
    // Back on the enemy's list only while it lives.
    if (!hypnotised && !isDead) enemies.push_back(self);
}

// The share is taken from the full hit points, not from what is left, so the ticks don't shrink as
// it weakens: with hp 500 each one deals 50.
void MonsterController::Poison() {
    if (isDead) return;
    statusEffects.Start(Kind::Poison,
                        {.duration = kShareTime,
                         .tickRate = kShareRate,
                         .tick =
                             [this] {
                                 if (!isDead && iHealth) iHealth->ApplyDamage(hp * kShare);
                             },
                         .show = [this] { return ShowSign(&GameManager::effectPoison, Vec3{0.f}, useableHeight); }});
}

// Uses the same Kind as the poison without an amount, so the two don't stack: while one runs the
// other is ignored, even if it is the stronger.
void MonsterController::Poison(float health) {
    if (isDead) return;
    statusEffects.Start(Kind::Poison,
                        {.duration = kAmountTime,
                         .tickRate = kAmountRate,
                         .tick =
                             [this, health] {
                                 if (!isDead && iHealth) iHealth->ApplyDamage(health);
                             },
                         .show = [this] { return ShowSign(&GameManager::effectPoison, Vec3{0.f}, useableHeight); }});
}

// Freeze, Stun and Rope use the same Halt() changes under different kinds, so one can start while
// another is still running.
void MonsterController::Freeze() {
    if (isDead) return;
    statusEffects.Start(Kind::Freeze, {.duration = kFreezeTime, .changes = StatusEffects::Halt(), .show = [this] {
                                           return ShowSign(&GameManager::effectFreeze, Vec3{0.f}, useableHeight);
                                       }});
}

// A single hit with no duration, so it goes straight to the health component and bypasses
// StatusEffects.
void MonsterController::Thunder() {
    if (iHealth) iHealth->ApplyDamage(kThunder);
}

// With no armour there is nothing to halve, so neither the effect nor the crack is started.
void MonsterController::ArmorBreaking(float time) {
    if (isDead || armor <= 0) return;
    statusEffects.Start(Kind::ArmorBreaking, {.duration = time,
                                              .changes = {StatusEffects::HalfDown(Value::Armour)},
                                              .show = [this] { return ShowArmourCrack(); }});
}

void MonsterController::Stun(float time) {
    if (isDead) return;
    statusEffects.Start(
        Kind::Stun, {.duration = time, .changes = StatusEffects::Halt(), .show = [this] { return ShowStunStars(); }});
}

void MonsterController::IncreaseDamage(float percent, float time) {
    if (isDead) return;
    // percent is in whole points: 25 becomes a share of 0.25. Both bounds get the same share,
    // which keeps the minimum below the maximum.
    const double share = percent / 100.0;
    statusEffects.Start(
        Kind::IncreaseDamage,
        {.duration = time,
         .changes = {StatusEffects::PlusShare(Value::AttackMin, share),
                     StatusEffects::PlusShare(Value::AttackMax, share)},
         .show = [this] { return gameManager ? gameManager->addDamageEffect(Vec3{0.f}, &object()) : nullptr; }});
}

void MonsterController::IncreaseDef(float percent, float time) {
    if (isDead) return;
    statusEffects.Start(
        Kind::IncreaseDef,
        {.duration = time, .changes = {StatusEffects::PlusShare(Value::Armour, percent / 100.0, true)}, .show = [this] {
             Ref<Object> sign =
                 gameManager ? gameManager->addDeffEffect(Vec3{0.f, kDefHeight, 0.f}, &object()) : nullptr;
             // Scaled by the monster's own height, so the sign fits small and large ones alike. It
             // may be null when there is no manager.
             if (sign) sign->SetLocalScale(Vec2{useableHeight});
             return sign;
         }});
}

// amount is given on each tick, not spread over the time: 20 with a rate of 1 heals 20 every
// second.
void MonsterController::RecoverHp(float time, float rate, int amount) {
    if (isDead) return;
    statusEffects.Start(Kind::HealOverTime, {.duration = time, .tickRate = rate, .tick = [this, amount] {
                                                 if (iHealth) iHealth->AdditionHealth(amount);
                                             }});
}

}  // namespace tv
