#pragma once

#include "platform/scene/object.hpp"

namespace tv {

class WalkableArea;

/// The marker component on a battle map: its ground and its anchor points.
class MapObjects : public Component {
public:
    Ref<WalkableArea> walkableArea;
    Ref<Object> bossTransform;  ///< Where a boss stage's boss stands at the start.
};

}  // namespace tv
