/*
 * Maps UI units to pixels for canvases on the screen and in the world, and draws their trees. A
 * canvas joins `UiState` while enabled and hands its object to `DrawUiTree` with a starting
 * placement and tint. `DrawNode` then recurses, passing placement, tint and greying by value, so a
 * button's changes reach its own subtree and not its siblings.
 */
#include "platform/ui/canvas.hpp"

#include "platform/content/reflect.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/painter.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/text_input.hpp"
#include "platform/ui/ui_state.hpp"

namespace tv {

TV_COMPONENT(Canvas, Overlay)
TV_COMPONENT(WorldCanvas, Renderer)

float Canvas::Scale() const {
    const Vec2 screen = world().Use<Screen>().size;
    // Keeps the scale above zero, as `Size` divides by it.
    if (screen.x <= 0.f || screen.y <= 0.f) return 1.f;
    // Compares the two aspect ratios without dividing. At 1024x768, 655360 < 737280, so the width
    // decides and the scale is 1024 / 960; at 1920x1080 the height decides, with 1080 / 640 =
    // 1.6875.
    const bool narrow = screen.x * kDesignSize.y < kDesignSize.x * screen.y;
    return narrow ? screen.x / kDesignSize.x : screen.y / kDesignSize.y;
}

Vec2 Canvas::Size() const {
    return world().Use<Screen>().size / Scale();
}

Affine Canvas::CanvasToScreen() const {
    const float scale = Scale();
    return {{scale, 0.f}, {0.f, scale}, world().Use<Screen>().size * 0.5f};
}

void Canvas::DrawOverlay(Painter& painter) const {
    DrawUiTree(object(), painter, Affine{}, Color{});
}

void Canvas::OnEnable() {
    ui().Join(*this, *this);
}

void Canvas::OnDisable() {
    // There may be no `UiState` any more, and then there is nothing to leave.
    if (UiState* state = world().TryUse<UiState>()) state->Leave(*this);
}

Affine WorldCanvas::CanvasToScreen() const {
    const Affine toWorld = object().LocalToWorld();
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return toWorld;
    const Vec2 origin = camera->WorldToScreen(toWorld.origin);
    // The axes are the screen images of the unit points less that of the origin, so camera and
    // object placement end up in one transform.
    return {camera->WorldToScreen(toWorld.Point({1.f, 0.f})) - origin,
            camera->WorldToScreen(toWorld.Point({0.f, 1.f})) - origin, origin};
}

Box WorldCanvas::CanvasBox() const {
    const Ref<Rect> rect = Get<Rect>();
    if (!rect) return {};
    // A size of 100x20 with its pivot at (0.5, 0) gives a box from (-50, 0) to (50, 20).
    return {-rect->size * rect->pivot, rect->size * (1.f - rect->pivot)};
}

void WorldCanvas::Draw(Painter& painter) const {
    DrawUiTree(object(), painter, object().LocalToWorld(), color);
}

void WorldCanvas::OnEnable() {
    ui().Join(*this, *this);
}

void WorldCanvas::OnDisable() {
    if (UiState* state = world().TryUse<UiState>()) state->Leave(*this);
}

namespace {

// Paints the object's live graphics first and its children over them. An object without a `Rect`,
// or whose `Rect` has no space, ends the branch, children included.
void DrawNode(const Object& object, Painter& painter, Affine toPainter, Color tint, bool greyed) {
    const Rect* rect = object.Get<Rect>().get();
    if (!rect || !rect->Space()) return;
    // A face replaces the sprite of the object's image, which then keeps the look that it had.
    const Sprite* face = nullptr;
    const Color tintBefore = tint;
    const bool greyedBefore = greyed;
    Vec2 sink{0.f};
    if (const Button* button = LiveOn<Button>(object)) {
        if (!button->interactable) {
            if (button->disabledSprite) face = &button->disabledSprite;
            greyed = true;
            tint = tint * button->disabledColor;
        } else if (button->IsPressed()) {
            if (button->pressedSprite) {
                face = &button->pressedSprite;
                sink = button->pressedOffset;
            } else {
                // Shrinks about its middle, wherever its pivot is.
                const Vec2 middle = rect->Local().Center();
                const float scale = button->pressedScale;
                // The shift keeps the middle in place: at x = 10 and scale 0.94 it is 0.6, and 0.6
                // + 9.4 = 10. The children inherit the shrinking through `toPainter`.
                toPainter = toPainter * Affine::From(middle * (1.f - scale), 0.f, Vec2{scale});
            }
            tint = tint * button->pressedColor;
        }
    }
    // Comes after the button, so a focused input's sprite wins over the button's face.
    if (const TextInput* input = LiveOn<TextInput>(object); input && input->focusedSprite && input->IsFocused()) {
        face = &input->focusedSprite;
    }
    const Image* faced = face ? LiveOn<Image>(object) : nullptr;
    for (const auto& component : object.ComponentList()) {
        const auto* graphic = ComponentCast<const Graphic>(component.get());
        if (!graphic || !graphic->IsLive()) continue;
        if (graphic == faced) {
            graphic->Paint({painter, toPainter, rect->Local(), tintBefore, greyedBefore, face});
        } else {
            graphic->Paint({painter, toPainter, rect->Local(), tint, greyed});
        }
    }
    const bool clips = LiveOn<ScrollView>(object) != nullptr;
    // Pushed after the object's own graphics, so only the children are clipped.
    if (clips) painter.PushClip(toPainter.MapBox(rect->Local()));
    for (const auto& child : object.ChildList()) {
        // A child that is a canvas itself is not part of this tree and is left out with all below
        // it.
        if (!child->IsActiveSelf() || child->Get<UiSpace>()) continue;
        // `sink` moves the direct children only; deeper ones follow through their parent's
        // placement.
        const Affine placement =
            Affine::From(Vec2(child->localPosition) + sink, child->localRotation, child->localScale);
        DrawNode(*child, painter, toPainter * placement, tint, greyed);
    }
    if (clips) painter.PopClip();
}

}  // namespace

void DrawUiTree(const Object& root, Painter& painter, const Affine& toPainter, Color tint) {
    DrawNode(root, painter, toPainter, tint, false);
}

float UiBrush::PixelsPerUnit() const {
    // The root of the area scale gives one factor for uneven scaling: 2 by 8 gives 4. Mirroring
    // makes the determinant negative, hence the absolute value.
    return painter.PixelsPerUnit() * std::sqrt(std::abs(toPainter.Determinant()));
}

}  // namespace tv
