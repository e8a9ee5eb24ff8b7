/*
 * Finds the scene's event bus and routes registration, removal and raising through it, with one
 * listener list per key. The bus found last is held in a reference shared by the whole file.
 * Adding and raising go through `Instance`, which searches again once that reference is empty,
 * while removal reads the reference alone.
 */
#include "state/event_manager.hpp"

#include "platform/content/reflect.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/world.hpp"

namespace tv {

TV_COMPONENT(EventManager, Component)

namespace {
Ref<EventManager> current;
}

EventManager* EventManager::Instance() {
    if (EventManager* bus = current.get()) return bus;
    if (!WorldExists()) return nullptr;
    current = Find<EventManager>();
    return current.get();
}

namespace {
std::string SceneText() {
    return WorldExists() ? " '" + world().SceneName() + "'" : "";
}
}  // namespace

EventListenerList* EventManager::ListForAdding(const EventKey& key) {
    EventManager* bus = Instance();
    if (!bus) {
        Log::Fault("a listener needs one active EventManager in the scene" + SceneText());
        return nullptr;
    }
    // The first registration under a key creates its list here.
    return &bus->listeners_[key];
}

EventListenerList* EventManager::ListForRemoving(const EventKey& key) {
    // No search and no log line, so a late removal stays quiet. `find` also avoids creating an
    // empty list for an unknown key.
    EventManager* bus = current.get();
    if (!bus) return nullptr;
    const auto list = bus->listeners_.find(key);
    return list == bus->listeners_.end() ? nullptr : &list->second;
}

void EventManager::RegisterListener(const EventKey& key, Entity* owner,
                                    std::function<void(const EventParam&)> listener) {
    if (EventListenerList* list = ListForAdding(key)) list->Add(owner, std::move(listener));
}

void EventManager::RemoveListener(const EventKey& key, const Entity* owner) {
    if (EventListenerList* list = ListForRemoving(key)) list->RemoveAll(owner);
}

void EventManager::TriggerEvent(const EventKey& key, EventData data) {
    EventManager* bus = Instance();
    if (!bus) {
        Log::Write("An event is raised where it cannot be heard: it needs one active EventManager in the scene" +
                   SceneText());
        return;
    }
    const auto list = bus->listeners_.find(key);
    if (list == bus->listeners_.end()) return;
    // A listener may register under a new key during this call: inserting into a `std::map` leaves
    // `list` valid.
    list->second.Invoke(EventParam{std::move(data), key});
}

}  // namespace tv
