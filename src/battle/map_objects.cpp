#include "battle/map_objects.hpp"

#include "platform/content/reflect.hpp"
#include "platform/navigation/walkable_area.hpp"

namespace tv {

TV_COMPONENT(MapObjects, Component, walkableArea, bossTransform)

}  // namespace tv
