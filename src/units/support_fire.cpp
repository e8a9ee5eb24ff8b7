/*
 * Registers `SupportFire` with the reflection layer, listing its field `targetPos`.
 */
#include "units/support_fire.hpp"

#include "platform/content/reflect.hpp"

namespace tv {

TV_COMPONENT(SupportFire, Component, targetPos)

}  // namespace tv
