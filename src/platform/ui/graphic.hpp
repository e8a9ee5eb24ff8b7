#pragma once

#include "platform/render/painter.hpp"
#include "platform/ui/rect.hpp"

namespace tv {

/// How a graphic is drawn this time: where, and the look that the buttons above it give it.
struct UiBrush {
    Painter& painter;
    Affine toPainter;  ///< The graphic's own units to the painter's.
    Box area;          ///< Its rectangle, in its own units.
    Color tint;        ///< Multiplies its colour.
    bool greyed = false;
    /// Drawn instead of an image's own sprite: the face of a pressed or disabled button, or of a focused input.
    const Sprite* face = nullptr;

    /// The painter's pixels to one of the graphic's units, for drawing text as sharp as the screen.
    float PixelsPerUnit() const;
    Paint PaintOf(Color color, bool greyedSelf) const { return {color * tint, greyed || greyedSelf}; }
};

/// Something that a UI object draws in its rectangle. Later components, then children, draw over earlier ones.
class Graphic : public Component {
public:
    Color color;
    bool greyed = false;
    /// Whether it takes the pointer: a tap on it goes to the UI, and never to the map below.
    bool takesPointer = true;

    virtual void Paint(const UiBrush& brush) const = 0;
};

/// Which way an image shows only a share of itself.
enum class FillMethod { None, Horizontal, Vertical, Radial };

/// A sprite stretched over the rectangle, or plain colour without one.
class Image final : public Graphic {
public:
    Sprite sprite;
    /// Keeps the borders of a sprite that has slice borders at their size and stretches only its middle.
    bool sliced = true;
    /// Fits the whole sprite in the rectangle, centred, without stretching it.
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::None;
    /// The share shown: from the left, the bottom, or clockwise from the top. Values outside 0..1 show as 0 or 1,
    /// and NaN as 0.
    float fill = 1.f;
    /// Fills from the right, the top, or anticlockwise.
    bool fillReversed = false;

    float FillAmount() const { return Clamp01(fill); }
    /// Makes its `Rect` as large as the sprite.
    void SetNativeSize();

    void Paint(const UiBrush& brush) const override;
};

}  // namespace tv
