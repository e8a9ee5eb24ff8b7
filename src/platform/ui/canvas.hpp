#pragma once

#include "platform/render/overlay.hpp"
#include "platform/render/renderer.hpp"

namespace tv {

/// The screen that UI is made for, in units of UI. A screen canvas shows all of its height, or all of its width on
/// screens narrower than 3:2; wider screens see more on the sides, and nothing is stretched.
inline constexpr Vec2 kDesignSize{960.f, 640.f};

/// The root of a tree of UI objects, whose units it maps to the screen. Implemented by the two canvases.
class UiSpace {
public:
    virtual ~UiSpace() = default;

    /// Its own units to screen pixels (y up, origin bottom left); a world canvas is seen by the main camera.
    virtual Affine CanvasToScreen() const = 0;
    /// Its rectangle in its own units.
    virtual Box CanvasBox() const = 0;
};

/// A screen-space canvas, drawn over every camera in rising `sortingOrder`. Its rectangle is centred on (0, 0).
///
/// It also places its own object over the main camera's view, so that the world position of a UI object is where it
/// shows over the world: the main camera's `WorldToScreen` finds it on screen.
class Canvas final : public Overlay, public UiSpace {
public:
    /// Screen pixels to a unit.
    float Scale() const;
    /// Its size in units: 640 high, or 960 wide on narrow screens.
    Vec2 Size() const;
    Vec2 ScreenToCanvas(Vec2 point) const { return CanvasToScreen().Inverse().Point(point); }

    Affine CanvasToScreen() const override;
    Box CanvasBox() const override { return Box::Around(Vec2{0.f}, Size()); }
    Affine ToScreen() const override { return CanvasToScreen(); }
    void DrawOverlay(Painter& painter) const override;

    void OnEnable() override;
    void OnDisable() override;
};

/// A canvas in the world, drawn by cameras like any renderer, such as a unit's health bar. Its object's placement
/// maps units of UI into the world (a scale of 0.01 makes one unit of UI a unit of art); its rectangle is its
/// object's `Rect`, whose anchors and position it ignores. `color` tints all of it.
class WorldCanvas final : public Renderer, public UiSpace {
public:
    Affine CanvasToScreen() const override;
    Box CanvasBox() const override;
    void Draw(Painter& painter) const override;

    void OnEnable() override;
    void OnDisable() override;
};

/// Lays out every canvas now, for code that must read a rectangle that it has just changed.
void LayOutUi();

}  // namespace tv
