#pragma once

#include "platform/scene/object.hpp"

namespace tv {

/// A burst such as a hit spark: on activation its object springs up from nothing past its size, turns a little,
/// fades and removes itself, all in scaled time. Its renderer is the first one on its object.
class Pop final : public Component {
public:
    float grow = 0.12f;  ///< Seconds to its full size, overshooting on the way.
    float hold = 0.05f;  ///< Seconds at full size before it fades.
    float fade = 0.2f;   ///< Seconds to nothing.
    float turn = 25.f;   ///< Degrees anticlockwise over its whole life.

    void OnEnable() override;
};

}  // namespace tv
