#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/layer.hpp"

namespace tv {

/// Whether a search also sees what is switched off.
enum class Search { Active, All };

/// A node of the scene tree: a placement, children and components. Made by `NewObject` or from a `Template`.
///
/// Nothing is deleted before the frame's end, so a plain pointer or reference is good until then.
class Object final : public Entity {
public:
    ~Object() override;

    /// Placement within the parent, read here and written by the setters below. Rotation is in degrees,
    /// anticlockwise; a negative x scale mirrors the children.
    const Vec3& localPosition = position_;
    const float& localRotation = rotation_;
    const Vec2& localScale = scale_;

    /// Written through `SetLayer`.
    const Layer& layer = layer_;
    std::string name;
    std::string tag;

    void SetLocalPosition(Vec3 position) {
        position_ = position;
        NoteMoved();
    }
    /// Keeps the depth.
    void SetLocalPosition(Vec2 position) {
        position_.x = position.x;
        position_.y = position.y;
        NoteMoved();
    }
    void SetLocalRotation(float degrees) {
        rotation_ = degrees;
        NoteMoved();
    }
    void SetLocalScale(Vec2 scale) {
        scale_ = scale;
        NoteMoved();
    }

    void SetLayer(Layer layer) {
        layer_ = layer;
        if (watchedHere_ > 0) NoteMoved();
    }

    Vec3 Position() const;
    void SetPosition(Vec3 position);
    /// Keeps the depth.
    void SetPosition(Vec2 position);
    float Rotation() const;
    void SetRotation(float degrees);
    Vec2 WorldScale() const;
    Affine LocalToWorld() const;

    /// Active itself and through all its parents.
    bool IsActive() const { return active_; }
    bool IsActiveSelf() const { return activeSelf_; }
    /// Runs the hooks of everything that this switches, before it returns.
    void SetActive(bool active);

    /// Removes the object and its children at the frame's end, or at the end of the frame `delay` scaled seconds on.
    void Destroy(float delay = 0.f);
    /// Makes it a top-level object that scene changes leave alone.
    void KeepAcrossScenes();

    /// None for a top-level object.
    Ref<Object> Parent() const { return ParentObject(); }
    /// The same without a handle, for loops that walk many placements a frame.
    Object* ParentObject() const { return parent_ && parent_->parent_ ? parent_ : nullptr; }
    /// Makes it the last child of `parent`, or a top-level object for none.
    void SetParent(Ref<Object> parent, bool keepWorldPlacement = true);
    /// Do not re-parent or add children while walking this; walk `Children()` for that.
    const std::vector<std::unique_ptr<Object>>& ChildList() const { return children_; }
    std::vector<Ref<Object>> Children() const;
    /// By a path of child names, such as `body/head`.
    Ref<Object> Child(std::string_view path) const;
    /// The shallowest object of that name below this one, active or not.
    Ref<Object> Descendant(std::string_view name) const;
    /// Clamped; later siblings draw over earlier ones in UI.
    void SetSiblingIndex(int index);
    bool IsWithin(const Object& ancestor) const;
    /// Names from the top of the tree down, for messages.
    std::string Path() const;

    /// Adds a component and, on an active object, runs its creation and enable hooks.
    template <class T, class... Args>
    Ref<T> Add(Args&&... args) {
        T& component = Attach<T>(std::forward<Args>(args)...);
        static_cast<Component&>(component).Reconcile();
        return &component;
    }
    /// Adds a component whose hooks wait for the object's next activation.
    template <class T, class... Args>
    T& Attach(Args&&... args) {
        constexpr bool updates = !std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>;
        constexpr bool lateUpdates = !std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>;
        return static_cast<T&>(Own(std::make_unique<T>(std::forward<Args>(args)...), updates, lateUpdates));
    }
    const std::vector<std::unique_ptr<Component>>& ComponentList() const { return components_; }

