#pragma once

#include "platform/scene/signal.hpp"
#include "platform/ui/pointer.hpp"
#include "platform/ui/rect.hpp"

namespace tv {

/// Taps the graphics of its object and of its children. While pressed it shrinks and darkens them; while not
/// interactable it greys them, and taps do nothing.
class Button final : public Component, public PointerTarget {
public:
    bool interactable = true;
    /// From content: `OnClickSkill(1)`, `dialog.Hide`.
    Callback onClick;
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
