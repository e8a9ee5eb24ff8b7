#include "hub/standard_dialog.hpp"

#include <algorithm>
#include <vector>

#include "platform/animation/tween.hpp"
#include "platform/content/reflect.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(StandardDialog, Component, root, mask, color, end, realTime, OpenDialog, CloseDialog, OnClickClose)

namespace {

constexpr float kSlide = 0.5f, kFade = 0.5f, kShade = 0.5f;

/// Open dialogs, the latest last: the back key closes the latest.
std::vector<Ref<StandardDialog>>& Opened() {
    static std::vector<Ref<StandardDialog>> opened;
    return opened;
}

Tween Slide(Component& owner, Rect& panel, Vec2 from, Vec2 to, Ease ease) {
    const Ref<Rect> held(&panel);
    return Tween::Value(owner, 0.f, 1.f, kSlide,
                        [held, from, to](float t) {
                            if (held) held->position = Mix(from, to, t);
                        })
        .SetEase(ease);
}

}  // namespace

void StandardDialog::OnCreate() {
    home_ = root->position;
}

void StandardDialog::OnEnable() {
    std::erase_if(Opened(), [](const Ref<StandardDialog>& d) { return !d; });
    Opened().emplace_back(this);
    OpenDialog();
    OnOpen();
}

void StandardDialog::OnDisable() {
    std::erase_if(Opened(), [this](const Ref<StandardDialog>& d) { return !d || d.get() == this; });
}

void StandardDialog::Update() {
    if (closing_ || Opened().empty() || Opened().back().get() != this) return;
    if (world().Use<Input>().KeyPressed(Key::Back)) OnClickClose();
}

void StandardDialog::OpenDialog() {
    Tween::KillAll(*this);
    closing_ = false;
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
    Tween::KillAll(*this);
    Tween out = Slide(*this, *root, root->position, home_ + end, Ease::InBack);
    if (realTime) out.SetUnscaled();
    out.OnComplete([this] {
        root->object().SetActive(false);
        root->position = home_;
        FadeMask(0.f, false, [this] { object().SetActive(false); });
    });
}

void StandardDialog::OnClickClose() {
    SoundManager::Play("ButtonClickSFX");
    CloseDialog();
}

void StandardDialog::FadeMask(float alpha, bool unscaled, Action then) {
    const Ref<Image> shade = mask;
    Tween fade = Tween::Value(*this, shade->color.a, alpha, kFade, [shade](float a) {
        if (shade) shade->color.a = a;
    });
    if (unscaled) fade.SetUnscaled();
    if (then) fade.OnComplete(std::move(then));
}

}  // namespace tv
