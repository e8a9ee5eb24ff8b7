/*
 * Works out which pixels of the screen a camera fills and which box of the world it shows there,
 * and converts points between the two. The conversions all start from `Project`, run afresh on
 * each call, so they follow changes to the screen, the viewport or the camera's position at once.
 * `Main` is separate: it finds the tagged camera and remembers it between calls.
 */
#include "platform/render/camera.hpp"

#include "platform/content/reflect.hpp"
#include "platform/render/drawing.hpp"
#include "platform/render/projection.hpp"

namespace tv {
namespace {

/// Of the design screen, 960 x 640 units.
constexpr float kDesignAspect = 1.5f;

Projection ProjectOnScreen(const Camera& camera) {
    return Project(camera, world().Use<Screen>().size);
}

}  // namespace

TV_COMPONENT(Camera, Component, orthographicSize, viewport, cullingMask, background, depth)

Affine Projection::WorldToScreen() const {
    const Vec2 scale = pixels.Size() / view.Size();
    return {{scale.x, 0.f}, {0.f, scale.y}, pixels.min - view.min * scale};
}

// `orthographicSize` is half the height of the view at an aspect of 1.5 or wider. On narrower
// screens the height grows instead, which keeps the width: size 5 at aspect 1 gives a half height
// of 7.5 and a view 15 wide, as at 1.5. An empty viewport takes the design aspect, which avoids
// dividing by zero.
Projection Project(const Camera& camera, Vec2 screen) {
    const Box share{glm::clamp(camera.viewport.min, 0.f, 1.f), glm::clamp(camera.viewport.max, 0.f, 1.f)};
    Projection projection{.pixels = {share.min * screen, share.max * screen}};
    const Vec2 size = projection.pixels.Size();
    const float aspect = projection.Empty() ? kDesignAspect : size.x / size.y;
    const float halfHeight = camera.orthographicSize * std::max(1.f, kDesignAspect / aspect);
    projection.view = Box::Around(camera.object().Position(), Vec2{aspect, 1.f} * (2.f * halfHeight));
    return projection;
}

void Camera::OnEnable() {
    world().Use<Drawing>();
}

Ref<Camera> Camera::Main() {
    static Ref<Camera> known;
    // The remembered camera is checked on each call, since it may have gone or lost its tag. While
    // it passes, it stays the answer even if other cameras carry the tag.
    if (known && known->IsLive() && known->object().tag == "MainCamera") return known;
    known = {};
    for (const Ref<Object>& object : FindAllWithTag("MainCamera")) {
        for (const auto& component : object->ComponentList()) {
            auto* camera = dynamic_cast<Camera*>(component.get());
            if (camera && camera->IsLive()) return known = camera;
        }
    }
    return {};
}

float Camera::Aspect() const {
    const Projection projection = ProjectOnScreen(*this);
    return projection.view.Size().x / projection.view.Size().y;
}

Box Camera::View() const {
    return ProjectOnScreen(*this).view;
}

Vec2 Camera::ScreenToWorld(Vec2 point) const {
    const Projection projection = ProjectOnScreen(*this);
    // With no pixels to divide by, every point gives the centre of the view.
    if (projection.Empty()) return projection.view.Center();
    const Box& pixels = projection.pixels;
    return projection.view.min + (point - pixels.min) / pixels.Size() * projection.view.Size();
}

Vec2 Camera::WorldToScreen(Vec2 point) const {
    return ProjectOnScreen(*this).WorldToScreen().Point(point);
}

// Fractions of this camera's view, 0 at its lower corner and 1 at the upper; points outside go
// beyond that range.
Vec2 Camera::WorldToViewport(Vec2 point) const {
    const Box view = View();
    return (point - view.min) / view.Size();
}

}  // namespace tv
