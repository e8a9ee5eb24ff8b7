/*
 * Runs a dropped heap of gold or diamonds from its appearance to its pick-up. Each reuse starts an
 * endless bob of the picture and a matching pulse of the shadow; a click stops both, pays the
 * amount once, plays a short exit and then switches the object off for its next use. The base
 * holds this whole course, while the two kinds supply only the sound and the payment. The amount
 * has to be set on every drop, because reuse doesn't reset it.
 */
#include "units/pickups.hpp"

#include <string>

#include "platform/content/reflect.hpp"
#include "platform/ui/text.hpp"
#include "state/constant.hpp"
#include "state/game_static.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(HeapBase, Component, shadow, txtGold, bobHeight, riseHeight, SetGoldToText, OnClickPick, Destroy)
TV_COMPONENT(HeapOfGold, HeapBase, gold)
TV_COMPONENT(HeapOfDiamond, HeapBase, diamond)

namespace {

// One way only; a full bob up and down takes 3 s.
constexpr float kBobSeconds = 1.5f;
constexpr float kShadowShrink = 0.7f;
constexpr float kPickSeconds = 0.25f;
constexpr float kLabelStartScale = 0.2f;
constexpr float kExitSeconds = 0.5f;

}  // namespace

// Taken before any tween runs, so each reuse can start from the true rest pose. Otherwise a heap
// picked in mid-bob would come back higher every time.
void HeapBase::OnCreate() {
    if (const Ref<Object> picture = Picture()) restHeight_ = picture->localPosition.y;
    if (shadow) shadowScale_ = shadow->localScale;
}

void HeapBase::OnObjectReuse() {
    picked_ = false;
    if (shadow) {
        shadow->SetActive(true);
        shadow->SetLocalScale(shadowScale_);
        // Same duration, easing and loop as the picture's bob, so the shadow is smallest just when
        // the picture is highest.
        _tweener2 = Tween::Scale(*shadow, shadowScale_ * kShadowShrink, kBobSeconds)
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, LoopType::Yoyo);
    }
    if (const Ref<Object> picture = Picture()) {
        picture->SetLocalPosition({picture->localPosition.x, restHeight_});
        Vec3 top = picture->localPosition;
        top.y += bobHeight;
        _tweener1 = Tween::MoveLocal(*picture, top, kBobSeconds).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    }
}

void HeapBase::SetGoldToText(int value) {
    _value = value;
    if (txtGold) txtGold->text = "+" + std::to_string(value);
}

void HeapBase::OnClickPick() {
    if (picked_) return;
    // Set before paying, so further clicks during the half-second exit pay nothing.
    picked_ = true;
    SoundManager::Play(PickSound(), object().Position());
    // The bob loops forever and would fight the rise below over the picture's position.
    _tweener1.Kill();
    _tweener2.Kill();
    Pay();

    if (shadow) shadow->SetActive(false);
    if (txtGold) {
        Object& label = txtGold->object();
        label.SetActive(true);
        // From() runs it backwards: a label at scale 1 starts at 0.2 and grows to 1.
        Tween::Scale(label, label.localScale * kLabelStartScale, kPickSeconds).SetEase(Ease::Linear).From();
    }
    if (const Ref<Object> picture = Picture()) {
        Vec3 top = picture->localPosition;
        top.y += riseHeight;
        Tween::MoveLocal(*picture, top, kPickSeconds).SetEase(Ease::Linear);
    }
    // Longer than the 0.25 s exit tweens, so they finish first. The method is given by name, so a
    // rename must change this string too.
    CallAfter(kExitSeconds, "Destroy");
}

// Only deactivates the object. The label is hidden and set back to full size, as the next pick
// takes its current scale as the end of the pop.
void HeapBase::Destroy() {
    object().SetActive(false);
    if (txtGold) {
        txtGold->object().SetActive(false);
        txtGold->object().SetLocalScale(Vec2{1.f});
    }
}

std::string_view HeapOfGold::PickSound() const {
    return Constant::SFX_CoinDrop;
}

// Gold also counts towards the earned total, which spending doesn't touch here; diamonds change
// only their balance.
void HeapOfGold::Pay() const {
    GameStatic::SetCurrentGold(GameStatic::CurrentGold() + _value);
    GameStatic::TrackingGoldEarned += _value;
}

std::string_view HeapOfDiamond::PickSound() const {
    return Constant::SFX_DiamondDrop;
}

void HeapOfDiamond::Pay() const {
    GameStatic::SetDiamond(GameStatic::Diamond() + _value);
}

}  // namespace tv
