#pragma once

#include "platform/locale/texts.hpp"
#include "platform/scene/object.hpp"

namespace tv {

/// Puts a text in the player's language into the `Text` of its object each time it is switched on, so that a
/// template can be written once for both languages.
class LocalText final : public Component {
public:
    TextKey key;

    void OnEnable() override;
};

}  // namespace tv
