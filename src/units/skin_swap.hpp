#pragma once

#include <string>

#include "platform/render/sprite.hpp"
#include "platform/scene/object.hpp"

namespace tv {

class Attack90003;
class SpriteRenderer;

/// Dresses an animated unit in another drawing of the same rig: after the animation of every frame, each puppet on
/// its object or below shows the namesake parts of that drawing, and each plain sprite the namesake part of it. A
/// part or sprite that the drawing lacks keeps its own picture. The drawing is loaded once and kept.
class ReSkinAnimation final : public Component {
public:
    std::string spriteSheetName;  ///< The drawing, as `units/90003-gold`.

    void LateUpdate() override;
};

/// Hero 90003's marker, beside its attack component: what the hero's sprite swappers read its super form from.
class Supper__90003 final : public Component {
public:
    Ref<Attack90003> attack90003;

    /// 1 while the super form runs, else 0.
    int Skin() const;
};

/// Switches one sprite of hero 90003 between its normal look and its super look while the super form runs, raised
/// 0.15 units for it. It follows the hero it is part of, so two such heroes in one battle each keep their own look;
/// outside such a hero it never changes.
class ReSkinSprite final : public Component {
public:
    Ref<SpriteRenderer> spriteRenderer;
    Sprite spriteNormal;
    Sprite spriteSupper;
    Ref<Supper__90003> supper;  ///< Its own hero's, found before its first frame.

    void Start() override;
    void LateUpdate() override;
};

}  // namespace tv
