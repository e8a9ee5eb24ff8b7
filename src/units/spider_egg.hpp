#pragma once

#include "platform/content/template.hpp"
#include "state/data_assets.hpp"
#include "units/unit_bases.hpp"

namespace tv {

class Animator;
class BoxCollider;
class HealthBar;

/// An egg that a spider lays on the lane. It neither moves nor fights; shot down it breaks and nothing comes out,
/// but left alone it hatches at the end of its third idle cycle and ten spiders crawl out around it as its shell
/// bursts. Armour makes an egg softer, not harder: every blow costs damage x (armour + 100) / 100. No status effect
/// touches it.
class SpiderEgg final : public MonsterBase, public IHealth {
public:
    static constexpr int kHatchAfterCycles = 3;
    static constexpr int kBrood = 10;

    Ref<Animator> animator;
    Ref<BoxCollider> boxCollider;
    Ref<HealthBar> healthBar;
    Asset<MonsterItemBase> data;  ///< `baseHp`, `baseArmor` and `killReward` are read.
    Template spiderPrefab;        ///< What hatches.

    float currentHp = 0.f, hp = 0.f;
    int armor = 0;
    int killReward = 0;   ///< Kept from the data; an egg pays nothing.
    bool isKill = false;  ///< Broken by a blow: nothing hatches.
    bool isDead = false;
    int countEvent = 0;  ///< Idle cycles finished.

    void OnCreate() override;
    void OnObjectReuse() override;

    /// The egg stands where it was laid: aim at its foot.
    Vec2 centerPoint() const override { return Vec2(object().Position()); }

    void ApplyDamage(float damage) override;
    void ApplyDamage(int /*id*/, float damage) override { ApplyDamage(damage); }
    /// The blow to every object of the egg's tag on its layer within `radius` of it, the egg included.
    void ApplyDamageToNeighbourOject(float damage, float radius) override;
    void ApplyDamageToNeighbourOject(int id, float damage, float radius) override;
    void AdditionHealth(int /*hp*/) override {}

    /// The idle clip's last moment.
    void EventSkillComplete();
    /// Midway through the death clip, as the shell bursts.
    void EventDeadTrigger();
    /// The death clip's last moment.
    void EventDeadComplete();

private:
    void Dead();
};

}  // namespace tv
