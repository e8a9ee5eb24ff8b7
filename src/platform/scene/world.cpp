/*
 * Drives the scene tree frame by frame: the clock moves first, then systems and component hooks
 * take turns in the fixed order of `Step`, and destruction and the scene change come last.
 * Components enter and leave the update lists as they go live or stop. Doomed things are only
 * listed during a frame and are taken apart by `TearDown` or `RemoveComponent` at its end, so
 * pointers held by a running hook stay good until then. Scene loading uses the same teardown and
 * then builds the new tree.
 */
#include "platform/scene/world.hpp"

#include "platform/content/content.hpp"
#include "platform/content/template_file.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/clock.hpp"
#include "platform/scene/guard.hpp"
#include "platform/scene/random.hpp"
#include "platform/scene/scheduler.hpp"

namespace tv {
namespace {

World* current = nullptr;

}  // namespace

World& world() {
    if (!current) detail::ThrowMissing(typeid(World));
    return *current;
}

bool WorldExists() {
    return current != nullptr;
}

Object& SceneRoot() {
    return *world().root_;
}

Content& content() {
    return world().content();
}

World::World(Content& content, std::uint64_t seed)
    : content_(content), scheduler_(std::make_unique<Scheduler>()), root_(new Object) {
    current = this;
    detail::ResetClock();
    Random::Seed(seed);
    root_->name = "";
}

World::~World() {
    // Objects go first, while `world()`, the scheduler and the services still answer their
    // `OnDestroy`. The services are popped one by one from the back because a vector's own
    // destructor promises no order.
    TearDown(root_->Children());
    scheduler_.reset();
    root_.reset();
    while (!ownedServices_.empty()) ownedServices_.pop_back();
    if (current == this) current = nullptr;
}

// Ids count up for the whole program, so a world's `services_` may hold null places for types it
// was never given.
std::size_t World::NewServiceId() {
    static std::size_t count = 0;
    return count++;
}

void* World::AddService(std::size_t id, std::shared_ptr<void> service) {
    if (services_.size() <= id) services_.resize(id + 1, nullptr);
    services_[id] = service.get();
    ownedServices_.push_back(std::move(service));
    return services_[id];
}

void World::AddSystem(System& system) {
    systems_[static_cast<std::size_t>(system.phase)].push_back(&system);
}

void World::Step() {
    stepping_ = true;
    detail::AdvanceClock();
    Run(Phase::Input);
    // Runs before the updates, so a component that is live by now gets `Start` ahead of its first
    // `Update`.
    RunStarts();
    updates_.Run();
    scheduler_->StepTimed();
    Run(Phase::Tweens);
    Run(Phase::Agents);
    Run(Phase::Contacts);
    Run(Phase::Animation);
    lateUpdates_.Run();
    Run(Phase::Layout);
    Run(Phase::Drawing);
    Run(Phase::Audio);
    scheduler_->StepEndOfFrame();
    DestroyDoomed();
    stepping_ = false;
    if (nextScene_) {
        // Taken out before the load, so that a `LoadScene` call from a hook of the new scene is
        // kept for the next frame's end instead of being wiped.
        const std::string name = std::move(*nextScene_);
        nextScene_.reset();
        Guarded(*this, [&] { LoadSceneNow(name); });
        // Hooks run by the load may have doomed objects of their own; these go before the next
        // frame.
        DestroyDoomed();
    }
}

void World::Run(Phase phase) {
    auto& systems = systems_[static_cast<std::size_t>(phase)];
    // Walks by index because a step may call `World::Use` and so add a system to this very phase.
    // The vector may then move, and the newcomer still runs in this frame.
    for (std::size_t i = 0; i < systems.size(); ++i) {
        System& system = *systems[i];
        Guarded(system, [&] { system.Step(); });
    }
}

void World::RunStarts() {
    while (!unstarted_.empty()) {
        // `Start` may bring further components to life. They land in the emptied `unstarted_` and
        // get their turn in the next round of the loop, within the same frame.
        starting_.swap(unstarted_);
        for (const Ref<Component>& waiting : starting_) {
            Component* component = waiting.get();
            // One that is not live now is dropped here; `OnLive` lists it again later. The
            // `started_` test also covers a component listed twice.
            if (!component || component->started_ || !component->live_) continue;
            component->started_ = true;
            Guarded(*component, [&] { component->Start(); });
        }
        starting_.clear();
    }
}

void World::UpdateList::Join(Component& component) {
    component.*slot = static_cast<std::int32_t>(members.size());
    members.push_back(&component);
}

void World::UpdateList::Leave(Component& component) {
    const std::int32_t at = component.*slot;
    if (at < 0) return;
    // Only blanks the place, since erasing would shift the members under a running walk and make
    // the other slots wrong.
    members[static_cast<std::size_t>(at)] = nullptr;
    component.*slot = -1;
    hasGaps = true;
}

void World::UpdateList::Run() {
    if (hasGaps) {
        std::erase(members, nullptr);
        // Each slot must equal its member's index: after A, gap, C closes up, C's slot goes from 2
        // to 1.
        for (std::size_t i = 0; i < members.size(); ++i) members[i]->*slot = static_cast<std::int32_t>(i);
        hasGaps = false;
    }
    // Those that join during the walk wait for the next frame; those that leave leave a gap.
    const std::size_t count = members.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = members[i];
        // A component that went live during the updates is already in the late list but has had no
        // `Start`, so it is passed over until the next frame.
        if (component && component->started_) Guarded(*component, [&] { (component->*hook)(); });
    }
}

