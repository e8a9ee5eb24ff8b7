#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/scene/guard.hpp"
#include "platform/scene/ref.hpp"

namespace tv {

/// Listeners in order of arrival, each bound to an owner and dropped with it.
///
/// A call reaches the list as it stood when the call began, so a listener may add or remove any, itself included.
template <class... Args>
class Signal {
public:
    /// The same method added twice is called twice.
    template <class Owner, class Class>
    void Add(Owner* owner, void (Class::*method)(Args...)) {
        Append({owner, KeyOf(method), [owner, method](Args... args) { (owner->*method)(args...); }});
    }
    void Add(Entity* owner, std::function<void(Args...)> listener) { Append({owner, {}, std::move(listener)}); }

    /// Drops every entry with this owner and method.
    template <class Class>
    void Remove(const Entity* owner, void (Class::*method)(Args...)) {
        std::erase_if(listeners_, [&](const Listener& l) { return l.owner == owner && l.key == KeyOf(method); });
    }
    void RemoveAll(const Entity* owner) {
        std::erase_if(listeners_, [&](const Listener& l) { return l.owner == owner; });
    }
    void Clear() { listeners_.clear(); }
    bool Empty() const { return listeners_.empty(); }

    void operator()(Args... args) const {
        for (const Listener& listener : std::vector(listeners_)) {
            if (const Entity* owner = listener.owner.get()) Guarded(*owner, [&] { listener.call(args...); });
        }
    }

private:
    using Key = std::array<std::uintptr_t, 2>;

    struct Listener {
        Ref<Entity> owner;
        Key key;
        std::function<void(Args...)> call;
    };

    template <class Method>
    static Key KeyOf(Method method) {
        static_assert(sizeof method <= sizeof(Key));
        Key key{};
        std::memcpy(&key, &method, sizeof method);
        return key;
    }

    void Append(Listener listener) {
        std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
        listeners_.push_back(std::move(listener));
    }

    std::vector<Listener> listeners_;
};

}  // namespace tv
