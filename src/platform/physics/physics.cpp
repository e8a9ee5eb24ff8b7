#include "platform/physics/physics.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <memory>
#include <optional>
#include <span>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_polygon_shape.h>

#include "platform/content/reflect.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/guard.hpp"
#include "platform/scene/world.hpp"

namespace tv {

TV_COMPONENT(Collider, Component, SetOffset, SetIsTrigger, SetIs3D)
TV_COMPONENT(BoxCollider, Collider, SetSize)
TV_COMPONENT(CircleCollider, Collider, SetRadius)
TV_COMPONENT(PolygonCollider, Collider, SetPoints)

namespace {

/// World units: no ray reaches farther.
constexpr float kFarthest = 1e5f;

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}

Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

const b2Transform& Identity() {
    static const b2Transform identity = [] {
        b2Transform transform;
        transform.SetIdentity();
        return transform;
    }();
    return identity;
}

/// The gap below which the general routine counts two shapes as touching.
constexpr float kTouchingGap = 10.f * b2_epsilon;

/// Whether a rectangle that is not turned meets a circle, when the exact distance between them settles it; none when
/// the gap is so near `kTouchingGap` that the general routine's rounding decides. Most colliders are boxes and most
/// queries circles, so this spares the general routine nearly every time and still gives its answer.
std::optional<bool> PlainlyMeets(const b2AABB& box, const b2CircleShape& circle) {
    const b2Vec2 c = circle.m_p, low = box.lowerBound, high = box.upperBound;
    const float dx = std::max({low.x - c.x, 0.f, c.x - high.x});
    const float dy = std::max({low.y - c.y, 0.f, c.y - high.y});
    const float gap = std::sqrt(dx * dx + dy * dy) - circle.m_radius;
    // The general routine rounds in proportion to the coordinates; this margin is many times its error.
    const float scale = 1.f + std::max({std::abs(c.x), std::abs(c.y), std::abs(low.x), std::abs(low.y),
                                        std::abs(high.x), std::abs(high.y), circle.m_radius});
    const float margin = 64.f * b2_epsilon * scale;
    if (gap < kTouchingGap - margin) return true;
    if (gap > kTouchingGap + margin) return false;
    return std::nullopt;
}

/// A shape in world units, with its object's placement applied.
struct Shape {
    b2PolygonShape polygon;
    b2CircleShape circle;
    bool round = false, empty = true;
    /// A rectangle that is not turned, whose corners span `extent`.
    bool upright = false;
    b2AABB extent{};

