#pragma once

#include "platform/render/sprite.hpp"
#include "platform/scene/signal.hpp"
#include "platform/ui/pointer.hpp"
#include "platform/ui/rect.hpp"

namespace tv {

/// Taps the graphics of its object and of its children.
///
/// While pressed, the image on its object shows `pressedSprite` and its children sink by `pressedOffset`, or
/// without one everything shrinks; its children darken. While not interactable, taps do nothing, the image shows
/// `disabledSprite` and the rest is greyed, or all of it is greyed without one.
class Button final : public Component, public PointerTarget {
public:
    bool interactable = true;
    /// From content: `OnClickSkill(1)`, `dialog.Hide`.
    Callback onClick;
    Sprite pressedSprite;
    Sprite disabledSprite;
    Vec2 pressedOffset{0.f, -3.f};
    Color pressedColor{0.82f, 0.82f, 0.82f, 1.f};
    float pressedScale = 0.94f;
    Color disabledColor{0.8f, 0.8f, 0.8f, 1.f};

    /// Listeners from code, called after `onClick`.
    Signal<> clicked;

    /// Acts as a tap would, if it is interactable and live.
    void Click();
    bool IsPressed() const { return pressed_; }

    bool IsInteractable() const override { return interactable && IsLive(); }
    void OnPointerDown(Vec2 point) override;
    void OnPointerUp() override { pressed_ = false; }
    void OnTap() override { Click(); }
    void OnDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

}  // namespace tv
