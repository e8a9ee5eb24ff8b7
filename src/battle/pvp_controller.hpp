#pragma once

#include "platform/scene/object.hpp"

namespace tv {

/// The arena battle's controller: the two teams' health pools.
class PVPController : public Component {
public:
    /// Hit points the enemy team lost (negative: healed).
    virtual void MakeDamageEnemy(float amount);
    /// Hit points the player's team lost (negative: healed).
    virtual void MakeDamagePlayer(float amount);
    /// The match's end: a win for the player's team or a loss.
    virtual void EndMatch(bool isWin);
    /// Ends the match once a team has no living unit.
    virtual void CheckEndPVP();

    static inline bool isStart = false;  ///< The fight has begun; units search, attack and use skills only then.
    /// Full and current hit points of each team, which every unit adds itself to at its first frame.
    float healthEnemy = 0.f, healthCurrentEnemy = 0.f, healthPlayer = 0.f, healthCurrentPlayer = 0.f;
};

}  // namespace tv
