/*
 * Draws a sprite at its object's place, scaling art units to world units first; flipX mirrors it
 * about its pivot, before the object's own mapping applies.
 */
#include "platform/render/sprite_renderer.hpp"

#include "platform/content/reflect.hpp"
#include "platform/render/painter.hpp"

namespace tv {

TV_COMPONENT(SpriteRenderer, Renderer, sprite, flipX, additive)

void SpriteRenderer::Draw(Painter& painter) const {
    if (!sprite) return;
    const float scale = 1.f / kPixelsPerUnit;
    const Affine art{{flipX ? -scale : scale, 0.f}, {0.f, scale}};
    painter.Draw(sprite, object().LocalToWorld() * art, {.color = color, .additive = additive});
}

}  // namespace tv
