/*
 * Opens the game's outside pages from addresses in `Settings`, where an empty address turns off
 * the page's button and prompt. The rating signal fires only after the device has accepted the
 * address, so a failed attempt does not count.
 */
#include "services/links.hpp"

#include "platform/app/settings.hpp"
#include "platform/content/reflect.hpp"
#include "platform/device/device.hpp"
#include "platform/locale/texts.hpp"
#include "services/native_dialog_manager.hpp"

namespace tv {

TV_ENUM(Page, Rating, Game)
TV_COMPONENT(PageLink, Component, page, Open)

namespace {

const std::string& AddressOf(Page page) {
    const Settings& settings = world().Use<Settings>();
    return page == Page::Rating ? settings.ratingPage : settings.gamePage;
}

}  // namespace

bool HasPage(Page page) {
    return !AddressOf(page).empty();
}

bool OpenPage(Page page) {
    return HasPage(page) && device().OpenUrl(AddressOf(page));
}

void PageLink::OnEnable() {
    if (!HasPage(page)) object().SetActive(false);
}

void RatePrompt::Show() {
    if (!IsAvailable()) return;
    // `RatePrompt` has no object of its own, so the dialog manager is passed along with the
    // callback.
    NativeDialogManager::Show(texts().Get("rate.title"), texts().Get("rate.message"), texts().Get("rate.rate"),
                              texts().Get("rate.later"),
                              {NativeDialogManager::Instance().get(), [] { OpenRatingPage(); }});
}

bool RatePrompt::OpenRatingPage() {
    if (!OpenPage(Page::Rating)) return false;
    UserAttemptedToRate()();
    return true;
}

Signal<>& RatePrompt::UserAttemptedToRate() {
    // Made on first use and shared by listeners and sender alike.
    static Signal<> signal;
    return signal;
}

}  // namespace tv
