#pragma once

#include "attacks/hero_attacks.hpp"
#include "platform/core/math.hpp"
#include "platform/scene/layer.hpp"
#include "utils/coroutine_utils.hpp"
#include "utils/reusable.hpp"

namespace tv {

class PlayerController;

/// Torvan the Bold: a sword cut, and a sweep that catches those beside his foe. His skills:
/// 1. Leap: he jumps onto his foe; where he lands the ground shakes, stunning and striking the foes around.
/// 2. Gale cut: a blade of wind runs ahead of him and throws back the first rank of foes it meets.
/// 3. Whirlwind: for 3.5 s his blade spins round him, striking all who stand close at every turn.
/// 4. Shining form: for 10 s he fights in gold, with more attack, armour and a slower, heavier swing.
/// `skin` is 1 while the shining form runs, else 0; his sprite swappers read it.
class Attack90003 final : public PlayerAttackBase {
public:
    int skin = 0;
    Template skill1Prefab;  ///< The landing's shock ring, `Skill1__90003`.
    Template skill2Prefab;  ///< The wind blade's trail, `Skill2__90003`.

    void Start() override;
    void Attack1() override;
    void Attack2() override;
    void Skill1() override;
    void Skill2() override;
    void Skill3() override;
    void Skill4() override;
};

/// Where Torvan lands: its clip calls `AttackTrigger` as the dust rises, then `Destroy`.
class Skill1__90003 final : public Component, public IReusable {
public:
    LayerMask targetLayerMask;
    int id = 0;
    float damage = 0.f;
    Ref<PlayerController> _player;
    SkillFoes foes;

    void OnObjectReuse() override {}
    void AttackTrigger();
    void Destroy() override { object().SetActive(false); }
};

/// The gale cut's wind, mirrored to his facing when placed; its clip ends with `Destroy`.
class Skill2__90003 final : public Component, public IReusable {
public:
    void OnObjectReuse() override {}
    void Destroy() override;
};

/// Fenna the Huntress: a dagger slash, and a double slash that cuts those beside her prey; both feed her while she
/// steals life. Her skills:
/// 1. Wolf claws: three rows of claws tear ahead of her, stunning and striking all they cross.
/// 2. Stone guardians: two guardians of living stone rise to fight beside her for 15 s.
/// 3. Blood hunt: she and her side around her steal life with their blows for 15 s.
/// 4. Wolf form: she heals fully and becomes a wolf for 20 s, stronger and with a wider bite.
class Attack90004 final : public PlayerAttackBase {
public:
    LayerMask targetLayerMask;  ///< Her own side, set at her first frame; the blood hunt's.
    Template skill1Prefab;      ///< The claws, `Skill1__90004`.
    Template skill2Prefab;      ///< A wolf of the pack, a soldier.
    Template skill3Prefab;      ///< The blood hunt's mark, `Skill3__90004`.
    bool isWolf = false;        ///< The wolf look is on; only `AnimationTransition` turns it.

    void Start() override;
    void Attack1() override;
    void Attack2() override;
    void Skill1() override;
    void Skill2() override;
    void Skill3() override;
    void Skill4() override;
    /// From her change clips: turns the wolf look on or off.
    void AnimationTransition();
    void Update() override;

private:
    /// Her blows' heal while she steals life: the roll divided by `share`, rounded half to even.
    void StealLife(float roll, float share) const;
};

/// The wolf claws, mirrored to her facing when placed; the clip ends with `Destroy`.
class Skill1__90004 final : public Component, public IReusable {
public:
    void OnObjectReuse() override {}
    void Destroy() override;
};

/// A blood hunt mark: it goes back to where it was taken from 10 s after it was placed.
class Skill3__90004 final : public Component, public IReusable {
public:
    Ref<Object> rootParent;

    void OnObjectReuse() override;
    void Destroy() override;
};

/// Arvid the Dragon Knight: a sweeping lance blow, and a thrust; in dragon form a breath of fire over all before
/// him. His skills:
/// 1. Dragon's stamp: the ground before him bursts, striking and stunning the foes in it.
/// 2. Lance storm: three thrusts run out ahead of him, each striking twice his best blow.
/// 3. Dragon's heart: his side around him fights faster and harder for 20 s.
/// 4. Dragon form: for 30 s he is a dragon, breathing fire four times as far; his other skills rest meanwhile.
class Attack90007 final : public PlayerAttackBase {
public:
    Template skill1Prefab;  ///< The stamp's burst, `Skill1__90007`.
    Template skill3Prefab;  ///< The dragon's heart glow, `Skill3__90007`.
    bool isDragon = false;  ///< The dragon look is on; only `AnimationTransition` turns it.

    void Start() override;
    void Attack1() override;
    void Attack2() override;
    void Attack3() override;
    void Skill1() override;
    void Skill2() override;
    void Skill3() override;
    void Skill4() override;
    /// Into or out of the dragon look: from the form's start and from the clip that ends it.
    void AnimationTransition();
    void Update() override;
};

/// The stamp's burst: its clip calls `OnAttackTrigger` as the ground breaks, then `Destroy`.
class Skill1__90007 final : public Component, public IReusable {
public:
    float damage = 0.f;
    LayerMask targetLayerMask;
    Vec2 size{1.6f, 0.9f};
    SkillFoes foes;

    void OnObjectReuse() override { object().SetActive(true); }
    void OnAttackTrigger();
    void Destroy() override { object().SetActive(false); }
};

/// The dragon's heart glow; its clip ends with `Destroy`.
class Skill3__90007 final : public Component, public IReusable {
public:
    void OnObjectReuse() override {}
    void Destroy() override { object().SetActive(false); }
};

}  // namespace tv
