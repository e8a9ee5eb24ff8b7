// The bosses' and great bosses' attacks. Each class names its numbers and calls the shared moves of `AttackBase`
// and `BossAttackBase`; the boss controller's move table chooses which clip plays, and the clip's events run the move.

#include "attacks/boss_attacks.hpp"

#include <cmath>

#include "battle/game_manager.hpp"
#include "battle/walkable_draw.hpp"
#include "platform/animation/animator.hpp"
#include "platform/animation/tween.hpp"
#include "platform/content/reflect.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/navigation/walkable_area.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/random.hpp"
#include "state/constant.hpp"
#include "units/boss_controller.hpp"
#include "units/effect_objects.hpp"
#include "units/health.hpp"
#include "units/monster_areas.hpp"
#include "units/projectiles.hpp"
#include "utils/math_utils.hpp"
#include "utils/motion_utils.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

namespace {

/// Fires of one drop, how far around the target they fall, and arrows' reach past their aim, world units.
constexpr int kFires = 5;
constexpr float kFireSpread = 0.5f;
constexpr float kArrowReach = 5.f;
constexpr float kArrowSpeed = 1.f;  ///< World units a second.

bool Has(const Object& object, std::string_view tag) {
    return object.tag == tag;
}

}  // namespace

// The frame and the shared moves.

void BossAttackBase::OnCreate() {
    MonsterAttackBase::OnCreate();
    boss = object().Get<BossController>();
}

Caster BossAttackBase::Cast() const {
    Caster caster;
    caster.self = &object();
    caster.centre = Vec2(object().Position());
    caster.ground = WalkableArea::Current();
    caster.areaTag = std::string(Constant::SOLDIER_TAG);
    if (!boss) return caster;
    const BossController& unit = *boss;
    caster.selfID = unit.selfID;
    caster.atk = unit.atk;
    caster.atkMin = unit.atkMin;
    caster.atkMax = unit.atkMax;
    caster.centre = unit.centerPoint();
    caster.targetLayerMask = unit.targetLayerMask;
    Aim(caster, unit.target, unit.soldierBase);
    return caster;
}

bool BossAttackBase::Engaged() const {
    return boss && boss->target && boss->soldierBase;
}

bool BossAttackBase::Special() const {
    return boss && boss->isSpecialAtk;
}

bool BossAttackBase::AtTower() const {
    return boss && boss->soldierBase && boss->soldierBase->isTower;
}

float BossAttackBase::Facing() const {
    return boss && boss->isFacing ? -1.f : 1.f;
}

int BossAttackBase::Percent() {
    return Random::Range(0, 100);
}

void BossAttackBase::CallThreeMonsters() const {
    if (!boss || !boss->gameManager) return;
    SoundManager::Play("BossCallSFX", boss->object().Position());
    boss->gameManager->BossSpawnThreeMonster(Vec2(boss->object().Position()));
}

void BossAttackBase::ToxicCloud(const Template& cloud, float radius) const {
    if (!boss) return;
    PlaceObject(cloud, boss->object().Position());
    SoundManager::Play("ToxicCloudSFX", boss->object().Position());
    const float health = static_cast<float>(boss->atk) * 0.3f;
    PoisonAround(boss->centerPoint(), radius, boss->targetLayerMask, Constant::SOLDIER_TAG,
                 [health] { return health; });
}

void BossAttackBase::FireDrop(const Template& fire) const {
    if (!boss || !boss->target) return;
    const Vec3 aim = boss->target->Position();
    for (int i = 0; i < kFires; ++i) {
        const Vec2 at = Vec2(aim) + Random::InUnitCircle() * kFireSpread;
        const Ref<Object> copy = PlaceObject(fire, Vec3{at, 0.f});
        const Ref<FireEffect> flame = copy ? copy->Get<FireEffect>() : nullptr;
        if (!flame) return;
        flame->targetPos = aim;
        flame->damage = static_cast<float>(boss->atk);
        flame->targetTag = OpposingTag(boss->object());
    }
}

void BossAttackBase::Slide(Object& arrow, float to) const {
    Tween::KillAll(arrow);
    Tween::Move(arrow, Vec2{to, arrow.Position().y}, kArrowSpeed)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .OnComplete(arrow, [&arrow] {
            if (const Ref<IReusable> flight = arrow.Get<IReusable>()) flight->Destroy();
        });
}

