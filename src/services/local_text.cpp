/*
 * Looks up `key` in the texts and writes the result beside it; without a `Text` or a key nothing
 * changes.
 */
#include "services/local_text.hpp"

#include "platform/content/reflect.hpp"
#include "platform/ui/text.hpp"

namespace tv {

TV_COMPONENT(LocalText, Component, key)

void LocalText::OnEnable() {
    if (const Ref<Text> text = Get<Text>(); text && key) text->text = texts().Get(key.key);
}

}  // namespace tv
