#pragma once

#include <optional>

#include "platform/scene/object.hpp"

namespace tv {

/// The picture's size in pixels: a service that the window keeps up to date. Screen points have y up.
struct Screen {
    Vec2 size{1136.f, 640.f};
};

/// An orthographic view centred on its object.
class Camera final : public Component {
public:
    float orthographicSize = 3.2f;  ///< Half the view's height, in world units.
    /// Its share of the screen. What lies outside the screen is cut off, and the view fits what is left.
    Box viewport{{0.f, 0.f}, {1.f, 1.f}};
    LayerMask cullingMask = LayerMask::All();
    std::optional<Color> background;
    int depth = 0;  ///< Cameras draw in rising order.

    void OnEnable() override;

    /// The live camera tagged "MainCamera".
    static Ref<Camera> Main();

    /// Width over height of its share of the screen.
    float Aspect() const;
    /// The part of the world in view. On screens narrower than 3:2 it is taller than `orthographicSize` says, so
    /// that the 3:2 width stays in view.
    Box View() const;
    Vec2 ScreenToWorld(Vec2 point) const;
    Vec2 WorldToScreen(Vec2 point) const;
    /// (0, 0) at the view's bottom left, (1, 1) at its top right.
    Vec2 WorldToViewport(Vec2 point) const;
};

}  // namespace tv