void BossAttackBase::PushArrow(const Template& arrow, Vec3 from) const {
    if (!boss || !boss->target) return;
    const float s = Facing();
    const Ref<Object> copy = PlaceObject(arrow, from);
    const Ref<PushArrowEffect> push = copy ? copy->Get<PushArrowEffect>() : nullptr;
    if (!push) return;
    copy->SetLocalScale({s, 1.f});
    push->targetPos = boss->target->Position().x + kArrowReach * s;
    push->isFace = !boss->isFacing;
    push->targetTag = OpposingTag(boss->object());
    Slide(*copy, push->targetPos);
    SoundManager::Play("BossArrowSFX", from);
}

void BossAttackBase::GreenArrow(const Template& arrow) const {
    if (!boss) return;
    const float s = Facing();
    const Vec2 centre = boss->centerPoint();
    const Ref<Object> copy = PlaceObject(arrow, Vec3{centre, 0.f});
    const Ref<ArrowGreenEffect> green = copy ? copy->Get<ArrowGreenEffect>() : nullptr;
    if (!green) return;
    copy->SetLocalScale({s, 1.f});
    green->targetPos = centre.x + kArrowReach * s;
    green->damage = static_cast<float>(boss->atk);
    green->isFlip = boss->isFacing;
    green->targetTag = OpposingTag(boss->object());
    Slide(*copy, green->targetPos);
    SoundManager::Play("BossArrowSFX", copy->Position());
    if (boss->iHealth) boss->iHealth->AdditionHealth(boss->atk * 2);
}

void BossAttackBase::RingHit(float radius, float factor) const {
    if (!boss) return;
    for (const Ref<Collider>& collider :
         Physics::OverlapCircleAll(boss->centerPoint(), radius, boss->targetLayerMask)) {
        if (!collider || !Has(collider->object(), Constant::SOLDIER_TAG)) continue;
        if (const Ref<IHealth> health = HealthOf(collider->object())) health->ApplyDamage(RollDamage() * factor);
    }
}

// Bosses.

/// Plain splashing blows, one radius a move; a move without a radius does nothing.
class SplashBossAttack : public BossAttackBase {
public:
    void Attack1() override { Blow(attack1_); }
    void Attack2() override { Blow(attack2_); }
    void Skill1() override { Blow(skill1_); }

protected:
    SplashBossAttack(float attack1, float attack2 = 0.f, float skill1 = 0.f)
        : attack1_(attack1), attack2_(attack2), skill1_(skill1) {}

private:
    void Blow(float radius) const {
        if (radius > 0.f && Engaged()) Splash(RollDamage(), radius);
    }

    float attack1_, attack2_, skill1_;
};

/// Bog witch: a splashing blow; after a pause, or against a tower, calls three monsters or lays a toxic cloud.
class Attack20001 final : public BossAttackBase {
public:
    Template area_toxic;

    void Start() override {
        BossAttackBase::Start();
        PreparePool(area_toxic, 5);
    }
    void Attack1() override {
        if (!Engaged()) return;
        if (!Special() && !AtTower()) {
            Splash(RollDamage(), 0.2f);
        } else if (Percent() < 50) {
            CallThreeMonsters();
        } else {
            ToxicCloud(area_toxic, 0.6f);
        }
    }
};

/// Bone king: a splashing blow; after a pause, three monsters or eight skeletons.
class Attack20002 final : public BossAttackBase {
public:
    Template skeletonPrefab;

    void Start() override {
        BossAttackBase::Start();
        PreparePool(skeletonPrefab, 10);
    }
    void Attack1() override {
        if (!Engaged()) return;
        if (!Special()) {
            Splash(RollDamage(), 0.2f);
        } else if (Percent() < 50) {
            CallThreeMonsters();
        } else {
            Summon(skeletonPrefab, 8);
        }
    }
};

/// Spider queen: a splashing bite; after a pause, an egg beside her.
class Attack20003 final : public BossAttackBase {
public:
    Template eggPrefab;

    void Start() override {
        BossAttackBase::Start();
        PreparePool(eggPrefab, 2);
    }
    void Attack1() override {
        if (!Engaged()) return;
        if (Special()) {
            Summon(eggPrefab, 1);
        } else {
            Splash(RollDamage(), 0.2f);
        }
    }
};

