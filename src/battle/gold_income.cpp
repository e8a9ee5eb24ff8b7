// The battle's economy: gold every second, the free soldiers of each base turn, and what a castle upgrade changes.

#include <string>

#include "battle/game_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/random.hpp"
#include "state/event_manager.hpp"
#include "state/formula.hpp"
#include "state/game_static.hpp"
#include "utils/pool_manager.hpp"

namespace tv {
namespace {

constexpr int kCastleLevels = 6;
/// Battle gold each tick and free soldiers each base turn, by castle level 0 to 5.
constexpr int kGoldPerTick[kCastleLevels] = {8, 10, 11, 12, 13, 15};
constexpr int kFreeSoldiers[kCastleLevels] = {3, 3, 4, 4, 5, 6};
constexpr int kFreeSoldierPool = 10;
constexpr int kSummonPool = 10;
/// The mission kind under which no gold comes with time.
constexpr int kNoIncomeMission = 10;

bool IsCastleLevel(int level) {
    return level >= 0 && level < kCastleLevels;
}

/// The pair of free soldiers after an upgrade to `level` (1 to 5) with the army of the upgrade: the line is 51xxx for
/// army 1, 52xxx for army 2 and 53xxx for any other; its melee soldier of the level's tier, then its ranged one. Level
/// 5 keeps the fourth tier.
std::pair<std::string, std::string> FreeSoldierPair(int level, int army) {
    const int line = army == 1 ? 51000 : army == 2 ? 52000 : 53000;
    const int tier = level < 4 ? level : 4;
    return {std::to_string(line + tier), std::to_string(line + tier + 4)};
}

/// Makes the two ids the free soldiers, each with its template and a pool.
void LoadNewUnit(GameManager& manager, const std::string& first, const std::string& second) {
    manager.arrSoldierID = {first, second};
    const Ref<PoolManager> pool = PoolManager::instance();
    for (const std::string& id : manager.arrSoldierID) {
        const Template soldier = Template::Load("npc/soldier/" + id);
        if (!soldier) {
            Log::Fault("free soldier " + id + " has no template");
            continue;
        }
        if (pool && !pool->Contains(soldier)) pool->CreatePool(soldier, kFreeSoldierPool);
        manager.dicSoldiers[id] = soldier;
    }
}

}  // namespace

void GameManager::IncreaseGold() {
    if (GameStatic::IsWinOrLose() != -1) return;
    const int level = GameStatic::levelCampA;
    if (GameStatic::CurrentGold() < GameStatic::Gold) {
        // Income may carry the gold past the cap; the next tick cuts it back.
        if (IsCastleLevel(level) && GetMissionStatus(kNoIncomeMission))
            GameStatic::SetCurrentGold(GameStatic::CurrentGold() + kGoldPerTick[level]);
    } else {
        GameStatic::SetCurrentGold(GameStatic::Gold);
    }
}

void GameManager::SpawnUnit() {
    const int level = GameStatic::levelCampA;
    if (!IsCastleLevel(level) || arrSoldierID.empty()) return;
    const Ref<PoolManager> pool = PoolManager::instance();
    if (!pool) return;
    for (int i = 0; i < kFreeSoldiers[level]; ++i) {
        const Vec2 point = DrawPointNearCastle();
        const Vec3 at{point.x, point.y, point.y};
        if (soldierSpawnEffect) pool->ReuseObject(soldierSpawnEffect, at);
        const std::string& id = arrSoldierID[Random::Range(0, static_cast<int>(arrSoldierID.size()))];
        const auto soldier = dicSoldiers.find(id);
        if (soldier == dicSoldiers.end()) continue;
        listCampA.push_back(pool->ReuseObject(soldier->second, at));
    }
}

void GameManager::OnUpgradeSuccessCampA(const EventParam& param) {
    const int level = GameStatic::levelCampA;
    GameStatic::Gold = Formula::CalcMaxGoldInGame(level);
    const int* army = param.Entry<int>("int");
    const int* summon = param.Entry<int>("enum");
    if (level >= 1 && level <= 5) {
        const auto [first, second] = FreeSoldierPair(level, army ? *army : 0);
        LoadNewUnit(*this, first, second);
    }
    if (uiManager) uiManager->Send("ResetNewTurnBase");
    if (!summon) return;
    const Template summoner = Template::Load("npc/summoner/" + std::to_string(*summon));
    if (!summoner) {
        Log::Fault("the castle upgrade unlocks summon " + std::to_string(*summon) + ", which has no template");
        return;
    }
    if (const Ref<PoolManager> pool = PoolManager::instance()) pool->CreatePool(summoner, kSummonPool);
    soldierResources.emplace(*summon, summoner);
}

}  // namespace tv
