#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/physics/collider.hpp"
#include "platform/scene/layer.hpp"
#include "platform/scene/object.hpp"
#include "utils/reusable.hpp"

// The small pooled objects that put a status effect or a blow on the units around them, and the marks that show an
// effect on the unit that carries it.

namespace tv {

class Animator;

/// Waits for the end of the frame in which `self` was handed out, so that its spawner has written its values, then
/// moves it in a straight line along `path()` (from, to) over `seconds` of scaled time and calls `landed`.
Routine DropWhenAimed(Object& self, std::function<std::pair<Vec3, Vec3>()> path, float seconds, Action landed);

/// The tag of the side that a skill object of `caster` hits: the player's side for a monster, the enemy's for a
/// soldier, the hero or a hypnotised monster. In the arena the teams carry these two tags as well.
std::string OpposingTag(const Object& caster);

// Bag items, placed where the player taps.

/// A bag item's area: it acts on the units inside a box round itself, once when it is handed out (`Thunder`: every
/// second while it lives), and gives itself back after `timeDestroy`.
class BagArea : public Component, public IReusable {
public:
    float timeDestroy = 1.f;  ///< Seconds.
    LayerMask targetLayerMask;

    void OnObjectReuse() override;
    void Destroy() override { object().SetActive(false); }

protected:
    /// The box searched, centred on the area, and the tag of the units it acts on.
    virtual Vec2 Box() const { return Vec2{0.f}; }
    virtual std::string_view Tag() const { return {}; }
    virtual void Act(Object& /*unit*/) {}
    void Search();
    /// The item's own sound at its hand-out.
    virtual std::string_view Sound() const { return {}; }
};

/// Lightning: strikes the monsters under it at once and every second after, while it lasts.
class Thunder final : public BagArea {
public:
    void OnObjectReuse() override;

protected:
    Vec2 Box() const override { return {2.f, 0.5f}; }
    std::string_view Tag() const override { return "Monster"; }
    void Act(Object& unit) override;
    std::string_view Sound() const override { return "ItemThunderSFX"; }
};

/// Frost: freezes the monsters under it.
class Freeze final : public BagArea {
protected:
    Vec2 Box() const override { return {3.f, 1.f}; }
    std::string_view Tag() const override { return "Monster"; }
    void Act(Object& unit) override;
    std::string_view Sound() const override { return "ItemFreezeSFX"; }
};

/// A poison cloud: poisons the monsters under it, but neither bosses nor towers.
class Poison final : public BagArea {
protected:
    Vec2 Box() const override { return {2.85f, 1.f}; }
    std::string_view Tag() const override { return "Monster"; }
    void Act(Object& unit) override;
    std::string_view Sound() const override { return "ItemPoisonSFX"; }
};

/// A war cry: the soldiers under it hit harder for a while.
class Wrath final : public BagArea {
protected:
    Vec2 Box() const override { return {2.8f, 1.f}; }
    std::string_view Tag() const override { return "Soldier"; }
    void Act(Object& unit) override;
    std::string_view Sound() const override { return "ItemWrathSFX"; }
};

/// A gust of wind: the soldiers under it move and strike faster for a while.
class Speed final : public BagArea {
protected:
    Vec2 Box() const override { return {2.8f, 1.f}; }
    std::string_view Tag() const override { return "Soldier"; }
    void Act(Object& unit) override;
    std::string_view Sound() const override { return "ItemSpeedSFX"; }
};

// Marks that sit on a unit while an effect lasts. The unit's controller puts a mark under itself and scales it, and
// gives it back at the effect's end; the mark then goes home to its pool's container.

class UnitMark : public Component, public IReusable {
public:
    Ref<Object> rootParent;  ///< Where it was when the pool handed it out.

    void OnObjectReuse() override;
    void Destroy() override;

protected:
    /// The marks whose unit scaled them come home at scale 1.
    virtual bool ResetsScale() const { return true; }
};

/// Ice round a frozen unit; it starts to thaw 3.1 s in, shortly before the freeze ends.
class FreezeEffect final : public UnitMark {
public:
    Ref<Animator> animator;

    void OnObjectReuse() override;
};

class PoisonEffect final : public UnitMark {};

class WrathEffect final : public UnitMark {
protected:
    bool ResetsScale() const override { return false; }
};

class SpeedEffect final : public UnitMark {
protected:
    bool ResetsScale() const override { return false; }
};

/// A rope round a held unit, which goes home by itself when the hold ends.
class SnareEffect final : public UnitMark {
public:
    void MakeTimeLive(float _timeLive);
};

/// A drop of blood whose clip ends it.
class BloodEffect final : public Component, public IReusable {
public:
    void OnObjectReuse() override {}
    void Destroy() override { object().SetActive(false); }
};

// Skill objects of the enemy's monsters and bosses. Their spawner writes their values right after the hand-out, and
// `targetTag` when its caster fights for the player: the side opposite the caster (`OpposingTag`).

/// A fire that falls from the sky for 0.5 s onto the spot where it was handed out, from 4 units above `targetPos`,
/// then burns the first unit of `targetTag` that touches it. Its clips end it: the burn calls `Dead`, the embers
/// `Destroy`.
class FireEffect final : public Component, public IReusable, public ContactListener {
public:
    Ref<Animator> animator;
    Ref<Collider> boxCollider;
    Vec3 targetPos{0.f};
    float damage = 0.f;
    std::string targetTag = "Soldier";

    void OnObjectReuse() override;
    void Destroy() override;
    void Dead();
    void OnTriggerEnter(Collider& other) override;
};

/// An arrow that its spawner flies along x to `targetPos`: each unit of `targetTag` it passes is pushed towards
/// `isFace` and stunned for 3 s. It gives itself back 3 s after the hand-out at the latest.
class PushArrowEffect final : public Component, public IReusable, public ContactListener {
public:
    Ref<Collider> boxCollider;
    float targetPos = 0.f;
    bool isFace = false;
    std::string targetTag = "Soldier";

    void OnObjectReuse() override;
    void Destroy() override { object().SetActive(false); }
    void OnTriggerEnter(Collider& other) override;
};

/// A venomous arrow flown like the push arrow: each unit of `targetTag` it passes is pushed away from `isFlip`,
/// slowed, and takes `damage`.
class ArrowGreenEffect final : public Component, public IReusable, public ContactListener {
public:
    Ref<Collider> boxCollider;
    float targetPos = 0.f;
    float damage = 0.f;
    bool isFlip = false;
    std::string targetTag = "Soldier";

    void OnObjectReuse() override;
    void Destroy() override { object().SetActive(false); }
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace tv
