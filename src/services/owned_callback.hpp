#pragma once

#include <functional>

#include "platform/scene/guard.hpp"
#include "platform/scene/ref.hpp"

namespace tv {

/// A callback that a service keeps until its result comes, dropped when its owner is gone by then. One without an
/// owner or without a function is never called.
template <class... Args>
struct OwnedCallback {
    Ref<Entity> owner;
    std::function<void(Args...)> call;

    void operator()(Args... args) const {
        if (const Entity* target = owner.get(); target && call) Guarded(*target, [&] { call(args...); });
    }
};

}  // namespace tv
