/*
 * Checks the team power sum against hand-worked totals, and the country table's lookups in both
 * directions. The first test builds one hero and one soldier asset in memory and hands them to
 * TeamPower through PowerSources, whose level and rune functions it swaps between checks, so each
 * expectation depends on what was set last. The second test reads CountryTable's static data
 * alone.
 */
#include "state/team_power.hpp"

#include <gmock/gmock.h>

#include "state/formula.hpp"
#include "state/records/country_table.hpp"

namespace tv {
namespace {

TEST(TeamPower, SumsEachUnitsWeightedStatsWithItsRune) {
    HeroItemBase hero;
    hero.id = 90001, hero.baseHp = 1200, hero.baseAtk = 60, hero.baseArmor = 14;
    hero.baseHpRatio = 1.07f, hero.baseAtkRatio = 1.065f;
    SoldierItemBase soldier;
    soldier.id = 61001, soldier.baseHp = 300, soldier.baseAtk = 20, soldier.baseArmor = 5;
    const HeroItemBase heroes[] = {hero};
    const SoldierItemBase soldiers[] = {soldier};
    const auto level = [](int) -> std::optional<int> { return 1; };
    PowerSources sources{.heroes = heroes, .soldiers = soldiers, .heroLevel = level, .soldierLevel = level};

    const TeamFormation alone{{HeroFormation(90001)}, {}};
    // Health counts once, armour 22 times and attack 8 times: 1200 + 308 + 480 = 1988 for one hero
    // at level 1.
    EXPECT_EQ(TeamPower(alone, sources), 1200 + 22 * 14 + 8 * 60);
    const TeamFormation four{{HeroFormation(90001), HeroFormation(90001)},
                             {SoldierFormation(61001), SoldierFormation(61001)}};
    const int plain = TeamPower(four, sources);
    const SeedPrefs hp(2, 0, 3, 1, 0), armour(1, 1, 4, 1, 0), attack(0, 1, 5, 1, 0), other(7, 1, 9, 1, 0);
    // Gains are measured against the runeless total of the same four units. Hero and soldier gain
    // alike although their base stats differ: 4 x 72 health = 288, 4 x 4 armour x 22 = 352, 4 x 10
    // attack x 8 = 320.
    for (const auto& [rune, gain] :
         {std::pair{&hp, 4 * 72}, {&armour, 4 * 22 * 4}, {&attack, 4 * 8 * 10}, {&other, 0}}) {
        sources.rune = [rune] { return rune; };
        EXPECT_EQ(TeamPower(four, sources) - plain, gain) << rune->type;
    }
    // Level 12 comes from the formulas; a unit without a data asset or a level counts nothing.
    sources.rune = [] { return nullptr; };
    sources.heroLevel = [](int) -> std::optional<int> { return 12; };
    EXPECT_EQ(TeamPower(alone, sources), Formula::CalcHpHero(1200, 1.07f, 12) + 22 * Formula::CalcArmorHero(14, 12) +
                                             8 * Formula::CalcAtkHero(60, 1.065f, 12));
    // The level function still answers 12 here, so the zero comes from 90002 having no entry in
    // heroes.
    EXPECT_EQ(TeamPower({{HeroFormation(90002)}, {}}, sources), 0);
    sources.soldierLevel = [](int) { return std::optional<int>(); };
    // Here the asset for 61001 is present and the level is what is missing.
    EXPECT_EQ(TeamPower({{}, {SoldierFormation(61001)}}, sources), 0);
}

TEST(CountryTable, LooksCodesUpInAnyCaseAndFallsBackToUsa) {
    EXPECT_EQ(CountryTable::FlagName("VN"), "vnm");
    EXPECT_EQ(CountryTable::FlagName("vn"), "vnm");
    EXPECT_EQ(CountryTable::FlagName("UK"), "usa");
    EXPECT_EQ(CountryTable::FlagName(""), "usa");
    EXPECT_EQ(CountryTable::FlagName("ua"), "ukg");
    EXPECT_EQ(CountryTable::FlagName("xk"), "xkx");
    EXPECT_EQ(CountryTable::CodeOfFlag("deu"), "de");
    // Compares each pair of rows once. Both columns must be free of duplicates, because lookups
    // run from code to flag name and back.
    for (std::size_t i = 0; i < CountryTable::kRows; ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_NE(CountryTable::namecountry[i], CountryTable::namecountry[j]);
            EXPECT_NE(CountryTable::nameEndsprite[i], CountryTable::nameEndsprite[j]);
        }
    }
}

}  // namespace
}  // namespace tv
