// The ordinary monsters' attacks. Each class names its numbers and calls the shared moves of `AttackBase`; the
// controller's move table chooses which of its moves a clip plays.

#include "attacks/attack_base.hpp"
#include "battle/game_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/content/reflect.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/random.hpp"
#include "state/constant.hpp"
#include "units/health.hpp"
#include "units/monster_areas.hpp"
#include "units/monster_controller.hpp"
#include "units/projectiles.hpp"

namespace tv {

namespace {

/// The arrows' and thrown weapons' flight: the share of it flown in a second, and its arc.
constexpr float kArcSpeed = 2.5f;
constexpr float kArrowGravity = 5.f;
/// A straight bolt's speed, world units a second.
constexpr float kBoltSpeed = 7.f;

/// What every guarded move asks first: a target, and a unit base of either side on it.
bool Engaged(const Ref<MonsterController>& unit) {
    return unit && unit->target && (unit->soldierBase || unit->monsterBase);
}

}  // namespace

/// One blow on the current target; a hypnotised monster strikes the monster it fights.
class MeleeMonsterAttack : public MonsterAttackBase {
public:
    void Attack1() override { Strike(RollDamage()); }
};

/// A blow, and a heavier one that splashes onto the foes beside the target.
class SplashMonsterAttack : public MeleeMonsterAttack {
public:
    void Attack2() override { Splash(RollDamage(), radius_); }

protected:
    explicit SplashMonsterAttack(float radius) : radius_(radius) {}

private:
    float radius_;
};

/// Goblins, bats, spiderlings, the risen, orc warriors and werewolves: nothing but the blow.
class Attack11001 final : public MeleeMonsterAttack {};
class Attack11002 final : public MeleeMonsterAttack {};
class Attack11003 final : public MeleeMonsterAttack {};
class Attack11013 final : public MeleeMonsterAttack {};
class Attack11015 final : public MeleeMonsterAttack {};
class Attack11021 final : public MeleeMonsterAttack {};
class Attack11023 final : public MeleeMonsterAttack {};
class Attack12001 final : public MeleeMonsterAttack {};
class Attack13001 final : public MeleeMonsterAttack {};

/// Looses an arrow in a high arc from afar and stabs a foe that stands on top of it.
class ArcherMonsterAttack : public MonsterAttackBase {
public:
    Template arrow;

    void Start() override {
        MonsterAttackBase::Start();
        PreparePool(arrow, 10);
    }
    void Attack1() override { ShootCurved(arrow, {.speed = kArcSpeed, .gravity = kArrowGravity}); }
    void Attack2() override { Strike(RollDamage()); }
};

/// Goblin archer and skeleton archer.
class Attack11004 final : public ArcherMonsterAttack {};
class Attack11005 final : public ArcherMonsterAttack {};

/// Necromancer: strikes with its staff and raises five skeletons.
class Attack11006 final : public MeleeMonsterAttack {
public:
    Template skeletonPrefab;

    void Start() override {
        MeleeMonsterAttack::Start();
        PreparePool(skeletonPrefab, 20);
    }
    void Skill1() override { Summon(skeletonPrefab, 5); }
};

/// Bog sludge: slaps. It also carries a poison slick that poisons the foes in it; none of its clips plays that move.
class Attack11007 final : public MeleeMonsterAttack {
public:
    Template area_toxic;

    void Start() override {
        MeleeMonsterAttack::Start();
        PreparePool(area_toxic, 5);
    }
    void ToxicArea() {
        if (!monster) return;
        PlaceObject(area_toxic, monster->object().Position());
        const Caster caster = Cast();
        PoisonAround(caster.centre, 0.5f, caster.targetLayerMask, caster.areaTag,
                     [this] { return RollDamage() * 0.2f; });
    }
};

/// Ogre: a blow, a splashing blow, and after a pause one that lands five times as hard on all around its foe.
class Attack11008 final : public SplashMonsterAttack {
public:
    Attack11008() : SplashMonsterAttack(0.1f) {}

    void Skill1() override {
        if (!monster || !monster->target || !monster->soldierBase || !monster->soldierBase->iHealth) return;
        monster->soldierBase->iHealth->ApplyDamageToNeighbourOject(RollDamage() * 5.f, 0.3f);
    }
};

/// Stone golem: a blow, and a ground slam that hits every soldier around it.
class Attack11009 final : public MeleeMonsterAttack {
public:
    void Skill1() override {
        if (!monster) return;
        for (const Ref<Collider>& collider :
             Physics::OverlapCircleAll(monster->centerPoint(), 0.75f, monster->targetLayerMask)) {
            if (!collider || collider->object().tag != Constant::SOLDIER_TAG) continue;
            if (const Ref<IHealth> health = HealthOf(collider->object())) health->ApplyDamage(RollDamage() * 3.f);
        }
    }
};

/// Tusk boar and sand scorpion: a gore, and a heavier one that splashes.
class Attack11012 final : public SplashMonsterAttack {
public:
    Attack11012() : SplashMonsterAttack(0.1f) {}
};
class Attack13008 final : public SplashMonsterAttack {
public:
    Attack13008() : SplashMonsterAttack(0.1f) {}
};

/// Bog toad: spits water shells that burst where they land; up close, after a pause, it soaks its foe and slows it.
class Attack11014 final : public MonsterAttackBase {
public:
    Template bulletPrefab, waterPrefab;
    Ref<Object> bullPosition;

