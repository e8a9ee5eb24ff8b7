/*
 * Checks the JSON form of the PvP records: key order, teams kept as JSON text inside JSON, lists
 * that come as a bare array, and match history with its teams nested as objects.
 */
#include "state/records/pvp_records.hpp"

#include <string>

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(PvpRecords, FirstTeamKeepsItsKeysInOrder) {
    TeamFormation team;
    team.heroFormation.emplace_back(90001);
    team.soldierFormation.emplace_back(61001);
    EXPECT_EQ(WriteJson(team), R"({"heroFormation":[{"m_ID":90001}],"soldierFormation":[{"m_ID":61001}]})");
}

TEST(PvpRecords, NestedJsonTextParsesTwice) {
    PlayerInfomation info;
    info.rank = "12";
    // teamFormation is a string field holding JSON, so its quotes are escaped on writing; the
    // first read gives back the text and a second read the team.
    info.teamFormation = R"({"heroFormation":[{"m_ID":90003}],"soldierFormation":[]})";
    info.infoPlayer = WriteJson(UserSavePVPData{});
    const auto back = ReadJson<PlayerInfomation>(WriteJson(info));
    EXPECT_EQ(back, info);
    const auto team = ReadJson<TeamFormation>(back.teamFormation);
    ASSERT_EQ(team.heroFormation.size(), 1u);
    EXPECT_EQ(team.heroFormation[0].m_ID, 90003);
    EXPECT_EQ(ReadJson<UserSavePVPData>(back.infoPlayer), UserSavePVPData{});
}

TEST(PvpRecords, BareArrayReadsAsItems) {
    PlayerInfomation a, b;
    a.name = "Ash";
    b.name = "Birch";
    const std::string reply = "[" + WriteJson(a) + "," + WriteJson(b) + "]";
    const auto items = ReadJsonItems<PlayerInfomation>(reply);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].name, "Birch");
    // The whole text must be one array of full records: [{}] fails for its missing fields, and the
    // last text must fail although it would read as valid members when pasted behind a key.
    for (const char* bad : {"", "0", "{}", "[1]", "[{}]", R"(1},"x":{)", "[] , \"Items\": 3"})
        EXPECT_THROW(ReadJsonItems<PlayerInfomation>(bad), RecordError) << bad;
}

TEST(PvpRecords, HistoryCarriesBothTeamsNested) {
    PlayerHistory history;
    PVPHistory entry;
    entry.victory = 1;
    entry.isAttack = -1;
    entry.myTeam = PVPFormationHistory({"90001", "61001"}, {3, 5});
    history.PVPHistory.push_back(entry);
    const auto json = ToJson(history);
    // Unlike teamFormation above, a history team is a real nested object, so one read restores it
    // all.
    EXPECT_TRUE(json["PVPHistory"][0]["myTeam"].is_object());
    EXPECT_EQ(ReadJson<PlayerHistory>(json.dump()), history);
}

}  // namespace
}  // namespace tv
