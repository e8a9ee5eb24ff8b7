/*
 * One press changes the shared texts first; the settings, the labels and the toast then follow the
 * new language.
 */
#include "hub/language_switch.hpp"

#include "hub/localized_text.hpp"
#include "platform/app/settings.hpp"
#include "platform/content/reflect.hpp"
#include "utils/sound_manager.hpp"
#include "utils/toast.hpp"

namespace tv {

TV_COMPONENT(LanguageSwitch, Component, toast, toastSize, sound, Switch)

void LanguageSwitch::Switch() {
    Texts& shown = texts();
    const Language next = shown.CurrentLanguage() == Language::English ? Language::Vietnamese : Language::English;
    shown.SetLanguage(next);
    if (Settings* settings = world().TryUse<Settings>()) settings->language = CodeOf(next);
    // Labels and toast read the current language, so both must come after `SetLanguage`, or they
    // would show the old one.
    LocalizedText::RefreshAll();
    SoundManagerExtensionMethods::PlaySound(sound);
    if (toast) Utils::ShowToast(shown.Get(toast.key), RoundToInt(toastSize.x), RoundToInt(toastSize.y));
}

}  // namespace tv
