#pragma once

#include "attacks/attack_base.hpp"

namespace tv {

/// Sir Brannoc, the knight: a broadsword blow on his foe, and a bash of his shield that also knocks those who stand
/// close around it. Both land only while the foe is still within his reach.
class Attack90001 final : public PlayerAttackBase {
public:
    void Attack1() override;
    void Attack2() override;

private:
    /// The foe is there and still in reach; then the swing is heard.
    bool InReach() const;
};

}  // namespace tv
