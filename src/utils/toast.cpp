/*
 * Shows a message that fades in, fades out and destroys itself. The Utils calls place a copy of
 * the toast template at the main camera, or at the origin without one; Initialize then fills it
 * in, hides it and starts the fade.
 */
#include "utils/toast.hpp"

#include "platform/animation/tween.hpp"
#include "platform/content/reflect.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/text.hpp"

namespace tv {

TV_COMPONENT(Toast, Component, canvas, imgBG, txtMessage)

void Toast::Initialize(std::string_view message, int sizeX, int sizeY) {
    object().SetPosition(object().Position() + Vec3{0.f, 1.f, 0.f});
    canvas->size = {static_cast<float>(sizeX), static_cast<float>(sizeY)};
    txtMessage->text = message;
    // The template's own alphas serve as the full level: a background of 0.5 fades between 0 and
    // 0.5.
    backgroundAlpha_ = imgBG->color.a;
    textAlpha_ = txtMessage->color.a;
    SetAlpha(0.f);
    StartRoutine(CrossFade());
}

void Toast::SetAlpha(float alpha) {
    imgBG->color.a = backgroundAlpha_ * alpha;
    txtMessage->color.a = textAlpha_ * alpha;
}

Routine Toast::CrossFade() {
    Tween::Value(*this, 0.f, 1.f, 1.f, [this](float alpha) { SetAlpha(alpha); });
    // The fade-in takes 1 second, which leaves about 0.2 seconds at full before the fade-out
    // starts.
    co_await Seconds(1.2f);
    Tween::Value(*this, 1.f, 0.f, 1.f, [this](float alpha) { SetAlpha(alpha); }).OnComplete([this] {
        object().Destroy();
    });
}

void Utils::ShowToast(std::string_view msg, int sizeX, int sizeY) {
    const Ref<Camera> camera = Camera::Main();
    const Vec2 at = camera ? Vec2(camera->object().Position()) : Vec2{0.f};
    const Ref<Object> toast = Template::Load("ui/Toast").Instantiate(Vec3{at, 0.f});
    toast->Get<Toast>()->Initialize(msg, sizeX, sizeY);
}

void Utils::ShowPlainToast(std::string_view msg, int sizeX, int sizeY) {
    const Ref<Camera> camera = Camera::Main();
    const Vec2 at = camera ? Vec2(camera->object().Position()) : Vec2{0.f};
    const Ref<Object> toast = Template::Load("ui/Toast").Instantiate(Vec3{at, 0.f});
    const Ref<Toast> shown = toast->Get<Toast>();
    // Switched off before Initialize sets the text, so that tags in the message show as typed.
    shown->txtMessage->richText = false;
    shown->Initialize(msg, sizeX, sizeY);
}

}  // namespace tv
