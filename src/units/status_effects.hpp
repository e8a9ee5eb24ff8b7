#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/content/template.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/object.hpp"

namespace tv {

class Animator;
class NavAgent;

/// The timed status effects running on one unit, whatever its kind: each one's routine, the visual it shows and the
/// values it changes. A unit's controller owns one and names, for each effect, its own numbers and visual; this
/// runs them all alike.
///
/// A changed value is always worked out again from what it was before the first effect that changes it, through
/// the changes of every effect still running on it, in the order they began. So overlapping effects end in any
/// order and leave the value as it was: a stun inside a slow, a rope during a stun, a break inside a mist. A value
/// that other code writes while effects run takes that write as its new starting point.
///
/// A second start of an effect that runs is refused: it neither restarts nor lengthens it.
class StatusEffects {
public:
    /// The effects by name. Each unit kind runs those it acts on.
    enum class Kind : std::uint8_t {
        Slow,
        Push,
        PushSlow,  ///< A knock-back that ends in a slow, beside the one that comes with a stun.
        Stun,
        Freeze,
        Rope,
        Poison,
        ArmorBreaking,
        Hypnotize,
        SpeedUp,
        Haste,  ///< A hero's own skill that doubles its pace.
        BuffDragon,
        Wrath,
        RecoverHp,     ///< The boost that heals on every blow.
        HealOverTime,  ///< A heal every few seconds.
        LifeSteal,
        Silent,
        Lock,
        Mist,
        Importal,
        IncreaseDamage,
        IncreaseDef,
        Count
    };

    /// The values that effects change. A unit binds those it has.
    enum class Value : std::uint8_t {
        PlaySpeed,       ///< The animator's speed.
        MoveSpeed,       ///< The agent's maximum speed.
        LookAhead,       ///< The agent's look-ahead distance.
        AttackInterval,  ///< Seconds between attacks.
        Armour,
        AttackMin,
        AttackMax,
        Count
    };

    /// What one effect does to one value, from the value as the effects before it left it.
    struct Change {
        Value value;
        std::function<double(double)> apply;
    };
    static Change Times(Value value, double factor);
    static Change Zero(Value value);
    /// Every motion stops: the play speed, the look-ahead and the top speed all go to 0.
    static std::vector<Change> Halt();
    static Change Plus(Value value, double amount);
    /// Whole halves, towards zero: 7 becomes 3.
    static Change HalfDown(Value value);
    /// Adds `share` of the value, rounded to the nearest whole (halves to even) or, with `truncate`, towards zero.
    static Change PlusShare(Value value, double share, bool truncate = false);

    /// One effect as a unit kind gives it.
    struct Effect {
        float duration = 0.f;  ///< Seconds of scaled time.
        /// Above 0: `tick` now and every `tickRate` seconds while their sum stays below `duration`.
        float tickRate = 0.f;
        Action tick;
        /// World units a second along x for the whole duration, by scaled time; it stops at the ground's edge.
        float pushSpeed = 0.f;
        std::vector<Change> changes;
        Action begin;  ///< When it starts, before its changes.
        /// Makes the visual it shows while it runs. One hung on the unit is given back at the end if it is still
        /// there; one that ends by itself (a snare's timer, a crack left where the blow fell) is only forgotten.
        std::function<Ref<Object>()> show;
        Action undo;   ///< At every end: its own, a stop, a reset.
        Action onEnd;  ///< At its own end only, after everything else.
    };

    /// `unit` runs the routines: they halt with its time and stop with its object.
    explicit StatusEffects(Component& unit) : unit_(unit) {}
    StatusEffects(const StatusEffects&) = delete;
    StatusEffects& operator=(const StatusEffects&) = delete;

    void Bind(Value value, std::function<double()> get, std::function<void(double)> set);
    void Bind(Value value, float& field);
    void Bind(Value value, int& field);
    /// The play speed of the unit's animator and the top speed and look-ahead of its agent, through the unit's own
    /// handles, read at each use (either may be none).
    void BindMotion(const Ref<Animator>& animator, const Ref<NavAgent>& agent);

    /// Not once its routine has stopped, whether by its end or with the unit's object.
    bool Running(Kind kind) const {
        const Slot& slot = slots_[Index(kind)];
        return slot.active && (!slot.launched || static_cast<bool>(slot.routine));
    }
    /// False, changing nothing, while the same effect runs.
    bool Start(Kind kind, Effect effect);
    /// Ends it now without its end step: its values go back, its visual is given back, its `undo` runs.
    void Stop(Kind kind);
    /// Ends every effect without its end step. With `restoreValues` false the values are left as they stand, for a
    /// unit whose stats were just worked out afresh.
    void StopAll(bool restoreValues = true);
    /// The visual it shows, while it is still on this unit.
    Ref<Object> Visual(Kind kind) const;

    /// A pooled copy of `prefab` hung on `unit` at `localPosition`, scaled by `scale`; none without a template.
    static Ref<Object> Attach(const Template& prefab, Object& unit, Vec3 localPosition = Vec3{0.f}, float scale = 1.f);

private:
    struct Slot {
        bool active = false;
        bool launched = false;  ///< Its routine's handle is held.
        std::uint32_t order = 0;
        RoutineHandle routine;
        Effect effect;
        Ref<Object> visual;
    };
    struct Bound {
        std::function<double()> get;
        std::function<void(double)> set;
        double base = 0.0;
        double written = 0.0;
        bool changed = false;  ///< Effects hold it off its base.
    };

    static std::size_t Index(Kind kind) { return static_cast<std::size_t>(kind); }
    bool Ours(const Ref<Object>& visual) const;
    void GiveBack(Slot& slot);
    /// Works `value` out again from its base and the running changes; with `restore` false it only forgets.
    void Recompute(Value value, bool restore = true);
    void RecomputeAll(const std::vector<Change>& changes);
    void Finish(Kind kind, std::uint32_t order);
    void End(Kind kind, bool ownEnd, bool restoreValues);

    Component& unit_;
    std::array<Slot, static_cast<std::size_t>(Kind::Count)> slots_{};
    std::array<Bound, static_cast<std::size_t>(Value::Count)> values_{};
    std::uint32_t next_ = 0;
};

}  // namespace tv
