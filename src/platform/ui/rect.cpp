/*
 * Turns an alignment into an anchor point, and maps a rectangle to the screen and from the world
 * by means of what the last layout stored in it.
 */
#include "platform/ui/rect.hpp"

#include "platform/ui/ui_reflect.hpp"
#include "platform/ui/ui_state.hpp"

namespace tv {

TV_COMPONENT(Rect, Component, anchorMin, anchorMax, pivot, position, size)
TV_COMPONENT(Visibility, Component, Show, Hide, Toggle)

Vec2 AlignPoint(Align align) {
    const int index = static_cast<int>(align);
    // The enumerators run row by row from the top left, so `Right` is 5: 5 % 3 = 2 gives x = 1,
    // and 5 / 3 = 1 gives y = 0.5.
    return {float(index % 3) * 0.5f, 1.f - float(index / 3) * 0.5f};
}

void Rect::AnchorAt(Align align) {
    anchorMin = anchorMax = pivot = AlignPoint(align);
}

void Rect::Stretch() {
    anchorMin = Vec2{0.f};
    anchorMax = Vec2{1.f};
}

Box Rect::ScreenBox() const {
    const UiSpace* space = space_.get();
    return space ? (space->CanvasToScreen() * toCanvas_).MapBox(local_) : Box{};
}

void Rect::SetWorldPosition(Vec2 point) {
    if (followsObject_) return object().SetPosition(point);
    const Ref<Object> parent = object().Parent();
    const Vec2 local = parent ? parent->LocalToWorld().Inverse().Point(point) : point;
    // Adds a difference, since `position` counts from the anchors while the local point counts
    // from the parent's origin.
    position += local - Vec2(object().localPosition);
}

}  // namespace tv
