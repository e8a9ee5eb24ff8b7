/*
 * Runs the pause as a chain of tweens whose completions stop and restart game time. The opening
 * slide runs on game time and ends by setting the scale to 0, so whatever moves after that must be
 * unscaled until Close has set it back to 1. closing_ and leaving_ turn away repeated clicks, and
 * OnEnable clears both.
 */
#include "battle/dialog_pause.hpp"

#include "hub/dialog_loading.hpp"
#include "platform/animation/tween.hpp"
#include "platform/content/reflect.hpp"
#include "platform/scene/time.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(Dialog_Pause, Component, panel, root, end, color, mute_music, mute_sound, OnClickResume, OnClickClose,
             OnClickMusic, OnClickSound, OnClickRestart, OnClickHome)

namespace {

constexpr float kSlideSeconds = 0.5f, kShadeSeconds = 0.5f, kShade = 0.5f;

Tween Slide(Component& owner, const Ref<Rect>& box, Vec2 from, Vec2 to) {
    return Tween::Value(owner, 0.f, 1.f, kSlideSeconds, [box, from, to](float t) {
        if (box) box->position = Mix(from, to, t);
    });
}

Tween FadeShade(Component& owner, const Ref<Image>& shade, float alpha) {
    // Starts from the shade's present alpha, so a fade that cuts off another goes on without a
    // jump.
    return Tween::Value(owner, shade ? shade->color.a : 0.f, alpha, kShadeSeconds, [shade](float a) {
        if (shade) shade->color.a = a;
    });
}

}  // namespace

void Dialog_Pause::OnCreate() {
    home_ = root->position;
}

void Dialog_Pause::OnEnable() {
    // A tween left from an earlier run could still complete, and stop time or switch the dialog
    // off.
    Tween::KillAll(*this);
    closing_ = leaving_ = false;
    end.x = home_.x;
    root->position = end;
    root->object().SetActive(true);
    panel->color = color;
    Slide(*this, root, end, home_).SetEase(Ease::OutBack).OnComplete([this] {
        // Unscaled because the next line stops game time, which would hold the fade at its start.
        FadeShade(*this, panel, kShade).SetUnscaled();
        Time::SetScale(0.f);
    });
    mute_music->SetActive(!SoundManager::IsMusic());
    mute_sound->SetActive(!SoundManager::IsSound());
}

bool Dialog_Pause::IsOpen() const {
    return object().IsActive() && !closing_ && !leaving_;
}

void Dialog_Pause::Close() {
    if (!IsOpen()) return;
    closing_ = true;
    SoundManager::Play("ButtonClickSFX");
    // Also drops the opening slide's completion, which would stop time in the middle of closing.
    Tween::KillAll(*this);
    Slide(*this, root, root->position, end).SetEase(Ease::InBack).SetUnscaled().OnComplete([this] {
        root->object().SetActive(false);
        root->position = home_;
        // This fade runs on game time, so it moves only because the scale goes back to 1 just
        // below.
        FadeShade(*this, panel, 0.f).OnComplete([this] { object().SetActive(false); });
        Time::SetScale(1.f);
    });
}

void Dialog_Pause::OnClickMusic() {
    SoundManager::Play("ButtonClickSFX2");
    // The state before the click: music that was on gets volume 0 and its mute mark is shown.
    const bool on = SoundManager::IsMusic();
    SoundManager::SetPlayerPrefsMusicVolume(on ? 0 : 1);
    mute_music->SetActive(on);
}

void Dialog_Pause::OnClickSound() {
    SoundManager::Play("ButtonClickSFX2");
    const bool on = SoundManager::IsSound();
    SoundManager::SetPlayerPrefsSFXVolume(on ? 0 : 1);
    mute_sound->SetActive(on);
}

void Dialog_Pause::Leave(const char* scene) {
    if (leaving_) return;
    leaving_ = true;
    SoundManager::Play("ButtonClickSFX");
    const Ref<Dialog_Loading> doors = Dialog_Loading::Make();
    if (!doors) return;
    doors->LoadOutLogo();
    doors->DoLoadIn(scene, [] { Time::SetScale(1.f); });
}

}  // namespace tv
