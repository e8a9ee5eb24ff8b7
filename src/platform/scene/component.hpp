#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/scene/ref.hpp"
#include "platform/scene/routine.hpp"

namespace tv {

class Object;
struct ComponentType;

using Action = std::function<void()>;

/// One behaviour of an object. Override the hooks publicly; content reaches the members that `TV_COMPONENT` lists.
///
/// Content's values are in place before the first hook, so a constructor does nothing but set defaults.
class Component : public Entity {
public:
    /// Once, when the object is first active, also if the component is disabled.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the first update and after the creation hooks of everything loaded with it.
    virtual void Start() {}
    virtual void Update() {}
    /// After tweens, agents and animation; before drawing.
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    /// At the frame's end, if `OnCreate` ran. Handles to it are still good.
    virtual void OnDestroy() {}

    /// Notices to every live component.
    virtual void OnSceneLoaded(std::string_view /*scene*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    Object& object() const { return *object_; }
    /// The first component of the same object that is a `T`.
    template <class T>
    Ref<T> Get() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled on an active object: between `OnEnable` and `OnDisable`.
    bool IsLive() const { return live_; }
    /// Takes this component off its object at the frame's end.
    void Remove();

    /// Runs the first step now. The routine stops for good when the object is deactivated or destroyed, and does
    /// not start on an inactive one.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines() { ++routineEpoch_; }

    /// Calls a method listed in `TV_COMPONENT` after scaled seconds. Calls stack, survive deactivation and die with
    /// the component.
    void CallAfter(float seconds, std::string_view method);
    void CallAfter(float seconds, Action action);
    void CallEvery(float first, float period, std::string_view method);
    void CancelCalls(std::string_view method);
    void CancelAllCalls();

    /// Calls a method listed in `TV_COMPONENT`, which may take the int. False if there is none of that name.
    bool Send(std::string_view method, int argument = 0);
    bool HasMethod(std::string_view method) const;
    /// None for a class without `TV_COMPONENT`.
    const ComponentType* Type() const;

private:
    friend class Object;
    friend class Scheduler;
    friend class Task;
    friend class World;

    /// Runs whichever of the creation, enable and disable hooks is due.
    void Reconcile();

    Object* object_ = nullptr;
    mutable const ComponentType* type_ = nullptr;
    mutable bool typeKnown_ = false;
    std::uint32_t routineEpoch_ = 0;
    std::int32_t updateSlot_ = -1, lateUpdateSlot_ = -1;
    bool updates_ = false, lateUpdates_ = false;
    bool enabled_ = true, created_ = false, started_ = false, live_ = false, dying_ = false;
};

namespace detail {

inline constexpr std::ptrdiff_t kNoCast = std::numeric_limits<std::ptrdiff_t>::min();

struct CastSlot {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = kNoCast;
};

/// How far the `T` in a component lies from its `Component`, or `kNoCast`. Every component of one class has its `T`
/// at the same place, so `dynamic_cast` runs once per class and the answer is kept, for up to 48 classes to each `T`.
template <class T>
std::ptrdiff_t CastOffset(Component& component) {
    constexpr std::size_t kSlots = 64, kKept = 48;
    thread_local constinit std::array<CastSlot, kSlots> slots{};
    thread_local constinit std::size_t kept = 0;
    const std::type_info* type = &typeid(component);
    // The slots are searched from a place that the class's address picks, and none is ever given up.
    std::size_t at = static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15u) >> 58);
    for (;; at = (at + 1) % kSlots) {
        if (slots[at].type == type) return slots[at].offset;
        if (!slots[at].type) break;
    }
    T* match = dynamic_cast<T*>(&component);
    const std::ptrdiff_t offset =
        match ? reinterpret_cast<char*>(match) - reinterpret_cast<char*>(&component) : kNoCast;
    if (kept < kKept) {
        slots[at] = {type, offset};
        ++kept;
    }
    return offset;
}

}  // namespace detail

/// `dynamic_cast<T*>` for a component, a base or an interface of one, at a fraction of its cost: lookups by type
/// run many times a frame.
template <class T, std::derived_from<Component> C>
auto ComponentCast(C* component) -> std::conditional_t<std::is_const_v<C>, const T*, T*> {
    if (!component) return nullptr;
    auto* whole = const_cast<Component*>(static_cast<const Component*>(component));
    const std::ptrdiff_t offset = detail::CastOffset<std::remove_const_t<T>>(*whole);
    if (offset == detail::kNoCast) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(whole) + offset);
}

/// A component's method, named by content as `Method`, `path/to/object.Method` or either with `(int)`. Without a
/// path it is the nearest component, on this object or above it, that has the method.
struct Callback {
    Ref<Component> target;
    std::string_view method;
    int argument = 0;

    explicit operator bool() const { return static_cast<bool>(target); }
    void operator()() const {
        if (target) target->Send(method, argument);
    }
};

}  // namespace tv