/// Blade dervish: a splashing cut, a heavy one, a whirl that hits all around it, and a spin in three strokes: twice
/// over what stands at or left of it, then over what stands right of it.
class Attack20004 final : public BossAttackBase {
public:
    std::vector<Ref<Collider>> colTargets;  ///< Gathered by the spin's first stroke.

    void Attack1() override {
        if (Engaged()) Splash(RollDamage(), 0.25f);
    }
    void Attack2() override {
        if (Engaged()) PlainHit(RollDamage() * 1.3f);
    }
    void Skill1() override { RingHit(0.75f, 1.5f); }

    void AttackSkillFirst() {
        if (boss) colTargets = Physics::OverlapCircleAll(boss->centerPoint(), 0.85f, boss->targetLayerMask);
        Stroke(false);
    }
    void AttackSkillAhead() { Stroke(false); }
    void AttackSkillBack() { Stroke(true); }

private:
    /// One stroke of the spin over the gathered soldiers on one side of it: at or left of its x, or right of it.
    void Stroke(bool right) {
        if (!boss) return;
        const float d = RollDamage();
        const float x = boss->object().Position().x;
        for (const Ref<Collider>& collider : colTargets) {
            if (!collider || !Has(collider->object(), Constant::SOLDIER_TAG)) continue;
            if ((collider->object().Position().x > x) != right) continue;
            if (const Ref<IHealth> health = HealthOf(collider->object())) health->ApplyDamage(d / 1.5f);
        }
        if (boss->soldierBase) AttackRelays::Reflect(boss->soldierBase, &boss->object(), d * 0.5f);
        AttackRelays::MeleeSound(boss->object());
    }
};

/// Brood beetle: a splashing bite, and an egg laid beside it.
class Attack20005 final : public BossAttackBase {
public:
    Template eggPrefab;

    void Start() override {
        BossAttackBase::Start();
        PreparePool(eggPrefab, 5);
    }
    void Attack1() override {
        if (Engaged()) Splash(RollDamage(), 0.1f);
    }
    void Skill1() override { Summon(eggPrefab, 1); }
};

/// Tide lord: lobs water shells that burst where they land, and up close drops a wave on its foe.
class Attack20007 final : public BossAttackBase {
public:
    Template bulletPrefab, waterPrefab;
    Ref<Object> bullPosition;

    void Start() override {
        BossAttackBase::Start();
        PreparePool(bulletPrefab, 10);
        PreparePool(waterPrefab, 10);
    }
    void Attack1() override {
        if (!Engaged()) return;
        const Vec3 from = bullPosition ? bullPosition->Position() : boss->object().Position();
        const Ref<Object> shell = PlaceObject(bulletPrefab, from);
        const Ref<BulletLauncher> launcher = shell ? shell->Get<BulletLauncher>() : nullptr;
        if (!launcher) return;
        launcher->atkDamage = RollDamage();
        launcher->targetTag = std::string(Constant::SOLDIER_TAG);
        launcher->LinearLaunch(Vec3{boss->soldierBase->centerPoint(), 0.f});
    }
    void Skill1() override {
        if (!Engaged()) return;
        PlaceObject(waterPrefab, boss->target->Position());
        PlainHit(RollDamage());
    }
};

/// War chief: two splashing blows; after a pause either one calls three monsters instead.
class Attack20008 final : public BossAttackBase {
public:
    void Attack1() override { Blow(0.2f); }
    void Attack2() override { Blow(0.5f); }

private:
    void Blow(float radius) const {
        if (!Engaged()) return;
        if (Special()) {
            CallThreeMonsters();
        } else {
            Splash(RollDamage(), radius);
        }
    }
};

