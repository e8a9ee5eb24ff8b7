/*
 * Turns a screen anchor with pixel insets into a world position around the camera and moves the
 * object there. `setAnchor` calls `getAnchor`, which calls `Measure` first, so each placement uses
 * the current screen and view. The measured values stay in the component's fields, which is how
 * the steps pass them on.
 */
#include "utils/anchor_multi_resolution.hpp"

#include "platform/content/reflect.hpp"
#include "platform/core/log.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/world.hpp"

namespace tv {

TV_ENUM(AnchorMultiResolution::ScreenAnchor, TopLeft, TopCenter, TopRight, CenterLeft, Center, CenterRight, BottomLeft,
        BottomCenter, BottomRight)

bool AnchorMultiResolution::Measure() {
    const Vec2 screen = world().Use<Screen>().size;
    screenX = screen.x;
    screenY = screen.y;
    const Ref<Camera> camera = Camera::Main();
    if (camera) {
        mainCamera = &camera->object();
        // On screens narrower than the design's the view is taller than the camera's own size says.
        orthoSize = camera->View().Size().y * 0.5f;
    }
    // World units per pixel, from the heights alone: a half view of 5 on a screen 1000 pixels high
    // gives 5 / 500 = 0.01. The screen's height must not be 0.
    pixelFactor = orthoSize / (screenY * 0.5f);
    privInsetX = pixelInsetX * pixelFactor;
    privInsetY = pixelInsetY * pixelFactor;
    return static_cast<bool>(camera);
}

Vec2 AnchorMultiResolution::getAnchor(ScreenAnchor at) {
    Measure();
    // The height's factor serves the width too. At 0.01, a 1600 by 1000 screen gives w = 8 and h =
    // 5, so TopRight with insets of 20 pixels lands at (7.8, 4.8).
    const float w = screenX * 0.5f * pixelFactor, h = screenY * 0.5f * pixelFactor;
    const float ix = privInsetX, iy = privInsetY;
    switch (at) {
        case ScreenAnchor::TopLeft: return {ix - w, h - iy};
        case ScreenAnchor::TopCenter: return {ix, h - iy};
        case ScreenAnchor::TopRight: return {w - ix, h - iy};
        case ScreenAnchor::CenterLeft: return {ix - w, iy};
        case ScreenAnchor::Center: return {ix, iy};
        case ScreenAnchor::CenterRight: return {w - ix, iy};
        case ScreenAnchor::BottomLeft: return {ix - w, iy - h};
        case ScreenAnchor::BottomCenter: return {ix, iy - h};
        case ScreenAnchor::BottomRight: return {w - ix, iy - h};
    }
    return Vec2{0.f};
}

void AnchorMultiResolution::setAnchor() {
    // Only a notice: the placement below still runs, around the world's origin if `mainCamera` is
    // unset too.
    if (!Camera::Main()) {
        Log::Write(
            "Main Camera not found. \n"
            "Tag the camera MainCamera, unless orthoSize is set by hand or its default of 1 is wanted.\n"
            "If you do not want to use the camera, check the script comments for more info.");
    }
    // Must come before `mainCamera` is read, since measuring may replace it.
    const Vec2 offset = getAnchor(anchor);
    const Vec2 camera = mainCamera ? Vec2(mainCamera->Position()) : Vec2{0.f};
    object().SetPosition(Vec3{camera.x + offset.x + xTransform, camera.y + offset.y + yTransform, 0.f});
}

TV_COMPONENT(AnchorMultiResolution, Component, anchor, pixelInsetX, pixelInsetY, xTransform, yTransform, orthoSize,
             mainCamera, setAnchor)

}  // namespace tv
