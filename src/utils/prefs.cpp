/*
 * Gets the world's preference store, supplying an in-memory one when none is provided.
 */
#include "utils/prefs.hpp"

#include <memory>

#include "platform/scene/world.hpp"

namespace tv {

Prefs& prefs() {
    if (Prefs* provided = world().TryUse<Prefs>()) return *provided;
    return world().Provide<Prefs>(std::make_shared<MemoryPrefs>());
}

}  // namespace tv
