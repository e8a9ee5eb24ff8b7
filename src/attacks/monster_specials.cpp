// The monsters whose moves go beyond a blow or a shot: spins, charges, snares, bombs, slams, sweeps, auras, a last
// stand, a pouncing lock and bursts at death. Each class names its numbers; the shared moves are those of
// `AttackBase`, and the clips that call the named methods are in `content/rigs/`.

#include <cmath>

#include "attacks/attack_base.hpp"
#include "battle/game_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/animation/tween.hpp"
#include "platform/content/reflect.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/random.hpp"
#include "state/constant.hpp"
#include "units/health.hpp"
#include "units/monster_controller.hpp"
#include "utils/coroutine_utils.hpp"
#include "utils/math_utils.hpp"
#include "utils/pool_manager.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

namespace {

/// A lobbed shell's share of its flight a second, and its arc; a straight bolt's speed.
constexpr float kArcSpeed = 2.5f;
constexpr float kShellGravity = 5.f;
constexpr float kBoltSpeed = 7.f;

/// A target, and a unit base of either side on it.
bool Engaged(const Ref<MonsterController>& unit) {
    return unit && unit->target && (unit->soldierBase || unit->monsterBase);
}

/// Every soldier-tagged health within `radius` of `at` on the unit's target layers, each by a fresh roll times
/// `factor`.
void RolledCircleHit(const AttackBase& attack, const MonsterController& unit, Vec2 at, float radius, float factor) {
    for (const Ref<Collider>& collider : Physics::OverlapCircleAll(at, radius, unit.targetLayerMask)) {
        if (!collider || collider->object().tag != Constant::SOLDIER_TAG) continue;
        if (const Ref<IHealth> health = HealthOf(collider->object())) health->ApplyDamage(attack.RollDamage() * factor);
    }
}

}  // namespace

/// Blade whirler: slashes that splash, a quick cut, and a spin that cuts those before it twice and those behind it
/// once before a last sweep all round.
class Attack11010 final : public MonsterAttackBase {
public:
    std::vector<Ref<Collider>> colTargets;  ///< Gathered by the spin's first cut.

    void Attack1() override {
        if (Engaged(monster)) Splash(RollDamage(), 0.2f);
    }
    void Attack2() override {
        if (Engaged(monster)) Strike(RollDamage() * 1.2f);
    }
    /// The spin's closing sweep.
    void Skill1() override {
        if (monster) RolledCircleHit(*this, *monster, monster->centerPoint(), 0.75f, 1.5f);
    }

    void AttackSkillFirst() {
        if (!monster) return;
        const float damage = RollDamage();
        if (!monster->isHypnotize) {
            colTargets = Physics::OverlapCircleAll(monster->centerPoint(), 0.75f, monster->targetLayerMask);
            gathered_ = true;
        }
        Cut(damage, true);
    }
    void AttackSkillAhead() { Cut(RollDamage(), true); }
    void AttackSkillBack() { Cut(RollDamage(), false); }

    void OnEnable() override { gathered_ = false; }

private:
    /// One cut of the spin over the gathered foes on one side of the unit: ahead (x at most its own) or behind.
    void Cut(float damage, bool ahead) {
        if (!monster) return;
        if (monster->isHypnotize) {
            PlainHit(damage);
        } else {
            if (!gathered_) return;
            const float x = monster->object().Position().x;
            for (const Ref<Collider>& collider : colTargets) {
                if (!collider || collider->object().tag != Constant::SOLDIER_TAG) continue;
                const float at = collider->object().Position().x;
                if ((at <= x) != ahead) continue;
                if (const Ref<IHealth> health = HealthOf(collider->object())) health->ApplyDamage(damage / 1.5f);
            }
        }
        AttackRelays::Reflect(monster->soldierBase, &object(), damage * 0.5f);
        AttackRelays::MeleeSound(object());
    }

    bool gathered_ = false;
};

