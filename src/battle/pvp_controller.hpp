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
};

}  // namespace tv