    void Start() override {
        MonsterAttackBase::Start();
        PreparePool(bulletPrefab, 10);
        PreparePool(waterPrefab, 10);
    }
    void Attack1() override {
        if (!Engaged(monster)) return;
        const Vec3 from = bullPosition ? bullPosition->Position() : monster->object().Position();
        const Ref<Object> shell = PlaceObject(bulletPrefab, from);
        const Ref<BulletLauncher> launcher = shell ? shell->Get<BulletLauncher>() : nullptr;
        if (!launcher) return;
        launcher->atkDamage = RollDamage();
        launcher->targetTag = monster->isHypnotize ? Constant::MONSTER_TAG : Constant::SOLDIER_TAG;
        launcher->LinearLaunch(monster->target->Position());
    }
    void Skill1() override {
        if (!monster || !monster->target || monster->isHypnotize) return;
        const Ref<SoldierBase> soldier = monster->soldierBase;
        if (!soldier || soldier->isTower) return;
        if (soldier->iEffect) soldier->iEffect->Slow();
        PlaceObject(waterPrefab, monster->target->Position());
        PlainHit(RollDamage());
    }
};

/// Drops an egg; the egg hatches by itself.
class EggLayerAttack : public MonsterAttackBase {
public:
    Template eggPrefab;

    void Start() override {
        MonsterAttackBase::Start();
        PreparePool(eggPrefab, 5);
    }
};

/// Cave spider: bites; after a pause it drops an egg beside itself instead, where the ground takes one.
class Attack11016 final : public EggLayerAttack {
public:
    void Attack1() override {
        if (!Engaged(monster)) return;
        if (!monster->isSpecialAtk) {
            Strike(RollDamage());
            return;
        }
        const Vec2 point = Vec2(monster->object().Position()) + Random::InUnitCircle();
        if (monster->navAgent && monster->navAgent->IsValidPoint(point) && monster->gameManager)
            monster->gameManager->PoolSpawnMonster(eggPrefab, Vec3{point, point.y});
    }
};

/// Brood mother: bites, and lays eggs as it crawls.
class Attack11017 final : public EggLayerAttack {
public:
    void Attack1() override { Strike(RollDamage()); }
    void Skill1() override { Summon(eggPrefab, 1); }
};

/// Zombie lord: strikes with its sceptre and drags five zombies out of their graves.
class Attack11019 final : public MeleeMonsterAttack {
public:
    Template zombiePrefab;

    void Start() override {
        MeleeMonsterAttack::Start();
        PreparePool(zombiePrefab, 10);
    }
    void Skill1() override { Summon(zombiePrefab, 5); }
};

/// Orc breaker: a blow; after a pause its pick cracks a unit's armour open for 12 s instead of hurting it.
class Attack12002 final : public MonsterAttackBase {
public:
    void Attack1() override {
        if (!monster || !monster->isSpecialAtk) {
            Strike(RollDamage());
            return;
        }
        const Caster caster = Cast();
        if (!caster.target || !caster.targetBase) return;
        if (caster.targetBase->isTower) {
            PlainHit(RollDamage());
        } else if (caster.targetBase->iEffect) {
            caster.targetBase->iEffect->ArmorBreaking(12.f);
        }
    }
};

/// Orc maceman: a blow, and one in ten cracks the foe's armour for 10 s.
class Attack12003 final : public MonsterAttackBase {
public:
    void Attack1() override {
        if (!Engaged(monster)) return;
        Strike(RollDamage());
        if (Random::Range(0.f, 1.f) >= 0.1f || !monster->target) return;
        if (monster->gameManager) monster->gameManager->addArmorBreakingEffect(monster->target->Position());
        const Caster caster = Cast();
        if (caster.targetBase && !caster.targetBase->isTower && caster.targetBase->iEffect)
            caster.targetBase->iEffect->ArmorBreaking(10.f);
    }
};

/// Throws its weapon in an arc: the copy appears in its hand and flies from its centre. A throw at a unit heals it by
/// half the blow.
class ThrowerMonsterAttack : public MonsterAttackBase {
public:
    Ref<Object> atk1Pos;

protected:
    void Throw(const Template& weapon, float gravity) {
        const Caster caster = Cast();
        if (!caster.target || !caster.targetBase) return;
        const float damage = RollDamage();
        if (!caster.targetBase->isTower) Heal(static_cast<int>(damage) / 2);
        ShootCurved(weapon, {.speed = kArcSpeed, .gravity = gravity, .damage = damage, .spawn = atk1Pos});
    }
    void Heal(int amount) const {
        if (!monster) return;
        if (monster->gameManager) monster->gameManager->CreateTextHP(Vec3{monster->centerPoint(), 0.f}, amount);
        if (monster->iHealth) monster->iHealth->AdditionHealth(amount);
    }
};

/// Lizard spearman: throws spears from afar, and up close stabs and heals by the whole blow.
class Attack12004 final : public ThrowerMonsterAttack {
public:
    Template spear, hpEffect;