/// Runs at a unit from afar when its charge is due, and stuns and gores it on arrival; otherwise it butts and
/// tramples.
class ChargerMonsterAttack : public MonsterAttackBase {
public:
    void Attack1() override {
        if (!Engaged(monster)) return;
        const Caster caster = Cast();
        if (!monster->isSpecialAtk || !caster.targetBase || caster.targetBase->isTower) {
            Strike(RollDamage() * plainFactor_);
            return;
        }
        SoundManager::Play("ChargeSFX", object().Position());
        Tween::Move(object(), monster->target->Position(), kChargeSpeed).SetSpeedBased().OnComplete(*this, [this] {
            Arrive();
        });
    }
    void Attack2() override {
        if (Engaged(monster)) Splash(RollDamage(), splashRadius_);
    }

protected:
    ChargerMonsterAttack(float stun, float chargeFactor, float plainFactor, float splashRadius)
        : stun_(stun), chargeFactor_(chargeFactor), plainFactor_(plainFactor), splashRadius_(splashRadius) {}

    /// The charge's end: the blow lands on whoever is still its target.
    void Arrive() {
        if (!monster) return;
        const float damage = RollDamage();
        Ref<UnitBase> base;
        if (monster->target && monster->soldierBase && !monster->isHypnotize) {
            base = monster->soldierBase;
        } else if (monster->target && monster->monsterBase && monster->isHypnotize) {
            base = monster->monsterBase;
        }
        if (!base) return;
        if (base->iEffect) base->iEffect->Stun(stun_);
        if (base->iHealth) base->iHealth->ApplyDamage(damage * chargeFactor_);
        SoundManager::Play("ChargeHitSFX", object().Position());
    }

private:
    static constexpr float kChargeSpeed = 5.f;
    float stun_, chargeFactor_, plainFactor_, splashRadius_;
};

/// Horned ram.
class Attack11011 final : public ChargerMonsterAttack {
public:
    Attack11011() : ChargerMonsterAttack(3.f, 1.5f, 1.3f, 0.3f) {}
    void MakeDamage() { Arrive(); }
};

/// Iron rhino.
class Attack13004 final : public ChargerMonsterAttack {
public:
    Attack13004() : ChargerMonsterAttack(2.f, 2.f, 1.2f, 0.2f) {}
    void MakeDamageSkill() { Arrive(); }
};

/// Orc trapper: a blow, and when its snare is ready a noose thrown over a unit that holds it fast for 3 s.
class Attack12006 final : public MonsterAttackBase {
public:
    Template snare;

    void Attack1() override {
        if (!Engaged(monster)) return;
        const Caster caster = Cast();
        if (!monster->isSpecialAtk || !caster.targetBase || caster.targetBase->isTower) {
            Strike(RollDamage());
            return;
        }
        const bool onSoldier = !monster->isHypnotize && monster->soldierBase;
        const Ref<UnitBase> base =
            onSoldier ? Ref<UnitBase>(monster->soldierBase) : Ref<UnitBase>(monster->monsterBase);
        if (!base || !snare) return;
        const Ref<Object> noose = snare.Instantiate(object().Position());
        if (!noose) return;
        noose->SetLocalScale(Vec2{0.1f});
        Tween::Scale(*noose, 1.f, kGrowSpeed).SetSpeedBased();
        // A noose that is gone before it lands holds nobody: its tween ends without a call.
        Tween::Move(*noose, base->object().Position(), kFlySpeed)
            .SetSpeedBased()
            .OnComplete(*noose, [this, noose, onSoldier] { RopeTarget(noose, onSoldier); });
        CallAfter(kNooseLife, [noose] {
            if (noose) noose->Destroy();
        });
        SoundManager::Play("RopeThrowSFX", object().Position());
    }

    /// The noose has landed on the soldier (`onSoldier`) or on the monster that the unit fights for the player.
    void RopeTarget(Ref<Object> noose, bool onSoldier) {
        if (noose) noose->Destroy();
        if (!monster) return;
        const Ref<UnitBase> base =
            onSoldier ? Ref<UnitBase>(monster->soldierBase) : Ref<UnitBase>(monster->monsterBase);
        if (base && base->iEffect) base->iEffect->Rope(kRopeTime, 0.f, snare);
    }

private:
    static constexpr float kGrowSpeed = 4.f, kFlySpeed = 8.f, kNooseLife = 1.f, kRopeTime = 3.f;
};

