/*
 * Holds a typed line and mirrors it into a label and a placeholder. The focus is one reference in
 * the world's `UiState`, so one input at most has it, and `Focus` blurs the former holder first.
 * Changes of focus and typing end in `Show`, which rewrites the label.
 */
#include "platform/ui/text_input.hpp"

#include "platform/content/reflect.hpp"
#include "platform/ui/ui_state.hpp"
#include "platform/ui/utf8.hpp"

namespace tv {

TV_COMPONENT(TextInput, Component, text, label, placeholder, maxLength, masked, interactable, focusedSprite, onChange,
             onSubmit, Focus, Blur)

bool TextInput::IsFocused() const {
    const UiState* state = world().TryUse<UiState>();
    return state && state->focused == this;
}

void TextInput::Focus() {
    if (!IsInteractable()) return;
    UiState& state = ui();
    if (state.focused && state.focused != this) state.focused->Blur();
    state.focused = this;
    Show();
}

void TextInput::Blur() {
    // The test keeps an input without the focus from taking it away from another one, as when it
    // is disabled.
    if (UiState* state = world().TryUse<UiState>(); state && state->focused == this) state->focused = {};
    Show();
}

void TextInput::OnPointerDown(Vec2 /*point*/) {
    Focus();
}

void TextInput::OnDisable() {
    Blur();
}

void TextInput::Type(const std::string& typed, bool backspace, bool enter) {
    const std::string before = text;
    if (backspace && !text.empty()) utf8::PopBack(text);
    if (!typed.empty()) {
        // Backspace came first and may have made room. With a limit of 5 and 3 characters, 2 more
        // go in; with 7 already there, `std::min` makes the room 0 where the unsigned subtraction
        // would wrap. Without a limit, the byte count is enough for any number of characters.
        const std::size_t room =
            maxLength > 0 ? std::size_t(maxLength) - std::min<std::size_t>(maxLength, utf8::Count(text)) : typed.size();
        text += utf8::Prefix(typed, room);
    }
    if (text != before) {
        onChange();
        changed();
    }
    if (enter) {
        // Lets go before the callbacks, so that a focus they set is not undone here.
        Blur();
        onSubmit();
        submitted();
    }
    Show();
}

Ref<Text> TextInput::Label() const {
    if (label) return label;
    for (const Ref<Text>& text : object().GetAllInChildren<Text>(Search::All)) {
        // A text inside the placeholder is passed over, or the typed text would replace the hint.
        if (!placeholder || !IsSelfOrBelow(text->object(), *placeholder)) return text;
    }
    return {};
}

void TextInput::Show() {
    const bool focused = IsFocused();
    if (placeholder && placeholder->IsActiveSelf() != (text.empty() && !focused)) {
        placeholder->SetActive(text.empty() && !focused);
    }
    if (Text* shown = Label().get()) {
        if (masked) {
            shown->text.clear();
            for (std::size_t i = utf8::Count(text); i > 0; --i) shown->text += "\u2022";
        } else {
            shown->text = text;
        }
        shown->caret_ = focused;
    }
}

}  // namespace tv
