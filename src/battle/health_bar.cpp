#include "battle/health_bar.hpp"

#include "platform/content/reflect.hpp"

namespace tv {

TV_COMPONENT(HealthBar, Component)

void HealthBar::SetHealthBar(float /*current*/, float /*total*/) {}

}  // namespace tv
