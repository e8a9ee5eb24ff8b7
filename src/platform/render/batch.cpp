/*
 * Turns sprites and loose triangles into device-pixel vertices, gathered into as few draw commands
 * as the overlaps allow. `Draw` goes through `DrawRegion`, which, like `DrawTriangles`, maps its
 * corners and hands them to `Emit`. `Emit` drops what misses the clip, asks `Joinable` for an
 * earlier command or appends a new one, and notes the covered area with `Cover`. The top of the
 * clip stack rules each draw, so `Begin` has to come first: until then the only clip is empty and
 * nothing is emitted.
 */
#include "platform/render/batch.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/log.hpp"
#include "platform/render/picture.hpp"

namespace tv {
namespace {

std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(RoundToInt(Clamp01(channel) * 255.f));
}

std::array<std::uint8_t, 4> ToBytes(const Paint& paint) {
    Color color = paint.color;
    // The weights add up to 1, so white stays white; pure red becomes 0.299 in all three channels,
    // which is byte 76.
    if (paint.greyed) {
        const float grey = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
        color = {grey, grey, grey, color.a};
    }
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

/// The smallest box around the corners of `area` carried by `map`.
Box MapBox(const Affine& map, Box area) {
    // All four corners are needed because a map that turns or flips can make any of them the
    // outermost.
    const Vec2 corners[] = {map.Point(area.min), map.Point({area.max.x, area.min.y}), map.Point(area.max),
                            map.Point({area.min.x, area.max.y})};
    Box bounds{corners[0], corners[0]};
    for (const Vec2& corner : corners) {
        bounds.min = glm::min(bounds.min, corner);
        bounds.max = glm::max(bounds.max, corner);
    }
    return bounds;
}

// Rounds the edges, not the width, so that boxes sharing an edge still meet without a gap. From
// 0.4 to 2.6 gives x 0 and width 3, where rounding the width of 2.2 would give 2.
PixelRect ToPixels(Box box) {
    const int x = RoundToInt(box.min.x), y = RoundToInt(box.min.y);
    return {x, y, RoundToInt(box.max.x) - x, RoundToInt(box.max.y) - y};
}

Box ToBox(const PixelRect& rect) {
    return {{static_cast<float>(rect.x), static_cast<float>(rect.y)},
            {static_cast<float>(rect.x + rect.width), static_cast<float>(rect.y + rect.height)}};
}

}  // namespace

// Rectangles that don't meet give a size of 0, never a negative one: 0 to 10 against 20 to 30 has
// left 20, right 10 and width 0.
PixelRect PixelRect::Intersection(const PixelRect& other) const {
    const int left = std::max(x, other.x), top = std::max(y, other.y);
    const int right = std::min(x + width, other.x + other.width), bottom = std::min(y + height, other.y + other.height);
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

void BatchPainter::Begin(const Affine& toDevice, PixelRect clip) {
    toDevice_ = toDevice;
    clips_.assign(1, clip);
    view_ = MapBox(toDevice.Inverse(), ToBox(clip));
    // The determinant is the scale of areas, so its root is the scale of lengths. A flipped y
    // makes it negative: scales 2 and -2 give -4, hence 2 pixels per unit.
    pixelsPerUnit_ = std::sqrt(std::abs(toDevice.Determinant()));
}

// Takes `area` as it is, without cutting it to the current clip.
void BatchPainter::Clear(PixelRect area, Color color) {
    if (area.Empty()) return;
    list_.commands.push_back({.kind = DrawCommand::Kind::Clear, .clip = area, .color = color});
}

void BatchPainter::Draw(const Sprite& sprite, const Affine& toWorld, const Paint& paint) {
    if (sprite) DrawRegion(sprite, {{0.f, 0.f}, {1.f, 1.f}}, sprite->bounds, toWorld, paint);
}

void BatchPainter::DrawRegion(const Sprite& sprite, Box uv, Box area, const Affine& toWorld, const Paint& paint) {
    const Affine map = toDevice_ * toWorld;
    const Vertex corners[] = {
        {map.Point(area.min), uv.min},
        {map.Point({area.max.x, area.min.y}), {uv.max.x, uv.min.y}},
        {map.Point(area.max), uv.max},
        {map.Point({area.min.x, area.max.y}), {uv.min.x, uv.max.y}},
    };
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const Vertex triangles[] = {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]};
    Emit(sprite.operator->(), triangles, paint);
}

void BatchPainter::DrawTriangles(const Sprite& sprite, std::span<const Vertex> vertices, const Paint& paint) {
    if (vertices.size() % 3 != 0) {
        Log::Fault(fmt::format("{} vertices do not make whole triangles", vertices.size()));
        // Drops the one or two vertices left over, so that every three in a command still make a
        // triangle: of 7, the first 6 are kept.
        vertices = vertices.first(vertices.size() - vertices.size() % 3);
    }
    scratch_.assign(vertices.begin(), vertices.end());
    for (Vertex& corner : scratch_) corner.position = toDevice_.Point(corner.position);
    Emit(sprite.operator->(), scratch_, paint);
}

void BatchPainter::Emit(const SpriteData* sprite, std::span<const Vertex> corners, const Paint& paint) {
    const PixelRect& clip = clips_.back();
    if (corners.empty() || clip.Empty()) return;
    // A sprite without a picture draws nothing, while no sprite at all goes on and paints plain
    // colour.
    if (sprite && !sprite->picture) return;

    Box bounds{corners[0].position, corners[0].position};
    for (const Vertex& corner : corners) {
        bounds.min = glm::min(bounds.min, corner.position);
        bounds.max = glm::max(bounds.max, corner.position);
    }
    const Box shown = ToBox(clip);
    if (!bounds.Overlaps(shown)) return;
    // Only the part within the clip counts as covered, so hidden parts don't keep later draws from
    // joining.
    bounds = {glm::max(bounds.min, shown.min), glm::min(bounds.max, shown.max)};

    static const std::shared_ptr<const Picture> plain;
    const std::shared_ptr<const Picture>& picture = sprite ? sprite->picture : plain;
    DrawCommand* command = Joinable(picture, paint, clip, bounds);
    if (!command) {
        // The pointer holds only until the next command is appended, which may move the list's
        // storage.
        command = &list_.commands.emplace_back(
            DrawCommand{.clip = clip, .picture = picture, .greyed = paint.greyed, .additive = paint.additive});
    }
    Cover(*command, bounds);

    const auto color = ToBytes(paint);
    // A plain draw that joined a picture's command uses a box of no size at the white texel, so
    // every vertex samples that one spot.
    const Box area = sprite ? sprite->area
                     : command->picture && command->picture->white
                         ? Box{*command->picture->white, *command->picture->white}
                         : Box{};
    for (const Vertex& corner : corners) {
        // `uv` runs upwards and texels downwards, hence the flip: in an area from y 10 to 30, a
        // `uv.y` of 0.25 lands at 10 + 0.75 * 20 = 25.
        const Vec2 texel = area.min + Vec2{corner.uv.x, 1.f - corner.uv.y} * area.Size();
        command->vertices.push_back({corner.position, texel, color});
    }
}

DrawCommand* BatchPainter::Joinable(const std::shared_ptr<const Picture>& picture, const Paint& paint,
                                    const PixelRect& clip, Box bounds) {
    std::vector<DrawCommand>& commands = list_.commands;
    // Far enough back to gather a frame's pictures, near enough that a crowded frame costs little.
    constexpr std::size_t kLookBack = 48;
    // Goes from the newest command back. Joining an older one draws the triangles before
    // everything after it, so the search ends at a clear or at the first command of another look
    // that they overlap.
    for (std::size_t back = 0; back < commands.size() && back < kLookBack; ++back) {
        DrawCommand& command = commands[commands.size() - 1 - back];
        if (command.kind == DrawCommand::Kind::Clear) return nullptr;
        // Plain triangles can join a picture that has a white texel, but a picture's triangles
        // can't join a plain command.
        const bool sameLook = command.picture == picture || (!picture && command.picture && command.picture->white);
        if (sameLook && command.greyed == paint.greyed && command.additive == paint.additive && command.clip == clip) {
            return &command;
        }
        if (std::ranges::any_of(command.covers, [&](const Box& cover) { return cover.Overlaps(bounds); })) {
            return nullptr;
        }
    }
    return nullptr;
}

// Compares with the last box only. A grown box may take in ground that nothing was drawn on, which
// can cost a join but never the right order; draws far apart keep separate boxes, so the space
// between them stays free.
void BatchPainter::Cover(DrawCommand& command, Box bounds) {
    if (!command.covers.empty() && command.covers.back().Overlaps(bounds)) {
        Box& last = command.covers.back();
        last = {glm::min(last.min, bounds.min), glm::max(last.max, bounds.max)};
    } else {
        command.covers.push_back(bounds);
    }
}

// Cut to the clip below it, so a nested clip can only shrink. A turned area clips to the box
// around it. An empty result is pushed too, which keeps pushes and pops paired.
void BatchPainter::PushClip(Box area) {
    clips_.push_back(clips_.back().Intersection(ToPixels(MapBox(toDevice_, area))));
}

void BatchPainter::PopClip() {
    // The clip from `Begin` stays at the bottom, because `Emit` and `PushClip` read the top
    // without checking.
    if (clips_.size() > 1) {
        clips_.pop_back();
    } else {
        Log::Fault("a clip was popped that was never pushed");
    }
}

}  // namespace tv