    const b2Shape& Get() const { return round ? static_cast<const b2Shape&>(circle) : polygon; }
    b2AABB Bounds() const {
        b2AABB box;
        Get().ComputeAABB(&box, Identity(), 0);
        return box;
    }
    bool Holds(Vec2 point) const { return !empty && Get().TestPoint(Identity(), ToB2(point)); }
    bool Overlaps(const Shape& other) const {
        if (empty || other.empty) return false;
        if (round && other.round) {
            const b2Vec2 apart = circle.m_p - other.circle.m_p;
            const float reach = circle.m_radius + other.circle.m_radius;
            return apart.LengthSquared() <= reach * reach;
        }
        if (upright && other.round) {
            if (const std::optional<bool> meets = PlainlyMeets(extent, other.circle)) return *meets;
        } else if (round && other.upright) {
            if (const std::optional<bool> meets = PlainlyMeets(other.extent, circle)) return *meets;
        }
        return b2TestOverlap(&Get(), 0, &other.Get(), 0, Identity(), Identity());
    }
};

/// Fills a polygon from corners that go round a convex shape either way. False for a shape that is flat, not convex,
/// or has too few or too many corners.
bool SetConvex(b2PolygonShape& polygon, std::span<const Vec2> corners) {
    const int count = static_cast<int>(corners.size());
    if (count < 3 || count > b2_maxPolygonVertices) return false;
    float twiceArea = 0.f;
    for (int i = 0; i < count; ++i) twiceArea += Cross(corners[i], corners[(i + 1) % count]);
    if (!(std::abs(twiceArea) > 1e-10f)) return false;
    Vec2 sum{0.f};
    for (int i = 0; i < count; ++i) {
        const Vec2 corner = corners[twiceArea > 0.f ? i : count - 1 - i];
        polygon.m_vertices[i] = ToB2(corner);
        sum += corner;
    }
    for (int i = 0; i < count; ++i) {
        const Vec2 a = FromB2(polygon.m_vertices[i]), b = FromB2(polygon.m_vertices[(i + 1) % count]),
                   c = FromB2(polygon.m_vertices[(i + 2) % count]);
        const float length = glm::length(b - a);
        if (!(length > 1e-6f) || Cross(b - a, c - b) < -1e-6f * length * glm::length(c - b)) return false;
        polygon.m_normals[i] = b2Vec2((b - a).y / length, -(b - a).x / length);
    }
    polygon.m_count = count;
    polygon.m_centroid = ToB2(sum / static_cast<float>(count));
    polygon.m_radius = 0.f;
    return true;
}

Shape Circle(Vec2 center, float radius) {
    Shape shape;
    shape.round = true;
    shape.circle.m_p = ToB2(center);
    shape.circle.m_radius = radius;
    shape.empty = !(radius >= 0.f && std::isfinite(center.x) && std::isfinite(center.y));
    return shape;
}

/// A box that is not turned. A flat one is made a hair thick.
Shape AxisBox(Vec2 center, Vec2 size) {
    const Vec2 half = glm::max(glm::abs(size) * 0.5f, Vec2{1e-5f});
    const std::array<Vec2, 4> corners{center - half, center + Vec2{half.x, -half.y}, center + half,
                                      center + Vec2{-half.x, half.y}};
    Shape shape;
    shape.empty = !SetConvex(shape.polygon, corners);
    shape.upright = !shape.empty;
    if (shape.upright) shape.extent = shape.Bounds();
    return shape;
}

Shape Measure(const Collider& collider) {
    const Affine toWorld = collider.object().LocalToWorld();
    if (const auto* circle = ComponentCast<CircleCollider>(&collider)) {
        const float scale = std::max(glm::length(toWorld.x), glm::length(toWorld.y));
        return Circle(toWorld.Point(collider.offset), circle->radius * scale);
    }
    std::array<Vec2, b2_maxPolygonVertices> corners;
    std::size_t count = 0;
    bool upright = false;
    if (const auto* box = ComponentCast<BoxCollider>(&collider)) {
        const Vec2 half = box->size * 0.5f;
        for (const Vec2 corner : {-half, Vec2{half.x, -half.y}, half, Vec2{-half.x, half.y}}) {
            corners[count++] = toWorld.Point(collider.offset + corner);
        }
        // Scaled or mirrored but not turned, the corners share their coordinates exactly.
        upright = toWorld.x.y == 0.f && toWorld.y.x == 0.f;
    } else if (const auto* polygon = ComponentCast<PolygonCollider>(&collider)) {
        if (polygon->points.size() > corners.size()) return {};
        for (const Vec2 point : polygon->points) corners[count++] = toWorld.Point(collider.offset + point);
    }
    Shape shape;
    shape.empty = !SetConvex(shape.polygon, std::span(corners.data(), count));
    shape.upright = upright && !shape.empty;
    if (shape.upright) shape.extent = shape.Bounds();
    return shape;
}

/// A live collider.
struct Entry {
    Collider* collider;
    /// New at every switch-on, so that a contact from before it counts as new.
    std::uint32_t contact;
    std::int32_t proxy = -1;
    bool in3D = false, trigger = false;
    Layer layer;                 ///< The object's, as last measured.
    std::uint32_t measured = 0;  ///< The refresh that last measured it.
    Shape shape{};
    std::vector<Vec2> points{};  ///< A polygon's corners as last checked.
};

template <class Visit>
struct TreeQuery {
    const b2DynamicTree& tree;
    Visit& visit;

