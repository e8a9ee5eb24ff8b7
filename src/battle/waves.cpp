// The enemy's waves: the first at the start, on the map's points, each later one 10 to 14 s after the one before,
// near the enemy castle; and the three monsters that a boss or a caller calls to its side.

#include <string>

#include "battle/game_manager.hpp"
#include "battle/map_objects.hpp"
#include "battle/walkable_draw.hpp"
#include "platform/navigation/walkable_area.hpp"
#include "platform/scene/random.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "state/game_static.hpp"
#include "utils/pool_manager.hpp"
#include "utils/sound_manager.hpp"

namespace tv {
namespace {

constexpr int kWaveGapMin = 10, kWaveGapMax = 14;  // Whole seconds between waves.
constexpr float kCastleSpread = 1.5f;              // World units round the enemy castle's point.
constexpr float kCastleClear = -0.5f;              // A wave monster comes out this far left of the point, or more.
constexpr int kBossAdds = 3;

/// One wave monster near the enemy castle, with its spawn effect, unless the battle is over.
void ieSpawnMonster(GameManager& manager, const Template& prefab, Vec3 position) {
    if (GameStatic::IsWinOrLose() != -1) return;
    const Ref<PoolManager> pool = PoolManager::instance();
    if (!pool) return;
    if (manager.monsterSpawnEffect) pool->ReuseObject(manager.monsterSpawnEffect, position);
    manager.listCampB.push_back(pool->ReuseObject(prefab, position));
}

/// A point within 1.5 of the enemy castle's point, on its left, on the ground.
Vec2 DrawPointNearEnemyCastle(const GameManager& manager) {
    const Vec2 centre(manager.campBPos);
    return DrawWalkable(manager.walkableArea.get(), [centre] {
        Vec2 offset;
        do offset = Random::InUnitCircle() * kCastleSpread;
        while (offset.x >= kCastleClear);
        return centre + offset;
    });
}

}  // namespace

Routine GameManager::SpawnMonsters() {
    const int total = static_cast<int>(enemies.size());
    for (int t = 0; t < total; ++t) {
        co_await Seconds(idxWave == 0 ? 0.f : static_cast<float>(Random::Range(kWaveGapMin, kWaveGapMax + 1)));
        if (idxWave >= total) continue;
        const std::vector<Ref<Object>>& points = mapObject ? mapObject->monsterTransform : std::vector<Ref<Object>>{};
        const int k = static_cast<int>(points.size());
        for (const WaveItem& item : enemies[idxWave].waveGroup) {
            const auto found = dicMonsters.find(item.id);
            if (found == dicMonsters.end()) continue;
            const Template& prefab = found->second;
            for (int j = 0; j < item.num; ++j) {
                if (idxWave == 0 && j < k) {
                    // The first wave stands on the map's points from the start, each kind from the first point on.
                    PoolSpawnMonster(prefab, points[j]->Position());
                } else {
                    const Vec2 p = DrawPointNearEnemyCastle(*this);
                    ieSpawnMonster(*this, prefab, Vec3{p.x, p.y, p.y});
                }
            }
        }
        ++idxWave;
        if (uiManager) uiManager->Send("UpdateGuiRoundProgress");
        if (idxWave < total) {
            SoundManager::Play("EnemyTurnNewSFX");
        } else {
            EventManager::TriggerEvent(EventID::GameState::LAST_WAVE);
            SoundManager::Play("BossTurnSFX");
        }
    }
}

void GameManager::BossSpawnThreeMonster(Vec2 position) {
    // The stage's two highest-numbered monster kinds, bosses left out; a stage with none gets no adds.
    int largest = 0, second = 0;
    for (const auto& [id, prefab] : dicMonsters) {
        if (prefab.Path().starts_with("npc/boss/")) continue;
        int number = 0;
        try {
            number = std::stoi(id);
        } catch (const std::exception&) {
            continue;
        }
        if (number > largest) {
            second = largest;
            largest = number;
        } else if (number > second && number != largest) {
            second = number;
        }
    }
    std::vector<std::string> candidates;
    if (largest > 0) candidates.push_back(std::to_string(largest));
    if (second > 0) candidates.push_back(std::to_string(second));
    if (candidates.empty()) return;
    for (int i = 0; i < kBossAdds; ++i) {
        const Vec2 p = DrawWalkableNear(walkableArea.get(), position);
        const std::string& id = candidates[Random::Range(0, static_cast<int>(candidates.size()))];
        PoolSpawnMonster(dicMonsters.at(id), Vec3{p.x, p.y, p.y});
    }
}

}  // namespace tv
