#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/scene/object.hpp"

namespace tv {
class GameManager;
}

namespace tv::lab {

/// What the lab reads of a fighting unit, whatever its controller: its id, its hit points and its brain's state.
struct UnitReading {
    int id = 0;
    float hp = 0.f;  ///< Current hit points.
    float maxHp = 0.f;
    int state = -1;  ///< The controller's state as a number; -1 for a unit without one.
    bool dead = false;
};

/// Empty for an object that is not a unit the lab knows.
std::optional<UnitReading> ReadUnit(const Object& unit);

/// Gives a unit `hp` hit points, as its maximum and as what it has. False for an object that is not a unit the lab
/// knows.
bool SetHitPoints(Object& unit, float hp);

/// A hash of the battle as it stands: every unit of both sides in list order (place, hit points, life), both
/// castles' hit points, gold, kills and the castle level. Equal battles give equal text.
std::string BattleChecksum(const GameManager& manager);

}  // namespace tv::lab
