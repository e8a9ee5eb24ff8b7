/*
 * Checks the game's number formulas against fixed results. A table pairs each call with the int it
 * must give, which pins down growth, exponent and rounding together; two further tests cover where
 * the monster attack bounds cross and how extreme inputs are clamped. The formulas are called as
 * plain functions, so no world or fixture is needed.
 */
#include "state/formula.hpp"

#include <climits>
#include <functional>

#include <gtest/gtest.h>

namespace tv {
namespace {

using namespace Formula;

struct Sample {
    const char* rule;
    // Called only in the loop below, so a wrong value is reported with its rule as the message.
    std::function<int()> value;
    int expected;
};

TEST(Formula, GivesTheSampleValuesRoundingHalvesToEven) {
    // Soldiers and heroes grow by level minus one, monsters by the plain stage. So 400 at level 10
    // is 400 * 1.055^9 = 647.6, giving 648, while 200 at stage 10 is 200 * 1.05^10 = 325.8, giving
    // 326. At soldier level 0 the exponent is -1: 1055 / 1.055 = 1000.
    const Sample samples[] = {
        {"4.5 rounds down to the even 4", [] { return CalcMinAtkSoldier(5, 1); }, 4},
        {"5.5 rounds up to the even 6", [] { return CalcMaxAtkSoldier(5, 1); }, 6},
        {"soldier hit points at level 1", [] { return CalcHpSoldier(400, 1); }, 400},
        {"soldier hit points at level 10", [] { return CalcHpSoldier(400, 10); }, 648},
        {"soldier attack at level 10", [] { return CalcAtkSoldier(50, 10); }, 84},
        {"soldier armor at level 10", [] { return CalcArmorSoldier(10, 10); }, 14},
        {"level 0 divides by the growth once", [] { return CalcHpSoldier(1055, 0); }, 1000},
        {"hero hit points at level 1", [] { return CalcHpHero(1000, 1.07f, 1); }, 1000},
        {"hero attack at level 10", [] { return CalcAtkHero(1000, 1.07f, 10); }, 1838},
        {"hero lower attack at level 10", [] { return CalcAtkMinHero(1000, 1.07f, 10); }, 1655},
        {"hero upper attack at level 10", [] { return CalcAtkMaxHero(1000, 1.07f, 10); }, 2022},
        {"hero armor at level 1", [] { return CalcArmorHero(20, 1); }, 20},
        {"hero armor at level 10", [] { return CalcArmorHero(20, 10); }, 27},
        {"monster hit points at stage 0", [] { return CalcHpMonster(200, 0); }, 200},
        {"monster hit points at stage 10", [] { return CalcHpMonster(200, 10); }, 326},
        {"monster lower attack at stage 10", [] { return CalcAtkMinMonster(100, 10); }, 147},
        {"monster upper attack grows by 1.04", [] { return CalcAtkMaxMonster(100, 10); }, 163},
        {"monster armor at stage 3", [] { return CalcArmorMonster(10, 3); }, 11},
        {"army unit hit points at stage 5", [] { return CalcHpUnit(100, 5); }, 128},
        {"army unit attack at stage 5", [] { return CalcAtkUnit(100, 5); }, 122},
        {"army unit lower attack at stage 5", [] { return CalcAtkMinUnit(100, 5); }, 109},
        {"army unit upper attack at stage 5", [] { return CalcAtkMaxUnit(100, 5); }, 134},
        {"support skill strength at level 5", [] { return CalcStatSkill(233, 5); }, 312},
        {"skill potions at level 0", [] { return CalcPotionSkill(0); }, 30},
        {"skill potions at level 1", [] { return CalcPotionSkill(1); }, 32},
        {"skill diamonds at level 0", [] { return CalcDiamondSkill(0); }, 600},
        {"skill diamonds at level 1", [] { return CalcDiamondSkill(1); }, 636},
        {"player castle at level 0", [] { return CalcHpTowerA(0); }, 3121},
        {"player castle at level 1", [] { return CalcHpTowerA(1); }, 3308},
        {"enemy castle at stage 0", [] { return CalcHpTowerB(0); }, 3000},
        {"enemy castle at stage 1", [] { return CalcHpTowerB(1); }, 3150},
        {"gold cap at castle level 0", [] { return CalcMaxGoldInGame(0); }, 3000},
        {"gold cap at castle level 5", [] { return CalcMaxGoldInGame(5); }, 5500},
    };
    for (const Sample& sample : samples) EXPECT_EQ(sample.value(), sample.expected) << sample.rule;
}

TEST(Formula, KeepsTheMonsterUpperBoundBelowTheLowerOneLate) {
    // The upper bound grows by 1.04 and the lower by 1.05, so late stages hand the damage draw inverted bounds.
    EXPECT_LT(CalcAtkMinMonster(100, 10), CalcAtkMaxMonster(100, 10));
    // At stage 40 the lower bound is 90 * 1.05^40, about 634, and the upper 110 * 1.04^40, about
    // 528; they cross near stage 21.
    EXPECT_GT(CalcAtkMinMonster(100, 40), CalcAtkMaxMonster(100, 40));
}

TEST(Formula, SaturatesInsteadOfOverflowing) {
    EXPECT_EQ(CalcHpMonster(INT_MAX, 1000), INT_MAX);
    EXPECT_EQ(CalcHpMonster(INT_MIN, 1000), INT_MIN);
    // The exponent is hugely negative here, so the growth factor vanishes and the result is 0.
    EXPECT_EQ(CalcHpSoldier(400, INT_MIN), 0);
    // The samples show the cap rising from 3000 by 500 a level, which goes far past an int at this
    // level, so it stops at INT_MAX.
    EXPECT_EQ(CalcMaxGoldInGame(INT_MAX), INT_MAX);
}

}  // namespace
}  // namespace tv
