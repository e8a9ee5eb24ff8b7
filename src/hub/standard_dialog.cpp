/*
 * Slides a dialog's panel in and out and shades what lies behind it. Switching the object on opens
 * it, through OnEnable; CloseDialog plays the way back and switches the object off only when both
 * the slide and the fade have ended. `closing_` guards that stretch against a second close, and
 * the shield covers the dialog meanwhile.
 */
#include "hub/standard_dialog.hpp"

#include "hub/dialog_loading.hpp"
#include "platform/animation/tween.hpp"
#include "platform/content/reflect.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/time.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(StandardDialog, Component, root, mask, color, end, realTime, OpenDialog, CloseDialog, OnClickClose)

namespace {

constexpr float kSlide = 0.5f, kFade = 0.5f, kShade = 0.5f;

/// Where a dialog stands among the canvases: the back key closes the topmost.
int Height(const StandardDialog& dialog) {
    const Ref<Canvas> canvas = dialog.object().Get<Canvas>();
    return canvas ? canvas->sortingOrder : 0;
}

Tween Slide(Component& owner, Rect& panel, Vec2 from, Vec2 to, Ease ease) {
    // The tween holds its own reference and tests it at each step, so it does nothing once the
    // panel is gone.
    const Ref<Rect> held(&panel);
    return Tween::Value(owner, 0.f, 1.f, kSlide,
                        [held, from, to](float t) {
                            if (held) held->position = Mix(from, to, t);
                        })
        .SetEase(ease);
}

}  // namespace

Ref<Object> MakeTapShield(Object& dialog) {
    const Ref<Object> shield = NewObject("shield", &dialog);
    Rect& area = *shield->Add<Rect>();
    area.anchorMin = Vec2{0.f};
    area.anchorMax = Vec2{1.f};
    area.size = Vec2{0.f};
    shield->Add<Image>()->color = Color{0.f, 0.f, 0.f, 0.f};
    shield->SetActive(false);
    return shield;
}

void StandardDialog::OnCreate() {
    // Taken once, before the first opening moves the panel; every later slide is measured from it.
    home_ = root->position;
    shield_ = MakeTapShield(object());
}

void StandardDialog::OnEnable() {
    OpenDialog();
    OnOpen();
}

void StandardDialog::Update() {
    if (closing_ || !world().Use<Input>().KeyPressed(Key::Back)) return;
    // The gate lies over every dialog while it stands.
    if (Find<Dialog_Loading>()) return;
    // A dialog that the same press has just begun to close still covers this one.
    const std::uint64_t frame = Time::Frame();
    for (const Ref<StandardDialog>& other : FindAll<StandardDialog>()) {
        // Only a strictly higher dialog can keep the key from this one. If dialogs at 20 and 10
        // see the same press and 20 closes first, its `closedAt_` equals this frame and 10 stays
        // open; a press in a later frame, with 20 still sliding out, closes 10.
        if (!other || other.get() == this || Height(*other) <= Height(*this)) continue;
        if (!other->closing_ || other->closedAt_ == frame) return;
    }
    OnClickClose();
}

void StandardDialog::OpenDialog() {
    // Ends a close still under way, whose completion would otherwise switch the reopened dialog
    // off.
    Tween::KillAll(*this);
    closing_ = false;
    shield_->SetActive(false);
    root->position = home_ + end;
    root->object().SetActive(true);
    mask->color = color;
    Tween in = Slide(*this, *root, home_ + end, home_, Ease::OutBack);
    in.OnComplete([this] {
        FadeMask(kShade, realTime, {});
        OnSlidIn();
    });
}

void StandardDialog::CloseDialog() {
    if (closing_) return;
    closing_ = true;
    closedAt_ = Time::Frame();
    shield_->SetActive(true);
    Tween::KillAll(*this);
    // Starts from where the panel is now, so closing in the middle of the opening slide makes no
    // jump.
    Tween out = Slide(*this, *root, root->position, home_ + end, Ease::InBack);
    if (realTime) out.SetUnscaled();
    out.OnComplete([this] {
        root->object().SetActive(false);
        root->position = home_;
        FadeMask(0.f, false, [this] {
            // The object is already off when OnClosed runs.
            object().SetActive(false);
            OnClosed();
        });
    });
}

void StandardDialog::OnClickClose() {
    SoundManager::Play("ButtonClickSFX");
    CloseDialog();
}

void StandardDialog::FadeMask(float alpha, bool unscaled, Action then) {
    const Ref<Image> shade = mask;
    // The fade starts from the shade's present alpha, so one cut short by a close continues
    // without a step.
    Tween fade = Tween::Value(*this, shade->color.a, alpha, kFade, [shade](float a) {
        if (shade) shade->color.a = a;
    });
    if (unscaled) fade.SetUnscaled();
    if (then) fade.OnComplete(std::move(then));
}

}  // namespace tv
