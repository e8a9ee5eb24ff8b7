#include "attacks/hero_attacks.hpp"

#include "platform/content/reflect.hpp"
#include "units/player_controller.hpp"

namespace tv {

TV_COMPONENT(Attack90001, PlayerAttackBase)

namespace {

/// World units around the foe that the shield bash reaches.
constexpr float kBashRadius = 0.25f;

}  // namespace

bool Attack90001::InReach() const {
    if (!player || !player->target) return false;
    const Caster caster = Cast();
    if (!caster.targetBase || !player->RaycastChecking()) return false;
    AttackRelays::MeleeSound(object());
    return true;
}

void Attack90001::Attack1() {
    if (InReach()) HitWithId(RollDamage());
}

void Attack90001::Attack2() {
    if (InReach()) Splash(RollDamage(), kBashRadius);
}

}  // namespace tv
