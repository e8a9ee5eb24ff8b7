#pragma once

#include <cstdint>
#include <span>

#include "platform/render/sprite.hpp"

namespace tv {

struct Paint {
    Color color;
    bool greyed = false;
    bool additive = false;
};

struct Vertex {
    Vec2 position;  ///< In the world.
    Vec2 uv;        ///< Within the sprite: (0, 0) is its bottom left and (1, 1) its top right.
};

/// Collects one camera's triangles into as few draw calls as it can. A sprite that is none paints plain colour.
class Painter {
public:
    virtual ~Painter() = default;

    /// The whole sprite. `toWorld` maps units of art around its pivot.
    virtual void Draw(const Sprite& sprite, const Affine& toWorld, const Paint& paint) = 0;
    /// The `uv` part of the sprite, stretched over `area`.
    virtual void DrawRegion(const Sprite& sprite, Box uv, Box area, const Affine& toWorld, const Paint& paint) = 0;
    virtual void DrawTriangles(const Sprite& sprite, std::span<const Vertex> vertices, const Paint& paint) = 0;

    /// Nothing shows outside this world rectangle until it is popped. Clips nest.
    virtual void PushClip(Box area) = 0;
    virtual void PopClip() = 0;

    /// The part of the world in view.
    virtual Box View() const = 0;
    /// Device pixels to a world unit, for making glyphs as sharp as the screen.
    virtual float PixelsPerUnit() const = 0;
};

/// A picture made at run time, such as a glyph: rows from the top, four bytes a pixel, not premultiplied. Its bounds
/// are its size in pixels, with the pivot at the bottom left.
Sprite MakeSprite(int width, int height, std::span<const std::uint8_t> rgba);
/// The same, packed with others of its kind into shared run-time pages, so that such sprites drawn one after another
/// (the glyphs of a text) draw in one call. Kept for the life of the process.
Sprite MakePagedSprite(int width, int height, std::span<const std::uint8_t> rgba);

}  // namespace tv
