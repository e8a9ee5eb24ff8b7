#pragma once

#include <optional>
#include <string>

#include "platform/content/template.hpp"
#include "platform/scene/object.hpp"
#include "state/records/prefs.hpp"
#include "units/unit_contracts.hpp"
#include "utils/reusable.hpp"

namespace tv {

class GameManager;
class NavAgent;

/// What every battle object of either side shares: the handles that other code reaches it by, its flags and the
/// point that attacks aim at. Every effect operation is an empty hook; the controllers override those they act on.
///
/// The handles are looked up on the unit's own object at its creation; a class that overrides `OnCreate` calls this
/// one first.
class UnitBase : public Component, public IReusable, public IDeath, public IEffect {
public:
    Vec3 RESET_POSITION{-100.f, -100.f, -100.f};  ///< Where a given-back unit is parked.
    Vec2 RESET_SCALE{1.f, 1.f};

    bool isTower = false;  ///< A tower or a castle, not a walking unit.

    Ref<IReusable> iReusable;
    Ref<IDeath> iDeath;
    Ref<IHealth> iHealth;
    Ref<IAttack> iAttack;
    Ref<IEffect> iEffect;
    Ref<GameManager> gameManager;  ///< Set by the spawner that hands the unit out, or by the unit itself.

    float useableHeight = 0.f;  ///< Body height in world units; status visuals are scaled by it.
    float useableWidth = 0.f;

    void OnCreate() override;

    /// The point that others aim at and measure from. The stored value, (0, 0) until set, unless a unit computes it.
    virtual Vec2 centerPoint() const { return storedCenterPoint; }
    virtual void SetCenterPoint(Vec2 point) { storedCenterPoint = point; }

    /// Nothing here: the controller turns a handed-out copy into a fresh unit.
    void OnObjectReuse() override {}
    /// The unit gives itself back: switched off, parked at `RESET_POSITION` with scale `RESET_SCALE`. No death
    /// notice and no side list is touched; the death step has done that.
    void Destroy() final;

protected:
    /// A pooled copy of one of the manager's signs hung on this unit at `localPosition`, scaled by `scale`; none
    /// without a manager or a template.
    Ref<Object> ShowSign(const Template GameManager::*sign, Vec3 localPosition = Vec3{0.f}, float scale = 1.f);
    /// The armour-break crack at the unit's feet, sized to its body; it ends by itself.
    Ref<Object> ShowArmourCrack();
    /// The stun's stars over the unit.
    Ref<Object> ShowStunStars();

    /// A walking unit that has reached its target: the agent stops and stops steering round corners and others.
    static void StopAtTarget(NavAgent* agent);

    Vec2 storedCenterPoint{0.f};
};

/// Everything on the player's side: soldiers, the hero, the player's towers and castle.
class SoldierBase : public UnitBase {
public:
    Ref<Object> selfTransform;  ///< The unit's own object, set at creation.

    bool isDead = false;
    bool isUnit = false;    ///< A camp soldier, whose stats grow with the stage.
    bool isPlayer = false;  ///< The hero.
    bool isLifeSteal = false;
    bool isImportal = false;  ///< Takes no damage and no healing.
    /// In the arena, the rune of the opponent's upload that the opponent's units take; none gives no bonus.
    std::optional<SeedPrefs> runePVP;

    void OnCreate() override;
    /// The rune whose bonus the unit takes: the player's selected one, or on the arena's opponent team its own.
    const SeedPrefs* Rune(bool arenaEnemy) const;
};

/// Everything on the enemy side: monsters, bosses, the spider egg, the enemy towers and castle.
class MonsterBase : public UnitBase {
public:
    bool isBoss = false;  ///< Set by the boss controller at each hand-out.
};

}  // namespace tv
