#pragma once

#include "platform/scene/object.hpp"

namespace tv {

/// Bobs its object up and down for as long as it lives, such as the marker over the stage to play.
class Hover final : public Component {
public:
    float height = 0.12f;  ///< World units above its rest.
    float period = 0.9f;   ///< Seconds up and back down.

    void Start() override;
};

}  // namespace tv
