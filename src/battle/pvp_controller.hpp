#pragma once

#include "platform/scene/object.hpp"

namespace tv {

/// The arena battle's controller: the two teams' health pools.
class PVPController : public Component {
public:
    bool isStart = false;  ///< The teams have been let loose.
    /// The teams' pools: the sum of their units' hit points, and what is left of it.
    float healthPlayer = 0.f, healthCurrentPlayer = 0.f, healthEnemy = 0.f, healthCurrentEnemy = 0.f;

    /// The fight is over, won or lost for the player.
    virtual void EndMatch(bool won);
    /// A unit fell while both teams still stand: the pools may decide the fight.
    virtual void CheckEndPVP();
    /// Hit points the enemy team lost (negative: healed).
    virtual void MakeDamageEnemy(float amount);
    /// Hit points the player's team lost (negative: healed).
    virtual void MakeDamagePlayer(float amount);
};

}  // namespace tv
