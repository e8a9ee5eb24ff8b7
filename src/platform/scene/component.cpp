/*
 * Carries a component through its life and links it to the world's scheduler and to its listed
 * methods. SetEnabled changes a flag and leaves it to Reconcile to run the hooks that follow.
 * Timed calls and routines are handed to the scheduler, while Send finds methods by name through
 * the component's type.
 */
#include "platform/scene/component.hpp"

#include "platform/content/component_type.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/guard.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/scheduler.hpp"
#include "platform/scene/world.hpp"

namespace tv {

void Component::Reconcile() {
    // Each hook may switch things again, so the state is read afresh after every one.
    for (;;) {
        const bool active = object_->active_ && !object_->dying_ && !dying_;
        if (active && !created_) {
            // Set before the hook runs, as live_ is below, so that a nested Reconcile from inside
            // the hook does not run it again.
            created_ = true;
            Guarded(*this, [&] { OnCreate(); });
            continue;
        }
        const bool live = active && enabled_ && created_;
        if (live == live_) return;
        live_ = live;
        if (live) {
            world().OnLive(*this);
            Guarded(*this, [&] { OnEnable(); });
        } else {
            world().OnNoLongerLive(*this);
            Guarded(*this, [&] { OnDisable(); });
        }
    }
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Reconcile();
}

void Component::Remove() {
    // Only queued, so a component may remove itself from within its own hook.
    world().doomedComponents_.emplace_back(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!object_->active_ || object_->dying_ || dying_) {
        Log::Fault("cannot start a routine on the inactive object '" + object_->Path() + "'");
        return {};
    }
    return world().scheduler_->Start(*this, std::move(routine));
}

void Component::CallAfter(float seconds, std::string_view method) {
    world().scheduler_->CallAfter(*this, seconds, 0.f, method, {});
}

void Component::CallAfter(float seconds, Action action) {
    world().scheduler_->CallAfter(*this, seconds, 0.f, {}, std::move(action));
}

void Component::CallEvery(float first, float period, std::string_view method) {
    // Written as a negation so that a NaN period is refused too.
    if (!(period > 0.f)) {
        Log::Fault("a repeating call of '" + std::string(method) + "' needs a period above 0");
        return;
    }
    world().scheduler_->CallAfter(*this, first, period, method, {});
}

void Component::CancelCalls(std::string_view method) {
    // An empty name is what CancelAllCalls passes to cancel everything, so it must not get through
    // here.
    if (!method.empty()) world().scheduler_->Cancel(*this, method);
}

void Component::CancelAllCalls() {
    world().scheduler_->Cancel(*this, {});
}

const ComponentType* Component::Type() const {
    // A class without a listed type gives null, so a separate flag records that the search was
    // made.
    if (!typeKnown_) {
        type_ = ComponentType::Find(typeid(*this));
        typeKnown_ = true;
    }
    return type_;
}

bool Component::HasMethod(std::string_view method) const {
    const ComponentType* type = Type();
    const ComponentType::Member* member = type ? type->FindMember(method) : nullptr;
    return member && member->call;
}

bool Component::Send(std::string_view method, int argument) {
    const ComponentType* type = Type();
    const ComponentType::Member* member = type ? type->FindMember(method) : nullptr;
    if (!member || !member->call) return false;
    // An exception in the method is logged, and Send still returns true.
    Guarded(*this, [&] { member->call(*this, argument); });
    return true;
}

}  // namespace tv
