#pragma once

#include "platform/scene/object.hpp"

namespace tv {

/// Pins its object to a point of the screen's edge or centre, whatever the screen's size, at its first frame.
///
/// Without a main camera it works from `orthoSize` and `mainCamera` as content sets them.
class AnchorMultiResolution final : public Component {
public:
    enum class ScreenAnchor {
        TopLeft,
        TopCenter,
        TopRight,
        CenterLeft,
        Center,
        CenterRight,
        BottomLeft,
        BottomCenter,
        BottomRight
    };

    ScreenAnchor anchor = ScreenAnchor::Center;
    /// Screen pixels inwards from an edge; right or up for the middle column or row.
    float pixelInsetX = 0.f, pixelInsetY = 0.f;
    /// World units added to the result.
    float xTransform = 0.f, yTransform = 0.f;
    /// Half the view's height in world units; that of the main camera's view when there is one.
    float orthoSize = 1.f;
    /// The object whose position the anchor follows; the main camera's when there is one.
    Ref<Object> mainCamera;

    /// Computed at each use: world units per screen pixel, the screen's size, and the insets in world units.
    float pixelFactor = 1.f;
    float screenX = 0.f, screenY = 0.f;
    float privInsetX = 0.f, privInsetY = 0.f;

    void Start() override { setAnchor(); }

    /// The anchor's offset from the camera's centre in world units, insets applied.
    Vec2 getAnchor(ScreenAnchor at);
    /// Moves the object to `anchor`, at depth 0.
    void setAnchor();

private:
    /// Reads the screen and the main camera. False if there is no main camera.
    bool Measure();
};

}  // namespace tv