    bool QueryCallback(int32 proxy) {
        visit(*static_cast<Entry*>(tree.GetUserData(proxy)));
        return true;
    }
    float RayCastCallback(const b2RayCastInput& input, int32 proxy) {
        visit(*static_cast<Entry*>(tree.GetUserData(proxy)));
        return input.maxFraction;
    }
};

}  // namespace

/// The live colliders in trees of boxes: one for each layer in 2D, so that a query walks only the layers that it asks
/// for, and one for all of 3D. Before each query and each step of contacts it measures again the colliders whose
/// fields changed, and those on or below the objects that moved, since the last time.
class PhysicsScene final : public System {
public:
    PhysicsScene() : System(Phase::Contacts) {}

    static std::uint32_t Order(const Collider& collider) { return collider.order_; }

    void Join(Collider& collider) {
        if (collider.order_ == 0) collider.order_ = ++switchedOn_;
        collider.entry_ = static_cast<std::int32_t>(entries_.size());
        entries_.push_back(std::make_unique<Entry>(Entry{.collider = &collider, .contact = ++contacts_}));
        collider.object().Watch();
        Capture(*entries_.back(), true);
    }

    void Leave(Collider& collider) {
        const auto index = static_cast<std::size_t>(collider.entry_);
        Entry& entry = *entries_[index];
        if (entry.proxy >= 0) DropProxy(entry, entry.layer);
        entries_[index] = std::move(entries_.back());
        entries_[index]->collider->entry_ = static_cast<std::int32_t>(index);
        entries_.pop_back();
        collider.entry_ = -1;
        collider.object().Unwatch();
        if (collider.changed_) {
            std::erase(changed_, &collider);
            collider.changed_ = false;
        }
    }

    void NoteChange(Collider& collider) {
        if (collider.changed_ || collider.entry_ < 0) return;
        collider.changed_ = true;
        changed_.push_back(&collider);
    }

    void Refresh() {
        ++refreshes_;
        for (Collider* collider : changed_) {
            collider->changed_ = false;
            Capture(*entries_[static_cast<std::size_t>(collider->entry_)], true);
        }
        changed_.clear();
        world().TakeMoved(moved_);
        for (Object* object : moved_) {
            object->ForEachWatched([&](const Object& watched) {
                for (const auto& component : watched.ComponentList()) {
                    const auto* collider = ComponentCast<const Collider>(component.get());
                    if (!collider || collider->entry_ < 0) continue;
                    Entry& entry = *entries_[static_cast<std::size_t>(collider->entry_)];
                    if (entry.measured != refreshes_) Capture(entry, false);
                }
            });
        }
    }

    /// Visits the colliders on `mask` whose boxes touch `box`.
    template <class Visit>
    void Candidates(bool in3D, const b2AABB& box, LayerMask mask, Visit&& visit) {
        if (in3D) {
            auto filtered = [&](Entry& entry) {
                if (mask.Has(entry.layer)) visit(entry);
            };
            TreeQuery<decltype(filtered)> query{tree3D_, filtered};
            tree3D_.Query(&query, box);
            return;
        }
        ForEachTree(mask, [&](const b2DynamicTree& tree) {
            TreeQuery<Visit> query{tree, visit};
            tree.Query(&query, box);
        });
    }

    /// Visits the 2D colliders on `mask` whose boxes the ray touches.
    template <class Visit>
    void RayCandidates(const b2RayCastInput& ray, LayerMask mask, Visit&& visit) {
        ForEachTree(mask, [&](const b2DynamicTree& tree) {
            TreeQuery<Visit> query{tree, visit};
            tree.RayCast(&query, ray);
        });
    }

