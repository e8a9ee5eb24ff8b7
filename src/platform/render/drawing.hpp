#pragma once

#include "platform/render/batch.hpp"
#include "platform/scene/world.hpp"

namespace tv {

/// Draws each live camera's view, in rising depth, then every live overlay, into the display if there is one.
///
/// Within a camera, its background clears its viewport and its renderers draw by sorting layer, sorting order,
/// depth (far first) and place in the tree. Without a display nothing is collected and no SDL is touched.
class Drawing final : public System {
public:
    Drawing() : System(Phase::Drawing) {}

    void Step() override;

    /// The frame for a screen of `pixels` device pixels, collected without a display.
    const DrawList& Collect(Vec2 pixels);

    /// Off, frames are stepped without drawing: a loop that catches up draws only its last step.
    bool enabled = true;

private:
    struct Entry;

    DrawList list_;
};

}  // namespace tv
