#pragma once

// Every growth and cost rule that turns a base value and a level into a battle stat or a price. Each computes in
// single precision, in the order written, and rounds to the nearest int, halves to even.
//
// The soldier and hero rules count from level 1 (exponent level - 1); the monster, army-unit, skill and castle
// rules grow once per level from level 0.

namespace tv::Formula {

int CalcHpSoldier(int baseHp, int lvl);        ///< baseHp x 1.055^(lvl - 1)
int CalcAtkSoldier(int baseDmg, int lvl);      ///< baseDmg x 1.06^(lvl - 1)
int CalcMinAtkSoldier(int baseDmg, int lvl);   ///< baseDmg x 1.06^(lvl - 1) x 0.9
int CalcMaxAtkSoldier(int baseDmg, int lvl);   ///< baseDmg x 1.06^(lvl - 1) x 1.1
int CalcArmorSoldier(int baseArmor, int lvl);  ///< baseArmor x 1.04^(lvl - 1)

int CalcHpHero(int baseHp, float ratio, int lvl);       ///< baseHp x ratio^(lvl - 1)
int CalcAtkHero(int baseDmg, float ratio, int lvl);     ///< baseDmg x ratio^(lvl - 1)
int CalcAtkMinHero(int baseDmg, float ratio, int lvl);  ///< baseDmg x ratio^(lvl - 1) x 0.9
int CalcAtkMaxHero(int baseDmg, float ratio, int lvl);  ///< baseDmg x ratio^(lvl - 1) x 1.1
int CalcArmorHero(int baseArmor, int lvl);              ///< baseArmor x 1.035^(lvl - 1)

int CalcHpMonster(int baseHp, int lvl);       ///< baseHp x 1.05^lvl
int CalcAtkMonster(int baseAtk, int lvl);     ///< baseAtk x 1.05^lvl
int CalcAtkMinMonster(int baseAtk, int lvl);  ///< baseAtk x 1.05^lvl x 0.9
/// baseAtk x 1.04^lvl x 1.1. It grows more slowly than the lower bound, so from stage 21 on the upper bound of a
/// monster's blow lies below the lower one; the damage draw takes inverted bounds in its stride.
int CalcAtkMaxMonster(int baseAtk, int lvl);
int CalcArmorMonster(int baseArmor, int lvl);  ///< baseArmor x 1.03^lvl

int CalcHpUnit(int baseHp, int lvl);        ///< baseHp x 1.05^lvl
int CalcAtkUnit(int baseAtk, int lvl);      ///< baseAtk x 1.04^lvl
int CalcAtkMinUnit(int baseAtk, int lvl);   ///< baseAtk x 1.04^lvl x 0.9
int CalcAtkMaxUnit(int baseAtk, int lvl);   ///< baseAtk x 1.04^lvl x 1.1
int CalcArmorUnit(int baseArmor, int lvl);  ///< baseArmor x 1.04^lvl

int CalcStatSkill(int baseStat, int lvl);  ///< baseStat x 1.06^lvl
int CalcPotionSkill(int lvl);              ///< 1.06^lvl x 30 skill potions
int CalcDiamondSkill(int lvl);             ///< 1.06^lvl x 600 diamonds

int CalcHpTowerA(int lvl);       ///< 1.06^lvl x 3121, by castle level
int CalcHpTowerB(int lvlStage);  ///< 1.05^lvlStage x 3000, by stage index
/// 500 x lvlStage + 3000 gold, in whole numbers. Callers pass the castle level.
int CalcMaxGoldInGame(int lvlStage);

}  // namespace tv::Formula
