#pragma once

#include "platform/content/template.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/layer.hpp"
#include "platform/scene/object.hpp"
#include "utils/reusable.hpp"

namespace tv {

class Animator;
class MonsterBase;

/// The support skills that the player drops on the field, by their index in `GameStatic::SkillPrefs`.
enum class SupportSkill { Fire = 0, Heal = 1, Mist = 2, Tower = 3 };

/// The skill's strength at the level of the player's record: `base` x 1.06^level.
int SupportStat(SupportSkill skill, int base);

/// One shell of the fire rain. It falls for 1 s onto `targetPos`, which whoever drops it writes right after the
/// hand-out, then burns the first monster it touches that is not a tower. Its clips end it: the burst calls `Dead`,
/// the fading embers `Destroy`.
class SupportFire final : public Component, public IReusable, public ContactListener {
public:
    static constexpr int kBaseDamage = 233;

    Ref<Animator> animator;
    Ref<Collider> boxCollider;  ///< Its trigger, on only once it has landed.
    Vec3 targetPos{0.f};        ///< Where it lands.
    float _damage = 0.f;

    void OnObjectReuse() override;
    void Destroy() override;
    void Dead();
    void OnTriggerEnter(Collider& other) override;

private:
    void Land();
};

/// A field of mist that, for 5 s, raises the armour of the soldiers who enter it for 5 s.
class SupportMist final : public Component, public IReusable, public ContactListener {
public:
    static constexpr int kBaseArmor = 48;

    Ref<Collider> boxCollider;
    int _armor = 0;

    void OnObjectReuse() override;
    void Destroy() override;
    void OnTriggerEnter(Collider& other) override;
};

/// A healing spring: each soldier who steps in heals `_hp` every 0.5 s for 5 s. Its clip ends it.
class SupportRecoveryHp final : public Component, public IReusable, public ContactListener {
public:
    static constexpr int kBaseHeal = 64;

    Ref<Collider> boxCollider;
    int _hp = 0;

    void OnObjectReuse() override;
    void Destroy() override;
    void OnTriggerEnter(Collider& other) override;
};

/// The glow that a healed unit wears; the unit gives it back at its heal's end, and it goes home to its pool.
class SupportRecoveryHpEffect final : public Component, public IReusable {
public:
    Ref<Object> rootParent;  ///< The pool's container it came from.

    void OnObjectReuse() override;
    void Destroy() override;
};

/// A watchtower that, for 10 s, shoots the first enemy within 2.5 at most every 0.2 s, never a tower and nothing
/// while the enemy castle is the first in range. Its fall's clip ends it.
class SupportTower final : public Component, public IReusable {
public:
    static constexpr int kBaseDamage = 180;

    Ref<Animator> animator;
    LayerMask layerMask;     ///< The enemies' layers.
    Ref<Object> atp1, atp2;  ///< The muzzles when the target stands to its left and to its right.
    Template bullet;         ///< Honours the attacker id and damage written into it.
    Ref<MonsterBase> _monsterBase;
    Ref<Object> _target;
    float _timeInterval = 0.f;  ///< Seconds since the last shot; kept while nothing is in range.
    int _damage = 0;
    bool _dead = false;

    void Start() override;
    void Update() override;
    void OnObjectReuse() override;
    void Destroy() override;

private:
    void Shoot();
};

}  // namespace tv
