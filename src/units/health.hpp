#pragma once

#include <functional>
#include <string_view>

#include "platform/scene/layer.hpp"
#include "units/unit_contracts.hpp"

namespace tv {

class BossController;
class HealthBar;
class Image;
class MonsterController;
class PlayerController;
class SoldierController;

/// A walking unit's `IHealth`. The hit points live in the unit's controller; these turn a raw blow into lost points
/// through the armour (a blow times 100 / (armour + 100), armour below 0 counting as 0), show it, and start the death.
class HealthBase : public Component, public IHealth {
public:
    void AdditionHealth(int /*hp*/) override {}
    void ApplyDamage(float /*damage*/) override {}
    void ApplyDamage(int /*id*/, float /*damage*/) override {}
    void ApplyDamageToNeighbourOject(float /*damage*/, float /*radius*/) override {}
    void ApplyDamageToNeighbourOject(int /*id*/, float /*damage*/, float /*radius*/) override {}

    /// What a blow of `damage` takes from a unit of `armor`.
    static float ArmourBlow(float damage, int armor);
};

/// Soldiers, the arena's enemy soldiers too.
class SoldierHealth final : public HealthBase {
public:
    Ref<SoldierController> soldier;
    Ref<HealthBar> healthBar;
    bool isShield = false;  ///< Soldier 61002's shield has fired in this life; cleared at each hand-out.

    void OnCreate() override;
    void OnEnable() override;
    void AdditionHealth(int hp) override;
    void ApplyDamage(float damage) override;
    void ApplyDamage(int id, float damage) override;
    void ApplyDamageToNeighbourOject(float damage, float radius) override;
    void ApplyDamageToNeighbourOject(int id, float damage, float radius) override;
};

class MonsterHealth final : public HealthBase {
public:
    Ref<HealthBar> healthBar;
    Ref<MonsterController> monster;
    bool isSkill13014 = false;  ///< Monster 13014's low-health skill has fired in this life; cleared at each hand-out.

    void OnCreate() override;
    void OnEnable() override;
    void AdditionHealth(int hp) override;
    void ApplyDamage(float damage) override;
    void ApplyDamage(int id, float damage) override;
    void ApplyDamageToNeighbourOject(float damage, float radius) override;
    void ApplyDamageToNeighbourOject(int id, float damage, float radius) override;

private:
    /// The blow, its show and the low-health specials; false when it killed.
    bool Hurt(float damage);
};

/// The hero.
class PlayerHealth final : public HealthBase {
public:
    Ref<Image> fill;  ///< The hero's own bar, filled by the share of hit points left.
    Ref<PlayerController> player;

    void OnCreate() override;
    void AdditionHealth(int hp) override;
    void ApplyDamage(float damage) override;
    void ApplyDamage(int id, float damage) override;
    void ApplyDamageToNeighbourOject(float damage, float radius) override;
    void ApplyDamageToNeighbourOject(int id, float damage, float radius) override;
};

/// A boss: cannot be healed; its bar shows for half a second after a blow that finds it hidden.
class BossHealth final : public HealthBase {
public:
    Ref<BossController> boss;
    Ref<Object> canvasHealth;
    Ref<Image> imgFill;

    void OnCreate() override;
    void ApplyDamage(float damage) override;
    void ApplyDamage(int id, float damage) override;
    void ApplyDamageToNeighbourOject(float damage, float radius) override;
    void ApplyDamageToNeighbourOject(int id, float damage, float radius) override;

    void SetHealthBar(float current, float total);
    void Active();
    void DeActive();
};

/// The health that a blow on `object` reaches: its own, else its parent's (a castle's collider sits on a child).
Ref<IHealth> HealthOf(const Object& object);

/// Hits everything of `tag` on `layers` within `radius` of `centre` that has a health, once a collider: the splash
/// that every receiver spreads among its own side.
void HitAround(Vec2 centre, float radius, LayerMask layers, std::string_view tag,
               const std::function<void(IHealth&)>& hit);

}  // namespace tv