/// Goblin sapper: lobs bombs at foes within its reach; badly hurt, it lights the keg on its back, runs at the nearest
/// foe and goes up with it.
class Attack12012 final : public MonsterAttackBase {
public:
    Template bullet;
    Ref<Object> atk1Pos;

    void Start() override {
        MonsterAttackBase::Start();
        PreparePool(bullet, 10);
    }
    void Attack1() override {
        if (!Engaged(monster)) return;
        const float across = std::abs(monster->object().Position().x - monster->target->Position().x);
        if (across * 0.85f >= monster->atkRange) return;
        const Ref<GameManager> manager = monster->gameManager;
        ShootCurved(bullet, {.speed = kArcSpeed, .gravity = kShellGravity, .onLand = [manager](Vec3 at) {
                                 if (manager) manager->addExplosive(at);
                                 SoundManager::Play("BombBlastSFX", at);
                             }});
    }
    /// The keg goes off once, and the sapper with it.
    void Skill1() override {
        if (!monster || monster->isDead) return;
        const Vec2 at = monster->centerPoint();
        CircleHit(at, kBlastRadius, Constant::SOLDIER_TAG, static_cast<float>(monster->atk) * 5.f);
        if (monster->gameManager) monster->gameManager->addExplosive(Vec3{at, 0.f});
        SoundManager::Play("BombBlastSFX", object().Position());
        monster->Dead();
    }

private:
    static constexpr float kBlastRadius = 1.2f;
};

/// Troll drummer: when its power is due its maul rings a unit deaf to its own skills for 10 s; otherwise it either
/// pounds the ground, hurting every foe before and behind it, or strikes its target.
class Attack13003 final : public MonsterAttackBase {
public:
    Template area_damage;

    void Start() override {
        MonsterAttackBase::Start();
        const Ref<PoolManager> pool = PoolManager::instance();
        if (pool && area_damage && !pool->Contains(area_damage)) pool->CreatePool(area_damage, 5, &object());
    }
    void Attack1() override {
        if (!Engaged(monster)) return;
        if (monster->isSpecialAtk) {
            PlainHit(RollDamage());
            const Ref<SoldierBase> soldier = monster->soldierBase;
            if (!monster->isHypnotize && soldier && !soldier->isTower && soldier->iEffect)
                soldier->iEffect->Silent(10.f);
            return;
        }
        static constexpr float kWeights[] = {45.f, 55.f};
        if (RandomUtils::Choose(kWeights) != 0.f) {
            PlainHit(RollDamage());
            return;
        }
        PlaceObject(area_damage, monster->target->Position());
        SoundManager::Play("GroundSlamSFX", object().Position());
        const Caster caster = Cast();
        for (const Ref<Collider>& collider :
             Physics::OverlapBoxAll(caster.centre, {2.2f, 1.f}, caster.targetLayerMask)) {
            if (!collider || collider->object().tag != caster.areaTag) continue;
            if (const Ref<IHealth> health = HealthOf(collider->object()))
                health->ApplyDamage(static_cast<float>(monster->atk));
        }
    }
};

/// Bone reaper: cuts and splashes, and when its power is due a scythe stroke that tears through three rows ahead of
/// it, hurting every unit it crosses once a row.
class Attack13005 final : public MonsterAttackBase {
public:
    void Attack1() override {
        if (Engaged(monster)) Splash(RollDamage(), 0.2f);
    }
    void Attack2() override {
        if (Engaged(monster)) Strike(RollDamage());
    }
    void Skill1() override {
        if (!monster || !monster->target || !monster->soldierBase) return;
        const Vec2 direction{monster->isFacing ? -1.f : 1.f, 0.f};
        const Vec2 centre = monster->centerPoint();
        for (const float rise : {-1.f, -0.5f, 0.f}) {
            for (const RaycastHit& hit :
                 Physics::RaycastAll({centre.x, centre.y + rise}, direction, kReach, monster->targetLayerMask)) {
                if (!hit.collider) continue;
                if (const Ref<IHealth> health = hit.collider->object().Get<IHealth>())
                    health->ApplyDamage(static_cast<float>(monster->atk));
            }
        }
        SoundManager::Play("ScytheSweepSFX", object().Position());
    }

private:
    static constexpr float kReach = 3.f;
};

