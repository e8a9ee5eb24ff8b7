// The status effects that a soldier takes, with its own numbers and visuals; `StatusEffects` runs them.

#include <algorithm>

#include "battle/game_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "state/constant.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "state/game_static.hpp"
#include "units/soldier_controller.hpp"

namespace tv {

namespace {

using Kind = StatusEffects::Kind;
using Value = StatusEffects::Value;
using Effect = StatusEffects::Effect;

// Seconds that an effect lasts when its method takes no time from the caller.
constexpr float kSpeedUpTime = 8.f;
constexpr float kWrathTime = 8.f;
constexpr float kRecoverBoostTime = 10.f;
constexpr float kSlowTime = 3.f;
constexpr float kLifeStealTime = 15.f;
constexpr float kHypnosisTime = 10.f;
/// Poison: a blow every half second for 3 s.
constexpr float kPoisonTime = 3.f, kPoisonRate = 0.5f;
// Seconds between two blows of the rope; how long it holds comes from the caller.
constexpr float kRopeRate = 0.5f;
/// A push with a stun: 0.02 a frame at 60 frames a second, for 2 s.
constexpr float kStunPushSpeed = 1.2f, kStunPushTime = 2.f;
/// A push with a slow: one unit in half a second.
constexpr float kSlowPushSpeed = 2.f, kSlowPushTime = 0.5f;

// Adds the unit unless the list already holds it, so a unit sent twice to the same side still has
// one entry.
void AddOnce(std::vector<Ref<Object>>& list, Object& unit) {
    if (std::find(list.begin(), list.end(), Ref<Object>(&unit)) == list.end()) list.emplace_back(&unit);
}

}  // namespace

// Hands over the fields by reference, so the effects read and write the live numbers. Armour and
// the attack bounds are whole numbers and take each result rounded to the nearest. Walking speed
// is changed on the agent itself: the member `moveSpeed` is not bound, so a slow or a lock leaves
// it as it is.
void SoldierController::BindEffects() {
    statusEffects.BindMotion(animator, navAgent);
    statusEffects.Bind(Value::AttackInterval, atkSpeed);
    statusEffects.Bind(Value::Armour, armor);
    statusEffects.Bind(Value::AttackMin, atkMin);
    statusEffects.Bind(Value::AttackMax, atkMax);
}

// `isDead` must be right before this call, since it decides whether the changed values go back to
// their base. Either way the undo step of each running effect is called, which clears flags such
// as `isLock` and `isRope`, while a push cut short here does not go on to its slow.
void SoldierController::ResetAllEffect() {
    isStop = false;
    // A dead soldier's clip plays at its own speed again; a fresh one keeps the stats it was just given.
    statusEffects.StopAll(isDead);
}

// An attack interval of 1.5 s becomes 0.75 s. Effects on the same value multiply: with a slow
// running too, the clip speed is 1 x 2 x 0.5 = 1, and if the speed-up ends first it is worked out
// again from 1 and becomes 0.5.
void SoldierController::SpeedUp() {
    if (!Affected()) return;
    statusEffects.Start(
        Kind::SpeedUp,
        {.duration = kSpeedUpTime,
         .changes = {StatusEffects::Times(Value::PlaySpeed, 2.0), StatusEffects::Times(Value::LookAhead, 2.0),
                     StatusEffects::Times(Value::MoveSpeed, 2.0), StatusEffects::Times(Value::AttackInterval, 0.5)},
         .show = [this] { return ShowSign(&GameManager::effectSpeedUp, Vec3{0.f}); }});
}

// Leaves the walk alone and doubles the armour instead, say 30 to 60. It has its own slot beside
// `SpeedUp`, so both can run at once: an interval of 2 s then falls to 2 x 0.5 x 0.5 = 0.5 s. They
// share the sign but each shows its own.
void SoldierController::BuffDragon(float time) {
    if (!Affected()) return;
    statusEffects.Start(
        Kind::BuffDragon,
        {.duration = time,
         .changes = {StatusEffects::Times(Value::PlaySpeed, 2.0), StatusEffects::Times(Value::AttackInterval, 0.5),
                     StatusEffects::Times(Value::Armour, 2.0)},
         .show = [this] { return ShowSign(&GameManager::effectSpeedUp, Vec3{0.f}); }});
}

// Doubles both bounds of the attack, so 40 to 60 becomes 80 to 120 and the minimum cannot pass the
// maximum.
void SoldierController::Wrath() {
    if (!Affected()) return;
    statusEffects.Start(
        Kind::Wrath,
        {.duration = kWrathTime,
         .changes = {StatusEffects::Times(Value::AttackMin, 2.0), StatusEffects::Times(Value::AttackMax, 2.0)},
         .show = [this] {
             return ShowSign(&GameManager::effectWrath, Vec3{0.f, verticalDistanceBetweenRays, 0.f});
         }});
}

void SoldierController::RecoverHp() {
    // Both heals share one slot: either keeps the other off while it runs.
    if (!Affected()) return;
    // There is no tick and no changed value here: the effect is only the flag, raised for as long
    // as the slot runs. The undo step lowers it at the natural end and at an early stop alike.
    statusEffects.Start(Kind::RecoverHp, {.duration = kRecoverBoostTime,
                                          .begin = [this] { isRecoverHp = true; },
                                          .undo = [this] { isRecoverHp = false; }});
}

// The parameter `hp` is the amount healed at each tick and hides the soldier's own `hp`. With a
// rate of 0 or less there are no ticks, and the effect only shows its sign until the time is up.
void SoldierController::RecoverHp(float time, float rate, int hp) {
    if (!Affected()) return;
    statusEffects.Start(Kind::RecoverHp,
                        {.duration = time,
                         .tickRate = rate,
                         .tick =
                             [this, hp] {
                                 if (iHealth) iHealth->AdditionHealth(hp);
                             },
                         .show = [this] { return ShowSign(&GameManager::supportHpEffect, Vec3{0.f}); }});
}

// Stops the clip and the agent as well as raising `isLock`, because a frame step that does nothing
// would not halt either of them. A second lock is refused while one runs, so each block event is
// answered by one unblock event, also when death or a new hand-out ends the lock early.
void SoldierController::Lock(float time) {
    if (!Affected()) return;
    statusEffects.Start(Kind::Lock,
                        {.duration = time,
                         .changes = {StatusEffects::Zero(Value::PlaySpeed), StatusEffects::Zero(Value::MoveSpeed)},
                         .begin =
                             [this] {
                                 isLock = true;
                                 // The hero's skill buttons hear a soldier's lock as the hero's own.
                                 EventManager::TriggerEvent(EventID::Player::SKILL_BLOCK);
                             },
                         .undo =
                             [this] {
                                 isLock = false;
                                 EventManager::TriggerEvent(EventID::Player::SKILL_UNBLOCK);
                             }});
}

void SoldierController::Slow() {
    if (!Affected()) return;
    statusEffects.Start(
        Kind::Slow,
        {.duration = kSlowTime,
         .changes = {StatusEffects::Times(Value::PlaySpeed, 0.5), StatusEffects::Times(Value::LookAhead, 0.5),
                     StatusEffects::Times(Value::MoveSpeed, 0.5)},
         .show = [this] {
             Ref<Object> sign = gameManager ? gameManager->addSlowEffect(&object()) : nullptr;
             if (sign) {
                 // Mirrors the sign to match the facing at this moment. Hanging it under
                 // `rootMotion`, the part that a turn mirrors, then makes it follow later turns.
                 sign->SetLocalScale(Vec2{isFacing ? 1.f : -1.f, 1.f});
                 if (rootMotion) sign->SetParent(rootMotion);
             }
             return sign;
         }});
}

// Without armour there is nothing to halve, so neither the effect nor its crack starts. The half
// is cut towards zero: 25 becomes 12, and 1 becomes 0.
void SoldierController::ArmorBreaking(float time) {
    if (!Affected() || armor <= 0) return;
    statusEffects.Start(Kind::ArmorBreaking, {.duration = time,
                                              .changes = {StatusEffects::HalfDown(Value::Armour)},
                                              .show = [this] { return ShowArmourCrack(); }});
}

void SoldierController::Poison(float health) {
    if (!Affected()) return;
    statusEffects.Start(Kind::Poison,
                        {.duration = kPoisonTime,
                         .tickRate = kPoisonRate,
                         .tick =
                             [this, health] {
                                 // An earlier blow may have killed the soldier, so death is
                                 // checked again at each tick and not only at the start.
                                 if (!isDead && iHealth) iHealth->ApplyDamage(health);
                             },
                         .show = [this] { return ShowSign(&GameManager::effectPoison, Vec3{0.f}, useableHeight); }});
}

// Zeroes clip speed, look-ahead and walking speed but, unlike `Lock`, sets no flag and sends no
// event.
void SoldierController::Stun(float time) {
    if (!Affected()) return;
    statusEffects.Start(
        Kind::Stun, {.duration = time, .changes = StatusEffects::Halt(), .show = [this] { return ShowStunStars(); }});
}

void SoldierController::LifeSteal() {
    if (!Affected()) return;
    statusEffects.Start(Kind::LifeSteal,
                        {.duration = kLifeStealTime,
                         .begin = [this] { isLifeSteal = true; },
                         .show = [this] { return ShowSign(&GameManager::effectLifeSteal, Vec3{0.f}, useableHeight); },
                         .undo = [this] { isLifeSteal = false; }});
}

// The way back is the undo step, so it also runs when the effect is cut short: a soldier that dies
// hypnotised returns to its own tag and layers.
void SoldierController::Hypnotize() {
    if (!Affected()) return;
    statusEffects.Start(
        Kind::Hypnotize,
        {.duration = kHypnosisTime, .begin = [this] { SwitchSides(true); }, .undo = [this] { SwitchSides(false); }});
}

// The old target may be on the side it now joins, so the aim is dropped before the tags change.
// `isEnemy` keeps naming the original team throughout, which is what lets the way back be worked
// out.
void SoldierController::SwitchSides(bool hypnotised) {
    isHypnotize = hypnotised;
    ClearTarget();
    hasTarget = false;
    currentState = State::Standing;
    // An enemy of the arena turns to the player's side and back; one of ours the other way.
    const bool toSoldiers = isEnemy == hypnotised;
    // For one of ours `isEnemy` is false: hypnotised gives false == true, the monsters' side, and
    // the end gives false == false, the soldiers' side again. For an arena enemy both answers turn
    // round.
    const std::string_view side = toSoldiers ? Constant::SOLDIER_TAG : Constant::MONSTER_TAG;
    RemoveHypnotize(side);
    // Walks a copy of the list, so a change to `summoners` during the calls cannot upset the loop.
    // Empty entries and units without a `SoldierController` are passed over.
    for (const Ref<Object>& summoned : std::vector<Ref<Object>>(summoners)) {
        if (!summoned) continue;
        if (const Ref<SoldierController> unit = summoned->Get<SoldierController>()) unit->RemoveHypnotize(side);
    }
}

// Serves both directions, the start of a hypnosis as well as its end. A `side` other than the
// soldiers' tag counts as the monsters'. The layer it seeks opponents on must be the opposite of
// its own, so the two are set together.
void SoldierController::RemoveHypnotize(std::string_view side) {
    const bool toSoldiers = side == Constant::SOLDIER_TAG;
    object().tag = std::string(side);
    selfTag = std::string(side);
    object().SetLayer(Layer::Named(toSoldiers ? Constant::SOLDIER_LAYER : Constant::MONSTER_LAYER));
    _nameLayerMask = toSoldiers ? Constant::MONSTER_LAYER : Constant::SOLDIER_LAYER;
    selfLayerMask = LayerMask::Of(toSoldiers ? Constant::SOLDIER_LAYER : Constant::MONSTER_LAYER);
    if (!gameManager) return;
    std::vector<Ref<Object>>& leaving = toSoldiers ? gameManager->listPVPEnemy : gameManager->listPVPPlayer;
    std::vector<Ref<Object>>& joining = toSoldiers ? gameManager->listPVPPlayer : gameManager->listPVPEnemy;
    // Leaving comes before joining, and happens outside the arena too, where no list is joined
    // afterwards.
    std::erase(leaving, Ref<Object>(&object()));
    // The arena's lists hold the living only: a dead unit's way back leaves it out of both.
    if (PVP() && !isDead) AddOnce(joining, object());
}

// Changes no value and sets no flag: the running slot is itself the state. A soldier with `isUnit`
// set is never silenced.
void SoldierController::Silent(float time) {
    if (!Affected() || isUnit) return;
    statusEffects.Start(
        Kind::Silent,
        {.duration = time, .show = [this] {
             return gameManager ? gameManager->addSilentEffect(Vec3{0.f, useableHeight, 0.f}, &object()) : nullptr;
         }});
}

void SoldierController::PushAndStun(float time, bool isDir) {
    // The running push is checked before the stun, so a refused push does not bring a stun either.
    // The reverse does not hold: a soldier already stunned keeps its first stun and is still
    // pushed.
    if (!Affected() || statusEffects.Running(Kind::Push)) return;
    Stun(time);
    // `isDir` pushes towards positive x, otherwise towards negative x. On open ground the way is
    // 1.2 x 2 = 2.4 units.
    statusEffects.Start(Kind::Push, {.duration = kStunPushTime, .pushSpeed = isDir ? kStunPushSpeed : -kStunPushSpeed});
}

void SoldierController::PushAndSlow(bool isDir) {
    if (!Affected()) return;
    // The slow hangs on `onEnd`, which runs only when the push lasts its full time. This slot is
    // not the one `PushAndStun` uses, so the two pushes can overlap.
    statusEffects.Start(Kind::PushSlow, {.duration = kSlowPushTime,
                                         .pushSpeed = isDir ? kSlowPushSpeed : -kSlowPushSpeed,
                                         .onEnd = [this] { Slow(); }});
}

// Adding and doubling depend on which started first: armour 20 with a mist of 10 and then
// `BuffDragon` is (20 + 10) x 2 = 60, the other way round 20 x 2 + 10 = 50.
void SoldierController::Mist(int amount, float time) {
    if (!Affected()) return;
    statusEffects.Start(Kind::Mist, {.duration = time, .changes = {StatusEffects::Plus(Value::Armour, amount)}});
}

void SoldierController::Importal(float time) {
    if (!Affected()) return;
    statusEffects.Start(
        Kind::Importal,
        {.duration = time, .begin = [this] { isImportal = true; }, .undo = [this] { isImportal = false; }});
}

// Only the agent's speed is zeroed, so the clips play on while it is held. `damagePer` is the
// whole blow of one tick, not a rate a second, and at 0 or less the rope holds without hurting.
// `effect` is copied into the stored step, which may outlive the caller's reference.
void SoldierController::Rope(float time, float damagePer, const Template& effect) {
    if (!Affected()) return;
    statusEffects.Start(Kind::Rope, {.duration = time,
                                     .tickRate = kRopeRate,
                                     .tick =
                                         [this, damagePer] {
                                             if (!isDead && damagePer > 0.f && iHealth) iHealth->ApplyDamage(damagePer);
                                         },
                                     .changes = {StatusEffects::Zero(Value::MoveSpeed)},
                                     .begin = [this] { isRope = true; },
                                     .show =
                                         [this, effect, time] {
                                             return gameManager
                                                        ? gameManager->AddRopeEffect(effect, Vec3{0.f}, &object(), time)
                                                        : nullptr;
                                         },
                                     .undo = [this] { isRope = false; }});
}

}  // namespace tv
