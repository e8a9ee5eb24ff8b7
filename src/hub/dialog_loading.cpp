#include "hub/dialog_loading.hpp"

#include "platform/animation/tween.hpp"
#include "platform/content/content.hpp"
#include "platform/content/reflect.hpp"
#include "platform/core/log.hpp"
#include "platform/locale/texts.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/time.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/rect.hpp"
#include "utils/coroutine_utils.hpp"
#include "utils/sound_manager.hpp"
#include "utils/toast.hpp"

namespace tv {

TV_COMPONENT(Dialog_Loading, Component, doorLeft, doorRight, flagBlue, flagRed, _logo, _txtLoading, PrepareLoad,
             (void())DoLoadOut, LoadOutLogo)

namespace {

constexpr float kLogoScale = 0.7f;
constexpr float kDoorSeconds = 0.75f;
constexpr float kFlagSwing = 15.f;  ///< Degrees either way that a flag swings in from.
constexpr float kFlagDelay = 1.f;   ///< Seconds after the doors start to close.

/// A door's anchored x, from `from` to `to`, on real time.
Tween SlideDoor(Component& owner, Rect& door, float from, float to, Ease ease) {
    Ref<Rect> held(&door);
    return Tween::Value(owner, from, to, kDoorSeconds,
                        [held](float x) {
                            if (held) held->position.x = x;
                        })
        .SetEase(ease);
}

}  // namespace

Ref<Dialog_Loading> Dialog_Loading::Make() {
    return Template::Load("ui/loading").Instantiate()->Get<Dialog_Loading>();
}

void Dialog_Loading::OnCreate() {
    // A door is half the design width; on a wider screen it grows by as much as the screen is wider than 3:2. A
    // narrower screen shows the design width whole, and taller doors, so they keep their width.
    const Vec2 screen = world().Use<Screen>().size;
    const float ratio = std::min(1.f, (screen.y * BASE_WIDTH) / (screen.x * BASE_HEIGHT));
    doorLeft->object().SetLocalScale({1.f / ratio, 1.f});
    doorRight->object().SetLocalScale({-1.f / ratio, 1.f});
    travel_ = kDoorTravel / ratio;
    leftClosed_ = doorLeft->position.x;
    rightClosed_ = doorRight->position.x;
    _logo->SetLocalScale(Vec2{kLogoScale});
    _txtLoading->SetLocalScale(Vec2{1.f});
}

void Dialog_Loading::PrepareLoad(int type) {
    _logo->SetLocalScale(Vec2{type == 0 ? kLogoScale : 0.f});
    _txtLoading->SetLocalScale(Vec2{type == 0 ? 1.f : 0.f});
}

void Dialog_Loading::PopIn(float delay) {
    Tween::Scale(*_logo, kLogoScale, 1.f).SetEase(Ease::OutBack).SetDelay(delay);
    Tween::Scale(*_txtLoading, 1.f, 1.f).SetEase(Ease::OutBack).SetDelay(delay);
}

void Dialog_Loading::LoadOutLogo() {
    Time::SetScale(1.f);
    PopIn(0.5f);
}

void Dialog_Loading::DoLoadIn(const std::string& sceneName, Action OnComplete) {
    PopIn(0.5f);
    Sequence doors(*this);
    doors.Insert(0.f, SlideDoor(*this, *doorLeft, leftClosed_ - travel_, leftClosed_, Ease::InQuint));
    doors.Insert(0.f, SlideDoor(*this, *doorRight, rightClosed_ + travel_, rightClosed_, Ease::InQuint));
    doors.InsertCallback(kDoorSeconds, [] { SoundManager::Play("LoadingSFX"); });
    doors.Insert(
        0.f,
        Tween::RotateLocal(*flagBlue, -kFlagSwing, kDoorSeconds).From().SetDelay(kFlagDelay).SetEase(Ease::OutBounce));
    doors.Insert(
        0.f,
        Tween::RotateLocal(*flagRed, kFlagSwing, kDoorSeconds).From().SetDelay(kFlagDelay).SetEase(Ease::OutBounce));
    // The flags swing in over the shut gate; until then they are not there.
    doors.InsertCallback(kFlagDelay, [this] {
        flagBlue->SetActive(true);
        flagRed->SetActive(true);
    });
    doors.AppendInterval(1.f);
    doors.SetUnscaled();
    doors.OnComplete([this, sceneName, OnComplete] {
        if (!world().content().Has("scenes/" + sceneName)) {
            SceneMissing(sceneName);
            return;
        }
        world().LoadScene(sceneName);
        if (OnComplete) OnComplete();
    });
    flagBlue->SetActive(false);
    flagRed->SetActive(false);
}

void Dialog_Loading::SceneMissing(const std::string& sceneName) {
    Log::Write("There is no scene '" + sceneName + "' to go to; the doors open again");
    DoLoadOut([] { Utils::ShowToast(texts().Get("loading.missing"), 560, 50); });
}

void Dialog_Loading::DoLoadOut(Action OnFinish) {
    Tween::Scale(*_logo, 0.f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    Tween::Scale(*_txtLoading, 0.f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    StartRoutine(CoroutineUtils::WaitSeconds(1.f, [this, OnFinish] {
        // The flags hang over the gap between the doors: they go as it opens.
        flagBlue->SetActive(false);
        flagRed->SetActive(false);
        Sequence doors(*this);
        doors.Insert(0.f, SlideDoor(*this, *doorLeft, leftClosed_, leftClosed_ - travel_, Ease::Linear));
        doors.Insert(0.f, SlideDoor(*this, *doorRight, rightClosed_, rightClosed_ + travel_, Ease::Linear));
        doors.SetUnscaled();
        doors.OnComplete([this, OnFinish] {
            object().Destroy();
            if (OnFinish) OnFinish();
        });
    }));
}

}  // namespace tv
