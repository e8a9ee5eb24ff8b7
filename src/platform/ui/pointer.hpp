#pragma once

#include "platform/core/math.hpp"

namespace tv {

class Canvas;

/// A UI component that takes the pointer. A press lands on the topmost graphic that takes the pointer and goes to
/// the nearest target on that graphic's object or above it; it does so at any time scale.
///
/// Points are in the target's own rectangle units, around its pivot.
class PointerTarget {
public:
    virtual ~PointerTarget() = default;

    /// Whether presses do anything. A target that does not still takes them, so they reach nothing below.
    virtual bool IsInteractable() const { return true; }
    virtual void OnPointerDown(Vec2 /*point*/) {}
    /// The press ended: released, or taken over by a drag.
    virtual void OnPointerUp() {}
    /// Released over the target without having dragged.
    virtual void OnTap() {}

    /// A press that moves further than a few units becomes a drag of the nearest target that takes drags. A
    /// target that takes drags itself drags from the moment it is pressed.
    virtual bool TakesDrag() const { return false; }
    virtual void OnDragBegin(Vec2 /*point*/) {}
    virtual void OnDrag(Vec2 /*point*/, Vec2 /*delta*/) {}
    virtual void OnDragEnd() {}
    /// Notches of the mouse wheel over it; positive is away from the player.
    virtual bool OnWheel(float /*notches*/) { return false; }
};

/// Whether the pointer is over an element that takes it, or a press of it began on one. Ask this before acting on
/// the map, so that a tap on a button does not also act there. It holds for the whole frame, also after a tap has
/// closed the button's dialog.
bool IsPointerOverUi();
/// Whether an element that takes the pointer is at this screen point, on any canvas.
bool IsPointerOverUi(Vec2 screenPoint);
bool IsPointerOverUi(const Canvas& canvas, Vec2 screenPoint);

}  // namespace tv
