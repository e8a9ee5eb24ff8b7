#pragma once

#include <optional>

#include "platform/ui/pointer.hpp"
#include "platform/ui/rect.hpp"

namespace tv {

/// A window onto `content`, a child that it moves when dragged and that it clips to its own rectangle. A press on a
/// button inside that turns into a drag scrolls, and taps nothing. Let go, it glides on and slows down; it never
/// goes past the content's edges.
class ScrollView final : public Component, public PointerTarget {
public:
    Ref<Rect> content;
    /// A scroll bar's thumb, within its track: the layout sets its anchors along the axis that scrolls, so that
    /// it is as long as the share of the content in view and stands where that share does.
    Ref<Rect> scrollbar;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    /// The share of its speed that a glide keeps after a second.
    float decelerationRate = 0.135f;
    /// Units that a notch of the mouse wheel scrolls.
    float wheelStep = 60.f;

    /// (0, 0) shows the content's bottom left, (1, 1) its top right; an axis that cannot scroll reads 0.
    Vec2 NormalizedPosition() const;
    /// Takes effect at the next layout, so it may be called before the content is laid out: (0, 1) is the top.
    void SetNormalizedPosition(Vec2 position);
    Vec2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = Vec2{0.f}; }

    bool TakesDrag() const override { return true; }
    void OnPointerDown(Vec2 point) override;
    void OnDragBegin(Vec2 point) override;
    void OnDrag(Vec2 point, Vec2 delta) override;
    void OnDragEnd() override;
    bool OnWheel(float notches) override;

    void OnDisable() override;

private:
    friend struct UiLayout;

    /// Moves the content by `delta` units and keeps it within bounds; gives how far it really moved.
    Vec2 Scroll(Vec2 delta);
    /// One real-time step of gliding.
    void Glide(float seconds);
    /// How far the content may move from where it stands, per axis.
    Box Slack() const;
    /// Moves the content where it was asked to go, or back within bounds; whether it moved.
    bool ApplyPending();
    void ArrangeScrollbar() const;

    Vec2 velocity_{0.f};
    Vec2 dragged_{0.f};  ///< Moved by dragging since the last layout.
    bool dragging_ = false;
    std::optional<Vec2> pending_;
};

}  // namespace tv
