#pragma once

#include "lab.hpp"
#include "lab_game.hpp"

namespace tv {
class GameManager;
}

namespace tv::lab {

/// Makes `text` ("KIND NUMBERS [/ LIST]") the one condition of both packages of `stage`. Throws
/// `std::runtime_error` for a text that names no condition.
void PutCondition(GameManager& manager, int stage, const std::string& text);

/// Plays on until a mission-mode battle lists its conditions, then taps the mission dialog's start as a person would.
/// Does nothing in a battle without a mission package. Throws `std::runtime_error` when the dialog does not come.
void StartMissions(LabGame& game, const GameManager& manager);

/// The played package, each condition's kind and whether it is complete: [{"kind": 4, "complete": true}, ...].
Json MissionResults(const GameManager& manager);

}  // namespace tv::lab