    /// The first component that is a `T`: a class, a base or an interface.
    template <class T>
    Ref<T> Get() const {
        for (const auto& component : components_) {
            if (auto* match = ComponentCast<T>(component.get())) return match;
        }
        return {};
    }
    /// On this object, else on the nearest parent that has one.
    template <class T>
    Ref<T> GetInParents() const {
        for (const Object* at = this; at; at = at->parent_) {
            if (auto match = at->Get<T>()) return match;
        }
        return {};
    }
    /// On this object, else below it, depth first.
    template <class T>
    Ref<T> GetInChildren(Search search = Search::Active) const {
        if (auto match = Get<T>()) return match;
        for (const auto& child : children_) {
            if (search == Search::Active && !child->activeSelf_) continue;
            if (auto match = child->GetInChildren<T>(search)) return match;
        }
        return {};
    }
    template <class T>
    std::vector<Ref<T>> GetAllInChildren(Search search = Search::Active) const {
        std::vector<Ref<T>> matches;
        ForEachInChildren<T>([&](T& match) { matches.emplace_back(&match); }, search);
        return matches;
    }
    /// `visit` must not change the tree.
    template <class T, class Visit>
    void ForEachInChildren(Visit&& visit, Search search = Search::Active) const {
        for (const auto& component : components_) {
            if (auto* match = ComponentCast<T>(component.get())) visit(*match);
        }
        for (const auto& child : children_) {
            if (search == Search::All || child->activeSelf_) child->ForEachInChildren<T>(visit, search);
        }
    }

    /// Counts a component of this object that keeps something measured from its world placement. While any such
    /// count is above zero here or below, a change of this object's placement or parent puts it once in the world's
    /// list of moved objects (`World::TakeMoved`); an object that nothing watches pays only for the check.
    void Watch();
    void Unwatch();
    /// Visits this object and those below it that hold a watch themselves, parents first.
    template <class Visit>
    void ForEachWatched(Visit&& visit) {
        if (watchedHere_ > 0) visit(*this);
        if (watchedBelow_ == watchedHere_) return;
        for (const auto& child : children_) {
            if (child->watchedBelow_ > 0) child->ForEachWatched(visit);
        }
    }

    /// Calls the method on every component of this object that has it. False if none has.
    bool Send(std::string_view method, int argument = 0);

    /// Makes a last child that is switched off, so that it can be put together before any hook runs.
    Object& NewInactiveChild(std::string name);

private:
    friend class Component;
    friend class World;
    Object() = default;

    Component& Own(std::unique_ptr<Component> component, bool updates, bool lateUpdates);
    std::unique_ptr<Object> Detach();
    void RefreshActive();
    void SpreadActive(std::vector<Component*>& switched);
    /// The placement within the parent as a mapping; keeps the last rotation's sine and cosine.
    Affine Local() const;
    float WorldDepth() const;
    void NoteMoved() {
        if (watchedBelow_ > 0 && movedSlot_ < 0) JoinMoved();
    }
    void JoinMoved();
    /// Adds `count` watches to this object's and every parent's count of those at or below them.
    void AddWatchedBelow(std::int32_t count);

    Vec3 position_{0.f};
    float rotation_ = 0.f;
    Vec2 scale_{1.f};
    Layer layer_;
    Object* parent_ = nullptr;
    std::int32_t watchedHere_ = 0, watchedBelow_ = 0;  ///< The second counts this object's too.
    std::int32_t movedSlot_ = -1;                      ///< In the world's list of moved objects, while in it.
    mutable float turnedBy_ = 0.f, cos_ = 1.f, sin_ = 0.f;
    bool activeSelf_ = true, active_ = true, persistent_ = false, dying_ = false;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<Object>> children_;
};

template <class T>
Ref<T> Component::Get() const {
    return object_->Get<T>();
}

/// An empty, active object at its parent's origin.
Ref<Object> NewObject(std::string name, Ref<Object> parent = {});

/// The unseen parent of all top-level objects.
Object& SceneRoot();

/// Searches see active objects only, in tree order, even before their creation hooks.
template <class T>
Ref<T> Find() {
    return SceneRoot().GetInChildren<T>();
}
template <class T>
std::vector<Ref<T>> FindAll() {
    return SceneRoot().GetAllInChildren<T>();
}
Ref<Object> FindNamed(std::string_view name);
Ref<Object> FindWithTag(std::string_view tag);
std::vector<Ref<Object>> FindAllWithTag(std::string_view tag);

}  // namespace tv