    void Start() override {
        ThrowerMonsterAttack::Start();
        PreparePool(spear, 10);
        if (!hpEffect || !monster) return;
        const Ref<Object> glow = hpEffect.Instantiate(monster->object().Position());
        if (!glow) return;
        glow->SetParent(&monster->object(), false);
        glow->SetLocalPosition(Vec3{0.f});
        glow->SetLocalScale(Vec2{monster->useableHeight});
    }
    void Attack1() override {
        if (!monster || !monster->target) return;
        const float across = std::abs(monster->object().Position().x - monster->target->Position().x);
        if (across * 0.85f < monster->atkRange) Throw(spear, kArrowGravity);
    }
    void Attack2() override {
        const Caster caster = Cast();
        if (!caster.target || !caster.targetBase) return;
        const float damage = RollDamage();
        Heal(static_cast<int>(damage));
        PlainHit(damage);
    }
};

/// Orc hammer thrower: hurls hammers in a higher arc.
class Attack12005 final : public ThrowerMonsterAttack {
public:
    Template hammer;

    void Start() override {
        ThrowerMonsterAttack::Start();
        PreparePool(hammer, 10);
    }
    void Attack1() override { Throw(hammer, 6.f); }
};

/// Shoots a straight bolt at its foe.
class BoltMonsterAttack : public MonsterAttackBase {
public:
    Template bulletPrefab;

    void Start() override {
        MonsterAttackBase::Start();
        PreparePool(bulletPrefab, 10);
    }
    void Attack1() override { ShootStraight(bulletPrefab, {.speed = kBoltSpeed}); }
};

/// Orc war shaman: fire bolts, and a war totem that makes the monsters near it hit harder.
class Attack12007 final : public BoltMonsterAttack {
public:
    Template PostDmgEffect;

    void Start() override {
        BoltMonsterAttack::Start();
        PreparePool(PostDmgEffect, 5);
    }
    void Skill1() override {
        if (monster) PlaceObject(PostDmgEffect, monster->object().Position());
    }
};

/// Orc witch doctor: thorns, and a bed of healing moss for its own side.
class Attack12011 final : public BoltMonsterAttack {
public:
    Template areaRecoverHp;

    void Start() override {
        BoltMonsterAttack::Start();
        PreparePool(areaRecoverHp, 5);
    }
    void Skill1() override {
        if (!monster) return;
        const Ref<Object> moss = PlaceObject(areaRecoverHp, monster->object().Position());
        const Ref<AreaRecoverHpEffect> area = moss ? moss->Get<AreaRecoverHpEffect>() : nullptr;
        if (!area) return;
        area->hp = static_cast<int>(std::nearbyint(static_cast<float>(monster->atk) * 0.5f));
        area->isHypnotize = monster->isHypnotize;
    }
};

/// Minotaur: a chop, and a wide sweep that splashes.
class Attack12008 final : public SplashMonsterAttack {
public:
    Attack12008() : SplashMonsterAttack(0.3f) {}
};

/// Iron ogre: three blows in ten crush the foe's armour and slow it for 7 s.
class Attack12009 final : public MonsterAttackBase {
public:
    void Attack1() override {
        Crush();
        Strike(RollDamage() * 1.4f);
    }
    void Attack2() override {
        Crush();
        Splash(RollDamage(), 0.25f);
    }

private:
    void Crush() const {
        const Caster caster = Cast();
        if (!caster.target || !caster.targetBase || caster.targetBase->isTower) return;
        if (Random::Range(0.f, 1.f) >= 0.3f) return;
        if (monster->gameManager) monster->gameManager->addArmorBreakingEffect(caster.target->Position());
        if (!caster.targetBase->iEffect) return;
        caster.targetBase->iEffect->Slow();
        caster.targetBase->iEffect->ArmorBreaking(7.f);
    }
};

/// Hush wraith: claws; after a pause they also silence a soldier for 10 s.
class Attack13002 final : public MonsterAttackBase {
public:
    void Attack1() override {
        if (!monster || !monster->isSpecialAtk) {
            Strike(RollDamage());
            return;
        }
        if (!Engaged(monster)) return;
        PlainHit(RollDamage());
        const Ref<SoldierBase> soldier = monster->soldierBase;
        if (!monster->isHypnotize && soldier && !soldier->isTower && soldier->iEffect) soldier->iEffect->Silent(10.f);
    }
};

/// Frost imp: frost shards, one in five of which slows a unit it hits.
class Attack13009 final : public MonsterAttackBase {
public:
    Template bulletPrefab;
    Ref<Object> atk1Pos;