    /// Trigger contacts that began since the last step, in the order of the areas and then of the colliders.
    void Step() override {
        Refresh();
        std::vector<std::uint64_t> touching;
        std::vector<std::pair<Entry*, Entry*>> begun;
        for (const auto& owner : entries_) {
            Entry& area = *owner;
            if (!area.trigger || area.in3D || area.proxy < 0) continue;
            Candidates(false, area.shape.Bounds(), LayerMask::All(), [&](Entry& other) {
                if (other.trigger || &other.collider->object() == &area.collider->object()) return;
                if (!area.shape.Overlaps(other.shape)) return;
                const std::uint64_t key = std::uint64_t(area.contact) << 32 | other.contact;
                touching.push_back(key);
                if (!std::ranges::binary_search(pairs_, key)) begun.emplace_back(&area, &other);
            });
        }
        std::ranges::sort(touching);
        pairs_ = std::move(touching);

        std::ranges::sort(begun, {}, [](const auto& pair) {
            return std::pair{pair.first->collider->order_, pair.second->collider->order_};
        });
        // Notices may switch or move anything, so they go by handle.
        std::vector<std::pair<Ref<Collider>, Ref<Collider>>> notices;
        for (const auto& [area, other] : begun) notices.emplace_back(area->collider, other->collider);
        for (const auto& [area, other] : notices) {
            Tell(area, other);
            Tell(other, area);
        }
    }

private:
    /// Measures the shape where the collider stands. `fieldsChanged` for a new collider or one whose fields changed.
    void Capture(Entry& entry, bool fieldsChanged) {
        const Collider& collider = *entry.collider;
        entry.measured = refreshes_;
        entry.shape = Measure(collider);
        entry.trigger = collider.isTrigger;
        const Layer before = entry.layer;
        entry.layer = collider.object().layer;
        if (const auto* polygon = ComponentCast<PolygonCollider>(&collider); polygon && fieldsChanged) {
            b2PolygonShape check;
            if (polygon->points != entry.points && !polygon->points.empty() && !SetConvex(check, polygon->points)) {
                Log::Fault("the PolygonCollider of " + collider.object().Path() +
                           " needs 3 to 8 corners that go round a convex shape");
            }
            entry.points = polygon->points;
        }

        if (entry.proxy >= 0 && (entry.in3D != collider.is3D || entry.shape.empty || entry.layer != before)) {
            DropProxy(entry, before);
        }
        if (entry.shape.empty) return;
        entry.in3D = collider.is3D;
        b2DynamicTree& tree = TreeOf(entry.in3D, entry.layer);
        if (entry.proxy < 0) {
            entry.proxy = tree.CreateProxy(entry.shape.Bounds(), &entry);
            if (!entry.in3D && ++inLayer_[entry.layer.index] == 1) filled_ |= LayerMask::Of(entry.layer).bits;
        } else {
            tree.MoveProxy(entry.proxy, entry.shape.Bounds(), b2Vec2_zero);
        }
    }

    b2DynamicTree& TreeOf(bool in3D, Layer layer) { return in3D ? tree3D_ : trees_[layer.index]; }

    /// Takes the entry's box out of the tree that it went into, on the layer that it had then.
    void DropProxy(Entry& entry, Layer layer) {
        TreeOf(entry.in3D, layer).DestroyProxy(entry.proxy);
        entry.proxy = -1;
        if (!entry.in3D && --inLayer_[layer.index] == 0) filled_ &= ~LayerMask::Of(layer).bits;
    }

    /// Visits the 2D trees of the layers on `mask` that hold anything.
    template <class Visit>
    void ForEachTree(LayerMask mask, Visit&& visit) const {
        for (std::uint32_t bits = mask.bits & filled_; bits != 0; bits &= bits - 1) {
            visit(trees_[static_cast<std::size_t>(std::countr_zero(bits))]);
        }
    }

