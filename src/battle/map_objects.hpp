#pragma once

#include <string>
#include <vector>

#include "platform/content/template.hpp"
#include "platform/render/sprite.hpp"
#include "platform/scene/object.hpp"

namespace tv {

class WalkableArea;

/// The marker component on a battle map: its ground and its anchor points.
class MapObjects : public Component {
public:
    Ref<WalkableArea> walkableArea;  ///< Switched off until the camera makes the map.
    Ref<Object> bossTransform;       ///< Where a boss stage's boss stands at the start.
    /// Where the first wave stands at the start: the children named "monster" of the map's child "object", in order;
    /// filled at creation.
    std::vector<Ref<Object>> monsterTransform;
    Sprite minimap;     ///< The whole map, small, as the minimap shows it.
    std::string music;  ///< The sound group of the region's battle tune; none keeps the battle scene's own.

    void OnCreate() override;
    void Start() override;
};

}  // namespace tv
