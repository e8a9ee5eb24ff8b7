// `bench`: how long a frame takes with many units, nothing drawn; how long each scene takes to load and draw.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "lab.hpp"
#include "lab_game.hpp"
#include "platform/animation/crowd_bench.hpp"
#include "platform/core/paths.hpp"
#include "state/game_static.hpp"

namespace tv::lab {

Json BenchCrowd(int units) {
    const BenchResult result = RunCrowdBench(units);
    return {{"units", units}, {"ms_per_frame", result.msPerFrame}, {"peak_mib", result.peakMib}};
}

Json BenchScenes(const Options& options) {
    LabGame game(options);
    game.DrawEveryFrame();
    // The game's own start: the splash, which moves on to the title by itself.
    for (int frame = 0; frame < 600 && game.world().SceneName() != "menu"; ++frame) game.Run(1);
    // From the call that loads a scene to the end of its first drawn frame, when a player sees it.
    const auto timed = [&](const std::string& scene) {
        const auto start = std::chrono::steady_clock::now();
        game.world().LoadSceneNow(scene);
        game.Run(1);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    Json result = {{"map_ms", timed("map")}, {"menu_ms", timed("menu")}};
    double slowest = 0, total = 0;
    int slowestStage = 0, stages = 0;
    GameStatic::isPVPMode = false;
    GameStatic::curStageMode = 1;
    for (int stage = 1; stage <= 60; ++stage) {
        if (!std::filesystem::exists(ContentFolder() / "data/stages" / (std::to_string(stage) + ".yaml"))) continue;
        GameStatic::curStageNum = stage - 1;
        const double spent = timed("game");
        total += spent;
        ++stages;
        if (spent > slowest) slowest = spent, slowestStage = stage;
    }
    result["stages"] = stages;
    result["battle_mean_ms"] = stages ? total / stages : 0.0;
    result["battle_slowest_ms"] = slowest;
    result["battle_slowest_stage"] = slowestStage;
    return result;
}

}  // namespace tv::lab
