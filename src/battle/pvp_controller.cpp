#include "battle/pvp_controller.hpp"

#include "platform/content/reflect.hpp"

namespace tv {

TV_COMPONENT(PVPController, Component)

// The arena comes with its own battle; until then no battle has team pools to lower or a match to end.
void PVPController::MakeDamageEnemy(float /*amount*/) {}
void PVPController::MakeDamagePlayer(float /*amount*/) {}
void PVPController::EndMatch(bool /*isWin*/) {}
void PVPController::CheckEndPVP() {}

}  // namespace tv
