#pragma once

#include "platform/scene/object.hpp"

namespace tv {

/// The battle's main camera, as far as the hero and the castle read it: whether the press that just ended was taken
/// by the camera or by the castle.
class CameraManager final : public Component {
public:
    /// The press landed on something or dropped an item; it panned the camera; the castle took it.
    bool hasClick = false, hasTouch = false, hasDrag = false;
};

}  // namespace tv
