/*
 * Keeps the tree of objects: placement, activity, parentage and lookup by name or tag. Each parent
 * owns its children, and the scene root is the one object without a parent, so a null parent_
 * marks it throughout, and its own placement counts for nothing. World values are worked out on
 * demand by walking up the parents. Activity goes the other way: a change is spread down the tree
 * first, and only then do the affected components run their hooks. Destruction is queued with the
 * world or its scheduler.
 */
#include "platform/scene/object.hpp"

#include <algorithm>

#include "platform/core/log.hpp"
#include "platform/scene/guard.hpp"
#include "platform/scene/scheduler.hpp"
#include "platform/scene/world.hpp"

namespace tv {
namespace {

struct Placement {
    float degrees;
    Vec2 scale;
};

/// The turn and scale of a mapping without shear. A mirrored one gets a negative x scale.
Placement Decompose(const Affine& mapping) {
    const float determinant = mapping.Determinant();
    float x = glm::length(mapping.x);
    // The mirroring is put on x alone. A mapping that flips y, with x = (2, 0) and y = (0, -3),
    // has determinant -6 and comes out as a half turn with scale (-2, 3), which is the same
    // mapping.
    if (determinant < 0.f) x = -x;
    // With no x axis there is no angle to read, and the divisions below would be by zero.
    if (x == 0.f) return {0.f, {0.f, glm::length(mapping.y)}};
    const float degrees = std::atan2(mapping.x.y / x, mapping.x.x / x) / kRadiansPerDegree;
    return {degrees, {x, determinant / x}};
}

/// Depth first, parents before children, through active objects only.
template <class Visit>
bool VisitActive(const Object& object, Visit&& visit) {
    for (const auto& child : object.ChildList()) {
        // An inactive child hides everything below it, so its own flag is enough. The starting
        // object itself is not visited.
        if (!child->IsActiveSelf()) continue;
        if (visit(*child) || VisitActive(*child, visit)) return true;
    }
    return false;
}

}  // namespace

Object::~Object() {
    // Takes the object out of the world's list in constant time: the last entry fills its slot and
    // is told its new index. It also works when this object is the last entry.
    if (movedSlot_ >= 0 && WorldExists()) {
        std::vector<Object*>& moved = world().moved_;
        moved[static_cast<std::size_t>(movedSlot_)] = moved.back();
        moved.back()->movedSlot_ = movedSlot_;
        moved.pop_back();
    }
}

void Object::JoinMoved() {
    std::vector<Object*>& moved = world().moved_;
    movedSlot_ = static_cast<std::int32_t>(moved.size());
    moved.push_back(this);
}

void Object::AddWatchedBelow(std::int32_t count) {
    // The count includes the object itself and goes up to the root, so watchedBelow_ tells at any
    // level whether a subtree holds something watched. SetParent has to move the count along with
    // the subtree.
    for (Object* at = this; at; at = at->parent_) at->watchedBelow_ += count;
}

void Object::Watch() {
    ++watchedHere_;
    AddWatchedBelow(1);
}

void Object::Unwatch() {
    --watchedHere_;
    AddWatchedBelow(-1);
}

Affine Object::Local() const {
    if (rotation_ == 0.f) return {{scale_.x, 0.f}, {0.f, scale_.y}, position_};
    // The sine and cosine are kept for the last angle used, so an object that moves without
    // turning does not compute them again.
    if (rotation_ != turnedBy_) {
        turnedBy_ = rotation_;
        cos_ = std::cos(rotation_ * kRadiansPerDegree);
        sin_ = std::sin(rotation_ * kRadiansPerDegree);
    }
    return {Vec2{cos_, sin_} * scale_.x, Vec2{-sin_, cos_} * scale_.y, position_};
}

Affine Object::LocalToWorld() const {
    if (!parent_) return {};
    Affine toWorld = Local();
    // Stops short of the root. Each parent's mapping is applied from the left, after those of the
    // levels below it.
    for (const Object* at = parent_; at->parent_; at = at->parent_) toWorld = at->Local() * toWorld;
    return toWorld;
}

float Object::WorldDepth() const {
    float depth = 0.f;
    for (const Object* at = this; at->parent_; at = at->parent_) depth += at->position_.z;
    return depth;
}

Vec3 Object::Position() const {
    Vec3 position = position_;
    if (!parent_) return position;
    for (const Object* at = parent_; at->parent_; at = at->parent_) {
        // The parent's turn and scale act on x and y only; depths simply add up.
        position = Vec3(at->Local().Point(position), position.z + at->position_.z);
    }
    return position;
}

void Object::SetPosition(Vec3 position) {
    if (!parent_) return;
    SetLocalPosition(Vec3(parent_->LocalToWorld().Inverse().Point(position), position.z - parent_->WorldDepth()));
}

void Object::SetPosition(Vec2 position) {
    if (!parent_) return;
    SetLocalPosition(parent_->LocalToWorld().Inverse().Point(position));
}

float Object::Rotation() const {
    if (!parent_ || !parent_->parent_) return rotation_;
    return Decompose(LocalToWorld()).degrees;
}

void Object::SetRotation(float degrees) {
    if (!parent_) return;
    if (!parent_->parent_) {
        SetLocalRotation(degrees);
        return;
    }
    // Under a mirrored parent a turn of the child shows the other way round.
    const float sense = parent_->LocalToWorld().Determinant() < 0.f ? -1.f : 1.f;
    // Under a parent mirrored in x, a local turn of 10 reads as -10 in the world. Asking for 30
    // gives 10 + (30 + 10) * -1 = -30, which reads as 30.
    SetLocalRotation(rotation_ + (degrees - Rotation()) * sense);
}

Vec2 Object::WorldScale() const {
    Vec2 scale{1.f};
    // Only the scales are multiplied, without regard to turns, and signs count: two mirrored
    // levels cancel out.
    for (const Object* at = this; at->parent_; at = at->parent_) scale *= at->scale_;
    return scale;
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active || !parent_) return;
    activeSelf_ = active;
    RefreshActive();
}

