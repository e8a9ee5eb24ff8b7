/*
 * Gathers a battle map's first-wave points when the map is created and plays its music, if it
 * names any, at Start.
 */
#include "battle/map_objects.hpp"

#include "platform/content/reflect.hpp"
#include "platform/navigation/walkable_area.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(MapObjects, Component, walkableArea, bossTransform, monsterTransform, minimap)
TV_COMPONENT(MapMusic, Component, music)

void MapObjects::OnCreate() {
    const Ref<Object> points = object().Child("object");
    if (!points) return;
    for (const Ref<Object>& child : points->Children()) {
        // Appends without clearing, so entries already in the list stay ahead.
        if (child->name == "monster") monsterTransform.push_back(child);
    }
}

void MapMusic::Start() {
    if (music) SoundManager::PlayMusic(music.Name());
}

}  // namespace tv
