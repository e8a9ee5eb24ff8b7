// The castle's own soldiers: the recruit 50001 and the three lines of eight, 51001-51008 (the castle guard),
// 52001-52008 (the woodland rangers) and 53001-53008 (the star order). They fight monsters only, hit without an
// attacker id and have no special moves. Each component names its numbers; the moves are the camp soldier's below.
//
// Which clip, and so which move, a soldier plays at each beat is its controller's choice by its id: the 51 line
// shoots with its first move, the 52 and 53 lines with their second.

#include "attacks/attack_base.hpp"
#include "platform/content/reflect.hpp"
#include "units/soldier_controller.hpp"

namespace tv {

namespace {

/// The splash of a camp soldier's heavy blow, world units around its mark's centre.
constexpr float kSplashRadius = 0.1f;

/// Arrows arc; balls, stars and bolts fly straight. Speed is the share of the flight a second.
Shot Arrow(Ref<Object> spawn = {}) {
    return {.speed = 2.5f, .gravity = 5.f, .radius = 0.2f, .spawn = spawn};
}
constexpr float kBulletSpeed = 7.f;

}  // namespace

/// The camp soldier's moves. Each does nothing unless the soldier has a target with its base, before anything is
/// drawn from the random sequence.
class CampSoldierAttack : public SoldierAttackBase {
protected:
    bool Guard() const { return soldier && soldier->target && soldier->monsterBase; }

    /// One blow on the mark.
    void StrikeOnce() const {
        if (Guard()) PlainHit(RollDamage());
    }
    /// One blow on the mark and whoever stands packed against it.
    void SplashOnce() const {
        if (Guard()) Splash(RollDamage(), kSplashRadius);
    }
    /// A projectile at the mark's centre as it stands now; it does not follow.
    void Shoot(const Template& bullet, const Shot& shot, bool curved) const {
        if (!Guard()) return;
        if (curved) {
            ShootCurved(bullet, shot);
        } else {
            ShootStraight(bullet, shot);
        }
    }
    void Pool(const Template& bullet) { PreparePool(bullet, 10); }
};

/// One blow, always.
class CampMelee : public CampSoldierAttack {
public:
    void Attack1() override { StrikeOnce(); }
};

/// A blow, or a heavy swing that splashes.
class CampCleaver : public CampSoldierAttack {
public:
    void Attack1() override { StrikeOnce(); }
    void Attack2() override { SplashOnce(); }
};

/// The recruit: a jab of the pitchfork.
class Attack50001 final : public CampMelee {};
/// Guardsman, pikeman, captain.
class Attack51001 final : public CampMelee {};
class Attack51002 final : public CampMelee {};
class Attack51004 final : public CampMelee {};
/// Axeman: a cut, or a cleave through the crowd.
class Attack51003 final : public CampCleaver {};

/// Archer and longbowman: arrows in an arc from afar, a stab up close.
class CampBowman : public CampSoldierAttack {
public:
    Template arrowBullet;

    void Start() override { Pool(arrowBullet); }
    void Attack1() override { Shoot(arrowBullet, Arrow(), true); }
    void Attack2() override { StrikeOnce(); }
};
class Attack51005 final : public CampBowman {};
class Attack51006 final : public CampBowman {};

/// Gunner: an iron ball straight and fast, the butt up close.
class Attack51007 final : public CampSoldierAttack {
public:
    Template bombBullet;

    void Start() override { Pool(bombBullet); }
    void Attack1() override { Shoot(bombBullet, {.speed = 8.f, .radius = 0.2f}, false); }
    void Attack2() override { StrikeOnce(); }
};

/// Bombardier: a heavy bomb lobbed high onto a crowd, near or far.
class Attack51008 final : public CampSoldierAttack {
public:
    Template bombBullet;
    Ref<Object> bulletStartPos;

    void Start() override { Pool(bombBullet); }
    void Attack1() override {
        Shoot(bombBullet, {.speed = 2.5f, .gravity = 7.5f, .radius = 0.5f, .spawn = bulletStartPos}, true);
    }
};

/// Scout, woodsman, warden.
class Attack52001 final : public CampMelee {};
class Attack52002 final : public CampMelee {};
class Attack52003 final : public CampMelee {};

/// Shadow: a short blade up close, a throwing star from afar.
class Attack52004 final : public CampSoldierAttack {
public:
    Template shurikenBullet;
    Ref<Object> bulletStartPos;

