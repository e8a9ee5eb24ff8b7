/*
 * Looks `key` up in the current language and writes the result into the label beside it; an unset
 * key leaves the label's own text, and a missing `Text` is logged.
 */
#include "hub/localized_text.hpp"

#include "platform/content/reflect.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/text.hpp"

namespace tv {

TV_COMPONENT(LocalizedText, Component, key, Refresh)

void LocalizedText::Refresh() {
    const Ref<Text> label = Get<Text>();
    if (!label) {
        Log::Fault(object().Path() + ": a LocalizedText needs a Text");
        return;
    }
    if (key) label->text = texts().Get(key.key);
}

void LocalizedText::RefreshAll() {
    for (const Ref<LocalizedText>& text : FindAll<LocalizedText>()) {
        if (text && text->IsLive()) text->Refresh();
    }
}

}  // namespace tv
