/*
 * Builds a tree of objects from a drawing, one a part, and paints the sprites at wherever those
 * objects stand. The part objects, the sheet's parts, the tints and the skin's sprites are matched
 * by index, so a new sheet rebuilds or clears all of them together. Animation never touches the
 * painting code: moving, turning or hiding a part's object is enough for `Draw` to show it.
 */
#include "platform/animation/puppet.hpp"

#include <algorithm>
#include <array>

#include "platform/animation/animator.hpp"
#include "platform/content/reflect.hpp"
#include "platform/render/painter.hpp"

namespace tv {

TV_COMPONENT(Puppet, Renderer, drawing, shadow, shadowAlpha, tint)

namespace {

constexpr Color kShadowColor{0.17f, 0.11f, 0.18f, 1.f};
constexpr int kShadowSegments = 20;
/// Rings of the shadow from the rim in, each as wide as this share of the whole and as dark as a third of it.
constexpr std::array<float, 3> kShadowRings{1.f, 0.78f, 0.56f};

/// Parts that follow the body, or a rider's, when the drawing gives them no parent.
constexpr std::string_view kFollowBody[] = {"head",       "arm-back", "arm-front", "wing-back",
                                            "wing-front", "tail",     "cape",      "rider"};
// The arms are in both lists; `ParentOf` tries this one first, so they go to the rider when the
// drawing has one.
constexpr std::string_view kFollowRider[] = {"rider-head", "arm-back", "arm-front"};

int FindPart(const SpriteSheet& sheet, std::string_view name) {
    for (std::size_t i = 0; i < sheet.parts.size(); ++i) {
        if (sheet.parts[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

/// The part's parent by nesting or `data-parent`, else by the rig's custom.
int ParentOf(const SpriteSheet& sheet, int part) {
    const SpriteSheet::Part& own = sheet.parts[part];
    if (own.parent >= 0) return own.parent;
    const int rider = FindPart(sheet, "rider");
    if (rider >= 0 && std::ranges::find(kFollowRider, own.name) != std::end(kFollowRider)) return rider;
    if (std::ranges::find(kFollowBody, own.name) != std::end(kFollowBody)) return FindPart(sheet, "body");
    return -1;
}

/// Whether `part` ends up below `parent` when it is given that parent: no loops in a broken drawing.
bool CanFollow(const SpriteSheet& sheet, int part, int parent) {
    // Climbs from the intended parent and refuses if it meets `part`. If A and B name each other,
    // both are refused and both stay under the owner. The step limit ends a climb caught in a loop
    // that does not contain `part`. A parent of -1 skips the climb and is refused at the end.
    const int count = static_cast<int>(sheet.parts.size());
    for (int at = parent, steps = 0; at >= 0 && at < count && steps <= count; at = ParentOf(sheet, at), ++steps) {
        if (at == part) return false;
    }
    return parent >= 0 && parent < count;
}

}  // namespace

void Decode(const Node& node, PuppetSheet& out, const DecodeScope& scope) {
    out.sheet = SpriteSheet::Load(node.Text());
    if (!out.sheet) node.Fail("unknown drawing '" + node.Text() + "'");
    // When an object is being decoded its parts are made at once, and `OnCreate` then finds them
    // and does not build again.
    if (scope.object) Puppet::Build(*scope.object, out);
}

void Puppet::Build(Object& owner, PuppetSheet& drawing) {
    // A part may already be gone, in which case its reference gives null.
    for (const Ref<Object>& old : drawing.parts) {
        if (Object* part = old.get()) {
            part->name.clear();  // the new parts are found by name from now on
            part->Destroy();
        }
    }
    drawing.parts.clear();
    if (!drawing.sheet) return;
    const SpriteSheet& sheet = *drawing.sheet;
    // All objects are made before any is nested, because a parent can come later in the list than
    // its child. Each begins under the owner and stays there if it gets no usable parent.
    for (const SpriteSheet::Part& part : sheet.parts) drawing.parts.push_back(NewObject(part.name, &owner));
    for (std::size_t i = 0; i < sheet.parts.size(); ++i) {
        const SpriteSheet::Part& part = sheet.parts[i];
        Object& object = *drawing.parts[i];
        Vec2 origin{0.f};
        if (const int parent = ParentOf(sheet, static_cast<int>(i)); CanFollow(sheet, static_cast<int>(i), parent)) {
            object.SetParent(drawing.parts[parent], false);
            origin = sheet.parts[parent].pivot;
        }
        // Pivots are given in the drawing's own space, so a nested part takes the difference: a
        // head at 52 on a body at 22 sits 30 units of art above it.
        object.SetLocalPosition(Vec3((part.pivot - origin) / kPixelsPerUnit, 0.f));
        if (part.hidden) object.SetActive(false);
    }
}

// The sheet is not copied, so it must outlive its use here; null leaves the puppet without parts.
// The skin is dropped because its sprites are listed by the old parts' indices, and the animator
// is told last, when the new objects exist.
void Puppet::SetSheet(const SpriteSheet* sheet) {
    drawing.sheet = sheet;
    Build(object(), drawing);
    partTints_.assign(drawing.parts.size(), Color{});
    sprites_.clear();
    if (auto animator = object().GetInParents<Animator>()) animator->Rebind();
}

void Puppet::SetSkin(const SpriteSheet* skin) {
    // Parts are matched by name, so a skin may list them in another order. One that the skin lacks
    // keeps an empty sprite, for which `Draw` uses the drawing's own; a null skin thus brings back
    // the plain look.
    sprites_.assign(drawing.parts.size(), Sprite{});
    if (!skin || !drawing.sheet) return;
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        if (const int match = FindPart(*skin, drawing.sheet->parts[i].name); match >= 0) {
            sprites_[i] = skin->parts[match].sprite;
        }
    }
}

void Puppet::OnCreate() {
    // Skipped when decoding or `SetSheet` has already made the parts.
    if (drawing.sheet && drawing.parts.empty()) Build(object(), drawing);
    partTints_.assign(drawing.parts.size(), Color{});
}

Ref<Object> Puppet::Part(std::string_view name) const {
    if (!drawing.sheet) return {};
    for (std::size_t i = 0; i < drawing.parts.size(); ++i) {
        if (drawing.sheet->parts[i].name == name) return drawing.parts[i];
    }
    return {};
}

int Puppet::PartIndex(const Object& part) const {
    for (std::size_t i = 0; i < drawing.parts.size(); ++i) {
        if (drawing.parts[i] == &part) return static_cast<int>(i);
    }
    return -1;
}

Color& Puppet::PartTint(int index) {
    // Brings the list to the right size before use, which resets all tints. The reference lasts
    // until the list is next reassigned, and an index out of range throws.
    if (partTints_.size() != drawing.parts.size()) partTints_.assign(drawing.parts.size(), Color{});
    return partTints_.at(index);
}

void Puppet::Draw(Painter& painter) const {
    const Color whole = color * tint;
    if (shadow.x > 0.f && shadow.y > 0.f && shadowAlpha > 0.f) {
        const Affine place = object().LocalToWorld();
        // `shadow` is the full width and height, so half of it is the radius. Mirrored objects
        // have a negative scale, hence the absolute value.
        const Vec2 scale = glm::abs(object().WorldScale()), size = shadow * scale * 0.5f;
        // The rings are full discs laid over each other, so each takes a third of the alpha: the
        // middle lies under three of them and the rim under one, which softens the edge.
        const Paint paint{.color = kShadowColor.WithAlpha(shadowAlpha * whole.a / kShadowRings.size())};
        std::array<Vertex, kShadowSegments * 3> fan;
        for (const float ring : kShadowRings) {
            for (int i = 0; i < kShadowSegments; ++i) {
                const auto at = [&](int step) {
                    const float angle = 2.f * kPi * static_cast<float>(step) / kShadowSegments;
                    // Uses only the object's place and scale, so the shadow stays level when the
                    // object turns.
                    return place.origin + Vec2{std::cos(angle), std::sin(angle)} * size * ring;
                };
                fan[i * 3] = {place.origin, {0.5f, 0.5f}};
                fan[i * 3 + 1] = {at(i), {0.5f, 0.5f}};
                fan[i * 3 + 2] = {at(i + 1), {0.5f, 0.5f}};
            }
            painter.DrawTriangles(Sprite{}, fan, paint);
        }
    }
    if (!drawing.sheet) return;
    // Sprites are measured in units of art; this scales them to the world before the part's own
    // transform applies.
    const Affine art = Affine::From(Vec2{0.f}, 0.f, Vec2{1.f / kPixelsPerUnit});
    // The order of the list is the order of painting, so later parts cover earlier ones.
    for (std::size_t i = 0; i < drawing.parts.size() && i < drawing.sheet->parts.size(); ++i) {
        const Object* part = drawing.parts[i].get();
        const Sprite& sprite = i < sprites_.size() && sprites_[i] ? sprites_[i] : drawing.sheet->parts[i].sprite;
        if (!part || !part->IsActive() || !sprite) continue;
        const Paint paint{.color = i < partTints_.size() ? whole * partTints_[i] : whole};
        if (paint.color.a > 0.f) painter.Draw(sprite, part->LocalToWorld() * art, paint);
    }
}

}  // namespace tv
