#include "hub/loading_menu.hpp"

#include "hub/dialog_loading.hpp"
#include "platform/content/reflect.hpp"
#include "platform/locale/texts.hpp"
#include "state/game_static.hpp"

namespace tv {

TV_COMPONENT(LoadingMenu, Component, SceneTranstion)

void LoadingMenu::Start() {
    // The program has chosen the texts' language: the player's own choice from the settings, else the system's.
    GameStatic::language =
        texts().CurrentLanguage() == Language::Vietnamese ? EnumID::Language::VN : EnumID::Language::EN;
    SceneTranstion->Get<Dialog_Loading>()->DoLoadIn("menu");
}

}  // namespace tv
