/*
 * Lays out each canvas from its root down, turning anchors, sizes and positions into rectangles in
 * canvas units, and collects the graphics that take the pointer. An object is placed before its
 * components and children are arranged, since they work from its finished rectangle. Layout groups
 * write their children's anchors and positions first, and the ordinary placement then carries them
 * out. Scroll views narrow the clip for what lies below them.
 */
#include "platform/render/camera.hpp"
#include "platform/scene/time.hpp"
#include "platform/ui/layout_group.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text_input.hpp"
#include "platform/ui/ui_state.hpp"

namespace tv {
namespace {

Box Intersection(const Box& a, const Box& b) {
    return {glm::max(a.min, b.min), glm::max(glm::max(a.min, b.min), glm::min(a.max, b.max))};
}

}  // namespace

// What one canvas's walk carries down the tree. `hits` fills in tree order, parents before
// children, and `clip` is in canvas units, with no value where nothing clips.
struct UiLayout::Walk {
    Ref<UiSpace> space;
    std::vector<UiHit>& hits;
    std::optional<Box> clip;
};

// An object without a `Rect` gets one that takes over its parent's area and keeps the object's own
// transform, so plain objects can stand between UI ones.
Rect& UiLayout::RectOf(Object& object) {
    if (Rect* rect = object.Get<Rect>().get()) return *rect;
    Rect& rect = *object.Add<Rect>();
    rect.followsObject_ = true;
    return rect;
}

std::vector<Rect*> UiLayout::ChildRects(const Object& object) {
    std::vector<Rect*> children;
    for (const auto& child : object.ChildList()) {
        if (child->IsActiveSelf() && !child->Get<UiSpace>()) children.push_back(&RectOf(*child));
    }
    return children;
}

void UiLayout::Place(Object& object, Rect& rect, const Rect& parent) {
    const Box& area = parent.local_;
    rect.space_ = parent.space_;
    if (rect.followsObject_) {
        rect.local_ = area;
        rect.toCanvas_ = parent.toCanvas_ * Affine::From(object.localPosition, object.localRotation, object.localScale);
        return;
    }
    // The anchors' span is the base that `size` adds to: anchors 0 and 1 in a parent 400 wide with
    // a size of -20 give a width of 380.
    const Vec2 span = (rect.anchorMax - rect.anchorMin) * area.Size();
    if (const LayoutGroup* group = LiveOn<LayoutGroup>(object); group && group->fitContent) {
        // `FitSize` works with the full size, while `size` holds only what goes beyond the span.
        // The children are not placed yet, so their sizes count as they stand now.
        rect.size = group->FitSize(ChildRects(object), glm::max(span + rect.size, Vec2{0.f})) - span;
    }
    const Vec2 from = area.min + rect.anchorMin * area.Size();
    const Vec2 size = glm::max(span + rect.size, Vec2{0.f});
    const Vec2 pivot = from + span * rect.pivot + rect.position;
    // The pivot is the origin of the rectangle's own units, so the object's rotation and scale act
    // about it.
    rect.local_ = {-size * rect.pivot, size * (1.f - rect.pivot)};
    object.SetLocalPosition(pivot);
    rect.toCanvas_ = parent.toCanvas_ * Affine::From(pivot, object.localRotation, object.localScale);
}

void UiLayout::Arrange(Object& object, Rect& rect, Walk& walk) {
    // An input fills its label before the label is laid out.
    if (TextInput* input = LiveOn<TextInput>(object)) input->Show();
    for (const auto& component : object.ComponentList()) {
        if (!component->IsLive()) continue;
        if (auto* text = ComponentCast<Text>(component.get())) text->Arrange(rect.local_);
        if (auto* slider = ComponentCast<Slider>(component.get())) slider->Arrange();
        if (auto* graphic = ComponentCast<Graphic>(component.get()); graphic && graphic->takesPointer) {
            // These hits carry the clip from above, because a scroll view on this object narrows
            // it only further down.
            walk.hits.push_back({graphic, rect.toCanvas_.Inverse(), rect.local_, walk.clip});
        }
    }
    if (const LayoutGroup* group = LiveOn<LayoutGroup>(object)) {
        const Padding& pad = group->padding;
        const std::vector<Rect*> children = ChildRects(object);
        for (Rect* child : children) child->followsObject_ = false;  // the group places them
        // This only sets the children's rectangles; `ArrangeChildren` below reads them, so it has
        // to run afterwards.
        group->Arrange(children, rect.local_,
                       {rect.local_.min + Vec2{pad.left, pad.bottom}, rect.local_.max - Vec2{pad.right, pad.top}});
    }

    ScrollView* scroll = LiveOn<ScrollView>(object);
    if (!scroll) return ArrangeChildren(object, rect, walk);

    scroll->Glide(Time::kStep);
    scroll->ArrangeScrollbar();
    const std::optional<Box> outer = walk.clip;
    const Box window = rect.toCanvas_.MapBox(rect.local_);
    // A view inside another shows only where both windows overlap.
    walk.clip = outer ? Intersection(*outer, window) : window;
    const std::size_t hitsBefore = walk.hits.size();
    ArrangeChildren(object, rect, walk);
    // Now that the content has its size, a position asked for or a content that shrank may move it.
    if (scroll->ApplyPending()) {
        // The second walk adds the content's hits again, so those of the first, at the old
        // position, are dropped.
        walk.hits.resize(hitsBefore);
        ArrangeChildren(object, rect, walk);
    }
    // Siblings that come later must not be clipped by this view.
    walk.clip = outer;
}

void UiLayout::ArrangeChildren(Object& object, Rect& rect, Walk& walk) {
    for (const auto& child : object.ChildList()) {
        // A canvas further down is laid out by `Run` as a space of its own.
        if (!child->IsActiveSelf() || child->Get<UiSpace>()) continue;
        Rect& childRect = RectOf(*child);
        Place(*child, childRect, rect);
        Arrange(*child, childRect, walk);
    }
}

void UiLayout::PlaceOverCamera(const Canvas& canvas) {
    Object& object = canvas.object();
    Vec2 origin{0.f};
    float scale = 1.f / kPixelsPerUnit;
    if (const Ref<Camera> camera = Camera::Main()) {
        const Affine toScreen = canvas.CanvasToScreen();
        origin = camera->ScreenToWorld(toScreen.origin);
        // The world length of one canvas unit, measured between two mapped points.
        scale = Distance(origin, camera->ScreenToWorld(toScreen.Point({1.f, 0.f})));
    }
    const Ref<Object> parent = object.Parent();
    const Vec2 parentScale = parent ? parent->WorldScale() : Vec2{1.f};
    object.SetPosition(origin);
    // Undoes the parent's rotation and scale: a wanted scale of 0.01 under a parent scaled by 2 is
    // set as 0.005.
    object.SetLocalRotation(parent ? -parent->Rotation() : 0.f);
    object.SetLocalScale(Vec2{scale} / parentScale);
}

void UiLayout::Run(UiState& state) {
    // By index, and into a list of its own: laying out may switch on a canvas, which joins the list.
    for (std::size_t i = 0; i < state.spaces.size(); ++i) {
        const Ref<UiSpace> space = state.spaces[i].space;
        if (!space) continue;
        Component& component = *state.spaces[i].component;
        Rect& rect = RectOf(component.object());
        if (const auto* canvas = ComponentCast<Canvas>(&component)) PlaceOverCamera(*canvas);
        rect.local_ = space->CanvasBox();
        rect.toCanvas_ = Affine{};
        rect.space_ = space;
        std::vector<UiHit> hits;
        Walk walk{space, hits, std::nullopt};
        Arrange(component.object(), rect, walk);
        // Looked up again by space, since the list may have grown during the walk. Until here the
        // entry keeps the hits of the layout before.
        for (UiSpaceEntry& entry : state.spaces) {
            if (entry.space == space) entry.hits = std::move(hits);
        }
    }
}

void LayOutUi() {
    UiLayout::Run(ui());
}

}  // namespace tv
