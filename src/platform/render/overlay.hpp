#pragma once

#include "platform/scene/object.hpp"

namespace tv {

class Painter;

/// Something drawn over every camera in a space of its own, such as a screen-space canvas.
///
/// After all cameras, the drawing system calls every live overlay in rising `sortingOrder` (then tree order) with a
/// painter whose units are the overlay's own: `ToScreen` maps them to screen pixels (y up, origin bottom left).
class Overlay : public Component {
public:
    int sortingOrder = 0;

    virtual Affine ToScreen() const = 0;
    /// Must change nothing that the game can read: the lab plays without drawing.
    virtual void DrawOverlay(Painter& painter) const = 0;
};

}  // namespace tv
