#pragma once

#include <string>

#include "attacks/attack_base.hpp"
#include "platform/core/math.hpp"
#include "platform/scene/layer.hpp"
#include "utils/reusable.hpp"

namespace tv {

/// Sir Brannoc, the knight: a broadsword blow on his foe, and a bash of his shield that also knocks those who stand
/// close around it. Both land only while the foe is still within his reach. His skills:
/// 1. Judgement: a ring of light falls where his foe stands and stuns and strikes all who stand in it.
/// 2. Sun shield: for a while every blow that lands on him strikes back at its dealer; a ghost of his blade shows it.
/// 3. Earthbreaker: his sword splits the ground around him, hurting the foes at his feet, and he heals as much.
/// 4. Bulwark: his armour is doubled for 10 s.
class Attack90001 final : public PlayerAttackBase {
public:
    Template skill1Prefab;    ///< The ring of judgement, `Skill1__90001`.
    Template skill2Prefab;    ///< The sun shield's glow round him, `Skill2__90001`.
    Template skill3Prefab;    ///< The broken ground, `Skill3__90001`.
    Template skill4Prefab;    ///< The bulwark's glow round him, `Skill4__90001`.
    Template ghostPrefab;     ///< The ghost blade shown beside whoever a reflected blow strikes back at.
    float timeStun = 0.f;     ///< Seconds; part 1 of the first skill's `args`.
    float timeReflect = 0.f;  ///< Seconds; part 2 of the second skill's `args`.

    void Start() override;
    void Attack1() override;
    void Attack2() override;
    void Skill1() override;
    void Skill2() override;
    void Skill3() override;
    void Skill4() override;

private:
    /// The foe is there and still in reach; then the swing is heard.
    bool InReach() const;
};

/// Whom a hero's skill object strikes: outside the arena the monsters; in it, the team its caster is not on, since
/// the enemy team is tagged as monsters. Written at the cast, so it holds if the caster falls.
struct SkillFoes {
    std::string tag = "Monster";
    LayerMask mask;
    bool arena = false;

    /// Tagged as a foe and a unit of the foes' side, no castle or tower; `walkersOnly` also leaves out bosses and
    /// the egg outside the arena.
    bool Hits(const Object& found, bool walkersOnly = false) const;
};

/// The foes of a hero's skill objects, as the hero stands at the cast.
SkillFoes FoesOf(const PlayerController& hero);

/// The ring of judgement, dropped where the knight's foe stands. Its clip calls `AttackTrigger` as the light lands:
/// every foe in its 3 x 1 box is stunned and struck with the knight's id; the clip then calls `Destroy`.
class Skill1__90001 final : public ReusableBase {
public:
    LayerMask targetLayerMask;
    float damage = 0.f;
    float timeStun = 0.f;
    int id = 0;  ///< The attacker id of its blows.
    Ref<Object> selfTransform;
    Vec2 size{3.f, 1.f};
    SkillFoes foes;

    void OnEnable() override;
    void AttackTrigger();
    void Destroy() override;
};

/// The sun shield's glow round the knight; it goes out 8 s after it is lit.
class Skill2__90001 final : public Component, public IReusable {
public:
    void OnObjectReuse() override;
    void Destroy() override { object().SetActive(false); }
};

/// The broken ground round the knight. Its clip calls `AttackTrigger` as the ground splits: every foe in its 2 x 0.8
/// box takes `_damage`; the clip then calls `Destroy`.
class Skill3__90001 final : public Component, public IReusable {
public:
    LayerMask targetLayerMask;
    Ref<Object> selfTransform;
    Vec2 size{2.f, 0.8f};
    float _damage = 0.f;
    SkillFoes foes;

    void OnObjectReuse() override;
    void AttackTrigger();
    void Destroy() override { object().SetActive(false); }
};

/// The bulwark's glow round the knight; it goes out 10 s after it is lit.
class Skill4__90001 final : public Component, public IReusable {
public:
    void OnObjectReuse() override;
    void Destroy() override { object().SetActive(false); }
};

/// The ghost of the knight's blade beside a unit whose blow he turned back: it only shows the reflected blow, which
/// the knight deals himself; its clip ends with `Destroy`.
class Controller__90001_Ghost final : public Component, public IReusable {
public:
    void OnObjectReuse() override {}
    void Destroy() override { object().SetActive(false); }
};

}  // namespace tv
