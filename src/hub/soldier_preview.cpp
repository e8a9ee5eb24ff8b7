/*
 * Shows a unit moving inside a screen of UI. Make builds a figure whose disabled Puppet holds the
 * parts, whose Animator moves them and whose preview draws them. Show drives the animator in a
 * loop, while Paint reads wherever the parts stand at that moment, so the two share nothing but
 * the figure's objects.
 */
#include "hub/soldier_preview.hpp"

#include "platform/animation/animator.hpp"
#include "platform/animation/controller.hpp"
#include "platform/animation/puppet.hpp"
#include "platform/content/content.hpp"
#include "platform/content/reflect.hpp"
#include "platform/render/painter.hpp"
#include "platform/ui/rect.hpp"

namespace tv {

TV_COMPONENT(SoldierPreview, Component, animator, delay, scale, EventAttack, TriggerAttack1, TriggerAttack2,
             TriggerAttack3, TriggerSkill1, TriggerSkill2, TriggerSkill3, OnAnimationStart, OnAnimationEnd,
             EventDeadComplete)

namespace {

constexpr float kRun = 3.f;
/// Units of art to the puppet's own units, and those to units of art.
constexpr float kArtToLocal = 0.01f, kLocalToArt = 100.f;
/// The feet stand this far over the rectangle's bottom, in units of UI.
constexpr float kFootRoom = 8.f;

}  // namespace

Ref<SoldierPreview> SoldierPreview::Make(Object& parent, int id, float scale) {
    const SpriteSheet* sheet = SpriteSheet::Load("units/" + std::to_string(id));
    const std::string controller = sheet ? "rigs/" + sheet->rig + "-fighter" : "";
    // Both checks come before any object is made, so a unit without a sheet or a controller leaves
    // nothing behind under `parent`.
    if (!sheet || !content().Has(controller)) return {};
    const Ref<Object> figure = NewObject("figure", &parent);
    Rect& area = *figure->Add<Rect>();
    area.anchorMin = Vec2{0.f};
    area.anchorMax = Vec2{1.f};
    area.size = Vec2{0.f};
    // The puppet keeps its parts and takes the clips, but this graphic draws it, among the UI.
    const Ref<Puppet> puppet = figure->Add<Puppet>();
    puppet->SetEnabled(false);
    puppet->SetSheet(sheet);
    const Ref<Animator> moves = figure->Add<Animator>();
    moves->controller = LoadAsset<AnimatorController>(controller);
    const Ref<SoldierPreview> preview = figure->Add<SoldierPreview>();
    preview->animator = moves;
    preview->scale = scale;
    preview->takesPointer = false;
    // OnEnable starts the loop only if `animator` is set, which happens after the component is
    // added; this call starts it once the field is filled.
    preview->OnEnable();
    return preview;
}

void SoldierPreview::OnEnable() {
    if (animator) StartRoutine(Show());
}

Routine SoldierPreview::Show() {
    // With the default `delay` a round lasts 3 + 1.5 = 4.5 s. "run" is cleared before the strike
    // is triggered, so the two are not asked for together.
    while (animator) {
        animator->SetBool("run", true);
        co_await Seconds(kRun);
        animator->SetBool("run", false);
        animator->SetTrigger("atk1");
        co_await Seconds(delay);
    }
}

void SoldierPreview::Paint(const UiBrush& brush) const {
    const Ref<Puppet> puppet = object().Get<Puppet>();
    const SpriteSheet* sheet = puppet ? puppet->Sheet() : nullptr;
    if (!sheet) return;
    // Takes the figure's own place in the world out of each part's, leaving the pose relative to
    // the figure, which `place` then sets on the feet point.
    const Affine fromWorld = object().LocalToWorld().Inverse();
    const Vec2 feet{brush.area.Center().x, brush.area.min.y + kFootRoom};
    // With `scale` 2, a length of 50 units of art is 0.5 in the puppet's units and 0.5 * 2 * 100 =
    // 100 units of UI.
    const Affine place = brush.toPainter * Affine::From(feet, 0.f, Vec2{scale * kLocalToArt});
    const Affine art = Affine::From(Vec2{0.f}, 0.f, Vec2{kArtToLocal});
    const tv::Paint paint = brush.PaintOf(color, greyed);
    // Part i of the puppet is drawn with sprite i of the sheet, so both lists must keep the same
    // order; the loop ends with the shorter one.
    for (std::size_t i = 0; i < puppet->drawing.parts.size() && i < sheet->parts.size(); ++i) {
        const Object* part = puppet->drawing.parts[i].get();
        const Sprite& sprite = sheet->parts[i].sprite;
        if (!part || !part->IsActive() || !sprite) continue;
        brush.painter.Draw(sprite, place * fromWorld * part->LocalToWorld() * art, paint);
    }
}

}  // namespace tv