void Object::RefreshActive() {
    std::vector<Component*> switched;
    // The flags of the whole subtree are settled before any hook runs, so a hook finds no
    // half-switched objects. Removal is queued for later, so hooks can ask for it without
    // upsetting this list.
    SpreadActive(switched);
    for (Component* component : switched) component->Reconcile();
}

void Object::SpreadActive(std::vector<Component*>& switched) {
    const bool active = activeSelf_ && (!parent_ || parent_->active_);
    // A subtree whose state does not change is left alone, such as one below a child that is
    // switched off itself.
    if (active == active_) return;
    active_ = active;
    for (const auto& component : components_) {
        // Moving the epoch on ends the routines for good; switching the object on again does not
        // bring them back.
        if (!active) ++component->routineEpoch_;
        switched.push_back(component.get());
    }
    for (const auto& child : children_) child->SpreadActive(switched);
}

void Object::Destroy(float delay) {
    if (!parent_) {
        Log::Fault("the scene root cannot be destroyed");
    } else if (delay > 0.f) {
        world().scheduler_->DestroyAfter(*this, delay);
    } else {
        world().doomedObjects_.emplace_back(this);
    }
}

void Object::KeepAcrossScenes() {
    if (Parent()) SetParent(nullptr);
    // Set after the move to the root, because only an object directly below the root keeps this
    // mark; SetParent clears it under any other parent.
    persistent_ = true;
}

void Object::SetParent(Ref<Object> parent, bool keepWorldPlacement) {
    if (!parent_) return;
    Object& target = parent ? *parent : SceneRoot();
    // Also refuses the object itself as parent. A loop would cut the subtree off from the root and
    // make the walks up the tree endless.
    if (target.IsWithin(*this)) {
        Log::Fault("'" + Path() + "' cannot go below itself");
        return;
    }
    // Both must be read before Detach, while the old parents still decide them.
    const Affine world = LocalToWorld();
    const float depth = WorldDepth();
    target.children_.push_back(Detach());
    parent_ = &target;
    target.AddWatchedBelow(watchedBelow_);
    if (target.parent_) persistent_ = false;
    if (keepWorldPlacement) {
        const Affine local = target.LocalToWorld().Inverse() * world;
        const Placement placement = Decompose(local);
        // A world depth of 5 under a target at depth 3 gives a local depth of 2.
        position_ = Vec3(local.origin, depth - target.WorldDepth());
        rotation_ = placement.degrees;
        scale_ = placement.scale;
    }
    NoteMoved();
    // Comes last, so hooks set off by the new parent's activity see the finished placement.
    RefreshActive();
}

// The caller must keep the returned pointer, which now owns the object, and set a new parent_,
// which still points at the old one.
std::unique_ptr<Object> Object::Detach() {
    parent_->AddWatchedBelow(-watchedBelow_);
    auto& siblings = parent_->children_;
    const auto at = std::ranges::find_if(siblings, [&](const auto& sibling) { return sibling.get() == this; });
    std::unique_ptr<Object> self = std::move(*at);
    siblings.erase(at);
    return self;
}

