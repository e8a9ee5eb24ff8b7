/*
 * Draws an image as pieces, each pairing a part of the rectangle with the part of the sprite
 * stretched over it. `Paint` draws the pieces whole when the full share shows. Otherwise it cuts
 * each one by the convex regions of the fill and sends all the triangles in one call. The cutting
 * is done in the graphic's own units with y up, and relies on corners running anticlockwise.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/ui/graphic.hpp"
#include "platform/ui/ui_reflect.hpp"

namespace tv {

TV_COMPONENT(Graphic, Component, color, greyed, takesPointer)
TV_COMPONENT(Image, Graphic, sprite, sliced, preserveAspect, fillMethod, fill, fillReversed, SetNativeSize)

namespace {

/// A part of the rectangle and the part of the sprite stretched over it.
struct Piece {
    // `area` is in the graphic's units, and `uv` runs from 0 at the sprite's left and bottom to 1.
    Box area, uv;
};

/// At most eight corners: a rectangle cut by a triangle.
using Polygon = std::vector<Vec2>;

/// The whole sprite, or the nine parts of a nine-slice whose borders keep their size.
std::vector<Piece> Pieces(const Image& image, const Sprite& sprite, Box area) {
    // A 200 by 100 sprite in a 100 by 100 rectangle gets scale min(0.5, 1), so it covers 100 by 50
    // about the centre. An empty sprite would divide by zero and is left out.
    if (image.preserveAspect && sprite && sprite->bounds.Size().x > 0.f && sprite->bounds.Size().y > 0.f) {
        const Vec2 own = sprite->bounds.Size(), room = area.Size();
        const float scale = std::min(room.x / own.x, room.y / own.y);
        area = Box::Around(area.Center(), own * scale);
    }
    const bool sliced =
        image.sliced && sprite && sprite->sliceLeft + sprite->sliceRight + sprite->sliceTop + sprite->sliceBottom > 0.f;
    if (!sliced) return {{area, {{0.f, 0.f}, {1.f, 1.f}}}};

    const Vec2 own = glm::max(sprite->bounds.Size(), Vec2{1e-3f});
    Vec2 low{sprite->sliceLeft, sprite->sliceBottom}, high{sprite->sliceRight, sprite->sliceTop};
    // Borders wider than the rectangle shrink together.
    const Vec2 room = area.Size(), borders = glm::max(low + high, Vec2{1e-3f});
    // Each axis shrinks on its own: borders of 30 and 30 in a width of 40 become 20 each, and the
    // middle column, left without width, is skipped below.
    const Vec2 shrink = glm::min(Vec2{1.f}, room / borders);
    // The cut lines of both grids match by index. A sprite 100 wide with borders 20 and 30, on a
    // width of 300, is cut at 0, 20, 270, 300 and at uv 0, 0.2, 0.7, 1.
    const std::array<Vec2, 4> at = {area.min, area.min + low * shrink, area.max - high * shrink, area.max};
    const std::array<Vec2, 4> uv = {Vec2{0.f}, low / own, Vec2{1.f} - high / own, Vec2{1.f}};
    std::vector<Piece> pieces;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Box part{{at[column].x, at[row].y}, {at[column + 1].x, at[row + 1].y}};
            if (part.Size().x <= 0.f || part.Size().y <= 0.f) continue;
            pieces.push_back({part, {{uv[column].x, uv[row].y}, {uv[column + 1].x, uv[row + 1].y}}});
        }
    }
    return pieces;
}

/// The part of `subject` on the left of every edge of the anticlockwise convex `clip`.
Polygon ClipConvex(Polygon subject, const Polygon& clip) {
    // Each edge cuts what the edges before it left, so the order of the edges does not matter but
    // their direction does.
    for (std::size_t i = 0; i < clip.size() && !subject.empty(); ++i) {
        const Vec2 a = clip[i], b = clip[(i + 1) % clip.size()];
        const auto side = [&](Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
        Polygon kept;
        for (std::size_t j = 0; j < subject.size(); ++j) {
            const Vec2 p = subject[j], q = subject[(j + 1) % subject.size()];
            const float sp = side(p), sq = side(q);
            if (sp >= 0.f) kept.push_back(p);
            // The signs differ here, so the divisor is never zero: sides 3 and -1 put the crossing
            // three quarters of the way to `q`.
            if ((sp >= 0.f) != (sq >= 0.f)) kept.push_back(p + (q - p) * (sp / (sp - sq)));
        }
        subject = std::move(kept);
    }
    return subject;
}

Polygon Corners(const Box& box) {
    return {box.min, {box.max.x, box.min.y}, box.max, {box.min.x, box.max.y}};
}

/// The shown part of the rectangle as convex polygons, each anticlockwise.
std::vector<Polygon> FillRegions(const Image& image, const Box& area, float share) {
    const Vec2 size = area.Size();
    switch (image.fillMethod) {
        case FillMethod::Horizontal:
            return {Corners(image.fillReversed ? Box{{area.max.x - size.x * share, area.min.y}, area.max}
                                               : Box{area.min, {area.min.x + size.x * share, area.max.y}})};
        case FillMethod::Vertical:
            return {Corners(image.fillReversed ? Box{{area.min.x, area.max.y - size.y * share}, area.max}
                                               : Box{area.min, {area.max.x, area.min.y + size.y * share}})};
        case FillMethod::Radial: break;
        case FillMethod::None: return {Corners(area)};
    }
    // A fan about the middle, from straight up, through the corners that the sweep passes, to where it ends.
    const Vec2 middle = area.Center(), half = size * 0.5f;
    // Angles grow anticlockwise with y up, so a clockwise sweep subtracts.
    const float turn = image.fillReversed ? 1.f : -1.f;  // clockwise unless reversed
    const float sweep = share * 2.f * kPi;
    // A ray from the middle leaves the rectangle at the nearer of the side and the top or bottom
    // it heads for.
    const auto edgePoint = [&](float angle) {
        const Vec2 direction{std::cos(angle), std::sin(angle)};
        const float tx = direction.x != 0.f ? half.x / std::abs(direction.x) : INFINITY;
        const float ty = direction.y != 0.f ? half.y / std::abs(direction.y) : INFINITY;
        return middle + direction * std::min(tx, ty);
    };
    std::vector<std::pair<float, Vec2>> rim = {{0.f, edgePoint(kPi / 2.f)},
                                               {sweep, edgePoint(kPi / 2.f + turn * sweep)}};
    for (const Vec2 corner : Corners(area)) {
        const Vec2 d = corner - middle;
        // The angle from straight up to the corner, in the direction of the sweep. In a square,
        // clockwise, the bottom right is at 135 degrees and the top left at -45, which becomes
        // 315. The added turns keep `fmod` from returning a negative angle.
        float along = turn * (std::atan2(d.y, d.x) - kPi / 2.f);
        along = std::fmod(along + 4.f * kPi, 2.f * kPi);
        if (along < sweep) rim.emplace_back(along, corner);
    }
    std::sort(rim.begin(), rim.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Polygon> fan;
    for (std::size_t i = 0; i + 1 < rim.size(); ++i) {
        Polygon triangle = {middle, rim[i].second, rim[i + 1].second};
        // A clockwise sweep yields clockwise triangles, of which `ClipConvex` would keep the wrong
        // side.
        if (turn < 0.f) std::swap(triangle[1], triangle[2]);
        fan.push_back(std::move(triangle));
    }
    return fan;
}

}  // namespace

// Layout adds `size` to the span between the anchors, so the rectangle equals the sprite only
// where the anchors coincide.
void Image::SetNativeSize() {
    if (!sprite) return;
    if (const Ref<Rect> rect = Get<Rect>()) rect->size = sprite->bounds.Size();
}

void Image::Paint(const UiBrush& brush) const {
    const float share = fillMethod == FillMethod::None ? 1.f : FillAmount();
    // Past this point the rectangle has a positive size, which the divisions by it need.
    if (share <= 0.f || brush.area.Size().x <= 0.f || brush.area.Size().y <= 0.f) return;
    const tv::Paint paint = brush.PaintOf(color, greyed);
    // A face replaces only the sprite; slicing, aspect and fill still follow the image's own
    // settings.
    const Sprite& shown = brush.face ? *brush.face : sprite;
    const std::vector<Piece> pieces = Pieces(*this, shown, brush.area);
    if (share >= 1.f) {
        for (const Piece& piece : pieces) brush.painter.DrawRegion(shown, piece.uv, piece.area, brush.toPainter, paint);
        return;
    }
    std::vector<Vertex> vertices;
    for (const Polygon& region : FillRegions(*this, brush.area, share)) {
        for (const Piece& piece : pieces) {
            const Polygon shown = ClipConvex(Corners(piece.area), region);
            const Vec2 span = glm::max(piece.area.Size(), Vec2{1e-6f});
            const auto vertex = [&](Vec2 p) {
                // The uv moves in step with the place in the piece: 10 into a width of 50 with uv
                // 0.2 to 0.7 gives 0.3.
                return Vertex{brush.toPainter.Point(p), piece.uv.min + (p - piece.area.min) / span * piece.uv.Size()};
            };
            // A convex polygon of n corners makes n - 2 triangles about its first; one cut away
            // entirely makes none.
            for (std::size_t i = 1; i + 1 < shown.size(); ++i) {
                vertices.push_back(vertex(shown[0]));
                vertices.push_back(vertex(shown[i]));
                vertices.push_back(vertex(shown[i + 1]));
            }
        }
    }
    if (!vertices.empty()) brush.painter.DrawTriangles(shown, vertices, paint);
}

}  // namespace tv
