/*
 * Checks the generated arena bots: hero and rune levels for a rank, teams that fit the rules and
 * the budget, names by country, and a whole starting ladder. BandOfRank turns a rank into a
 * BotBand, and the RandomAddBotPVP methods draw from that band. Because the draws are random, the
 * tests repeat them and check ranges and rules that must hold whatever is drawn. The ladder test
 * works on finished records, whose teams and snapshots are read back from JSON.
 */
#include "pvp/random_add_bot_pvp.hpp"

#include <algorithm>
#include <set>

#include <gmock/gmock.h>

#include "state/records/json.hpp"
#include "state/records/pvp_rules.hpp"
#include "support/world_test.hpp"

namespace tv {
namespace {

using testing::UnorderedElementsAre;

std::vector<int> HeroIds(const TeamFormation& team) {
    std::vector<int> ids;
    for (const HeroFormation& hero : team.heroFormation) ids.push_back(hero.m_ID);
    return ids;
}

TEST(RandomAddBotPVP, BandsGiveTheirLevelsAndLocks) {
    RandomAddBotPVP bot(1);
    const struct {
        int rank;
        int heroLeast, heroMost, runeLeast, runeMost;
    } cases[] = {{9, 60, 60, 59, 59}, {10, 55, 59, 50, 58}, {12000, 15, 24, 10, 24}};
    for (const auto& c : cases) {
        for (int draw = 0; draw < 20; ++draw) {
            for (const HeroPrefs& hero : bot.MakeDemoHeroPref(BandOfRank(c.rank))) {
                EXPECT_GE(hero.m_level, c.heroLeast);
                EXPECT_LE(hero.m_level, c.heroMost);
            }
            for (const SeedPrefs& rune : bot.MakeDemoSeed(BandOfRank(c.rank))) {
                EXPECT_GE(rune.level, c.runeLeast);
                EXPECT_LE(rune.level, c.runeMost);
            }
        }
    }
    // From 12000 on only the first three heroes are open, so every team has all three.
    for (int draw = 0; draw < 20; ++draw) {
        EXPECT_THAT(HeroIds(bot.MakeBotFormation(BandOfRank(15000))), UnorderedElementsAre(90001, 90002, 90003));
    }
    const auto soldiers = bot.MakeDemoSoldierPref(BandOfRank(12000));
    ASSERT_EQ(soldiers.size(), 15u);
    EXPECT_EQ(soldiers[0].m_name, "Revavi") << "the name of a new player's record";
    // An m_unlock of 0 marks a locked soldier, so 7 of the 15 are open in this band.
    EXPECT_EQ(std::ranges::count(soldiers, 0, &SoldierPrefs::m_unlock), 8);
}

TEST(RandomAddBotPVP, TeamsStayWithinTheBudgetAndTheRules) {
    RandomAddBotPVP bot(2);
    for (int rank : {1, 60, 500, 2000, 5000, 9000, 20000}) {
        for (int draw = 0; draw < 50; ++draw) {
            const TeamFormation team = bot.MakeBotFormation(BandOfRank(rank));
            EXPECT_TRUE(PvpTeamRule::Allows(team)) << WriteJson(team);
            EXPECT_EQ(team.heroFormation.size(), 3u);
        }
    }
    // With 400 to spend, only dear soldiers and one cheap one: the cheap one is taken, and then the money is out.
    BotBand band = BandOfRank(1);
    band.budget = 400;
    // Eleven of the fifteen soldiers are locked, which leaves four, 61001 among them. The size of
    // 1 checks both sides: a dear soldier that does not fit must not end the search, and nothing
    // may be added once the budget is spent.
    band.lockedSoldiers = {61002, 61003, 61004, 62001, 62002, 62003, 62004, 63001, 63002, 63003, 63004};
    for (int draw = 0; draw < 20; ++draw) {
        const auto taken = bot.SoldierDemoFormation(band);
        ASSERT_EQ(taken.size(), 1u);
        EXPECT_EQ(taken[0].m_ID, 61001);
    }
}

TEST(RandomAddBotPVP, NamesComeFromTheCountrysListOrTheNicknames) {
    RandomAddBotPVP bot(3);
    EXPECT_EQ(bot.nameUS.size() + bot.nameVN.size() + bot.nameTH.size() + bot.nameRu.size() + bot.nameJa.size() +
                  bot.nameZh.size() + bot.nameIt.size() + bot.nameBrazil.size() + bot.namePhil.size() +
                  bot.nameFr.size() + bot.nameHung.size() + bot.namePolish.size() + bot.nameGen.size(),
              861u);
    ASSERT_EQ(bot.country.size(), 12u);
    // The position in country is the number that GetNameRandom takes, so 11 asks for Polish names
    // below.
    EXPECT_EQ(bot.country[11], "pl");
    int nicknames = 0;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        const std::string name = bot.GetNameRandom(11);
        const bool polish = std::ranges::find(bot.namePolish, name) != bot.namePolish.end();
        const bool nickname = std::ranges::find(bot.nameGen, name) != bot.nameGen.end();
        EXPECT_TRUE(polish || nickname) << name;
        nicknames += nickname;
    }
    // A quarter of the names should be nicknames: 1000 of 4000, give or take 200. Chance alone
    // spreads the count by about 27, so the margin is wide enough not to fail by luck.
    EXPECT_NEAR(nicknames, kDraws / 4, kDraws / 20);
    // The 16 digits after the leading letter are the id; three digits are too few.
    EXPECT_EQ(RandomAddBotPVP::BotIdOf("b1234567890123456"), "1234567890123456");
    EXPECT_EQ(RandomAddBotPVP::BotIdOf("b123"), "");
}

class Ladder : public WorldTest {};

TEST_F(Ladder, ANewServersLadderStartsGentleAndClimbsToTheStrongest) {
    const std::vector<PlayerInfomation> ladder = MakeLadder(100);
    ASSERT_EQ(ladder.size(), 100u);
    std::set<std::string> users;
    for (const PlayerInfomation& bot : ladder) {
        users.insert(bot.idUser);
        EXPECT_TRUE(PvpTeamRule::Allows(ReadJson<TeamFormation>(bot.teamFormation))) << bot.teamFormation;
        EXPECT_EQ(PvpNameRule::Check(bot.name), PvpNameRule::Verdict::Fits) << bot.name;
        ReadJson<UserSavePVPData>(bot.infoPlayer);
    }
    // The set drops duplicates, so a full count means that no two bots share an id.
    EXPECT_EQ(users.size(), 100u);
    // The bottom rung: one hero of level 1 to 3 and one cheap soldier.
    const auto bottom = ReadJson<TeamFormation>(ladder.back().teamFormation);
    EXPECT_THAT(HeroIds(bottom), testing::ElementsAre(90001));
    EXPECT_EQ(bottom.soldierFormation.size(), 1u);
    EXPECT_LE(ReadJson<UserSavePVPData>(ladder.back().infoPlayer).HeroPrefs[0].m_level, 3);
    // The ladder runs from the strongest at the front to the weakest at the back, so a higher
    // index means less power. The top must have more than twenty times the power of the bottom.
    EXPECT_LT(std::stoi(ladder.back().power) * 20, std::stoi(ladder.front().power));
    EXPECT_LT(std::stoi(ladder[80].power), std::stoi(ladder[40].power));
}

}  // namespace
}  // namespace tv
