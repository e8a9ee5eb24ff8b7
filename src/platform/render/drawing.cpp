/*
 * Turns the live scene into one frame's draw list and hands it to the open display. A frame walks
 * the scene tree afresh, sorts the renderers once, replays that order for each camera whose
 * projection is not empty, and paints the overlays last. One painter fills the single list that
 * the system keeps between frames, so the order of calls decides what lies on top.
 */
#include "platform/render/drawing.hpp"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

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
    // With a screen 640 high, y = 640 becomes 0 and y = 0 becomes 640.
    return {{1.f, 0.f}, {0.f, -1.f}, {0.f, screen.y}};
}

// Rounds the edges rather than the size, so boxes that share an edge still meet: 0 to 100.4 and
// 100.4 to 200 both round to 100 there, with no gap or overlap.
PixelRect DeviceRect(Box screenPixels, Vec2 screen) {
    const int left = RoundToInt(screenPixels.min.x), right = RoundToInt(screenPixels.max.x);
    const int top = RoundToInt(screen.y - screenPixels.max.y), bottom = RoundToInt(screen.y - screenPixels.min.y);
    return {left, top, right - left, bottom - top};
}

/// The live components that draw, in tree order.
struct Drawn {
    std::vector<const Renderer*> renderers;
    std::vector<const Camera*> cameras;
    std::vector<const Overlay*> overlays;
};

/// A cast of every component in every frame would cost more than the rest of the drawing, so each class's role is
/// found once.
Drawn FindDrawn() {
    enum class Role { None, Renderer, Camera, Overlay };
    // Keyed by the exact run-time class and kept between frames, so the casts below run only for
    // the first live component of a class.
    static std::unordered_map<const std::type_info*, Role> roles;
    Drawn drawn;
    SceneRoot().ForEachInChildren<Component>([&](Component& component) {
        if (!component.IsLive()) return;
        const auto [found, added] = roles.try_emplace(&typeid(component), Role::None);
        if (added) {
            if (dynamic_cast<Renderer*>(&component)) found->second = Role::Renderer;
            if (dynamic_cast<Camera*>(&component)) found->second = Role::Camera;
            if (dynamic_cast<Overlay*>(&component)) found->second = Role::Overlay;
        }
        switch (found->second) {
            case Role::Renderer: drawn.renderers.push_back(static_cast<Renderer*>(&component)); break;
            case Role::Camera: drawn.cameras.push_back(static_cast<Camera*>(&component)); break;
            case Role::Overlay: drawn.overlays.push_back(static_cast<Overlay*>(&component)); break;
            case Role::None: break;
        }
    });
    return drawn;
}

/// Runs one drawing call, and undoes the clips that it left pushed.
template <class Owner, class DrawCall>
void DrawGuarded(const Owner& owner, BatchPainter& painter, DrawCall&& draw) {
    Guarded(owner, draw);
    // Renderers of one camera share a painter, so a clip left behind would also cut off those
    // drawn next.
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

    // Depth is negated to put far first: z = 5 gives -5 and sorts before z = 2. The place differs
    // for every entry, so no two keys tie and a plain sort keeps tree order.
    auto Key() const { return std::tuple(layer, order, -depth, place); }
};

void Drawing::Step() {
    Display* display = Display::Current();
    if (!display || !enabled) return;
    display->Render(Collect(display->PixelSize()));
}

// The list returned is the member itself, which the next call clears and refills.
const DrawList& Drawing::Collect(Vec2 pixels) {
    list_.Clear();
    BatchPainter painter(list_);
    const Affine toDevice = ScreenToDevice(pixels);

    Drawn drawn = FindDrawn();
    std::vector<Entry> entries;
    for (const Renderer* renderer : drawn.renderers) {
        entries.push_back({renderer, static_cast<int>(renderer->sortingLayer), renderer->sortingOrder,
                           renderer->object().Position().z, entries.size()});
    }
    std::ranges::sort(entries, [](const Entry& a, const Entry& b) { return a.Key() < b.Key(); });

    // Stable, so cameras of equal depth stay in tree order.
    std::ranges::stable_sort(drawn.cameras, {}, &Camera::depth);
    for (const Camera* camera : drawn.cameras) {
        const Projection projection = Project(*camera, pixels);
        if (projection.Empty()) continue;
        const PixelRect viewport = DeviceRect(projection.pixels, pixels);
        // Without a background, a camera draws over what earlier cameras left in its viewport.
        if (camera->background) painter.Clear(viewport, *camera->background);
        painter.Begin(toDevice * projection.WorldToScreen(), viewport);
        for (const Entry& entry : entries) {
            // This is the object's layer, not the sorting layer that orders the entries.
            if (!camera->cullingMask.Has(entry.renderer->object().layer)) continue;
            DrawGuarded(*entry.renderer, painter, [&] { entry.renderer->Draw(painter); });
        }
    }

    std::ranges::stable_sort(drawn.overlays, {}, &Overlay::sortingOrder);
    const PixelRect screen = DeviceRect({{0.f, 0.f}, pixels}, pixels);
    for (const Overlay* overlay : drawn.overlays) {
        // `ToScreen` is the overlay's own code too, so it runs inside the guard with the drawing.
        DrawGuarded(*overlay, painter, [&] {
            painter.Begin(toDevice * overlay->ToScreen(), screen);
            overlay->DrawOverlay(painter);
        });
    }
    return list_;
}

}  // namespace tv
