/*
 * Replaces a stage's mission packages with one condition read from text, takes a mission battle
 * past its opening dialog, and reports how the played conditions stand. Starting and reporting
 * both go by the manager's played package, so a battle without one needs no tap and gives an empty
 * list.
 */
#include "mission_play.hpp"

#include <sstream>
#include <stdexcept>

#include "battle/dialog_mission.hpp"
#include "battle/game_manager.hpp"
#include "hub/dialog_loading.hpp"
#include "platform/ui/button.hpp"
#include "state/game_static.hpp"

namespace tv::lab {
namespace {

/// The mission dialog comes a second after the scene; this is more than enough.
constexpr int kDialogFrames = 5 * 60;

}  // namespace

void PutCondition(GameManager& manager, int stage, const std::string& text) {
    std::istringstream words(text);
    int kind = -1;
    std::vector<float> numbers;
    std::vector<int> list;
    // A word that is no number sets `kind` to 0, which is a valid kind, so the stream must be
    // tested too.
    if (!(words >> kind) || kind < 0 || kind >= BaseMissionType::kKinds) {
        throw std::runtime_error("--condition begins with a kind from 0 to 20");
    }
    // "4 30 90 / 7 8" gives kind 4, numbers 30 and 90, and list 7 and 8. The slash must stand
    // alone between spaces.
    for (std::string word; words >> word;) {
        if (word == "/") {
            for (int id; words >> id;) list.push_back(id);
            break;
        }
        numbers.push_back(std::stof(word));
    }
    auto packages = std::make_shared<BaseMission>();
    packages->name = "the lab's";
    packages->package1 = MakeMission(kind, numbers, list);
    packages->package2.push_back(MakeMission(kind, numbers, list));
    manager.missions.Put(stage, std::move(packages));
}

void StartMissions(LabGame& game, const GameManager& manager) {
    if (manager.PlayedPackage().empty()) return;
    Ref<Button> start;
    // Plays one frame per look and gives up after 301 frames without a button.
    for (int frame = 0; !start; ++frame) {
        if (frame > kDialogFrames) throw std::runtime_error("the mission dialog did not come");
        game.Run(1);
        const Ref<Dialog_Mission> dialog = Find<Dialog_Mission>();
        // The doors open over it and take every tap until they are gone.
        if (dialog && dialog->object().IsActive() && !Find<Dialog_Loading>())
            start = dialog->object().GetInChildren<Button>();
    }
    const std::optional<Vec2> at = game.TouchPoint(start->object());
    if (!at) throw std::runtime_error("the mission dialog's start is not on the screen");
    game.Tap(*at);
}

Json MissionResults(const GameManager& manager) {
    Json list = Json::array();
    for (const BaseMissionType* condition : manager.PlayedPackage()) {
        list.push_back({{"kind", condition->Type()}, {"complete", condition->HasComplete()}});
    }
    return list;
}

}  // namespace tv::lab
