#pragma once

#include "platform/render/camera.hpp"

namespace tv {

/// Where a camera draws and what it sees.
struct Projection {
    Box pixels;  ///< Its viewport cut to the screen, in screen pixels (y up); empty if it misses the screen.
    Box view;    ///< The part of the world shown there.

    bool Empty() const { return !(pixels.max.x > pixels.min.x && pixels.max.y > pixels.min.y); }
    /// World points to screen pixels.
    Affine WorldToScreen() const;
};

/// The view keeps the camera's height on screens of 3:2 and wider, which see more at the sides, and keeps the 3:2
/// width on narrower ones, which see more above and below. Nothing is stretched.
Projection Project(const Camera& camera, Vec2 screen);

}  // namespace tv
