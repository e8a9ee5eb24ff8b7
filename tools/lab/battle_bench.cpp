// `bench battle`: how long a frame of the real battle takes with many units fighting, nothing drawn.

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <string>

#include "battle/game_manager.hpp"
#include "battle/walkable_draw.hpp"
#include "lab.hpp"
#include "lab_game.hpp"
#include "state/game_static.hpp"
#include "units/unit_bases.hpp"
#include "utils/pool_manager.hpp"

namespace tv::lab {
namespace {

/// The camp's first soldier and the first stage's first monster, who meet in the middle of the field.
constexpr const char* kSoldier = "npc/soldier/50001";
constexpr const char* kMonster = "npc/monster/11001";
/// Frames between top-ups, and frames timed.
constexpr int kTopUpFrames = 30;
constexpr int kTimedFrames = 600;

int Fighting(const std::vector<Ref<Object>>& side) {
    int fighting = 0;
    for (const Ref<Object>& unit : side) {
        const Ref<UnitBase> base = unit ? unit->Get<UnitBase>() : nullptr;
        fighting += base && !base->isTower && unit->IsActive();
    }
    return fighting;
}

/// Brings each side back to half the crowd, the soldiers near their castle, the monsters a little beyond the middle.
void TopUp(GameManager& manager, const Template& soldier, const Template& monster, int units) {
    const Ref<PoolManager> pool = PoolManager::instance();
    const Vec3 a = manager.campAPos, b = manager.campBPos;
    const Vec3 middle = (a + b) * 0.5f;
    for (int i = Fighting(manager.listCampA); i < units / 2; ++i) {
        const Vec2 at = manager.DrawPointNearCastle();
        const Ref<Object> copy = pool->ReuseObject(soldier, {at, at.y});
        copy->Get<UnitBase>()->gameManager = &manager;
        manager.AddToSoldierContainer(copy);
    }
    for (int i = Fighting(manager.listCampB); i < units - units / 2; ++i) {
        const Vec2 at = DrawWalkableNear(manager.walkableArea.get(), Vec2(middle) + Vec2{1.5f, 0.f}, 1.5f);
        manager.PoolSpawnMonster(monster, {at, at.y});
    }
}

double PeakMib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0.0;
}

}  // namespace

Json BenchBattle(const Options& options, int units) {
    LabGame game(options);
    GameStatic::isPVPMode = false;
    GameStatic::curStageNum = 0;
    GameStatic::curStageMode = 1;
    game.world().LoadSceneNow("game");
    game.RunSeconds(1.5);
    const Ref<GameManager> manager = GameManager::Instance;
    const Template soldier = Template::Load(kSoldier), monster = Template::Load(kMonster);
    if (!manager || !soldier || !monster) throw std::runtime_error("the battle has no manager, soldier or monster");

    TopUp(*manager, soldier, monster, units);
    game.Run(60);
    std::chrono::duration<double, std::milli> spent{0};
    for (int frame = 0; frame < kTimedFrames; frame += kTopUpFrames) {
        TopUp(*manager, soldier, monster, units);
        const auto start = std::chrono::steady_clock::now();
        game.Run(kTopUpFrames);
        spent += std::chrono::steady_clock::now() - start;
    }
    return {{"units", units}, {"ms_per_frame", spent.count() / kTimedFrames}, {"peak_mib", PeakMib()}};
}

}  // namespace tv::lab