void World::OnLive(Component& component) {
    if (component.updates_) updates_.Join(component);
    if (component.lateUpdates_) lateUpdates_.Join(component);
    if (!component.started_) unstarted_.emplace_back(&component);
}

void World::OnNoLongerLive(Component& component) {
    updates_.Leave(component);
    lateUpdates_.Leave(component);
}

void World::Doom(Object& object, std::vector<Component*>& components) {
    object.dying_ = true;
    for (const auto& component : object.components_) {
        component->dying_ = true;
        components.push_back(component.get());
    }
    for (const auto& child : object.children_) Doom(*child, components);
}

void World::TearDown(const std::vector<Ref<Object>>& objects) {
    std::vector<Object*> tops;
    std::vector<Component*> components;
    for (const Ref<Object>& object : objects) {
        // Skips what is gone, has no parent, or is already dying, such as an object listed twice
        // or below an earlier one.
        if (Object* top = object.get(); top && !top->dying_ && top->parent_) {
            Doom(*top, components);
            tops.push_back(top);
        }
    }
    // Every component is marked and reconciled before the first `OnDestroy`, so no hook sees the
    // tree half marked.
    for (Component* component : components) component->Reconcile();
    for (Component* component : components) {
        if (component->created_) Guarded(*component, [&] { component->OnDestroy(); });
    }
    scheduler_->DropDying();
    // `Detach` gives up ownership and the result is dropped, which frees the tree. It comes last
    // because the steps above use raw pointers into it.
    for (Object* top : tops) top->Detach();
}

void World::RemoveComponent(Component& component) {
    component.dying_ = true;
    component.Reconcile();
    if (component.created_) Guarded(component, [&] { component.OnDestroy(); });
    scheduler_->DropDying();
    auto& components = component.object_->components_;
    // Frees the component, so the reference is dead from here on.
    std::erase_if(components, [&](const auto& owned) { return owned.get() == &component; });
}

void World::DestroyDoomed() {
    // An `OnDestroy` may doom more. The lists are moved out before each round so that hooks can
    // add to them, and the loop ends when both stay empty.
    while (!doomedObjects_.empty() || !doomedComponents_.empty()) {
        const std::vector<Ref<Object>> objects = std::move(doomedObjects_);
        doomedObjects_.clear();
        TearDown(objects);
        const std::vector<Ref<Component>> components = std::move(doomedComponents_);
        doomedComponents_.clear();
        for (const Ref<Component>& doomed : components) {
            if (Component* component = doomed.get(); component && !component->dying_) RemoveComponent(*component);
        }
    }
}

void World::LoadSceneNow(const std::string& name) {
    if (stepping_) {
        // Tearing the scene down now would pull objects from under the hook that asked.
        nextScene_ = name;
        return;
    }
    const std::string path = "scenes/" + name;
    if (!content_.Has(path)) throw ContentError("there is no scene '" + name + "'");
    // A broken scene leaves the old one standing.
    if (!FileOf(content_, path).Plan().top.components.empty()) {
        throw ContentError(path + ".yaml: a scene holds only its children");
    }

    // An `OnDestroy` may create new top-level objects, so the sweep repeats. The bound stops hooks
    // that make a new one each time from holding the load forever.
    for (int round = 0; round < 8; ++round) {
        std::vector<Ref<Object>> leaving;
        for (const auto& top : root_->children_) {
            if (!top->persistent_) leaving.emplace_back(top.get());
        }
        if (leaving.empty()) break;
        TearDown(leaving);
    }
    for (auto& phase : systems_) {
        for (std::size_t i = 0; i < phase.size(); ++i) Guarded(*phase[i], [&] { phase[i]->OnSceneChange(); });
    }
    scene_ = name;
    ChangeScene(name);
}

void World::ChangeScene(const std::string& name) {
    Object* holder = nullptr;
    // The scene is built below a temporary holder, whose children then move up to the root.
    // `owned` keeps the holder alive until the function ends.
    BuildCopy(FileOf(content_, "scenes/" + name), *root_, holder);
    // Every top-level object is in place, and seen by searches, before the first hook runs.
    std::unique_ptr<Object> owned = holder->Detach();
    std::vector<Component*> switched;
    for (auto& child : holder->children_) {
        child->parent_ = root_.get();
        root_->children_.push_back(std::move(child));
        root_->children_.back()->SpreadActive(switched);
    }
    holder->children_.clear();
    for (Component* component : switched) component->Reconcile();
    Notify([&](Component& component) { component.OnSceneLoaded(name); });
}

void World::NotifyPause(bool paused) {
    Notify([&](Component& component) { component.OnApplicationPause(paused); });
}

void World::NotifyQuit() {
    Notify([&](Component& component) { component.OnApplicationQuit(); });
}

void World::Notify(const std::function<void(Component&)>& notice) {
    // The listeners are gathered first because a notice may change the tree. Each is checked again
    // before its turn, as an earlier one may have destroyed it or switched it off.
    std::vector<Ref<Component>> live;
    root_->ForEachInChildren<Component>([&](Component& component) {
        if (component.live_) live.emplace_back(&component);
    });
    for (const Ref<Component>& listener : live) {
        if (Component* component = listener.get(); component && component->live_) {
            Guarded(*component, [&] { notice(*component); });
        }
    }
}

}  // namespace tv
