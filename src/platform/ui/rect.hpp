#pragma once

#include "platform/scene/object.hpp"

namespace tv {

class UiSpace;

/// Where a thing sits in a rectangle, or which corner or edge of it a thing starts from.
enum class Align { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// (0, 0) for the bottom left of a rectangle, (1, 1) for its top right.
Vec2 AlignPoint(Align align);

/// The rectangle of an object below a canvas, in units of UI: the design screen is 960 x 640 of them.
///
/// An anchor is a point of the parent's rectangle, (0, 0) at its bottom left and (1, 1) at its top right. With both
/// anchors on one point, `size` is the rectangle's size and `position` the pivot's offset from that point. With the
/// anchors apart, the rectangle stretches with its parent and `size` is added to the span between them.
///
/// The layout runs after late updates and writes the object's local position from these fields, so a UI object moves
/// through `position`; its own rotation and scale turn and scale it about the pivot.
///
/// An object below a canvas that has none is given one that keeps the object's own placement: its rectangle is its
/// parent's, moved by the object's local position. A group of objects needs no `Rect` of its own. A child of a
/// layout group is placed by the group all the same.
class Rect final : public Component {
public:
    Vec2 anchorMin{0.5f}, anchorMax{0.5f};
    /// The point of the rectangle that `position` places, and that rotation and scale turn about.
    Vec2 pivot{0.5f};
    Vec2 position{0.f};
    Vec2 size{100.f};

    /// Both anchors and the pivot at one point, such as the top right corner: `position` then counts from there.
    void AnchorAt(Align align);
    void Stretch();

    /// As last laid out: the rectangle around the pivot, in its own units.
    const Box& Local() const { return local_; }
    Vec2 Size() const { return local_.Size(); }
    /// As last laid out: its own units to its canvas's; none before the first layout.
    const Affine& ToCanvas() const { return toCanvas_; }
    /// The canvas it was last laid out in; none before the first layout.
    Ref<UiSpace> Space() const { return space_; }

    /// Around the rectangle, in screen pixels from the bottom left; a world canvas is seen by the main camera.
    Box ScreenBox() const;
    Vec2 ScreenCenter() const { return ScreenBox().Center(); }

    /// Changes `position` so that the pivot comes to this world point, the parent staying where it was last laid out.
    void SetWorldPosition(Vec2 point);

private:
    friend struct UiLayout;

    Box local_;
    Affine toCanvas_;
    Ref<UiSpace> space_;
    bool followsObject_ = false;  ///< Given by the layout to an object that had none.
};

/// Lets content and buttons show and hide an object: `onClick: dialog.Hide`.
class Visibility final : public Component {
public:
    void Show() { object().SetActive(true); }
    void Hide() { object().SetActive(false); }
    void Toggle() { object().SetActive(!object().IsActiveSelf()); }
};

}  // namespace tv