/// The bosses that only strike, each naming the radius of its splash for each move it has: the stone troll, the
/// werewolf alpha, the cyclops, the yeti, the ancient treant, the fire elemental, the scorpion king, the minotaur
/// warlord, the ghost lord, the dragon whelp, the harpy queen and the shadow reaper.
class Attack20009 final : public SplashBossAttack {
public:
    Attack20009() : SplashBossAttack(0.1f, 0.f, 0.1f) {}
};
class Attack20011 final : public SplashBossAttack {
public:
    Attack20011() : SplashBossAttack(0.1f, 0.1f) {}
};
class Attack20012 final : public SplashBossAttack {
public:
    Attack20012() : SplashBossAttack(0.1f, 0.1f) {}
};
class Attack20013 final : public SplashBossAttack {
public:
    Attack20013() : SplashBossAttack(0.1f) {}
};
class Attack20014 final : public SplashBossAttack {
public:
    Attack20014() : SplashBossAttack(0.25f) {}
};
class Attack20015 final : public SplashBossAttack {
public:
    Attack20015() : SplashBossAttack(0.1f) {}
};
class Attack20017 final : public SplashBossAttack {
public:
    Attack20017() : SplashBossAttack(0.1f) {}
};
class Attack20018 final : public SplashBossAttack {
public:
    Attack20018() : SplashBossAttack(0.1f) {}
};
class Attack20020 final : public SplashBossAttack {
public:
    Attack20020() : SplashBossAttack(0.1f, 0.1f) {}
};
class Attack20022 final : public SplashBossAttack {
public:
    Attack20022() : SplashBossAttack(0.1f, 0.1f) {}
};
class Attack20023 final : public SplashBossAttack {
public:
    Attack20023() : SplashBossAttack(0.1f, 0.1f) {}
};
class Attack20033 final : public SplashBossAttack {
public:
    Attack20033() : SplashBossAttack(0.1f, 0.1f) {}
};

/// Iron warden: a crushing blow and a splashing one; after a pause it cracks a unit's armour open and slows it, or
/// calls three monsters; a tower only takes the blow.
class Attack20010 final : public BossAttackBase {
public:
    void Attack1() override { ArmourStrike(2.f, 2.f, 0.1f); }
    void Attack2() override { ArmourStrike(1.f, 1.f, 0.5f); }

private:
    /// A plain turn splashes a roll x `factor` over `radius`; a special one hits a tower by a roll x `towerFactor`.
    void ArmourStrike(float factor, float towerFactor, float radius) const {
        if (!Engaged()) return;
        if (!Special()) {
            Splash(RollDamage() * factor, radius);
        } else if (AtTower()) {
            PlainHit(RollDamage() * towerFactor);
        } else if (Percent() < 80) {
            boss->soldierBase->ArmorBreaking(5.f);
            boss->soldierBase->Slow();
        } else {
            CallThreeMonsters();
        }
    }
};

/// Storm sage: bolts; after a pause a wave that heals the monsters around it, a fire drop or a push arrow.
class Attack20016 final : public BossAttackBase {
public:
    Template bulletPrefab, fire_fly, push_arrow;
    Ref<Object> bullPosition;

    void Start() override {
        BossAttackBase::Start();
        PreparePool(bulletPrefab, 3);
        PreparePool(fire_fly, 2);
        PreparePool(push_arrow, 2);
    }
    void Attack1() override {
        if (!Engaged()) return;
        const Vec3 muzzle = bullPosition ? bullPosition->Position() : Vec3{boss->centerPoint(), 0.f};
        if (!Special()) {
            ShootStraight(bulletPrefab, {.speed = 7.f, .muzzle = bullPosition});
            return;
        }
        const float v = Random::Range(0.f, 1.f);
        if (v > 0.66f) {
            HealWave();
        } else if (v > 0.33f) {
            FireDrop(fire_fly);
        } else {
            PushArrow(push_arrow, muzzle);
        }
    }

private:
    void HealWave() const {
        const int hp = RoundToInt(static_cast<float>(boss->atk) * 0.3f);
        for (const Ref<Collider>& collider :
             Physics::OverlapCircleAll(boss->centerPoint(), 2.5f, boss->selfLayerMask)) {
            if (!collider || !Has(collider->object(), Constant::MONSTER_TAG)) continue;
            if (const Ref<IEffect> effect = collider->object().Get<IEffect>()) effect->RecoverHp(3.f, 0.5f, hp);
        }
    }
};

/// Gravel brute: a splashing blow, and a ring blow that hits every soldier around it.
class Attack20019 final : public SplashBossAttack {
public:
    Attack20019() : SplashBossAttack(0.1f) {}

    void Skill1() override { RingHit(0.75f, 1.f); }
};

/// Twin-axe berserker: two splashing chops, and a double-weight one.
class Attack20021 final : public SplashBossAttack {
public:
    Attack20021() : SplashBossAttack(0.1f, 0.1f) {}

