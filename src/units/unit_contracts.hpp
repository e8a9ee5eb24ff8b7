#pragma once

// What every battle object can be told: damage and healing, status effects, a death, and the moves of its clips.
// A projectile, an effect or an attack reaches a unit only through these, whatever the unit's class.

#include "platform/content/template.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/signal.hpp"

namespace tv {

/// Who dealt a blow, for the kill counts of the quests: `kTowerAttacker` for the player's and the support tower's
/// bullets, a legend soldier's unit id, or a hero id 90001..90007. Only the enemy side's health counts by it; every
/// other receiver treats a blow with an id as one without.
inline constexpr int kTowerAttacker = 7003;

/// Damage and healing, in raw amounts: the receiver applies its own armour and decides whether a blow counts.
class IHealth {
public:
    virtual ~IHealth() = default;

    virtual void ApplyDamage(float damage) = 0;
    /// On behalf of attacker `id`.
    virtual void ApplyDamage(int id, float damage) = 0;
    /// `damage` to every object of the receiver's own tag, on its own layers, within `radius` world units of its
    /// centre: itself included whenever its collider lies in the circle.
    virtual void ApplyDamageToNeighbourOject(float damage, float radius) = 0;
    virtual void ApplyDamageToNeighbourOject(int id, float damage, float radius) = 0;
    /// Never above the maximum; shows a heal number.
    virtual void AdditionHealth(int hp) = 0;
};

/// Status effects and their flags. An operation that a unit's kind does not act on changes nothing. Times are in
/// seconds of scaled time.
class IEffect {
public:
    virtual ~IEffect() = default;

    bool isRope = false;       ///< Held by a rope.
    bool isSlow = false;       ///< Nothing sets it.
    bool isHypnotize = false;  ///< An enemy fighting for the player's side (or, in the arena, a soldier that turned).
    bool isReflect = false;    ///< Strikes back at whoever hits it.
    bool isRecoverHp = false;  ///< Its regeneration boost runs.

    /// Armour raised by `armor` points.
    virtual void Mist(int /*armor*/, float /*time*/) {}
    /// Called by `attacker` on a reflecting unit that it hit.
    virtual void ReflectDamage(Ref<Object> /*attacker*/, float /*damage*/) {}
    virtual void RecoverHp() {}
    /// Heals `hp` every `rate` seconds for `time` seconds.
    virtual void RecoverHp(float /*time*/, float /*rate*/, int /*hp*/) {}
    virtual void Slow() {}
    /// Knocked back away from its facing, then slowed.
    virtual void PushAndSlow() {}
    /// Knocked towards +x when `isDir`, else -x, and stunned.
    virtual void PushAndStun(float /*time*/, bool /*isDir*/) {}
    /// Knocked towards +x when `isDir`, else -x, and slowed.
    virtual void PushAndSlow(bool /*isDir*/) {}
    /// Held for `_time`, taking `damagePer` each tick; `effect` is the rope's template.
    virtual void Rope(float /*_time*/, float /*damagePer*/, const Template& /*effect*/) {}
    virtual void Hypnotize() {}
    /// A share of its maximum hit points each tick.
    virtual void Poison() {}
    /// `health` each tick.
    virtual void Poison(float /*health*/) {}
    virtual void SpeedUp() {}
    virtual void BuffDragon(float /*time*/) {}
    virtual void Freeze() {}
    virtual void Wrath() {}
    virtual void Thunder() {}
    virtual void ArmorBreaking(float /*time*/) {}
    virtual void Stun(float /*time*/) {}
    /// Attack damage raised by `percent` per cent.
    virtual void IncreaseDamage(float /*percent*/, float /*time*/) {}
    /// Armour raised by `percent` per cent.
    virtual void IncreaseDef(float /*percent*/, float /*time*/) {}
    virtual void LifeSteal() {}
    virtual void Silent(float /*time*/) {}
    virtual void Lock(float /*time*/) {}
    /// Takes no damage and no healing.
    virtual void Importal(float /*time*/) {}
};

/// A death notice, raised once inside the dying unit's death step, before it goes back to the pool. The castles
/// never raise it. Subscribe with `OnKilled.Add(this, &Class::Method)`; a listener is dropped with its owner.
class IDeath {
public:
    virtual ~IDeath() = default;

    Signal<> OnKilled;
};

/// The seven moves that a unit's clips start through its controller. Each acts on the controller's current target
/// and does nothing when the target is gone. Only the unit's own controller calls them.
class IAttack {
public:
    virtual ~IAttack() = default;

    virtual void Attack1() {}
    virtual void Attack2() {}
    virtual void Attack3() {}
    virtual void Skill1() {}
    virtual void Skill2() {}
    virtual void Skill3() {}
    virtual void Skill4() {}
};

}  // namespace tv
