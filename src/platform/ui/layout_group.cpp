/*
 * Works out where a row, a column or a grid puts its children, and how large its own rectangle
 * must be to hold them. The layout asks for the fitted size first, then has the children arranged
 * within the padding. Results go only into the children's anchors, sizes and positions, which the
 * layout later turns into placed rectangles. Blocks start at the top left and run down, although y
 * points up.
 */
#include "platform/ui/layout_group.hpp"

#include <cmath>

#include "platform/ui/ui_reflect.hpp"

namespace tv {

TV_RECORD(Padding, left, top, right, bottom)
TV_COMPONENT(LayoutGroup, Component, padding, childAlignment, fitContent)
TV_COMPONENT(RowLayout, LayoutGroup, vertical, spacing, stretchChildren)
TV_COMPONENT(GridLayout, LayoutGroup, cellSize, spacing, columns)

namespace {

Vec2 Padded(const Padding& padding) {
    return {padding.left + padding.right, padding.top + padding.bottom};
}

/// Puts a child's rectangle on `box`, anchored at its parent's bottom left.
void Put(Rect& child, const Box& own, const Box& box) {
    // With both anchors on one point `size` is the whole size, and `position` is the pivot's
    // distance from the parent's corner: a box from -40 to -20, pivot 0.5, in a parent starting at
    // -50, gets 20.
    child.anchorMin = child.anchorMax = Vec2{0.f};
    child.size = box.Size();
    child.position = box.min + box.Size() * child.pivot - own.min;
}

/// Where a block of this size starts, from its top left, within `area`.
Vec2 BlockStart(const Box& area, Vec2 block, Align align) {
    // A block larger than the area makes `room` negative: it then sticks out on the side away from
    // its alignment, or on both when centred.
    const Vec2 room = area.Size() - block, at = AlignPoint(align);
    return {area.min.x + room.x * at.x, area.max.y - room.y * (1.f - at.y)};
}

}  // namespace

Vec2 RowLayout::FitSize(const std::vector<Rect*>& children, Vec2 size) const {
    const int axis = vertical ? 1 : 0;
    // Three children of 50 with spacing 10 and padding 5 at each end give 10 + 20 + 150 = 180. The
    // `max` keeps an empty list from wrapping below zero.
    float length = Padded(padding)[axis] + spacing * float(std::max<std::size_t>(children.size(), 1) - 1);
    for (const Rect* child : children) length += child->size[axis];
    size[axis] = length;
    return size;
}

void RowLayout::Arrange(const std::vector<Rect*>& children, const Box& own, const Box& area) const {
    const int axis = vertical ? 1 : 0, across = 1 - axis;
    float total = spacing * float(std::max<std::size_t>(children.size(), 1) - 1);
    // The block spans the whole area across the row, as each child is aligned on that axis by
    // itself below.
    for (const Rect* child : children) total += child->size[axis];
    Vec2 block = area.Size();
    block[axis] = total;
    const Vec2 start = BlockStart(area, block, childAlignment);
    const float crossRoom = area.Size()[across], crossAt = AlignPoint(childAlignment)[across];

    float cursor = vertical ? start.y : start.x;
    for (Rect* child : children) {
        Vec2 size = child->size;
        if (stretchChildren) size[across] = crossRoom;
        Box box;
        box.min[across] = area.min[across] + (crossRoom - size[across]) * crossAt;
        // The cursor is the next child's top edge in a column, but its left edge in a row.
        box.min[axis] = vertical ? cursor - size.y : cursor;
        box.max = box.min + size;
        Put(*child, own, box);
        cursor += vertical ? -(size.y + spacing) : size.x + spacing;
    }
}

int GridLayout::Columns(std::size_t count, float width) const {
    if (columns > 0) return columns;
    // The last cell needs no spacing after it, so one is added to the width: 320 with cells of 100
    // and spacing 10 gives 330 / 110 = 3.
    const int fit = ToInt(std::floor((width + spacing.x) / std::max(cellSize.x + spacing.x, 1e-3f)));
    return std::max(1, std::min(fit, int(std::max<std::size_t>(count, 1))));
}

Vec2 GridLayout::FitSize(const std::vector<Rect*>& children, Vec2 size) const {
    const int across = Columns(children.size(), size.x - Padded(padding).x);
    // Rounds up, so 7 children in 3 columns take 3 rows.
    const int rows = int((children.size() + across - 1) / across);
    size.y = Padded(padding).y + float(rows) * cellSize.y + float(std::max(rows - 1, 0)) * spacing.y;
    // Without a set number of columns the width decides the columns, so it is left as it is.
    if (columns > 0) size.x = Padded(padding).x + float(across) * cellSize.x + float(across - 1) * spacing.x;
    return size;
}

void GridLayout::Arrange(const std::vector<Rect*>& children, const Box& own, const Box& area) const {
    if (children.empty()) return;
    const int across = Columns(children.size(), area.Size().x);
    // A single short row is aligned by the cells it fills, not by all its columns.
    const int used = std::min(across, int(children.size()));
    const int rows = int((children.size() + across - 1) / across);
    const Vec2 step = cellSize + spacing;
    const Vec2 block{float(used) * step.x - spacing.x, float(rows) * step.y - spacing.y};
    const Vec2 start = BlockStart(area, block, childAlignment);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int column = int(i) % across, row = int(i) / across;
        const Vec2 min{start.x + float(column) * step.x, start.y - float(row) * step.y - cellSize.y};
        Put(*children[i], own, {min, min + cellSize});
    }
}

}  // namespace tv
