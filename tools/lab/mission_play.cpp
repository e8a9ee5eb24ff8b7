#include "mission_play.hpp"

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

void StartMissions(LabGame& game, const GameManager& manager) {
    if (manager.PlayedPackage().empty()) return;
    Ref<Button> start;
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
