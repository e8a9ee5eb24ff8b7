#pragma once

#include "platform/scene/object.hpp"

namespace tv {

/// One shell of the fire rain: it falls onto `targetPos`, which whoever drops it sets right after the hand-out.
class SupportFire : public Component {
public:
    Vec3 targetPos{0.f};
};

}  // namespace tv
