// Gold income, the base turns' free soldiers and what a castle upgrade changes.

#include "battle/game_manager.hpp"
#include "state/event_manager.hpp"

namespace tv {

void GameManager::IncreaseGold() {}

void GameManager::OnUpgradeSuccessCampA(const EventParam& /*param*/) {}

void GameManager::SpawnUnit() {}

}  // namespace tv