    void Skill1() override {
        if (Engaged()) Splash(RollDamage() * 2.f, 0.1f);
    }
};

// Great bosses.

/// Mountain king: a heavy blow and a splashing one; a stamp that shakes all within 2, three rows of strikes ahead,
/// and a roar that hurts and stuns all within 2.2.
class Attack12018 final : public BossAttackBase {
public:
    void Attack1() override {
        if (Engaged()) Splash(RollDamage() * 2.f, 0.1f);
    }
    void Attack2() override {
        if (Engaged()) Splash(RollDamage(), 0.3f);
    }
    void Skill1() override {
        if (boss) CircleHit(boss->centerPoint(), 2.f, Constant::SOLDIER_TAG, static_cast<float>(boss->atk) * 2.2f);
    }
    void Skill2() override {
        if (!boss) return;
        const Vec2 feet = Vec2(boss->object().Position());
        const Vec2 ahead{Facing(), 0.f};
        const float damage = static_cast<float>(boss->atk) * 3.f;
        for (int row = 0; row < 3; ++row) {
            const Vec2 from = feet + Vec2{0.f, static_cast<float>(row) * boss->verticalDistanceBetweenRays};
            for (const RaycastHit& hit : Physics::RaycastAll(from, ahead, 2.f, boss->targetLayerMask)) {
                if (!hit.collider || !Has(hit.collider->object(), Constant::SOLDIER_TAG)) continue;
                if (const Ref<IHealth> health = HealthOf(hit.collider->object())) health->ApplyDamage(damage);
            }
        }
    }
    void Skill3() override {
        if (!boss) return;
        for (const Ref<Collider>& collider :
             Physics::OverlapCircleAll(boss->centerPoint(), 2.2f, boss->targetLayerMask)) {
            if (!collider || !Has(collider->object(), Constant::SOLDIER_TAG)) continue;
            if (const Ref<IHealth> health = HealthOf(collider->object()))
                health->ApplyDamage(static_cast<float>(boss->atk));
            if (const Ref<IEffect> effect = collider->object().Get<IEffect>()) effect->Stun(3.f);
        }
    }
};

/// Ember tyrant: splashing blows; after a pause, or against a tower, a fire storm: flying fires, a fire drop, three
/// monsters or a green arrow that heals it.
class Attack13006 final : public BossAttackBase {
public:
    Template arrow_green, fire_fly, _bulletFire;

    void Start() override {
        BossAttackBase::Start();
        PreparePool(arrow_green, 3);
    }
    void Attack1() override { Blow(0.1f); }
    void Attack2() override { Blow(0.2f); }

    void SpecialAttack() {
        const float v = Random::Range(0.f, 1.f);
        if (v > 0.7f) {
            FlyingFires();
        } else if (v > 0.4f) {
            FireDrop(fire_fly);
        } else if (v > 0.2f) {
            CallThreeMonsters();
        } else {
            GreenArrow(arrow_green);
        }
    }

private:
    void Blow(float radius) {
        if (!Engaged()) return;
        if (Special() || AtTower()) {
            SpecialAttack();
        } else {
            Splash(RollDamage(), radius);
        }
    }
    void FlyingFires() const {
        if (!boss) return;
        SoundManager::Play("90005Skill2SFX", boss->object().Position());
        const float s = Facing();
        const Vec2 feet = Vec2(boss->object().Position());
        const WalkableArea* ground = boss->navAgent ? WalkableArea::Current().get() : nullptr;
        for (int i = 0; i < 3; ++i) {
            const Vec2 landing = DrawWalkable(ground, [&] {
                const Vec2 r = Random::InUnitCircle();
                return feet + Vec2{s * 2.f * std::abs(r.x), r.y};
            });
            const Ref<Object> copy = PlaceObject(_bulletFire, Vec3{-3.f, 3.f, 0.f});
            const Ref<Skill2_13006> fire = copy ? copy->Get<Skill2_13006>() : nullptr;
            if (!fire) return;
            fire->damage = static_cast<float>(boss->atkMax) * 1.5f;
            fire->timeStun = 3.f;
            fire->targetLayerMask = boss->targetLayerMask;
            fire->toPosition = Vec3{landing, 0.f};
            fire->DoMove();
        }
    }
};

