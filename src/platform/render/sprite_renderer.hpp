#pragma once

#include "platform/render/renderer.hpp"
#include "platform/render/sprite.hpp"

namespace tv {

/// Draws one sprite with its pivot on the object.
class SpriteRenderer final : public Renderer {
public:
    Sprite sprite;
    bool flipX = false;
    bool additive = false;

    void Draw(Painter& painter) const override;
};

}  // namespace tv
