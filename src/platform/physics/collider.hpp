#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/scene/object.hpp"

namespace tv {

/// A shape on its object for queries and trigger contacts, in the object's local space and on the object's layer.
///
/// It goes wherever its object goes, and a query sees it where it stands at that moment. While it is disabled or its
/// object is inactive, nothing finds it. Its fields are read here and written by their setters, which content calls
/// by the fields' names.
class Collider : public Component {
public:
    const Vec2& offset = offset_;
    /// An area that tells both objects' listeners when a collider that is not an area starts to overlap it.
    /// Queries find areas too.
    const bool& isTrigger = isTrigger_;
    /// Stands in front of the 2D world, where a press meets it first: only `Physics::Hit3D` finds it.
    const bool& is3D = is3D_;

    void SetOffset(Vec2 offset) { Change(offset_, offset); }
    void SetIsTrigger(bool isTrigger) { Change(isTrigger_, isTrigger); }
    void SetIs3D(bool is3D) { Change(is3D_, is3D); }

    /// The box around the shape, in world units, as it stands now.
    Box Bounds() const;
    /// Whether the shape holds the world point; its edge counts.
    bool OverlapPoint(Vec2 point) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;
    /// Sets a field of the shape, which is then measured again before the next query.
    template <class T>
    void Change(T& field, T value) {
        field = std::move(value);
        NoteChange();
    }

private:
    friend class PhysicsScene;

    void NoteChange();

    Vec2 offset_{0.f};
    bool isTrigger_ = false, is3D_ = false;
    bool changed_ = false;     ///< In the scene's list of changed colliders.
    std::int32_t entry_ = -1;  ///< In the scene's list, while live.
    std::uint32_t order_ = 0;  ///< 1 for the first collider ever switched on, and so on; 0 before.
};

/// A rectangle of `size` centred on `offset`, turned and scaled with its object.
class BoxCollider final : public Collider {
public:
    const Vec2& size = size_;

    void SetSize(Vec2 size) { Change(size_, size); }

private:
    Vec2 size_{1.f};
};

/// A circle around `offset`. The object's larger scale scales the radius.
class CircleCollider final : public Collider {
public:
    const float& radius = radius_;

    void SetRadius(float radius) { Change(radius_, radius); }

private:
    float radius_ = 0.5f;
};

/// A convex polygon of 3 to 8 corners in either winding, moved by `offset`. Other corners are a fault, and then the
/// shape holds nothing.
class PolygonCollider final : public Collider {
public:
    const std::vector<Vec2>& points = points_;

    void SetPoints(std::vector<Vec2> points) { Change(points_, std::move(points)); }

private:
    std::vector<Vec2> points_;
};

/// Hears of trigger contacts on its own object. Any component may take this on.
class ContactListener {
public:
    virtual ~ContactListener() = default;

    /// Once when `other` starts to overlap a trigger area of this object, or when a collider of this object starts
    /// to overlap the trigger area `other`; again only after they have been apart, or one was switched off. An area
    /// switched on over a collider counts as a start. Nothing more comes of a contact once either is switched off.
    virtual void OnTriggerEnter(Collider& other) = 0;
};

}  // namespace tv
