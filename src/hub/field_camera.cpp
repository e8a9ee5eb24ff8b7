/*
 * Rests the bottom of the camera's view on `ground` by centring the camera half a view height
 * above it: ground -3 and a view 10 high give y 2.
 */
#include "hub/field_camera.hpp"

#include "platform/content/reflect.hpp"
#include "platform/core/log.hpp"
#include "platform/render/camera.hpp"

namespace tv {

TV_COMPONENT(FieldCamera, Component, ground)

void FieldCamera::Fit() {
    const Ref<Camera> camera = Get<Camera>();
    if (!camera) {
        Log::Fault(object().Path() + ": a FieldCamera needs a Camera");
        SetEnabled(false);
        return;
    }
    const Vec3 at = object().Position();
    const float halfHeight = camera->View().Size().y * 0.5f;
    object().SetPosition(Vec3{at.x, ground + halfHeight, at.z});
}

}  // namespace tv
