#pragma once

#include <string>

#include "platform/locale/texts.hpp"
#include "platform/scene/object.hpp"

namespace tv {

/// A button's action, `onClick: Switch`: the texts go from English to Vietnamese or back, every `LocalizedText`
/// shows the new language at once, the settings keep the choice, and a toast says so in the new language.
class LanguageSwitch final : public Component {
public:
    TextKey toast;
    Vec2 toastSize{480.f, 50.f};  ///< In units of UI.
    /// A sound group played with the switch.
    std::string sound;

    void Switch();
};

}  // namespace tv
