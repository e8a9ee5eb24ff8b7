#include "units/skin_swap.hpp"

#include <string_view>

#include "attacks/hero_attacks_3.hpp"
#include "platform/animation/puppet.hpp"
#include "platform/content/reflect.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace tv {

TV_COMPONENT(ReSkinAnimation, Component, spriteSheetName)
TV_COMPONENT(Supper__90003, Component, attack90003)
TV_COMPONENT(ReSkinSprite, Component, spriteRenderer, spriteNormal, spriteSupper)

namespace {

/// Where the switched sprite stands during the super form, local units above its place.
constexpr float kSuperLift = 0.15f;

/// The part's name of a sprite path: `head` of `units/90003#head`; empty for a whole picture.
std::string_view PartName(std::string_view path) {
    const std::size_t hash = path.find('#');
    return hash == std::string_view::npos ? std::string_view{} : path.substr(hash + 1);
}

}  // namespace

void ReSkinAnimation::LateUpdate() {
    // The store keeps a drawing once loaded, so asking every frame is a lookup.
    const SpriteSheet* skin = SpriteSheet::Load(spriteSheetName);
    if (!skin) return;
    object().ForEachInChildren<Puppet>([skin](Puppet& puppet) { puppet.SetSkin(skin); });
    object().ForEachInChildren<SpriteRenderer>([skin](SpriteRenderer& renderer) {
        if (!renderer.sprite) return;
        const std::string_view name = PartName(renderer.sprite->path);
        if (name.empty()) return;
        for (const SpriteSheet::Part& part : skin->parts) {
            if (part.name != name) continue;
            renderer.sprite = part.sprite;
            return;
        }
    });
}

int Supper__90003::Skin() const {
    return attack90003 ? attack90003->skin : 0;
}

void ReSkinSprite::Start() {
    // The hero this sprite belongs to, not whichever such hero came last.
    if (!supper) supper = object().GetInParents<Supper__90003>();
}

void ReSkinSprite::LateUpdate() {
    if (!supper) return;
    const bool super = supper->Skin() != 0;
    object().SetLocalPosition(Vec2{0.f, super ? kSuperLift : 0.f});
    if (spriteRenderer) spriteRenderer->sprite = super ? spriteSupper : spriteNormal;
}

}  // namespace tv
