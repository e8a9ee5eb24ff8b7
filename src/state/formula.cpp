/*
 * Computes battle stats, prices and limits from a base value and a level. Apart from the gold
 * limit, the rules differ just in the base, growth factor, exponent and bound they pass to `Grow`,
 * which does the arithmetic and the rounding. Nothing is stored between calls, so each level is
 * worked out from the base and rounding errors don't build up from level to level.
 */
#include "state/formula.hpp"

#include <cmath>
#include <cstdint>

#include "platform/core/math.hpp"

namespace tv::Formula {

namespace {

constexpr float kLowBound = 0.9f, kHighBound = 1.1f;

/// x = base, g = growth^exponent, then (x * g) * bound, each step in single precision.
int Grow(int base, float growth, std::int64_t exponent, float bound = 1.f) {
    const float g = std::pow(growth, static_cast<float>(exponent));
    // Rounding happens once, after the bound. For base 100, growth 1.06 and exponent 2 the product
    // is 112.36, giving 112; the low bound makes it 101.124, so 101, and the high bound 123.596,
    // so 124.
    return RoundToInt(static_cast<float>(base) * g * bound);
}

/// The soldier and hero rules: level 1 is the base.
std::int64_t FromOne(int lvl) {
    // Widened before the subtraction, so even the smallest int can't overflow. Level 0 gives
    // exponent -1, which puts the result below the base.
    return std::int64_t{lvl} - 1;
}

}  // namespace

int CalcHpSoldier(int baseHp, int lvl) {
    return Grow(baseHp, 1.055f, FromOne(lvl));
}
int CalcAtkSoldier(int baseDmg, int lvl) {
    return Grow(baseDmg, 1.06f, FromOne(lvl));
}
int CalcMinAtkSoldier(int baseDmg, int lvl) {
    return Grow(baseDmg, 1.06f, FromOne(lvl), kLowBound);
}
int CalcMaxAtkSoldier(int baseDmg, int lvl) {
    return Grow(baseDmg, 1.06f, FromOne(lvl), kHighBound);
}
int CalcArmorSoldier(int baseArmor, int lvl) {
    return Grow(baseArmor, 1.04f, FromOne(lvl));
}

int CalcHpHero(int baseHp, float ratio, int lvl) {
    return Grow(baseHp, ratio, FromOne(lvl));
}
int CalcAtkHero(int baseDmg, float ratio, int lvl) {
    return Grow(baseDmg, ratio, FromOne(lvl));
}
int CalcAtkMinHero(int baseDmg, float ratio, int lvl) {
    return Grow(baseDmg, ratio, FromOne(lvl), kLowBound);
}
int CalcAtkMaxHero(int baseDmg, float ratio, int lvl) {
    return Grow(baseDmg, ratio, FromOne(lvl), kHighBound);
}
int CalcArmorHero(int baseArmor, int lvl) {
    return Grow(baseArmor, 1.035f, FromOne(lvl));
}

int CalcHpMonster(int baseHp, int lvl) {
    // The level is the exponent itself, so level 0 returns the base unchanged.
    return Grow(baseHp, 1.05f, lvl);
}
int CalcAtkMonster(int baseAtk, int lvl) {
    return Grow(baseAtk, 1.05f, lvl);
}
int CalcAtkMinMonster(int baseAtk, int lvl) {
    return Grow(baseAtk, 1.05f, lvl, kLowBound);
}
int CalcAtkMaxMonster(int baseAtk, int lvl) {
    return Grow(baseAtk, 1.04f, lvl, kHighBound);
}
int CalcArmorMonster(int baseArmor, int lvl) {
    return Grow(baseArmor, 1.03f, lvl);
}

int CalcHpUnit(int baseHp, int lvl) {
    return Grow(baseHp, 1.05f, lvl);
}
int CalcAtkUnit(int baseAtk, int lvl) {
    return Grow(baseAtk, 1.04f, lvl);
}
int CalcAtkMinUnit(int baseAtk, int lvl) {
    return Grow(baseAtk, 1.04f, lvl, kLowBound);
}
int CalcAtkMaxUnit(int baseAtk, int lvl) {
    return Grow(baseAtk, 1.04f, lvl, kHighBound);
}
int CalcArmorUnit(int baseArmor, int lvl) {
    return Grow(baseArmor, 1.04f, lvl);
}

int CalcStatSkill(int baseStat, int lvl) {
    return Grow(baseStat, 1.06f, lvl);
}
int CalcPotionSkill(int lvl) {
    return Grow(30, 1.06f, lvl);
}
int CalcDiamondSkill(int lvl) {
    // Level 0 costs 600, level 1 costs 636 and level 2 costs 674, rounded from 674.16.
    return Grow(600, 1.06f, lvl);
}

int CalcHpTowerA(int lvl) {
    return Grow(3121, 1.06f, lvl);
}
int CalcHpTowerB(int lvlStage) {
    return Grow(3000, 1.05f, lvlStage);
}

int CalcMaxGoldInGame(int lvlStage) {
    // The 64-bit product can't overflow for any int level. Level 4 gives 5000.
    return RoundToInt(static_cast<float>(std::int64_t{500} * lvlStage + 3000));
}

}  // namespace tv::Formula