std::vector<Ref<Object>> Object::Children() const {
    std::vector<Ref<Object>> children;
    children.reserve(children_.size());
    for (const auto& child : children_) children.emplace_back(child.get());
    return children;
}

Ref<Object> Object::Child(std::string_view path) const {
    const Object* at = this;
    while (at && !path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Object* next = nullptr;
        // The first child of that name is taken and there is no going back: with two children
        // named `a`, `a/b` looks only in the first. Inactive children count, and an empty path
        // gives the object itself.
        for (const auto& child : at->children_) {
            if (child->name == name) {
                next = child.get();
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(at);
}

Ref<Object> Object::Descendant(std::string_view name) const {
    // Searches level by level, so the nearest match wins over a deeper one that comes earlier in
    // the tree.
    std::vector<const Object*> level{this}, next;
    while (!level.empty()) {
        for (const Object* object : level) {
            for (const auto& child : object->children_) {
                if (child->name == name) return child.get();
                next.push_back(child.get());
            }
        }
        level.swap(next);
        next.clear();
    }
    return {};
}

void Object::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    const auto from = std::ranges::find_if(siblings, [&](const auto& sibling) { return sibling.get() == this; });
    const auto to = siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    // The others close up in their old order. Among A B C D, moving A to 2 gives B C A D, and
    // moving D to 1 gives A D B C.
    if (from < to) {
        std::rotate(from, from + 1, to + 1);
    } else {
        std::rotate(to, from, from + 1);
    }
}

bool Object::IsWithin(const Object& ancestor) const {
    for (const Object* at = this; at; at = at->parent_) {
        if (at == &ancestor) return true;
    }
    return false;
}

std::string Object::Path() const {
    if (!parent_ || !parent_->parent_) return name;
    return parent_->Path() + "/" + name;
}

bool Object::Send(std::string_view method, int argument) {
    bool any = false;
    const std::size_t count = components_.size();  // Not those that the calls add.
    // Goes by index because a called method may add components and so reallocate the list.
    for (std::size_t i = 0; i < count && i < components_.size(); ++i) {
        Component& component = *components_[i];
        // Send stands before `any`, so a component is still called after an earlier one has
        // answered.
        if (component.HasMethod(method)) any = component.Send(method, argument) || any;
    }
    return any;
}

Object& Object::NewInactiveChild(std::string name) {
    std::unique_ptr<Object> child(new Object);
    child->name = std::move(name);
    child->parent_ = this;
    // Starts inactive so that components can be added and given their values before activation
    // runs the first hooks.
    child->activeSelf_ = child->active_ = false;
    children_.push_back(std::move(child));
    return *children_.back();
}

// Runs no hooks itself; they wait for a later Reconcile.
Component& Object::Own(std::unique_ptr<Component> component, bool updates, bool lateUpdates) {
    component->object_ = this;
    component->updates_ = updates;
    component->lateUpdates_ = lateUpdates;
    components_.push_back(std::move(component));
    return *components_.back();
}

Ref<Object> NewObject(std::string name, Ref<Object> parent) {
    Object& child = (parent ? *parent : SceneRoot()).NewInactiveChild(std::move(name));
    // Below an inactive parent this sets only the object's own flag, and it becomes active along
    // with the parent.
    child.SetActive(true);
    return &child;
}

Ref<Object> FindNamed(std::string_view name) {
    Object* found = nullptr;
    VisitActive(SceneRoot(), [&](Object& object) {
        if (object.name == name) found = &object;
        return found != nullptr;
    });
    return found;
}

Ref<Object> FindWithTag(std::string_view tag) {
    Object* found = nullptr;
    // Without this, an empty tag would match the first untagged object.
    if (tag.empty()) return {};
    VisitActive(SceneRoot(), [&](Object& object) {
        if (object.tag == tag) found = &object;
        return found != nullptr;
    });
    return found;
}

std::vector<Ref<Object>> FindAllWithTag(std::string_view tag) {
    std::vector<Ref<Object>> found;
    if (tag.empty()) return found;
    VisitActive(SceneRoot(), [&](Object& object) {
        if (object.tag == tag) found.emplace_back(&object);
        // Never stops the walk, so all matches are gathered, parents before their children.
        return false;
    });
    return found;
}

}  // namespace tv
