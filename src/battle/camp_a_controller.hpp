#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/physics/physics.hpp"
#include "platform/scene/layer.hpp"
#include "units/unit_bases.hpp"

namespace tv {

class Animator;
class CameraManager;
class Puppet;
struct EventParam;
struct SpriteSheet;

/// The player's castle at the left end of the field. Its hit points live in the game state; a blow lowers them, and
/// at 0 it falls (the HUD declares the loss). A tap on it opens the castle-upgrade panel below level 5, and tells
/// the camera that the tap was taken. Each upgrade plays its level's rise.
///
/// The tap collider carries the tag "CampA" and lies on `layerMask`.
class CampAController final : public SoldierBase, public IHealth {
public:
    static constexpr std::array<std::string_view, 5> kUpgradeTriggers{"1to2", "2to3", "3to4", "4to5", "5to6"};
    static constexpr std::array<std::string_view, 6> kFallTriggers{"fall1", "fall2", "fall3",
                                                                   "fall4", "fall5", "fall6"};

    Ref<Animator> animator;
    LayerMask layerMask;
    RaycastHit hitInfo;
    Ref<CameraManager> cameraManager;

    void OnCreate() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    /// Aims a little left of and below the castle's foot.
    Vec2 centerPoint() const override;

    void ApplyDamage(float damage) override;
    /// Blows with an attacker id leave the castle as it is.
    void ApplyDamage(int /*id*/, float /*damage*/) override {}
    void ApplyDamageToNeighbourOject(float damage, float /*radius*/) override { ApplyDamage(damage); }
    void ApplyDamageToNeighbourOject(int /*id*/, float /*damage*/, float /*radius*/) override {}
    void AdditionHealth(int /*hp*/) override {}

    void OnUpgradeSuccess(const EventParam& param);
    /// The fall of the current level.
    void SetFallAnimation();
};

/// Dresses the player's castle in its level's drawing. The rise clip of each level calls `ShowLevel` as it starts;
/// the drawing changes after the animation of that frame, which still poses the old parts.
class CastleLevels final : public Component {
public:
    Ref<Puppet> puppet;
    Ref<Animator> animator;
    /// Levels 0 to 5.
    std::vector<const SpriteSheet*> levels;

    void ShowLevel(int level);
    void LateUpdate() override;

private:
    int shown_ = 0, wanted_ = 0;
};

}  // namespace tv
