#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/object.hpp"

namespace tv {

class Content;
class Scheduler;

/// The places in a frame where systems run. Starts, updates and timed waits lie between `Input` and `Tweens`; late
/// updates before `Layout`; end-of-frame waits, destruction and the scene change after `Drawing`.
enum class Phase { Input, Tweens, Agents, Contacts, Animation, Layout, Drawing, Audio, Count };

/// A part of the engine with work to do in every frame. `World::Use` makes it on first use.
class System {
public:
    explicit System(Phase phase) : phase(phase) {}
    virtual ~System() = default;

    virtual void Step() = 0;
    /// Between the old scene's teardown and the new one's creation.
    virtual void OnSceneChange() {}

    const Phase phase;
};

/// The scene tree, its clock and its services. One exists at a time; `world()` gives it.
class World {
public:
    /// `content` must outlive the world.
    World(Content& content, std::uint64_t seed);
    World(const World&) = delete;
    ~World();

    /// Runs one frame of 1/60 s.
    void Step();

    /// Replaces the scene with `scenes/NAME` at the frame's end. The last request of a frame wins.
    void LoadScene(std::string name) { nextScene_ = std::move(name); }
    /// The same at once between frames; during one it waits for the frame's end like `LoadScene`. Throws
    /// `ContentError` for a missing or broken scene, and leaves the old one standing.
    void LoadSceneNow(const std::string& name);
    const std::string& SceneName() const { return scene_; }

    void NotifyPause(bool paused);
    void NotifyQuit();
    /// Asks the program to end after this frame.
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    Content& content() const { return content_; }

    /// Hands over the objects whose placement or parent changed since the last call, each once, among those that
    /// have a watch at or below them (see `Object::Watch`); the list starts again empty. What changed lies at or
    /// below them. Destroyed objects leave the list at once.
    void TakeMoved(std::vector<Object*>& into) {
        into.clear();
        into.swap(moved_);
        for (Object* object : into) object->movedSlot_ = -1;
    }

    /// Hands in a service, before anything uses it. Services outlive every object, and end in reverse order.
    template <class T>
    T& Provide(std::shared_ptr<T> service) {
        if constexpr (std::is_base_of_v<System, T>) AddSystem(*service);
        return *static_cast<T*>(AddService(ServiceId<T>(), std::move(service)));
    }
    /// The service of this type. One that nobody handed in is default-constructed; if it cannot be, that is a fault.
    template <class T>
    T& Use() {
        if (T* service = TryUse<T>()) return *service;
        if constexpr (std::is_default_constructible_v<T>) {
            return Provide(std::make_shared<T>());
        } else {
            detail::ThrowMissing(typeid(T));
        }
    }
    template <class T>
    T* TryUse() const {
        const std::size_t id = ServiceId<T>();
        return id < services_.size() ? static_cast<T*>(services_[id]) : nullptr;
    }

private:
    friend class Component;
    friend class Object;
    friend Object& SceneRoot();

    /// The live components that have one of the two update hooks. Leaving makes a gap, closed before the next walk.
    struct UpdateList {
        std::int32_t Component::*slot;
        void (Component::*hook)();
        std::vector<Component*> members{};
        bool hasGaps = false;

        void Join(Component& component);
        void Leave(Component& component);
        void Run();
    };

    static std::size_t NewServiceId();
    template <class T>
    static std::size_t ServiceId() {
        static const std::size_t id = NewServiceId();
        return id;
    }
    void* AddService(std::size_t id, std::shared_ptr<void> service);
    void AddSystem(System& system);

    void Run(Phase phase);
    void RunStarts();
    void OnLive(Component& component);
    void OnNoLongerLive(Component& component);
    void DestroyDoomed();
    /// Marks a tree as going and lists its components, parents first.
    static void Doom(Object& object, std::vector<Component*>& components);
    void TearDown(const std::vector<Ref<Object>>& objects);
    void RemoveComponent(Component& component);
    void ChangeScene(const std::string& name);
    void Notify(const std::function<void(Component&)>& notice);

    Content& content_;
    std::unique_ptr<Scheduler> scheduler_;
    std::vector<void*> services_;
    std::vector<std::shared_ptr<void>> ownedServices_;
    std::array<std::vector<System*>, static_cast<std::size_t>(Phase::Count)> systems_;

    std::unique_ptr<Object> root_;
    std::vector<Ref<Component>> unstarted_, starting_;
    UpdateList updates_{&Component::updateSlot_, &Component::Update};
    UpdateList lateUpdates_{&Component::lateUpdateSlot_, &Component::LateUpdate};
    std::vector<Ref<Object>> doomedObjects_;
    std::vector<Ref<Component>> doomedComponents_;
    std::vector<Object*> moved_;

    std::string scene_;
    std::optional<std::string> nextScene_;
    bool quitRequested_ = false;
    bool stepping_ = false;
};

World& world();
bool WorldExists();

}  // namespace tv
