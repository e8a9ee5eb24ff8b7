#pragma once

#include "platform/ui/pointer.hpp"

namespace tv {

/// Whether a tap belongs to the UI, so that it does not also act on the map. Only elements that take the pointer
/// count.
struct PointerUtils {
    /// At the pointer, or where its press began.
    static bool IsPointerOverGameObject() { return IsPointerOverUi(); }
    /// At a screen point, in pixels from the bottom left.
    static bool IsPointerOverGameObject(Vec2 screenPosition) { return IsPointerOverUi(screenPosition); }
    /// On that canvas alone.
    static bool IsPointerOverGameObject(const Canvas& canvas, Vec2 screenPosition) {
        return IsPointerOverUi(canvas, screenPosition);
    }
};

}  // namespace tv
