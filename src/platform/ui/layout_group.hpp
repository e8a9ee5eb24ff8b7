#pragma once

#include "platform/ui/rect.hpp"

namespace tv {

/// Room kept free inside a rectangle's edges, in units.
struct Padding {
    float left = 0.f, top = 0.f, right = 0.f, bottom = 0.f;
};

/// Places the active children of its object. It sets their anchors and positions (and, when it stretches them, their
/// sizes) at every layout, so those of a child are its to set.
class LayoutGroup : public Component {
public:
    Padding padding;
    /// Where the children stand as a whole when they take less room than there is.
    Align childAlignment = Align::TopLeft;
    /// Grows or shrinks its own rectangle to hold the children: along the row, or the grid's height.
    bool fitContent = false;

private:
    friend struct UiLayout;

    /// The size its own rectangle must have to hold the children, on the axes that it fits.
    virtual Vec2 FitSize(const std::vector<Rect*>& children, Vec2 size) const = 0;
    /// `own` is its rectangle and `area` the part of it within the padding.
    virtual void Arrange(const std::vector<Rect*>& children, const Box& own, const Box& area) const = 0;
};

/// The children one after another, in tree order: from the left, or from the top in a column.
class RowLayout final : public LayoutGroup {
public:
    bool vertical = false;
    float spacing = 0.f;
    /// Makes each child as wide as the column, or as high as the row.
    bool stretchChildren = false;

private:
    Vec2 FitSize(const std::vector<Rect*>& children, Vec2 size) const override;
    void Arrange(const std::vector<Rect*>& children, const Box& own, const Box& area) const override;
};

/// The children in cells of one size, row by row from the top left.
class GridLayout final : public LayoutGroup {
public:
    Vec2 cellSize{100.f};
    Vec2 spacing{0.f};
    /// 0 for as many as fit across.
    int columns = 0;

private:
    int Columns(std::size_t count, float width) const;
    Vec2 FitSize(const std::vector<Rect*>& children, Vec2 size) const override;
    void Arrange(const std::vector<Rect*>& children, const Box& own, const Box& area) const override;
};

}  // namespace tv
