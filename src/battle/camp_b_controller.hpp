#pragma once

#include "units/unit_bases.hpp"

namespace tv {

class Animator;
class BoxCollider;
class Image;

/// The enemy's castle at the right end of the field: every attack of the player's side can hurt it. Its hit points
/// live in the game state; its bar shows for a second after a blow that finds it hidden. At 0 it falls, once: its
/// collider goes off, the tower count grows by one, and the end of the fall wins the battle.
class CampBController final : public MonsterBase, public IHealth {
public:
    static constexpr std::string_view fall = "fall";

    Ref<Animator> animator;
    Ref<BoxCollider> boxCollider;
    Ref<Object> hpBar;
    Ref<Image> imgFillHp;

    void OnCreate() override;
    void Start() override;

    /// Aims a little left of and below the castle's foot.
    Vec2 centerPoint() const override;

    void ApplyDamage(float damage) override;
    void ApplyDamage(int /*id*/, float damage) override { ApplyDamage(damage); }
    void ApplyDamageToNeighbourOject(float damage, float /*radius*/) override { ApplyDamage(damage); }
    void ApplyDamageToNeighbourOject(int /*id*/, float damage, float /*radius*/) override { ApplyDamage(damage); }
    void AdditionHealth(int /*hp*/) override {}

    void Active();
    void DeActive();
    /// The fall clip's last event.
    void OnCampBFalled();

private:
    bool fallen_ = false, won_ = false;
};

}  // namespace tv
