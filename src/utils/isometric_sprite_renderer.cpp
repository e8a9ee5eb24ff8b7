#include "utils/isometric_sprite_renderer.hpp"

#include "platform/content/reflect.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace tv {

void IsometricSpriteRenderer::LateUpdate() {
    const int order = SortingOrderAt(object().Position().y);
    object().ForEachInChildren<SpriteRenderer>([&](SpriteRenderer& sprite) {
        if (sprite.IsLive()) sprite.sortingOrder = order;
    });
}

TV_COMPONENT(IsometricSpriteRenderer, Component)

}  // namespace tv