/// Orc standard bearer: its banner hardens the monsters around it, itself too, by 35 per cent while they stay near.
class Attack13012 final : public MonsterAttackBase {
public:
    void Attack1() override {
        if (Engaged(monster)) Splash(RollDamage(), 0.1f);
    }
    void Attack2() override { Attack1(); }
    void Update() override { CheckAround(); }

    void CheckAround() {
        if (!monster) return;
        for (const Ref<Collider>& collider :
             Physics::OverlapCircleAll(Vec2(object().Position()), kAuraRadius, monster->selfLayerMask)) {
            if (!collider) continue;
            const Ref<MonsterBase> ally = collider->object().Get<MonsterBase>();
            if (ally && !ally->isTower && ally->iEffect) ally->iEffect->IncreaseDef(kAuraPercent, kAuraTime);
        }
    }

private:
    static constexpr float kAuraRadius = 2.f, kAuraPercent = 35.f, kAuraTime = 1.f;
};

/// Shell sage: spits water bolts, and once, badly hurt, withdraws into its shell: armour doubled and stunned by its
/// own hand for 3 s, it heals a little every 0.3 s and then comes out.
class Attack13014 final : public MonsterAttackBase {
public:
    Template bulletPrefab;
    Ref<Object> atk1Pos;

    void Start() override {
        MonsterAttackBase::Start();
        PreparePool(bulletPrefab, 10);
    }
    void Attack1() override {
        if (Engaged(monster)) ShootStraight(bulletPrefab, {.speed = kBoltSpeed});
    }
    void Skill1() override {
        if (!monster) return;
        MonsterController& unit = *monster;
        unit.armor *= 2;
        unit.Stun(kStandTime);
        SoundManager::Play("ShellHideSFX", object().Position());
        StartRoutine(CoroutineUtils::Blink(
            kStandTime, kHealRate, [this](bool) { Mend(); },
            [this] {
                if (!monster) return;
                monster->armor /= 2;
                // A unit that fell in its shell keeps its fall.
                if (!monster->isDead && monster->animator) monster->animator->SetTrigger("stand");
            }));
    }

private:
    void Mend() {
        MonsterController& unit = *monster;
        if (unit.isDead) return;
        if (unit.currentHp < unit.hp) {
            if (unit.iHealth) unit.iHealth->AdditionHealth(RoundToInt(static_cast<float>(unit.atk) * 0.3f));
        } else {
            unit.currentHp = unit.hp;
        }
    }

    static constexpr float kStandTime = 3.f, kHealRate = 0.3f;
};

/// Stone gargoyle: claws, and when its power is due a swoop onto a unit that pins it for up to 5 s, raking it every
/// second, until the unit falls or the hold ends.
class Attack13017 final : public MonsterAttackBase {
public:
    RoutineHandle ctLock;

    void OnEnable() override { ctLock = {}; }
    void Attack1() override {
        if (Engaged(monster)) Strike(RollDamage());
    }
    void Skill1() override {
        if (!monster || !monster->target || !monster->soldierBase || monster->soldierBase->isTower) {
            DoUnlock();
            return;
        }
        const Vec3 to{Vec2(monster->target->Position()), -1.f};
        SoundManager::Play("SwoopSFX", object().Position());
        Tween::Move(object(), to, kLeapSpeed).SetSpeedBased().SetEase(Ease::Linear).OnComplete(*this, [this] {
            MakeDamage();
        });
    }
    void Update() override {
        if (ctLock && monster && Pinned() == nullptr) DoUnlock();
    }

