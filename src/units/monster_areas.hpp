#pragma once

#include <functional>

#include "platform/scene/layer.hpp"
#include "platform/scene/object.hpp"
#include "utils/reusable.hpp"

namespace tv {

/// A war totem that monsters plant: for 7 s after it is placed, every half second, it raises the attack of the
/// monsters within 1.5 units by 30 per cent until the totem's end.
class PostDmgEffect final : public Component, public IReusable {
public:
    LayerMask targetLayerMask;  ///< Where it looks for monsters.
    float timeElapsed = 0.f;    ///< Seconds left.

    void OnObjectReuse() override;
    void Destroy() override { object().SetActive(false); }

private:
    void Tick();
};

/// A bed of healing moss: for 5 s, every half second, it heals the units of its healer's side within 1.2 units by
/// `hp`. The healer writes `hp` and `isHypnotize` right after the hand-out, so the first tick waits for the end of that
/// frame.
class AreaRecoverHpEffect final : public Component, public IReusable {
public:
    LayerMask targetLayerMask;         ///< The enemy units' layers.
    LayerMask targetLayerSoldierMask;  ///< The player side's layers.
    float timeElapsed = 0.f;           ///< Seconds left.
    bool isHypnotize = false;          ///< Its healer fights for the player: it heals soldiers.
    int hp = 0;                        ///< Healed each tick.

    void OnObjectReuse() override;
    void Destroy() override { object().SetActive(false); }

private:
    Routine TicksAfterSpawn();
    void Tick();
};

/// Poisons every object within `radius` of `at` on `mask` that carries `tag` and takes effects, each for a fresh
/// `health()` a tick.
void PoisonAround(Vec2 at, float radius, LayerMask mask, std::string_view tag, const std::function<float()>& health);

}  // namespace tv
