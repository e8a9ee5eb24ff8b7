/*
 * Gives the live sprites and puppets under an object one shared sorting order, recomputed each
 * frame from the object's own y, so its parts are not sorted by their separate heights.
 */
#include "utils/isometric_sprite_renderer.hpp"

#include "platform/animation/puppet.hpp"
#include "platform/content/reflect.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace tv {

void IsometricSpriteRenderer::LateUpdate() {
    const int order = SortingOrderAt(object().Position().y);
    object().ForEachInChildren<Renderer>([&](Renderer& renderer) {
        const bool sprite = ComponentCast<SpriteRenderer>(&renderer) || ComponentCast<Puppet>(&renderer);
        if (sprite && renderer.IsLive()) renderer.sortingOrder = order;
    });
}

TV_COMPONENT(IsometricSpriteRenderer, Component)

}  // namespace tv