    /// The listeners of `side`'s object hear of `other`, while both stay switched on.
    static void Tell(const Ref<Collider>& side, const Ref<Collider>& other) {
        const auto on = [&] { return side && other && side->IsLive() && other->IsLive(); };
        if (!on()) return;
        std::vector<Ref<Component>> listeners;
        for (const auto& component : side->object().ComponentList()) {
            if (ComponentCast<ContactListener>(component.get())) listeners.emplace_back(component.get());
        }
        for (const Ref<Component>& listener : listeners) {
            if (!on()) return;
            if (!listener || !listener->IsLive()) continue;
            Guarded(*listener, [&] { dynamic_cast<ContactListener&>(*listener).OnTriggerEnter(*other); });
        }
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<Collider*> changed_;       ///< Live colliders whose fields changed since the last refresh.
    std::vector<Object*> moved_;           ///< Kept for its room.
    std::array<b2DynamicTree, 32> trees_;  ///< By layer.
    b2DynamicTree tree3D_;
    std::array<std::int32_t, 32> inLayer_{};  ///< Boxes in each layer's tree.
    std::uint32_t filled_ = 0;                ///< The layers whose trees hold any.
    std::uint32_t switchedOn_ = 0, contacts_ = 0, refreshes_ = 0;
    std::vector<std::uint64_t> pairs_;  ///< The contacts of the last step, sorted.
};

void Collider::NoteChange() {
    if (entry_ >= 0) world().Use<PhysicsScene>().NoteChange(*this);
}

void Collider::OnEnable() {
    world().Use<PhysicsScene>().Join(*this);
}

void Collider::OnDisable() {
    if (entry_ < 0 || !WorldExists()) return;
    if (auto* scene = world().TryUse<PhysicsScene>()) scene->Leave(*this);
}

Box Collider::Bounds() const {
    const Shape shape = Measure(*this);
    if (shape.empty) {
        const Vec2 at = object().Position();
        return {at, at};
    }
    const b2AABB box = shape.Bounds();
    return {FromB2(box.lowerBound), FromB2(box.upperBound)};
}

bool Collider::OverlapPoint(Vec2 point) const {
    return Measure(*this).Holds(point);
}

namespace {

PhysicsScene& Scene() {
    PhysicsScene& scene = world().Use<PhysicsScene>();
    scene.Refresh();
    return scene;
}

std::vector<Ref<Collider>> InOrder(std::vector<Collider*> found) {
    std::ranges::sort(found, {}, [](const Collider* collider) { return PhysicsScene::Order(*collider); });
    return {found.begin(), found.end()};
}

std::vector<Ref<Collider>> Overlapping(const Shape& query, LayerMask mask) {
    std::vector<Collider*> found;
    if (query.empty) return {};
    Scene().Candidates(false, query.Bounds(), mask, [&](Entry& entry) {
        if (entry.shape.Overlaps(query)) found.push_back(entry.collider);
    });
    return InOrder(std::move(found));
}

std::vector<Collider*> Holding(bool in3D, Vec2 point, LayerMask mask) {
    std::vector<Collider*> found;
    const b2AABB box{ToB2(point), ToB2(point)};
    Scene().Candidates(in3D, box, mask, [&](Entry& entry) {
        if (entry.shape.Holds(point)) found.push_back(entry.collider);
    });
    return found;
}

Ref<Collider> First(const std::vector<Ref<Collider>>& found) {
    return found.empty() ? Ref<Collider>{} : found.front();
}

/// Hits at distance 0 for every collider that holds the point.
std::vector<RaycastHit> PointHits(const std::vector<Ref<Collider>>& found, Vec2 point, Vec2 normal) {
    std::vector<RaycastHit> hits;
    for (const auto& collider : found) hits.push_back({collider, point, normal, 0.f});
    return hits;
}

void SortHits(std::vector<RaycastHit>& hits) {
    std::ranges::sort(hits, {}, [](const RaycastHit& hit) {
        return std::pair{hit.distance, PhysicsScene::Order(*hit.collider)};
    });
}

RaycastHit Nearest(const std::vector<RaycastHit>& hits) {
    return hits.empty() ? RaycastHit{} : hits.front();
}

}  // namespace

namespace Physics {

std::vector<Ref<Collider>> OverlapCircleAll(Vec2 center, float radius, LayerMask mask) {
    return Overlapping(Circle(center, radius), mask);
}

Ref<Collider> OverlapCircle(Vec2 center, float radius, LayerMask mask) {
    return First(OverlapCircleAll(center, radius, mask));
}

std::vector<Ref<Collider>> OverlapBoxAll(Vec2 center, Vec2 size, LayerMask mask) {
    return Overlapping(AxisBox(center, size), mask);
}

Ref<Collider> OverlapBox(Vec2 center, Vec2 size, LayerMask mask) {
    return First(OverlapBoxAll(center, size, mask));
}

std::vector<Ref<Collider>> OverlapPointAll(Vec2 point, LayerMask mask) {
    return InOrder(Holding(false, point, mask));
}

Ref<Collider> OverlapPoint(Vec2 point, LayerMask mask) {
    return First(OverlapPointAll(point, mask));
}

std::vector<RaycastHit> RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    const float length = glm::length(direction);
    if (!(distance > 0.f) || !(length > 1e-6f)) return PointHits(OverlapPointAll(origin, mask), origin, Vec2{0.f});
    const Vec2 unit = direction / length;
    distance = std::min(distance, kFarthest);
    const b2RayCastInput ray{ToB2(origin), ToB2(origin + unit * distance), 1.f};
    std::vector<RaycastHit> hits;
    Scene().RayCandidates(ray, mask, [&](Entry& entry) {
        b2RayCastOutput output;
        if (entry.shape.Holds(origin)) {
            hits.push_back({entry.collider, origin, -unit, 0.f});
        } else if (entry.shape.Get().RayCast(&output, ray, Identity(), 0)) {
            const float along = output.fraction * distance;
            hits.push_back({entry.collider, origin + unit * along, FromB2(output.normal), along});
        }
    });
    SortHits(hits);
    return hits;
}

RaycastHit Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    return Nearest(RaycastAll(origin, direction, distance, mask));
}

