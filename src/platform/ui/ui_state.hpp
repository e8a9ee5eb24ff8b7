#pragma once

// The running world's UI, for the UI's own files: its canvases, what takes the pointer, and the press in progress.

#include <optional>
#include <vector>

#include "platform/scene/world.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/pointer.hpp"

namespace tv {

class TextInput;

/// A graphic that takes the pointer, as the last layout left it.
struct UiHit {
    Ref<Graphic> graphic;
    Affine toLocal;  ///< The canvas's units to the graphic's.
    Box area;
    std::optional<Box> clip;  ///< In the canvas's units: scroll views above it show only this.
};

struct UiSpaceEntry {
    Ref<UiSpace> space;
    Component* component = nullptr;  ///< The same, as a component.
    std::vector<UiHit> hits;         ///< In drawing order.
};

/// A press of the pointer that began on the UI.
struct UiPress {
    Ref<Graphic> graphic;
    Ref<PointerTarget> target;
    Ref<PointerTarget> dragger;
    Vec2 start{0.f}, last{0.f};  ///< Screen pixels.
    bool dragging = false;
};

/// A world service, made when the first canvas is switched on.
class UiState {
public:
    UiState();

    void Join(UiSpace& space, Component& component);
    void Leave(const UiSpace& space);

    /// The topmost graphic that takes the pointer at a screen point; on one canvas only if given.
    Graphic* Hit(Vec2 screenPoint, const UiSpace* only = nullptr) const;
    /// The canvases, topmost first.
    std::vector<const UiSpaceEntry*> TopFirst() const;

    std::vector<UiSpaceEntry> spaces;
    std::optional<UiPress> press;
    Ref<TextInput> focused;
    bool pointerOverUi = false;
};

UiState& ui();

/// The first live component of the object that is a `T`.
template <class T>
T* LiveOn(const Object& object) {
    for (const auto& component : object.ComponentList()) {
        if (auto* match = ComponentCast<T>(component.get()); match && component->IsLive()) return match;
    }
    return nullptr;
}

inline bool IsSelfOrBelow(const Object& object, const Object& ancestor) {
    return &object == &ancestor || object.IsWithin(ancestor);
}

/// The units of a space at a screen point.
Vec2 ScreenToSpace(const UiSpace& space, Vec2 screenPoint);

/// Draws a canvas's tree: `toPainter` maps the canvas's units to the painter's.
void DrawUiTree(const Object& root, Painter& painter, const Affine& toPainter, Color tint);

/// Lays out every canvas: the work of `Phase::Layout`. Its steps reach what only the layout writes.
struct UiLayout {
    struct Walk;

    static void Run(UiState& state);

    static Rect& RectOf(Object& object);
    static std::vector<Rect*> ChildRects(const Object& object);
    /// Its rectangle within its parent's, and its placement.
    static void Place(Object& object, Rect& rect, const Rect& parent);
    /// What its components set, then its children.
    static void Arrange(Object& object, Rect& rect, Walk& walk);
    static void ArrangeChildren(Object& object, Rect& rect, Walk& walk);
    static void PlaceOverCamera(const Canvas& canvas);
};

/// Hands this frame's pointer and typing to the UI: the work of `Phase::Input`, after the input itself.
struct UiPointer {
    static void Step(UiState& state);
    static void Type(TextInput& input, const std::string& typed, bool backspace, bool enter);
};

}  // namespace tv