/// Frost colossus: splashing blows, a chill that slows every soldier near it, and after a pause a meteor or three
/// monsters.
class Attack13007 final : public BossAttackBase {
public:
    Template area_slow, skillMeteor;

    void Start() override {
        BossAttackBase::Start();
        if (!boss || !area_slow) return;
        const Ref<Object> aura = area_slow.Instantiate(boss->object().Position());
        if (!aura) return;
        aura->SetParent(&boss->object(), false);
        aura->SetLocalPosition(Vec3{0.f});
        aura->SetLocalScale(Vec2{boss->useableHeight, boss->useableHeight});
    }
    void Update() override {
        if (!boss || boss->isDead) return;
        for (const Ref<Collider>& collider :
             Physics::OverlapCircleAll(boss->centerPoint(), 2.f, boss->targetLayerMask)) {
            if (!collider || !Has(collider->object(), Constant::SOLDIER_TAG)) continue;
            if (const Ref<IEffect> effect = collider->object().Get<IEffect>()) effect->Slow();
        }
    }
    void Attack1() override { Blow(); }
    void Attack2() override { Blow(); }

    void CallSkill() {
        if (Percent() >= 40) {
            CallMeteor();
        } else {
            CallThreeMonsters();
        }
    }
    void CallMeteor() {
        if (!boss || !boss->target || !skillMeteor) return;
        const Ref<Object> meteor = skillMeteor.Instantiate(boss->target->Position());
        if (!meteor) return;
        if (const Ref<Skill1_13007> impact = meteor->Get<Skill1_13007>()) {
            impact->damage = static_cast<float>(boss->atkMax);
            impact->targetLayerMark = boss->targetLayerMask;
        }
        meteor->Destroy(5.f);
    }

private:
    void Blow() {
        if (!Engaged()) return;
        Splash(RollDamage(), 0.25f);
        if (Special()) CallSkill();
    }
};

/// Plague matron: splashing blows; after a pause a toxic cloud, a green arrow or three monsters.
class Attack13016 final : public BossAttackBase {
public:
    Template area_toxic, arrow_green;

    void Attack1() override { Blow(); }
    void Attack2() override { Blow(); }

    void CallSkill() {
        const int a = Percent();
        if (a > 60) {
            CallArena_Toxic();
        } else if (a > 30) {
            CallArrow();
        } else {
            CallThreeMonsters();
        }
    }
    void CallArena_Toxic() { ToxicCloud(area_toxic, 0.7f); }
    void CallArrow() { GreenArrow(arrow_green); }

private:
    void Blow() {
        if (!Engaged()) return;
        Splash(RollDamage(), 0.3f);
        if (Special()) CallSkill();
    }
};

/// Doom knight: splashing blows that may crack armour or stun; after a pause a fire drop, a push arrow or three
/// monsters.
class Attack13018 final : public BossAttackBase {
public:
    Template fire_fly, push_arrow;

    void Attack1() override { Blow(); }
    void Attack2() override { Blow(); }

    void CallSkill() {
        const int a = Percent();
        if (a > 80) {
            CallThreeMonsters();
        } else if (a > 40) {
            CallFireSoldier();
        } else {
            CallArrow();
        }
    }
    void CallFireSoldier() { FireDrop(fire_fly); }
    void CallArrow() {
        if (boss) PushArrow(push_arrow, boss->object().Position());
    }

private:
    void Blow() {
        if (!Engaged()) return;
        Splash(RollDamage(), 0.3f);
        Rider();
        if (Special()) CallSkill();
    }
    /// One blow in five cracks the foe's armour for 10 s, one in five stuns it for 4 s.
    void Rider() const {
        const int b = Percent();
        const Ref<IEffect> effect = boss->soldierBase ? boss->soldierBase->iEffect : nullptr;
        if (!effect) return;
        if (b > 80) {
            effect->ArmorBreaking(10.f);
        } else if (b > 60) {
            effect->Stun(4.f);
        }
    }
};

// The great bosses' skill objects.

void Skill2_13006::DoMove() {
    const Vec3 from = object().Position();
    object().SetLocalRotation(MathUtils::AngelRotate(Vec2(from), Vec2(toPosition)));
    StartRoutine(MotionUtils::Linear(
        from, toPosition, [this](Vec3 point) { object().SetPosition(point); }, [this] { Land(); }, 2.5f));
}