std::vector<RaycastHit> BoxCastAll(Vec2 center, Vec2 size, Vec2 direction, float distance, LayerMask mask) {
    const float length = glm::length(direction);
    if (!(distance > 0.f) || !(length > 1e-6f)) return PointHits(OverlapBoxAll(center, size, mask), center, Vec2{0.f});
    const Vec2 unit = direction / length;
    distance = std::min(distance, kFarthest);
    const Shape box = AxisBox(center, size);
    b2AABB swept = box.Bounds();
    swept.Combine(swept, {swept.lowerBound + ToB2(unit * distance), swept.upperBound + ToB2(unit * distance)});

    std::vector<RaycastHit> hits;
    Scene().Candidates(false, swept, mask, [&](Entry& entry) {
        if (entry.shape.Overlaps(box)) {
            hits.push_back({entry.collider, center, -unit, 0.f});
            return;
        }
        b2ShapeCastInput input;
        input.proxyA.Set(&entry.shape.Get(), 0);
        input.proxyB.Set(&box.Get(), 0);
        input.transformA = input.transformB = Identity();
        input.translationB = ToB2(unit * distance);
        b2ShapeCastOutput output;
        if (!b2ShapeCast(&output, &input) || output.lambda > 1.f) return;
        Vec2 normal = FromB2(output.normal);
        if (glm::dot(normal, unit) > 0.f) normal = -normal;
        hits.push_back({entry.collider, FromB2(output.point), normal, output.lambda * distance});
    });
    SortHits(hits);
    return hits;
}

RaycastHit BoxCast(Vec2 center, Vec2 size, Vec2 direction, float distance, LayerMask mask) {
    return Nearest(BoxCastAll(center, size, direction, distance, mask));
}

bool Hit3D(Vec2 point, LayerMask mask) {
    return !Holding(true, point, mask).empty();
}

}  // namespace Physics
}  // namespace tv
