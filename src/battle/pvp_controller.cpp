#include "battle/pvp_controller.hpp"

#include "platform/content/reflect.hpp"

namespace tv {

TV_COMPONENT(PVPController, Component)

// The arena's pools come with the arena; until then a battle has no team pools to lower.
void PVPController::MakeDamageEnemy(float /*amount*/) {}
void PVPController::MakeDamagePlayer(float /*amount*/) {}
void PVPController::EndMatch(bool /*isWin*/) {}
void PVPController::CheckEndPVP() {}

}  // namespace tv
