#pragma once

#include <compare>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>

#include "platform/core/math.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/signal.hpp"

namespace tv {

class Object;

/// What an event is raised under: an enum value, or a text built at run time. Values of two enum types are two keys
/// even when their numbers are equal.
class EventKey {
public:
    template <class Enum>
    requires std::is_enum_v<Enum> EventKey(Enum value) : type_(typeid(Enum)), number_(static_cast<long long>(value)) {}
    EventKey(std::string text) : type_(typeid(std::string)), text_(std::move(text)) {}
    EventKey(const char* text) : EventKey(std::string(text)) {}

    template <class Enum>
    bool Is() const {
        return type_ == typeid(Enum);
    }
    /// The enum's number; 0 for a text.
    long long Number() const { return number_; }
    /// Empty for an enum.
    const std::string& Text() const { return text_; }

    auto operator<=>(const EventKey&) const = default;

private:
    std::type_index type_;
    long long number_ = 0;
    std::string text_;
};

/// A callback that travels with an event, bound to the object that made it: once that is gone, calling does nothing.
template <class... Args>
struct EventCallback {
    Ref<Entity> owner;
    std::function<void(Args...)> call;

    explicit operator bool() const { return owner && call; }
    void operator()(Args... args) const {
        if (const Entity* target = owner.get(); target && call) Guarded(*target, [&] { call(args...); });
    }
};
/// What a bag item's receiver calls once the item is used.
using EventAction = EventCallback<>;
/// What a skill's receiver calls once it is cast, with the cooldown in seconds.
using EventIntAction = EventCallback<int>;

/// The entries of a dictionary payload, by the payload keys of `Constant`: "int", "enum", "action".
using EventDictionary = std::map<std::string, std::variant<int, EventAction, EventIntAction>, std::less<>>;

/// A payload: none, an int, a position, a pair (float, int), the object that raised it, or a dictionary.
using EventData = std::variant<std::monostate, int, Vec3, std::pair<float, int>, Ref<Object>, EventDictionary>;

/// What every listener receives; made anew for every trigger.
struct EventParam {
    EventData data;
    EventKey key;

    bool IsNone() const { return std::holds_alternative<std::monostate>(data); }
    /// The payload if it is a `T`, else null.
    template <class T>
    const T* Get() const {
        return std::get_if<T>(&data);
    }
    /// A dictionary entry if the payload is a dictionary holding a `T` under that name, else null.
    template <class T>
    const T* Entry(std::string_view name) const {
        const auto* dictionary = Get<EventDictionary>();
        if (!dictionary) return nullptr;
        const auto entry = dictionary->find(name);
        return entry == dictionary->end() ? nullptr : std::get_if<T>(&entry->second);
    }
};

/// The listeners of one key, in order of registration, each bound to its owner and dropped with it.
class EventListenerList {
public:
    template <class Owner, class Class>
    void Add(Owner* owner, void (Class::*method)(const EventParam&)) {
        listeners_.Add(owner, method);
    }
    void Add(Entity* owner, std::function<void(const EventParam&)> listener) {
        listeners_.Add(owner, std::move(listener));
    }
    /// Drops every entry with this owner and method.
    template <class Class>
    void Remove(const Entity* owner, void (Class::*method)(const EventParam&)) {
        listeners_.Remove(owner, method);
    }
    /// Drops every entry with this owner.
    void RemoveAll(const Entity* owner) { listeners_.RemoveAll(owner); }

    /// Reaches the listeners as they stood when the call began.
    void Invoke(const EventParam& param) const { listeners_(param); }

private:
    Signal<const EventParam&> listeners_;
};

/// The scene's synchronous event bus, one component per scene. Registrations die with it.
///
/// A listener may add or remove any listener, itself included, and raise further events, which are delivered at
/// once; what it changes counts from the next trigger. Listeners usually register when their component is enabled
/// and remove themselves when it is disabled; one whose owner is destroyed is dropped by itself.
class EventManager final : public Component {
public:
    /// The scene's bus, searched for again whenever the one held is gone. None when the scene has none.
    static EventManager* Instance();

    /// Registering in a scene without a bus is a fault: nothing could ever be heard.
    template <class Owner, class Class>
    static void RegisterListener(const EventKey& key, Owner* owner, void (Class::*method)(const EventParam&)) {
        if (EventListenerList* list = ListForAdding(key)) list->Add(owner, method);
    }
    static void RegisterListener(const EventKey& key, Entity* owner, std::function<void(const EventParam&)> listener);

    /// Quiet when the bus is already gone, as it is while a scene is being torn down.
    template <class Class>
    static void RemoveListener(const EventKey& key, const Entity* owner, void (Class::*method)(const EventParam&)) {
        if (EventListenerList* list = ListForRemoving(key)) list->Remove(owner, method);
    }
    /// Drops all of the owner's listeners of this key.
    static void RemoveListener(const EventKey& key, const Entity* owner);

    /// Calls the key's listeners now, in order of registration. A key nobody listens to does nothing; in a scene
    /// without a bus nothing is delivered and a line says so.
    static void TriggerEvent(const EventKey& key, EventData data = {});

private:
    static EventListenerList* ListForAdding(const EventKey& key);
    static EventListenerList* ListForRemoving(const EventKey& key);

    std::map<EventKey, EventListenerList> listeners_;
};

}  // namespace tv