    void Start() override { Pool(shurikenBullet); }
    void Attack1() override { StrikeOnce(); }
    void Attack2() override {
        Shoot(shurikenBullet, {.speed = kBulletSpeed, .radius = 0.2f, .muzzle = bulletStartPos}, false);
    }
};

/// The rangers' bowmen: a stab up close, an arrow from afar drawn at the bow.
class CampRangerBowman : public CampSoldierAttack {
public:
    Template arrowBullet;
    Ref<Object> bulletStartPos;

    void Start() override { Pool(arrowBullet); }
    void Attack1() override { StrikeOnce(); }
    void Attack2() override { Shoot(arrowBullet, Arrow(bulletStartPos), true); }
};
class Attack52005 final : public CampRangerBowman {};
class Attack52006 final : public CampRangerBowman {};
class Attack52007 final : public CampRangerBowman {};
class Attack52008 final : public CampRangerBowman {};

/// Acolyte.
class Attack53001 final : public CampMelee {};
/// Friar and templar: a blow, or one that shakes the crowd.
class Attack53002 final : public CampCleaver {};
class Attack53004 final : public CampCleaver {};
/// War priest: the quake first, the plain blow second.
class Attack53003 final : public CampSoldierAttack {
public:
    void Attack1() override { SplashOnce(); }
    void Attack2() override { StrikeOnce(); }
};

/// The star order's mages: bolts from the staff's head. `Skill1` is never played; it asks for a target and does
/// nothing more.
class CampMage : public CampSoldierAttack {
public:
    Template bulletPrefab;
    Ref<Object> bullPosition;

    void Start() override { Pool(bulletPrefab); }
    void Attack2() override {
        Shoot(bulletPrefab, {.speed = kBulletSpeed, .radius = 0.2f, .muzzle = bullPosition}, false);
    }
    void Skill1() override {}
};
/// Apprentice, mage and archmage: a rap of the staff up close.
class CampStaffMage : public CampMage {
public:
    void Attack1() override { StrikeOnce(); }
};
class Attack53005 final : public CampStaffMage {};
class Attack53006 final : public CampStaffMage {};
class Attack53008 final : public CampStaffMage {};
/// Battle mage: the staff slammed down up close shakes the crowd.
class Attack53007 final : public CampMage {
public:
    void Attack1() override { SplashOnce(); }
};

TV_COMPONENT(CampSoldierAttack, SoldierAttackBase)
TV_COMPONENT(CampMelee, CampSoldierAttack)
TV_COMPONENT(CampCleaver, CampSoldierAttack)
TV_COMPONENT(CampBowman, CampSoldierAttack, arrowBullet)
TV_COMPONENT(CampRangerBowman, CampSoldierAttack, arrowBullet, bulletStartPos)
TV_COMPONENT(CampMage, CampSoldierAttack, bulletPrefab, bullPosition)
TV_COMPONENT(CampStaffMage, CampMage)
TV_COMPONENT(Attack50001, CampMelee)
TV_COMPONENT(Attack51001, CampMelee)
TV_COMPONENT(Attack51002, CampMelee)
TV_COMPONENT(Attack51003, CampCleaver)
TV_COMPONENT(Attack51004, CampMelee)
TV_COMPONENT(Attack51005, CampBowman)
TV_COMPONENT(Attack51006, CampBowman)
TV_COMPONENT(Attack51007, CampSoldierAttack, bombBullet)
TV_COMPONENT(Attack51008, CampSoldierAttack, bombBullet, bulletStartPos)
TV_COMPONENT(Attack52001, CampMelee)
TV_COMPONENT(Attack52002, CampMelee)
TV_COMPONENT(Attack52003, CampMelee)
TV_COMPONENT(Attack52004, CampSoldierAttack, shurikenBullet, bulletStartPos)
TV_COMPONENT(Attack52005, CampRangerBowman)
TV_COMPONENT(Attack52006, CampRangerBowman)
TV_COMPONENT(Attack52007, CampRangerBowman)
TV_COMPONENT(Attack52008, CampRangerBowman)
TV_COMPONENT(Attack53001, CampMelee)
TV_COMPONENT(Attack53002, CampCleaver)
TV_COMPONENT(Attack53003, CampSoldierAttack)
TV_COMPONENT(Attack53004, CampCleaver)
TV_COMPONENT(Attack53005, CampStaffMage)
TV_COMPONENT(Attack53006, CampStaffMage)
TV_COMPONENT(Attack53007, CampMage)
TV_COMPONENT(Attack53008, CampStaffMage)

}  // namespace tv
