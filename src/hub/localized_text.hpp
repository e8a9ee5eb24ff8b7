#pragma once

#include "platform/locale/texts.hpp"
#include "platform/scene/object.hpp"

namespace tv {

/// Puts a text of `texts/` in the current language into the `Text` on its object, when it is switched on and
/// whenever the language changes.
class LocalizedText final : public Component {
public:
    TextKey key;

    void OnEnable() override { Refresh(); }
    void Refresh();

    /// Every live one, after the language has changed.
    static void RefreshAll();
};

}  // namespace tv
