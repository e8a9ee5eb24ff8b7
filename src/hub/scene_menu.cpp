/*
 * Sets the title up in one pass on creation, then watches only for the back key while the login
 * panel is open. The login kind and `_myFile` decide whether that panel opens by itself. The start
 * button hands over to a `Dialog_Loading` made on the spot, which leads to the map.
 */
#include "hub/scene_menu.hpp"

#include <chrono>

#include <fmt/chrono.h>

#include "hub/dialog_loading.hpp"
#include "hub/sound_switches.hpp"
#include "platform/content/reflect.hpp"
#include "platform/core/log.hpp"
#include "platform/device/device.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/save_store.hpp"
#include "services/server_sign_in.hpp"
#include "state/data_manager.hpp"
#include "state/social_login_controller.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(SceneMenu, Component, musicX, soundX, _loginDialog, _loginButton, OnClickStart, OnClickMusic, OnClickSound,
             ShowLoginDialog)

namespace {

/// A date and time to the second, as the chests read it back.
std::string DateTimeText(std::chrono::system_clock::time_point at) {
    // Cut to whole seconds first, as `%S` would otherwise print the clock's fractions too.
    return fmt::format("{:%Y-%m-%d %H:%M:%S}", std::chrono::floor<std::chrono::seconds>(at));
}

}  // namespace

void SceneMenu::OnCreate() {
    SoundManager::Init();
    SoundSwitches::Show(*musicX, *soundX);
    if (SaveStore* store = world().TryUse<SaveStore>()) {
        const std::string now = DateTimeText(world().Use<Device>().clock.UtcNow());
        for (const char* claim : {kSilverChestClaim, kGoldChestClaim}) {
            // Only a missing claim is written, so coming back to the title does not restart a
            // chest's wait. Both chests get the same moment.
            if (!store->Plain().HasKey(claim)) store->Plain().SetString(claim, now);
        }
    }
    SoundManager::PlayMusic("menu");

    const int kind = SocialLoginController::LoginKind();
    if (kind == SocialLoginController::kNone || SocialLoginController::_myFile.empty()) {
        _loginDialog->SetActive(true);
        _loginButton->SetActive(true);
    } else {
        _loginDialog->SetActive(false);
        // A guest keeps the button and so can still open the panel; other kinds of login see
        // neither.
        _loginButton->SetActive(kind == SocialLoginController::kGuest);
    }
    Log::SetEnabled(false);
}

void SceneMenu::Update() {
    if (!_loginDialog->IsActiveSelf() || !world().Use<Input>().KeyPressed(Key::Back)) return;
    // While a sign-in form is open or the saves are syncing, the key leaves the panel beneath as
    // it is.
    if (Find<SignInDialog>()) return;
    if (const Ref<DataManager> saves = DataManager::Instance(); saves && saves->IsSyncing()) return;
    _loginDialog->SetActive(false);
}

void SceneMenu::OnClickStart() {
    SoundManager::Play("ButtonClickSFX");
    const Ref<Dialog_Loading> doors = Dialog_Loading::Make();
    doors->PrepareLoad(1);
    doors->DoLoadIn("map");
}

void SceneMenu::OnClickMusic() {
    SoundSwitches::FlipMusic(*musicX);
}
void SceneMenu::OnClickSound() {
    SoundSwitches::FlipSound(*soundX);
}
void SceneMenu::ShowLoginDialog() {
    _loginDialog->SetActive(true);
}

}  // namespace tv
