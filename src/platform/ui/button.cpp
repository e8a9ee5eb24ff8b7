/*
 * Runs `onClick` and then `clicked` for a tap or a call from code, and remembers whether the
 * button is held down.
 */
#include "platform/ui/button.hpp"

#include "platform/content/reflect.hpp"

namespace tv {

TV_COMPONENT(Button, Component, interactable, onClick, pressedSprite, disabledSprite, pressedOffset, pressedColor,
             pressedScale, disabledColor, Click)

void Button::Click() {
    if (!IsInteractable()) return;
    onClick();
    clicked();
}

// Does not ask `interactable`; `DrawNode` tests that before it looks at the press.
void Button::OnPointerDown(Vec2 /*point*/) {
    pressed_ = true;
}

}  // namespace tv
