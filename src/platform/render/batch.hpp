#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/painter.hpp"

namespace tv {

struct Picture;

/// Device pixels from the top left of the screen, y down.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    PixelRect Intersection(const PixelRect& other) const;
    bool operator==(const PixelRect&) const = default;
};

/// A corner of a triangle on its way to the screen.
struct DeviceVertex {
    Vec2 position;  ///< In device pixels from the top left, y down.
    Vec2 texel;     ///< In the picture's pixels from its top left.
    std::array<std::uint8_t, 4> color;
};

/// One step of a frame: a clear, or triangles of one picture and paint within one clip.
struct DrawCommand {
    enum class Kind { Clear, Triangles } kind = Kind::Triangles;
    PixelRect clip;                          ///< Nothing shows outside it; a clear fills it.
    Color color;                             ///< Of a clear.
    std::shared_ptr<const Picture> picture;  ///< None paints the vertex colours alone.
    bool greyed = false, additive = false;
    std::vector<DeviceVertex> vertices;  ///< Every three make a triangle.
    /// What the triangles cover on screen in device pixels, within the clip: boxes of the draws, each grown over
    /// the draws that overlapped it as they came. A later draw that meets none of them may be drawn before them.
    std::vector<Box> covers;
};

/// Everything that one frame draws, in order.
struct DrawList {
    std::vector<DrawCommand> commands;

    void Clear() { commands.clear(); }
};

/// Paints into a draw list, in as few commands as keeps the picture the same. Triangles with the picture, paint and
/// clip of an earlier command join it, as long as they overlap nothing drawn after it: pixels that nothing else
/// touches come out the same in any order. Triangles wholly outside the clip are left out.
class BatchPainter final : public Painter {
public:
    explicit BatchPainter(DrawList& list) : list_(list) {}

    /// From now on, points go to device pixels by `toDevice` and show only within `clip`. Drops leftover clips.
    void Begin(const Affine& toDevice, PixelRect clip);
    void Clear(PixelRect area, Color color);
    /// Clips pushed and not yet popped.
    int ClipDepth() const { return static_cast<int>(clips_.size()) - 1; }

    void Draw(const Sprite& sprite, const Affine& toWorld, const Paint& paint) override;
    void DrawRegion(const Sprite& sprite, Box uv, Box area, const Affine& toWorld, const Paint& paint) override;
    void DrawTriangles(const Sprite& sprite, std::span<const Vertex> vertices, const Paint& paint) override;
    void PushClip(Box area) override;
    void PopClip() override;
    Box View() const override { return view_; }
    float PixelsPerUnit() const override { return pixelsPerUnit_; }

private:
    /// Adds triangles whose positions are already in device pixels.
    void Emit(const SpriteData* sprite, std::span<const Vertex> corners, const Paint& paint);
    /// The command that triangles of this look, covering `bounds`, may join without changing the picture, if any.
    DrawCommand* Joinable(const std::shared_ptr<const Picture>& picture, const Paint& paint, const PixelRect& clip,
                          Box bounds);
    static void Cover(DrawCommand& command, Box bounds);

    DrawList& list_;
    Affine toDevice_;
    std::vector<PixelRect> clips_{PixelRect{}};
    std::vector<Vertex> scratch_;
    Box view_;
    float pixelsPerUnit_ = 1.f;
};

}  // namespace tv
