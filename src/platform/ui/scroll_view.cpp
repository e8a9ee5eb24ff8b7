/*
 * Moves a content rectangle within a window by changing the content's `position`. Drags, the wheel
 * and glides go through `Scroll`, which clamps a step to what `Slack` allows. While a drag lasts,
 * `Glide` turns the distance really moved into a velocity, and afterwards it spends that velocity.
 * A position asked for from outside waits in `pending_` until `ApplyPending` runs.
 */
#include "platform/ui/scroll_view.hpp"

#include <cmath>

#include "platform/content/reflect.hpp"
#include "platform/scene/time.hpp"

namespace tv {

TV_COMPONENT(ScrollView, Component, content, scrollbar, horizontal, vertical, inertia, decelerationRate, wheelStep)

namespace {

/// A glide this slow, in units per second, stops.
constexpr float kRestingSpeed = 1.f;

/// The content's rectangle in the view's units, from its fields and its last laid-out size.
Box ContentBox(const Rect& view, const Rect& content) {
    const Box& area = view.Local();
    const Vec2 from = area.min + content.anchorMin * area.Size();
    const Vec2 span = (content.anchorMax - content.anchorMin) * area.Size();
    // Built from the current `position`, not from the last layout, so that several moves between
    // two layouts add up and are clamped correctly.
    const Vec2 pivot = from + span * content.pivot + content.position;
    return {pivot + content.Local().min, pivot + content.Local().max};
}

}  // namespace

Box ScrollView::Slack() const {
    const Ref<Rect> view = Get<Rect>();
    if (!view || !content) return {};
    const Box window = view->Local(), box = ContentBox(*view, *content);
    Box slack;
    for (int axis = 0; axis < 2; ++axis) {
        const bool free = axis == 0 ? horizontal : vertical;
        // A content that fits stays at the left or at the top.
        const float settled = axis == 0 ? window.min.x - box.min.x : window.max.y - box.max.y;
        const bool larger = box.Size()[axis] > window.Size()[axis];
        // With a window from 0 to 100 and a content from -50 to 150, the content may move by -50
        // to 50. A content that fits gets the same number for both ends, which forces it to its
        // settled place.
        slack.min[axis] = !free ? 0.f : larger ? window.max[axis] - box.max[axis] : settled;
        slack.max[axis] = !free ? 0.f : larger ? window.min[axis] - box.min[axis] : settled;
    }
    return slack;
}

Vec2 ScrollView::Scroll(Vec2 delta) {
    if (!content) return Vec2{0.f};
    const Box slack = Slack();
    const Vec2 moved = glm::clamp(delta, slack.min, slack.max);
    content->position += moved;
    return moved;
}

Vec2 ScrollView::NormalizedPosition() const {
    const Ref<Rect> view = Get<Rect>();
    if (!view || !content) return Vec2{0.f};
    const Box window = view->Local(), box = ContentBox(*view, *content);
    const Vec2 room = box.Size() - window.Size();
    Vec2 position{0.f};
    for (int axis = 0; axis < 2; ++axis) {
        // A content that fits leaves no room to divide by, and its axis keeps 0.
        if (room[axis] > 0.f) position[axis] = Clamp01((window.min[axis] - box.min[axis]) / room[axis]);
    }
    return position;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    pending_ = position;
    velocity_ = Vec2{0.f};
}

bool ScrollView::ApplyPending() {
    const Ref<Rect> view = Get<Rect>();
    if (!view || !content) return false;
    const Vec2 before = content->position;
    if (pending_) {
        const Box window = view->Local(), box = ContentBox(*view, *content);
        const Vec2 room = glm::max(box.Size() - window.Size(), Vec2{0.f});
        const Vec2 wanted = window.min - glm::clamp(*pending_, Vec2{0.f}, Vec2{1.f}) * room;
        // With y = 1 and 200 units of room, the content's bottom goes 200 below the window's, so
        // that their tops meet.
        content->position += wanted - box.min;
        pending_.reset();
    }
    // Even a step of zero moves a content that is out of bounds, because the clamp range then
    // leaves zero out.
    Scroll(Vec2{0.f});
    return content->position != before;
}

void ScrollView::ArrangeScrollbar() const {
    const Ref<Rect> view = Get<Rect>();
    Rect* thumb = scrollbar.get();
    if (!view || !content || !thumb) return;
    const int axis = vertical ? 1 : 0;
    const float window = view->Local().Size()[axis], length = ContentBox(*view, *content).Size()[axis];
    const float share = length > window ? window / length : 1.f;
    // A window of 100 on a content of 400 gives a share of 0.25, so the thumb runs from 0 to 0.25
    // at one end and from 0.75 to 1 at the other.
    thumb->anchorMin[axis] = (1.f - share) * NormalizedPosition()[axis];
    thumb->anchorMax[axis] = thumb->anchorMin[axis] + share;
}

void ScrollView::Glide(float seconds) {
    if (dragging_) {
        // The speed of the last frames of the drag, for the glide that follows it.
        velocity_ = Mix(velocity_, dragged_ / seconds, 0.5f);
        dragged_ = Vec2{0.f};
        return;
    }
    if (velocity_ == Vec2{0.f}) return;
    const Vec2 wanted = velocity_ * seconds;
    const Vec2 moved = Scroll(wanted);
    // Raising to the power of the time makes the slowing independent of the frame rate: two steps
    // of half a second brake as much as one of a second.
    velocity_ *= std::pow(decelerationRate, seconds);
    for (int axis = 0; axis < 2; ++axis) {
        // A step that was cut short has met an edge; the other axis glides on.
        if (std::abs(moved[axis] - wanted[axis]) > 1e-4f) velocity_[axis] = 0.f;
    }
    if (glm::length(velocity_) < kRestingSpeed) velocity_ = Vec2{0.f};
}

void ScrollView::OnPointerDown(Vec2 /*point*/) {
    StopMovement();
}

void ScrollView::OnDragBegin(Vec2 /*point*/) {
    dragging_ = true;
    dragged_ = Vec2{0.f};
    StopMovement();
}

void ScrollView::OnDrag(Vec2 /*point*/, Vec2 delta) {
    dragged_ += Scroll(delta);
}

void ScrollView::OnDragEnd() {
    dragging_ = false;
    if (!inertia) StopMovement();
}

bool ScrollView::OnWheel(float notches) {
    if (!vertical && !horizontal) return false;
    StopMovement();
    // A positive notch moves the content down, which brings what is above into view.
    Scroll(vertical ? Vec2{0.f, -notches * wheelStep} : Vec2{notches * wheelStep, 0.f});
    return true;
}

void ScrollView::OnDisable() {
    dragging_ = false;
    StopMovement();
}

}  // namespace tv
