#pragma once

#include "platform/scene/object.hpp"

namespace tv {

class Painter;

/// Back to front.
enum class SortingLayer { Backdrop, Ground, Default, Effects, Labels, Interface };

/// A component that draws while it is live. The order is by sorting layer, then sorting order, then depth (far
/// first), then place in the scene tree.
class Renderer : public Component {
public:
    SortingLayer sortingLayer = SortingLayer::Default;
    int sortingOrder = 0;
    Color color;

    /// Must change nothing that the game can read: the lab plays without drawing.
    virtual void Draw(Painter& painter) const = 0;
};

}  // namespace tv