void Skill2_13006::Land() {
    // The flight's last step falls a frame short of the landing point.
    object().SetPosition(toPosition);
    const Vec2 at = Vec2(toPosition);
    for (const Ref<Collider>& collider : Physics::OverlapBoxAll(at, {1.5f, 0.8f}, targetLayerMask)) {
        if (!collider || !Has(collider->object(), Constant::SOLDIER_TAG)) continue;
        const Object& unit = collider->object();
        const Ref<IHealth> health = HealthOf(unit);
        const Ref<IEffect> effect = unit.Get<IEffect>();
        const Ref<SoldierBase> soldier = unit.Get<SoldierBase>();
        if (!health || !effect || !soldier || soldier->isTower) continue;
        effect->Stun(timeStun);
        health->ApplyDamage(damage);
    }
    if (GameManager::Instance) GameManager::Instance->PoolSpawnMonster(prefabFireMonster, toPosition);
    object().SetLocalRotation(0.f);
    if (animator) {
        animator->SetTrigger("play");
    } else {
        Destroy();
    }
}

void Skill2_13006::Destroy() {
    object().SetActive(false);
}

void Skill1_13007::MakeDamage() {
    SoundManager::Play("MeteorImpactSFX", object().Position());
    for (const Ref<Collider>& collider : Physics::OverlapCircleAll(Vec2(object().Position()), 1.2f, targetLayerMark)) {
        if (!collider || !Has(collider->object(), Constant::SOLDIER_TAG)) continue;
        if (const Ref<IHealth> health = HealthOf(collider->object())) health->ApplyDamage(damage);
    }
}

TV_COMPONENT(BossAttackBase, MonsterAttackBase)
TV_COMPONENT(SplashBossAttack, BossAttackBase)
TV_COMPONENT(Attack20001, BossAttackBase, area_toxic)
TV_COMPONENT(Attack20002, BossAttackBase, skeletonPrefab)
TV_COMPONENT(Attack20003, BossAttackBase, eggPrefab)
TV_COMPONENT(Attack20004, BossAttackBase, AttackSkillFirst, AttackSkillAhead, AttackSkillBack)
TV_COMPONENT(Attack20005, BossAttackBase, eggPrefab)
TV_COMPONENT(Attack20007, BossAttackBase, bulletPrefab, waterPrefab, bullPosition)
TV_COMPONENT(Attack20008, BossAttackBase)
TV_COMPONENT(Attack20009, SplashBossAttack)
TV_COMPONENT(Attack20010, BossAttackBase)
TV_COMPONENT(Attack20011, SplashBossAttack)
TV_COMPONENT(Attack20012, SplashBossAttack)
TV_COMPONENT(Attack20013, SplashBossAttack)
TV_COMPONENT(Attack20014, SplashBossAttack)
TV_COMPONENT(Attack20015, SplashBossAttack)
TV_COMPONENT(Attack20016, BossAttackBase, bulletPrefab, bullPosition, fire_fly, push_arrow)
TV_COMPONENT(Attack20017, SplashBossAttack)
TV_COMPONENT(Attack20018, SplashBossAttack)
TV_COMPONENT(Attack20019, SplashBossAttack)
TV_COMPONENT(Attack20020, SplashBossAttack)
TV_COMPONENT(Attack20021, SplashBossAttack)
TV_COMPONENT(Attack20022, SplashBossAttack)
TV_COMPONENT(Attack20023, SplashBossAttack)
TV_COMPONENT(Attack20033, SplashBossAttack)
TV_COMPONENT(Attack12018, BossAttackBase)
TV_COMPONENT(Attack13006, BossAttackBase, arrow_green, fire_fly, _bulletFire, SpecialAttack)
TV_COMPONENT(Attack13007, BossAttackBase, area_slow, skillMeteor, CallSkill, CallMeteor)
TV_COMPONENT(Attack13016, BossAttackBase, area_toxic, arrow_green, CallSkill, CallArena_Toxic, CallArrow)
TV_COMPONENT(Attack13018, BossAttackBase, fire_fly, push_arrow, CallSkill, CallFireSoldier, CallArrow)
TV_COMPONENT(Skill2_13006, Component, animator, prefabFireMonster, DoMove, Destroy)
TV_COMPONENT(Skill1_13007, Component, MakeDamage)

}  // namespace tv
