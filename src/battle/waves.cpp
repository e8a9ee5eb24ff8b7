// The stage's waves and the boss's adds.

#include "battle/game_manager.hpp"

namespace tv {

Routine GameManager::SpawnMonsters() {
    co_return;
}

void GameManager::BossSpawnThreeMonster(Vec2 /*position*/) {}

}  // namespace tv
