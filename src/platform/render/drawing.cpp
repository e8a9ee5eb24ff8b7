#include "platform/render/drawing.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "platform/content/reflect.hpp"
#include "platform/core/log.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/display.hpp"
#include "platform/render/overlay.hpp"
#include "platform/render/projection.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/guard.hpp"

namespace tv {

TV_ENUM(SortingLayer, Backdrop, Ground, Default, Effects, Labels, Interface)
TV_COMPONENT(Renderer, Component, sortingLayer, sortingOrder, color)
TV_COMPONENT(Overlay, Component, sortingOrder)

namespace {

/// Screen pixels (y up) to device pixels (y down).
Affine ScreenToDevice(Vec2 screen) {
    return {{1.f, 0.f}, {0.f, -1.f}, {0.f, screen.y}};
}

PixelRect DeviceRect(Box screenPixels, Vec2 screen) {
    const int left = RoundToInt(screenPixels.min.x), right = RoundToInt(screenPixels.max.x);
    const int top = RoundToInt(screen.y - screenPixels.max.y), bottom = RoundToInt(screen.y - screenPixels.min.y);
    return {left, top, right - left, bottom - top};
}

template <class T>
std::vector<T*> Live() {
    std::vector<T*> live;
    SceneRoot().ForEachInChildren<T>([&](T& component) {
        if (component.IsLive()) live.push_back(&component);
    });
    return live;
}

/// Runs one drawing call, and undoes the clips that it left pushed.
template <class Owner, class DrawCall>
void DrawGuarded(const Owner& owner, BatchPainter& painter, DrawCall&& draw) {
    Guarded(owner, draw);
    if (painter.ClipDepth() == 0) return;
    Log::Fault(fmt::format("{} left {} clips pushed", owner.object().Path(), painter.ClipDepth()));
    while (painter.ClipDepth() > 0) painter.PopClip();
}

}  // namespace

struct Drawing::Entry {
    const Renderer* renderer;
    int layer, order;
    float depth;
    std::size_t place;

    auto Key() const { return std::tuple(layer, order, -depth, place); }
};

void Drawing::Step() {
    Display* display = Display::Current();
    if (!display || !enabled) return;
    display->Render(Collect(display->PixelSize()));
}

const DrawList& Drawing::Collect(Vec2 pixels) {
    list_.Clear();
    BatchPainter painter(list_);
    const Affine toDevice = ScreenToDevice(pixels);

    std::vector<Entry> entries;
    for (const Renderer* renderer : Live<Renderer>()) {
        entries.push_back({renderer, static_cast<int>(renderer->sortingLayer), renderer->sortingOrder,
                           renderer->object().Position().z, entries.size()});
    }
    std::ranges::sort(entries, [](const Entry& a, const Entry& b) { return a.Key() < b.Key(); });

    std::vector<Camera*> cameras = Live<Camera>();
    std::ranges::stable_sort(cameras, {}, &Camera::depth);
    for (const Camera* camera : cameras) {
        const Projection projection = Project(*camera, pixels);
        if (projection.Empty()) continue;
        const PixelRect viewport = DeviceRect(projection.pixels, pixels);
        if (camera->background) painter.Clear(viewport, *camera->background);
        painter.Begin(toDevice * projection.WorldToScreen(), viewport);
        for (const Entry& entry : entries) {
            if (!camera->cullingMask.Has(entry.renderer->object().layer)) continue;
            DrawGuarded(*entry.renderer, painter, [&] { entry.renderer->Draw(painter); });
        }
    }

    std::vector<Overlay*> overlays = Live<Overlay>();
    std::ranges::stable_sort(overlays, {}, &Overlay::sortingOrder);
    const PixelRect screen = DeviceRect({{0.f, 0.f}, pixels}, pixels);
    for (const Overlay* overlay : overlays) {
        DrawGuarded(*overlay, painter, [&] {
            painter.Begin(toDevice * overlay->ToScreen(), screen);
            overlay->DrawOverlay(painter);
        });
    }
    return list_;
}

}  // namespace tv