    void MakeDamage() {
        const Ref<SoldierBase> soldier = Pinned();
        if (!soldier) {
            DoUnlock();
            return;
        }
        if (soldier->iEffect) soldier->iEffect->Lock(kLockTime);
        ctLock = StartRoutine(CoroutineUtils::Blink(
            kLockTime, kRakeRate,
            [this](bool) {
                const Ref<SoldierBase> held = Pinned();
                if (!held) {
                    DoUnlock();
                } else if (held->iHealth) {
                    held->iHealth->ApplyDamage(static_cast<float>(monster->atk));
                }
            },
            [this] { DoUnlock(); }));
    }

    /// Lets go: the hold's routine stops, the clip ends and the unit stands again. A fallen unit keeps its fall.
    void DoUnlock() {
        if (ctLock) ctLock.Stop();
        ctLock = {};
        if (!monster || monster->isDead) return;
        monster->OnAnimationEnd();
        if (monster->animator) monster->animator->Play("stand");
    }

private:
    /// The soldier held, while it lives.
    Ref<SoldierBase> Pinned() const {
        if (!monster || !monster->target || !monster->soldierBase || monster->soldierBase->isDead) return nullptr;
        return monster->soldierBase;
    }

    static constexpr float kLeapSpeed = 8.f, kLockTime = 5.f, kRakeRate = 1.f;
};

/// Bursts 0.3 s after its death, slowing and hurting every soldier within a unit of it.
class DeathBurstAttack : public MonsterAttackBase {
public:
    void Attack1() override {
        if (Engaged(monster)) Splash(RollDamage(), 0.1f);
    }
    void MakeDamageDead() { CallAfter(kFuse, "MakeSlowAndDamage"); }
    void MakeSlowAndDamage() {
        if (!monster) return;
        const float damage = RollDamage();
        for (const Ref<Collider>& collider :
             Physics::OverlapCircleAll(monster->centerPoint(), kBurstRadius, monster->targetLayerMask)) {
            if (!collider || collider->object().tag != Constant::SOLDIER_TAG) continue;
            if (const Ref<IEffect> effect = collider->object().Get<IEffect>()) effect->Slow();
            if (const Ref<IHealth> health = HealthOf(collider->object())) health->ApplyDamage(damage);
        }
        SoundManager::Play("DeathBurstSFX", object().Position());
    }

private:
    static constexpr float kFuse = 0.3f, kBurstRadius = 1.f;
};

/// Plague bloater: its death clip sets off its burst.
class Attack13019 final : public DeathBurstAttack {
public:
    void Attack2() override {
        if (Engaged(monster)) Strike(RollDamage() * 1.2f);
    }
};

/// Ember slime: its controller sets off its burst as it dies.
class Attack13021 final : public DeathBurstAttack {
public:
    void Attack2() override {
        if (Engaged(monster)) Splash(RollDamage() * 1.5f, 0.2f);
    }
};

TV_COMPONENT(Attack11010, MonsterAttackBase, AttackSkillFirst, AttackSkillAhead, AttackSkillBack)
TV_COMPONENT(Attack11011, MonsterAttackBase, MakeDamage)
TV_COMPONENT(Attack13004, MonsterAttackBase, MakeDamageSkill)
TV_COMPONENT(Attack12006, MonsterAttackBase, snare)
TV_COMPONENT(Attack12012, MonsterAttackBase, bullet, atk1Pos)
TV_COMPONENT(Attack13003, MonsterAttackBase, area_damage)
TV_COMPONENT(Attack13005, MonsterAttackBase)
TV_COMPONENT(Attack13012, MonsterAttackBase, CheckAround)
TV_COMPONENT(Attack13014, MonsterAttackBase, bulletPrefab, atk1Pos)
TV_COMPONENT(Attack13017, MonsterAttackBase, MakeDamage, DoUnlock)
TV_COMPONENT(DeathBurstAttack, MonsterAttackBase, MakeDamageDead, MakeSlowAndDamage)
TV_COMPONENT(Attack13019, DeathBurstAttack)
TV_COMPONENT(Attack13021, DeathBurstAttack)

}  // namespace tv
