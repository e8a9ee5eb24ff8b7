/*
 * Runs the timed effects of one unit, one slot for each kind, and works out the values they
 * change. `Start` fills a slot, applies its changes, shows its visual and launches a routine,
 * whose finish comes back through `Finish` to `End`; `Stop` and `StopAll` end there too. Values
 * are reached through the accessors given to `Bind`, so binding must come first: an unbound value
 * is skipped. A changed value is worked out again from its base with the changes still running, so
 * effects can overlap and end in any order.
 */
#include "units/status_effects.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/animation/animator.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/navigation/walkable_area.hpp"
#include "platform/scene/time.hpp"
#include "utils/coroutine_utils.hpp"
#include "utils/pool_manager.hpp"
#include "utils/reusable.hpp"

namespace tv {

namespace {

/// Moves `unit` along x at `speed` world units a second of scaled time for `duration`, so a pause holds it. A step
/// that would leave the walkable ground is not taken, and the push moves no further.
Routine PushFor(Ref<Object> unit, float speed, float duration, Action onFinish) {
    bool blocked = false;
    for (float elapsed = 0.f; elapsed < duration;) {
        co_await EndOfFrame();
        // Cuts the last step to the time left, so the distance does not depend on the frame rate:
        // with 0.01 s to go, a frame of 0.02 s moves the unit for 0.01 s only.
        const float seconds = std::min(Time::Delta(), duration - elapsed);
        elapsed += Time::Delta();
        // A blocked push still waits out its duration, so the finish, and whatever follows it,
        // comes at the usual time.
        if (!unit || blocked || seconds <= 0.f) continue;
        const Vec2 next = Vec2(unit->Position()) + Vec2{speed * seconds, 0.f};
        const Ref<WalkableArea> ground = WalkableArea::Current();
        if (ground && !ground->Contains(next)) {
            blocked = true;
            continue;
        }
        unit->SetPosition(next);
    }
    if (onFinish) onFinish();
}

}  // namespace

StatusEffects::Change StatusEffects::Times(Value value, double factor) {
    return {value, [factor](double x) { return x * factor; }};
}

StatusEffects::Change StatusEffects::Zero(Value value) {
    return {value, [](double) { return 0.0; }};
}

std::vector<StatusEffects::Change> StatusEffects::Halt() {
    return {Zero(Value::PlaySpeed), Zero(Value::LookAhead), Zero(Value::MoveSpeed)};
}

StatusEffects::Change StatusEffects::Plus(Value value, double amount) {
    return {value, [amount](double x) { return x + amount; }};
}

// Cuts towards zero, so 25 becomes 12 and -5 becomes -2.
StatusEffects::Change StatusEffects::HalfDown(Value value) {
    return {value, [](double x) { return std::trunc(x / 2.0); }};
}

// Adds a share of the value to itself, as a whole number. For 11 and a share of 0.25 the share is
// 2.75: truncated it gives 13, rounded it gives 14.
StatusEffects::Change StatusEffects::PlusShare(Value value, double share, bool truncate) {
    return {value,
            [share, truncate](double x) { return x + (truncate ? std::trunc(share * x) : std::nearbyint(share * x)); }};
}

Ref<Object> StatusEffects::Attach(const Template& prefab, Object& unit, Vec3 localPosition, float scale) {
    const Ref<PoolManager> pool = PoolManager::instance();
    if (!pool || !prefab) return nullptr;
    const Ref<Object> copy = pool->ReuseObject(prefab, unit.Position());
    if (!copy) return nullptr;
    // The parent is set first, since the position and scale that follow are relative to it. Being
    // under the unit is also what later marks the copy as this unit's.
    copy->SetParent(&unit, false);
    copy->SetLocalPosition(localPosition);
    copy->SetLocalScale(Vec2{scale});
    return copy;
}

void StatusEffects::Bind(Value value, std::function<double()> get, std::function<void(double)> set) {
    Bound& bound = values_[static_cast<std::size_t>(value)];
    bound.get = std::move(get);
    bound.set = std::move(set);
}

// Keeps a reference to the field, which must therefore live as long as the binding.
void StatusEffects::Bind(Value value, float& field) {
    Bind(
        value, [&field] { return static_cast<double>(field); }, [&field](double x) { field = static_cast<float>(x); });
}

void StatusEffects::Bind(Value value, int& field) {
    Bind(
        value, [&field] { return static_cast<double>(field); },
        [&field](double x) { field = static_cast<int>(std::nearbyint(x)); });
}

// Holds references to the two `Ref`s, not copies, so a component assigned after the binding is
// still found; the `Ref`s themselves must outlive it. A missing animator reads as speed 1, a
// missing agent as 0, and writes to them do nothing.
void StatusEffects::BindMotion(const Ref<Animator>& animator, const Ref<NavAgent>& agent) {
    Bind(
        Value::PlaySpeed, [&animator] { return animator ? animator->speed : 1.0; },
        [&animator](double x) {
            if (animator) animator->speed = static_cast<float>(x);
        });
    Bind(
        Value::MoveSpeed, [&agent] { return agent ? agent->maxSpeed : 0.0; },
        [&agent](double x) {
            if (agent) agent->maxSpeed = static_cast<float>(x);
        });
    Bind(
        Value::LookAhead, [&agent] { return agent ? agent->lookAheadDistance : 0.0; },
        [&agent](double x) {
            if (agent) agent->lookAheadDistance = static_cast<float>(x);
        });
}

bool StatusEffects::Start(Kind kind, Effect effect) {
    Slot& slot = slots_[Index(kind)];
    if (slot.active) {
        // A routine that stopped without its end (its object was switched off) no longer holds the effect.
        if (!slot.launched || slot.routine) return false;
        End(kind, false, true);
    }
    // Checked after a stale slot is cleared, so a switched-off unit still gets rid of its old
    // effect.
    if (!unit_.object().IsActive()) return false;

    // A number of its own for each start: it lets a finish recognise its run, and it gives the
    // order in which changes apply.
    const std::uint32_t order = ++next_;
    slot.active = true;
    slot.launched = false;
    slot.order = order;
    slot.routine = {};
    slot.effect = std::move(effect);
    if (slot.effect.begin) slot.effect.begin();
    // The slot is already active here, so its own changes are counted in.
    RecomputeAll(slot.effect.changes);
    slot.visual = slot.effect.show ? slot.effect.show() : Ref<Object>{};

    const Effect& running = slot.effect;
    Action finish = [this, kind, order] { Finish(kind, order); };
    // A push speed takes precedence: an effect with both a push and a tick rate only pushes. The
    // tick is copied into the routine because a tick that kills can empty the slot's effect while
    // it is still running.
    Routine routine = running.pushSpeed != 0.f
                          ? PushFor(&unit_.object(), running.pushSpeed, running.duration, std::move(finish))
                      : running.tickRate > 0.f ? CoroutineUtils::Blink(
                                                     running.duration, running.tickRate,
                                                     [tick = running.tick](bool) {
                                                         if (tick) tick();
                                                     },
                                                     std::move(finish))
                                               : CoroutineUtils::WaitSeconds(running.duration, std::move(finish));
    RoutineHandle handle = unit_.StartRoutine(std::move(routine));
    // The first step runs inside the start: it may have ended the effect already (no time, or a tick that killed).
    if (slot.active && slot.order == order) {
        slot.routine = handle;
        slot.launched = true;
    } else {
        // The slot had no handle during the first step, so an `End` made there could not stop the
        // routine; it is stopped here.
        handle.Stop();
    }
    return true;
}

void StatusEffects::Stop(Kind kind) {
    End(kind, false, true);
}

void StatusEffects::StopAll(bool restoreValues) {
    // Each running effect gets its undo step but not its `onEnd`, as none of them reached its own
    // end.
    for (std::size_t i = 0; i < slots_.size(); ++i) End(static_cast<Kind>(i), false, restoreValues);
}

Ref<Object> StatusEffects::Visual(Kind kind) const {
    const Slot& slot = slots_[Index(kind)];
    return slot.active && Ours(slot.visual) ? slot.visual : Ref<Object>{};
}

bool StatusEffects::Ours(const Ref<Object>& visual) const {
    // A copy that went back to the pool, or was handed out again to someone else, is no longer this unit's.
    return visual && visual->IsActiveSelf() && visual->IsWithin(unit_.object());
}

// The slot lets go of the visual first, and a copy that is no longer this unit's is left
// untouched. One without `IReusable` is only switched off.
void StatusEffects::GiveBack(Slot& slot) {
    const Ref<Object> visual = std::exchange(slot.visual, Ref<Object>{});
    if (!Ours(visual)) return;
    if (const Ref<IReusable> reusable = visual->Get<IReusable>()) {
        reusable->Destroy();
    } else {
        visual->SetActive(false);
    }
}

// A finish from an earlier run carries an older number and cannot end the run that now holds the
// slot.
void StatusEffects::Finish(Kind kind, std::uint32_t order) {
    const Slot& slot = slots_[Index(kind)];
    if (slot.active && slot.order == order) End(kind, true, true);
}

void StatusEffects::End(Kind kind, bool ownEnd, bool restoreValues) {
    Slot& slot = slots_[Index(kind)];
    if (!slot.active) return;
    // Cleared before anything else, so that the recomputation leaves this effect out and a nested
    // `End` of the same kind returns at once.
    slot.active = false;
    // At its own end the call comes from inside that routine, which is finishing by itself.
    if (!ownEnd) slot.routine.Stop();
    slot.routine = {};
    slot.launched = false;
    GiveBack(slot);
    // Moved out so the slot is free before the callbacks: `undo` or `onEnd` may start an effect of
    // the same kind without overwriting the functions being run.
    const Effect ended = std::move(slot.effect);
    slot.effect = {};
    if (restoreValues) {
        RecomputeAll(ended.changes);
    } else {
        for (const Change& change : ended.changes) Recompute(change.value, false);
    }
    if (ended.undo) ended.undo();
    if (ownEnd && ended.onEnd) ended.onEnd();
}

void StatusEffects::RecomputeAll(const std::vector<Change>& changes) {
    std::array<bool, static_cast<std::size_t>(Value::Count)> done{};
    for (const Change& change : changes) {
        const std::size_t index = static_cast<std::size_t>(change.value);
        // One pass applies all running changes of a value, so an effect that changes it twice
        // needs only one.
        if (done[index]) continue;
        done[index] = true;
        Recompute(change.value);
    }
}

void StatusEffects::Recompute(Value value, bool restore) {
    Bound& bound = values_[static_cast<std::size_t>(value)];
    if (!bound.get || !bound.set) return;

    std::vector<std::pair<std::uint32_t, const Change*>> running;
    for (const Slot& slot : slots_) {
        if (!slot.active) continue;
        for (const Change& change : slot.effect.changes) {
            if (change.value == value) running.emplace_back(slot.order, &change);
        }
    }
    // Slots lie in the order of their kinds, while changes must apply in the order they started.
    // The stable sort keeps several changes of one effect in their listed order.
    std::stable_sort(running.begin(), running.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    const double current = bound.get();
    // Written by someone else since: that is where the value now starts from.
    if (!bound.changed || current != bound.written) bound.base = current;
    if (running.empty()) {
        // Without `restore` the value stays as it stands, and the next effect takes it as its
        // base.
        if (bound.changed && restore) bound.set(bound.base);
        bound.changed = false;
        return;
    }
    double result = bound.base;
    for (const auto& [order, change] : running) result = change->apply(result);
    bound.set(result);
    // Reads the value back instead of keeping `result`, because storing can round it: 12.5 in a
    // whole-number field becomes 12, and comparing with 12.5 would look like a write from outside.
    bound.written = bound.get();
    bound.changed = true;
}

}  // namespace tv