    void Start() override {
        MonsterAttackBase::Start();
        PreparePool(bulletPrefab, 5);
    }
    void Attack1() override {
        const Caster caster = Cast();
        const bool slows = Random::Range(0, 100) < 20 && caster.targetBase && !caster.targetBase->isTower;
        ShootStraight(bulletPrefab, {.speed = kBoltSpeed, .slows = slows});
    }
};

/// A raised unit's birth relay: the end of its climb out of the ground lets it fight.
class RisenRelay : public MonsterAttackBase {
public:
    void OnBornComplete() {
        if (monster && monster->animator) monster->animator->SetTrigger("born");
    }
};
class Controller11021 final : public RisenRelay {};
class Controller11023 final : public RisenRelay {};

TV_COMPONENT(MeleeMonsterAttack, MonsterAttackBase)
TV_COMPONENT(Attack11001, MeleeMonsterAttack)
TV_COMPONENT(Attack11002, MeleeMonsterAttack)
TV_COMPONENT(Attack11003, MeleeMonsterAttack)
TV_COMPONENT(Attack11013, MeleeMonsterAttack)
TV_COMPONENT(Attack11015, MeleeMonsterAttack)
TV_COMPONENT(Attack11021, MeleeMonsterAttack)
TV_COMPONENT(Attack11023, MeleeMonsterAttack)
TV_COMPONENT(Attack12001, MeleeMonsterAttack)
TV_COMPONENT(Attack13001, MeleeMonsterAttack)
TV_COMPONENT(ArcherMonsterAttack, MonsterAttackBase, arrow)
TV_COMPONENT(Attack11004, ArcherMonsterAttack)
TV_COMPONENT(Attack11005, ArcherMonsterAttack)
TV_COMPONENT(Attack11006, MeleeMonsterAttack, skeletonPrefab)
TV_COMPONENT(Attack11007, MeleeMonsterAttack, area_toxic, ToxicArea)
TV_COMPONENT(Attack11008, MeleeMonsterAttack)
TV_COMPONENT(Attack11009, MeleeMonsterAttack)
TV_COMPONENT(Attack11012, MeleeMonsterAttack)
TV_COMPONENT(Attack13008, MeleeMonsterAttack)
TV_COMPONENT(Attack11014, MonsterAttackBase, bulletPrefab, waterPrefab, bullPosition)
TV_COMPONENT(EggLayerAttack, MonsterAttackBase, eggPrefab)
TV_COMPONENT(Attack11016, EggLayerAttack)
TV_COMPONENT(Attack11017, EggLayerAttack)
TV_COMPONENT(Attack11019, MeleeMonsterAttack, zombiePrefab)
TV_COMPONENT(Attack12002, MonsterAttackBase)
TV_COMPONENT(Attack12003, MonsterAttackBase)
TV_COMPONENT(ThrowerMonsterAttack, MonsterAttackBase, atk1Pos)
TV_COMPONENT(Attack12004, ThrowerMonsterAttack, spear, hpEffect)
TV_COMPONENT(Attack12005, ThrowerMonsterAttack, hammer)
TV_COMPONENT(BoltMonsterAttack, MonsterAttackBase, bulletPrefab)
TV_COMPONENT(Attack12007, BoltMonsterAttack, PostDmgEffect)
TV_COMPONENT(Attack12011, BoltMonsterAttack, areaRecoverHp)
TV_COMPONENT(Attack12008, MeleeMonsterAttack)
TV_COMPONENT(Attack12009, MonsterAttackBase)
TV_COMPONENT(Attack13002, MonsterAttackBase)
TV_COMPONENT(Attack13009, MonsterAttackBase, bulletPrefab, atk1Pos)
TV_COMPONENT(RisenRelay, MonsterAttackBase, OnBornComplete)
TV_COMPONENT(Controller11021, RisenRelay)
TV_COMPONENT(Controller11023, RisenRelay)

}  // namespace tv
