// The status effects that the hero takes, with its own numbers and visuals; `StatusEffects` runs them.

#include "attacks/hero_attacks.hpp"
#include "battle/game_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/scene/random.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "units/player_controller.hpp"
#include "utils/pool_manager.hpp"

namespace tv {

namespace {

using Kind = StatusEffects::Kind;
using Value = StatusEffects::Value;

/// A push: 0.04 a frame at 60 frames a second, for 1.5 s.
constexpr float kPushSpeed = 2.4f, kPushTime = 1.5f;
constexpr float kSlowTime = 3.f;
constexpr float kSpeedUp = 1.5f, kSpeedUpTime = 8.f;
constexpr float kWrathTime = 8.f;
constexpr float kRecoverBoostTime = 10.f;
constexpr float kPoisonTime = 3.f, kPoisonRate = 0.5f;
constexpr float kRopeRate = 0.5f;
constexpr float kLifeStealTime = 15.f;
constexpr float kDefenceTime = 10.f;
/// A reflected blow: this share of the hero's attack, to the attacker and those this near it.
constexpr float kReflectShare = 0.7f, kReflectRadius = 0.1f;
/// How far from the attacker the ghost of a turned blow may show.
constexpr float kGhostSpread = 0.7f;
/// Where the lock's tears hang on the hero.
constexpr float kLockHeight = 0.3f;

}  // namespace

// The armour, attack range and attack interval that the effects below change are this hero's own
// fields, and this is where each gets its Value name. The play speed, move speed and look-ahead
// are not bound here by name; the animator and the agent are handed over for motion instead.
void PlayerController::BindEffects() {
    statusEffects.BindMotion(animator, navAgent);
    statusEffects.Bind(Value::AttackInterval, atkSpeed);
    statusEffects.Bind(Value::Armour, def);
    statusEffects.Bind(Value::AttackMin, atkMin);
    statusEffects.Bind(Value::AttackMax, atkMax);
}

// Passes `isDead` on, so a caller that stops the effects because of a death has to set the flag
// before it calls this.
void PlayerController::ResetAllEffect() {
    // The life steal ends with the rest: a visual left on a parked hero would never go back to the pool.
    statusEffects.StopAll(isDead);
}

// A dead hero takes no new effect, here and in the other methods that start one. The stars are
// made by the `show` callback, which is handed over rather than called here.
void PlayerController::Stun(float time) {
    if (isDead) return;
    // Both speeds go to zero: the play speed freezes the clip and the move speed holds the hero in
    // place. `Rope` zeroes the move speed but leaves the play speed, so a roped hero still
    // animates.
    statusEffects.Start(Kind::Stun,
                        {.duration = time,
                         .changes = {StatusEffects::Zero(Value::PlaySpeed), StatusEffects::Zero(Value::MoveSpeed)},
                         .show = [this] { return ShowStunStars(); }});
}

// A push that is still running refuses the whole call, so the stun is not renewed either. The two
// have separate lengths: with `time` 0.5 the stun ends after half a second and the push has
// another second to run. A full push covers 2.4 x 1.5 = 3.6 units, and `isDir` picks its sign.
void PlayerController::PushAndStun(float time, bool isDir) {
    if (isDead || statusEffects.Running(Kind::Push)) return;
    Stun(time);
    statusEffects.Start(Kind::Push, {.duration = kPushTime, .pushSpeed = isDir ? kPushSpeed : -kPushSpeed});
}

// Runs under its own kind, so only another `PushSlow` refuses it; a plain `Push` is not checked.
// The slow lasts 3 s and so outlives the 1.5 s push by the same length again.
void PlayerController::PushAndSlow(bool isDir) {
    if (isDead || statusEffects.Running(Kind::PushSlow)) return;
    Slow();
    statusEffects.Start(Kind::PushSlow, {.duration = kPushTime, .pushSpeed = isDir ? kPushSpeed : -kPushSpeed});
}

// Halves three values together so that the clip, the look-ahead and the walk stay in step: a move
// speed of 3 becomes 1.5 while the walk clip plays at half speed. The attack interval is not among
// the changes.
void PlayerController::Slow() {
    if (isDead) return;
    statusEffects.Start(
        Kind::Slow,
        {.duration = kSlowTime,
         .changes = {StatusEffects::Times(Value::PlaySpeed, 0.5), StatusEffects::Times(Value::LookAhead, 0.5),
                     StatusEffects::Times(Value::MoveSpeed, 0.5)},
         .show = [this] {
             // Without a game manager there is no sign, and null is returned while the slow itself
             // still counts.
             Ref<Object> sign = gameManager ? gameManager->addSlowEffect(&object()) : nullptr;
             if (sign) {
                 // The sign is mirrored by the way the hero faces at this moment; the callback
                 // does not look at `isFacing` again after that.
                 sign->SetLocalScale(Vec2{isFacing ? 1.f : -1.f, 1.f});
                 if (RootMotion) sign->SetParent(RootMotion);
             }
             return sign;
         }});
}

// Speeds are multiplied by 1.5 and the attack interval by its reciprocal, because a shorter
// interval means faster blows: 0.9 becomes 0.6. Changing `kSpeedUp` moves both sides together.
void PlayerController::SpeedUp() {
    if (isDead) return;
    statusEffects.Start(Kind::SpeedUp, {.duration = kSpeedUpTime,
                                        .changes = {StatusEffects::Times(Value::PlaySpeed, kSpeedUp),
                                                    StatusEffects::Times(Value::LookAhead, kSpeedUp),
                                                    StatusEffects::Times(Value::MoveSpeed, kSpeedUp),
                                                    StatusEffects::Times(Value::AttackInterval, 1.0 / kSpeedUp)},
                                        .show = [this] { return ShowSign(&GameManager::effectSpeedUp); }});
}

// Has its own kind but borrows the visual of `SpeedUp`. The play speed doubles as the attack
// interval halves, so the attack clip keeps pace with the blows: an interval of 1 becomes 0.5. The
// walking speed and look-ahead stay as they are; armour doubles, 20 to 40.
void PlayerController::BuffDragon(float time) {
    if (isDead) return;
    statusEffects.Start(Kind::BuffDragon, {.duration = time,
                                           .changes = {StatusEffects::Times(Value::PlaySpeed, 2.0),
                                                       StatusEffects::Times(Value::AttackInterval, 0.5),
                                                       StatusEffects::Times(Value::Armour, 2.0)},
                                           .show = [this] { return ShowSign(&GameManager::effectSpeedUp); }});
}

// Doubles both ends of the attack range, so its proportions hold: 10 to 14 becomes 20 to 28.
void PlayerController::Wrath() {
    if (isDead) return;
    // Worked out at the call and captured by value, so the sign uses the pivot as it stood then. A
    // hero without a pivot gets a point straight above its origin instead.
    const Vec3 middle = centerPivot ? centerPivot->localPosition : Vec3{0.f, verticalDistanceBetweenRays, 0.f};
    statusEffects.Start(Kind::Wrath, {.duration = kWrathTime,
                                      .changes = {StatusEffects::Times(Value::AttackMin, 2.0),
                                                  StatusEffects::Times(Value::AttackMax, 2.0)},
                                      .show = [this, middle] { return ShowSign(&GameManager::effectWrath, middle); }});
}

// Heals nothing by itself: for 10 s it only holds `isRecoverHp` true, for other code to read.
// `begin` and `undo` must stay a pair, or the flag would outlast the effect.
void PlayerController::RecoverHp() {
    if (isDead) return;
    statusEffects.Start(Kind::RecoverHp, {.duration = kRecoverBoostTime,
                                          .begin = [this] { isRecoverHp = true; },
                                          .undo = [this] { isRecoverHp = false; }});
}

// The overload with arguments is a different effect under a different kind: it adds `amount` at
// each tick and does not touch `isRecoverHp`.
void PlayerController::RecoverHp(float time, float rate, int amount) {
    if (isDead) return;
    statusEffects.Start(Kind::HealOverTime, {.duration = time,
                                             .tickRate = rate,
                                             .tick =
                                                 [this, amount] {
                                                     // `iHealth` is read at each tick rather than
                                                     // captured, so a hero without one simply gains
                                                     // nothing.
                                                     if (iHealth) iHealth->AdditionHealth(amount);
                                                 },
                                             .show = [this] { return ShowSign(&GameManager::supportHpEffect); }});
}

// `health` is the damage of one tick, not of the whole poisoning.
void PlayerController::Poison(float health) {
    if (isDead) return;
    statusEffects.Start(Kind::Poison,
                        {.duration = kPoisonTime,
                         .tickRate = kPoisonRate,
                         .tick =
                             [this, health] {
                                 // `isDead` is tested again because the hero may die between two
                                 // ticks, possibly from this very damage; the test at the top only
                                 // covers the start.
                                 if (!isDead && iHealth) iHealth->ApplyDamage(health);
                             },
                         .show = [this] { return ShowSign(&GameManager::effectPoison, Vec3{0.f}, useableHeight); }});
}

// Holds the hero in place and can hurt it as well. `effect` comes in by reference but the `show`
// callback captures a copy, so it does not depend on the caller's template living on.
void PlayerController::Rope(float time, float damagePer, const Template& effect) {
    if (isDead) return;
    statusEffects.Start(Kind::Rope,
                        {.duration = time,
                         .tickRate = kRopeRate,
                         .tick =
                             [this, damagePer] {
                                 // A `damagePer` of 0 or less gives a rope that only holds: the
                                 // ticks still come but deal no blow.
                                 if (!isDead && damagePer > 0.f && iHealth) iHealth->ApplyDamage(damagePer);
                             },
                         .changes = {StatusEffects::Zero(Value::LookAhead), StatusEffects::Zero(Value::MoveSpeed)},
                         .begin = [this] { isRope = true; },
                         .show =
                             [this, effect, time] {
                                 // The visual is given the same `time` as the effect, so a change
                                 // to one length has to reach the other.
                                 return gameManager ? gameManager->AddRopeEffect(effect, Vec3{0.f}, &object(), time)
                                                    : nullptr;
                             },
                         .undo = [this] { isRope = false; }});
}

// A hero with no armour left has nothing to halve, so the call is dropped whole, crack visual
// included. The test reads `def` as it stands now, with whatever running effects have made of it.
void PlayerController::ArmorBreaking(float time) {
    if (isDead || def <= 0) return;
    statusEffects.Start(Kind::ArmorBreaking, {.duration = time,
                                              .changes = {StatusEffects::HalfDown(Value::Armour)},
                                              .show = [this] { return ShowArmourCrack(); }});
}

// Changes no number of the hero: the block is only an event sent at the start, answered by
// `Unblock` at the end. Any new way to end a silence must keep that one-to-one match.
void PlayerController::Silent(float time) {
    if (isDead) return;
    statusEffects.Start(
        Kind::Silent,
        {.duration = time,
         .begin = [] { EventManager::TriggerEvent(EventID::Player::SKILL_BLOCK); },
         .show =
             [this] {
                 return gameManager ? gameManager->addSilentEffect(Vec3{0.f, useableHeight, 0.f}, &object()) : nullptr;
             },
         .onEnd = [this] { Unblock(); }});
}

// Shared by `Silent` and `Lock`. When both run, two blocks have gone out, so the first to end
// still leaves one standing.
void PlayerController::Unblock() {
    // Every block is answered by one unblock: the skill buttons count them, so they come back only once neither a
    // silence nor a lock (of the hero or of a soldier) still holds them.
    EventManager::TriggerEvent(EventID::Player::SKILL_UNBLOCK);
}

// Stops the hero as `Stun` does and blocks its skills as `Silent` does, under a kind of its own.
// The flag is taken back in `undo`, while the unblock event goes out in `onEnd`.
void PlayerController::Lock(float time) {
    if (isDead) return;
    statusEffects.Start(
        Kind::Lock,
        {.duration = time,
         .changes = {StatusEffects::Zero(Value::PlaySpeed), StatusEffects::Zero(Value::MoveSpeed)},
         .begin =
             [this] {
                 // The flag is set before the event goes out, so a listener that reads `isLock`
                 // already finds it true.
                 isLock = true;
                 EventManager::TriggerEvent(EventID::Player::SKILL_BLOCK);
             },
         .show =
             [this] {
                 return gameManager ? gameManager->addCryEffect(Vec3{0.f, kLockHeight, 0.f}, &object()) : nullptr;
             },
         .undo = [this] { isLock = false; },
         .onEnd = [this] { Unblock(); }});
}

// Only raises `isLifeSteal` for 15 s; the stealing itself is done by whatever reads the flag when
// a blow lands.
void PlayerController::LifeSteal() {
    if (isDead) return;
    statusEffects.Start(Kind::LifeSteal,
                        {.duration = kLifeStealTime,
                         .begin = [this] { isLifeSteal = true; },
                         .show = [this] { return ShowSign(&GameManager::effectLifeSteal, Vec3{0.f}, useableHeight); },
                         .undo = [this] { isLifeSteal = false; }});
}

// Strikes back at once and starts no timed effect. The size of the incoming blow does not count:
// the answer is taken from the hero's own `atk`.
void PlayerController::ReflectDamage(Ref<Object> attacker, float /*damage*/) {
    if (!attacker) return;
    // The knight shows each turned blow as a ghost of his blade beside the one it strikes back at.
    const Ref<Attack90001> knight = object().Get<Attack90001>();
    // The ghost is decoration and needs the knight's attack component, its prefab and the pool. If
    // one is missing, only the ghost is skipped and the blow below still lands.
    const Ref<PoolManager> pool = PoolManager::instance();
    if (knight && knight->ghostPrefab && pool) {
        const Vec3 at = attacker->Position();
        // A random point within 0.7 of the attacker: (0.5, -0.2) in the unit circle becomes (0.35,
        // -0.14). A ghost to the right of the attacker is mirrored, one to the left is not.
        const Vec2 offset = Random::InUnitCircle() * kGhostSpread;
        if (const Ref<Object> ghost = pool->ReuseObject(knight->ghostPrefab, at + Vec3{offset.x, offset.y, 0.f}))
            ghost->SetLocalScale(Vec2{offset.x > 0.f ? -1.f : 1.f, 1.f});
    }
    // With `atk` 50 the blow is 50 x 0.7 = 35. It goes through the attacker's own health, which is
    // also given the radius for its neighbours.
    if (const Ref<IHealth> health = attacker->Get<IHealth>())
        health->ApplyDamageToNeighbourOject(static_cast<float>(atk) * kReflectShare, kReflectRadius);
}

// Doubles the armour for 10 s and hands over no `show`, so this effect brings no visual of its
// own.
void PlayerController::IncreaseDefense() {
    if (isDead) return;
    statusEffects.Start(Kind::IncreaseDef,
                        {.duration = kDefenceTime, .changes = {StatusEffects::Times(Value::Armour, 2.0)}});
}

}  // namespace tv
