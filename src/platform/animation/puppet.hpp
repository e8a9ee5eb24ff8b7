#pragma once

#include <string_view>
#include <vector>

#include "platform/render/renderer.hpp"
#include "platform/render/sprite.hpp"

namespace tv {

/// A drawing whose parts a puppet is made of. In content, its path: `units/knight`. Reading it builds the part
/// objects at once, so that references later in the template find them.
struct PuppetSheet {
    const SpriteSheet* sheet = nullptr;
    std::vector<Ref<Object>> parts;  ///< One a part of the sheet, in its order.
};

void Decode(const Node& node, PuppetSheet& out, const DecodeScope& scope);

/// A drawing's parts as child objects named after them, each placed at its pivot and hidden parts switched off. A part
/// follows its parent by nesting or `data-parent`; without one, head, arms, wings, tail, cape and rider follow the
/// body, and a rider's head and arms the rider. One renderer draws them all, back to front in the drawing's order, from
/// where the part objects stand, over a soft shadow on the ground at the object's origin; so units sort among each
/// other as wholes, and a negative x scale mirrors the whole puppet.
class Puppet final : public Renderer {
public:
    PuppetSheet drawing;
    /// Width and height of the ground shadow in world units; none when 0.
    Vec2 shadow{0.f};
    float shadowAlpha = 0.3f;
    /// Laid over `color`; the animator keys it for colour on the animator's own object.
    Color tint;

    /// Makes the parts of `sheet`, replacing any there were. None makes none.
    void SetSheet(const SpriteSheet* sheet);
    /// Dresses the puppet in another drawing of the same rig: each part shows the namesake part's sprite of `skin`,
    /// or its own where `skin` has none. The parts and their clips stay as they are. None undresses it.
    void SetSkin(const SpriteSheet* skin);
    const SpriteSheet* Sheet() const { return drawing.sheet; }
    /// None if the drawing has no such part.
    Ref<Object> Part(std::string_view name) const;
    /// The part's place in the drawing's order, or -1.
    int PartIndex(const Object& part) const;
    /// Laid over `color` and `tint` for one part; the animator keys it.
    Color& PartTint(int index);

    void OnCreate() override;
    void Draw(Painter& painter) const override;

private:
    friend void Decode(const Node& node, PuppetSheet& out, const DecodeScope& scope);
    static void Build(Object& owner, PuppetSheet& drawing);

    std::vector<Color> partTints_;
    std::vector<Sprite> sprites_;  ///< What each part shows; none for its own.
};

}  // namespace tv
