#pragma once

#include <string>

#include "platform/scene/signal.hpp"
#include "platform/ui/pointer.hpp"
#include "platform/ui/text.hpp"

namespace tv {

/// A line that the player types into. A tap focuses it and shows a caret at the end of the text; typed text is
/// added there, backspace takes off the last character, and enter submits and lets go. A tap elsewhere lets go.
class TextInput final : public Component, public PointerTarget {
public:
    std::string text;
    /// Shows the text; the first `Text` below its object when not given.
    Ref<Text> label;
    /// Shown instead while the text is empty and it is not focused.
    Ref<Object> placeholder;
    /// In characters; 0 for no limit. Typing past it adds nothing.
    int maxLength = 0;
    /// Shows a dot for every character, as for a password.
    bool masked = false;
    bool interactable = true;
    /// Shown by the image on its object while it is focused.
    Sprite focusedSprite;
    Callback onChange;
    Callback onSubmit;

    Signal<> changed;
    Signal<> submitted;

    bool IsFocused() const;
    void Focus();
    void Blur();

    bool IsInteractable() const override { return interactable && IsLive(); }
    void OnPointerDown(Vec2 point) override;
    void OnDisable() override;

private:
    friend struct UiPointer;
    friend struct UiLayout;

    /// This frame's typing, while focused.
    void Type(const std::string& typed, bool backspace, bool enter);
    /// Shows the text, or the placeholder, in the label.
    void Show();
    Ref<Text> Label() const;
};

}  // namespace tv
