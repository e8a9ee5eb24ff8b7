#pragma once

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

    /// Placement within the parent. Rotation is in degrees, anticlockwise; a negative x scale mirrors the children.
    Vec3 localPosition{0.f};
    float localRotation = 0.f;
    Vec2 localScale{1.f};

    Layer layer;
    std::string name;
    std::string tag;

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
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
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
            if (auto* match = dynamic_cast<T*>(component.get())) visit(*match);
        }
        for (const auto& child : children_) {
            if (search == Search::All || child->activeSelf_) child->ForEachInChildren<T>(visit, search);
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

    Object* parent_ = nullptr;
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
