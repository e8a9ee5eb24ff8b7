// Replies that a broken or hostile game server could send: every arena screen goes through them with nothing
// crashed, no fault, no spinner left behind and no half-taken record.

#include <gmock/gmock.h>

#include "arena_run.hpp"
#include "state/arena_requests.hpp"

namespace tv {
namespace {

// Puts the separator ahead of each copy but the first: three of 7 give 7,7,7, and a count of zero
// gives an empty text.
std::string Repeat(const std::string& item, int count, const std::string& between = ",") {
    std::string out;
    for (int i = 0; i < count; ++i) out += (i ? between : "") + item;
    return out;
}

/// Every field of a player record set to `value`, which is JSON.
std::string PlayerOf(const std::string& value) {
    std::string out = "{";
    for (const char* field :
         {"id", "rank", "idUser", "name", "avatar", "country", "power", "infoPlayer", "teamFormation", "pvpHistory",
          "rankReward", "isReward", "timeZone", "competitor", "energy", "isBoss", "version"}) {
        out += fmt::format(R"({}"{}":{})", out.size() > 1 ? "," : "", field, value);
    }
    return out + "}";
}

std::vector<std::pair<std::string, std::string>> HostileReplies() {
    // A record of the right shape with fields at or past their limits: the rank is the lowest
    // 32-bit integer, the energy the highest, and rankReward is 2 to the 64th, one more than an
    // unsigned 64-bit integer holds. The tags in the name are never closed.
    PlayerInfomation huge = ArenaPlayer("x", 3, std::string(100'000, 'W') + "<color=red><b>", {90001}, {61001});
    huge.avatar = "https://elsewhere.example.com/" + std::string(5000, 'a') + ".png";
    huge.country = std::string(1000, 'z');
    huge.power = "99999999999999999999";
    huge.rank = "-2147483648";
    huge.energy = "2147483647";
    huge.isReward = "1";
    huge.rankReward = "18446744073709551616";
    // The name's bytes cannot occur in UTF-8, the team has 2000 copies of one hero and 2000
    // soldiers with a negative id, and the empty infoPlayer lists leave each unit without a
    // record.
    PlayerInfomation crowd = ArenaPlayer("y", 2, "\xff\xfe\xfd", {});
    crowd.teamFormation = R"({"heroFormation":[)" + Repeat(R"({"m_ID":90001})", 2000) + R"(],"soldierFormation":[)" +
                          Repeat(R"({"m_ID":-7})", 2000) + "]}";
    crowd.infoPlayer = R"({"HeroPrefs":[],"SoldierPrefs":[],"SkillPrefs":[],"ItemBagPrefs":[],"SeedPrefs":[]})";
    crowd.avatar = "/Tarkvale/../../../etc/passwd";
    // 503 ids against a single level, so a reader that pairs the two lists by index must cope with
    // the shorter one.
    const std::string side =
        R"({"idSoldier":[)" + Repeat(R"("90001")", 500) + R"(,"1e9","-0","62007"],"levelSoldier":[1]})";
    const std::string fight =
        R"({"idBattle":1,"rankUser":-5,"avatarComperit":"//x","nameComperit":"<b>","rankComperit":2147483647,"powerComperit":"","countryComperit":"","victory":0,"isAttack":0,"myTeam":)" +
        side + R"(,"yourTeam":)" + side + "}";
    return {
        {"empty", ""},
        {"a space", " "},
        {"two", "2"},
        {"minus one", "-1"},
        {"open brace", "{"},
        {"null", "null"},
        {"empty array", "[]"},
        {"empty object", "{}"},
        {"array of null", "[null]"},
        {"deep", std::string(5000, '[') + std::string(5000, ']')},
        {"numbers for texts", PlayerOf("7")},
        {"objects for texts", PlayerOf("{}")},
        {"huge and marked up", WriteJson(huge)},
        {"huge in an array", "[" + WriteJson(huge) + "]"},
        {"crowded team", "[" + Repeat(WriteJson(crowd), 3) + "]"},
        {"many opponents", "[" + Repeat(WriteJson(ArenaPlayer("z", 4, "Z")), 2000) + "]"},
        {"many on top", R"({"topRank":[)" + Repeat(WriteJson(crowd), 50) + "]}"},
        {"top of nothing", R"({"topRank":[{}]})"},
        {"long history", R"({"PVPHistory":[)" + Repeat(fight, 200) + "]}"},
        {"history of strings", R"({"PVPHistory":["a","b"]})"},
        {"another record", R"({"IOSVersion":"","AndroidVersion":"","isOpen":1,"Message":""})"},
    };
}

// The parameter is a row's index in HostileReplies, so a row put in the middle renumbers the tests
// after it; the row's name shows up only through the trace.
class HostileRepliesTest : public ArenaRun, public testing::WithParamInterface<std::size_t> {};

TEST_P(HostileRepliesTest, CrashNoScreen) {
    // Copied, not bound by reference: the vector is a temporary and is gone when this statement
    // ends.
    const auto [name, body] = HostileReplies()[GetParam()];
    SCOPED_TRACE(name);
    EnterArena();
    ASSERT_TRUE(IsOpen("dialogPVP"));
    GameStatic::SetDiamond(1000);
    // Holding this pointer keeps the old record alive, so a new one cannot land at the same
    // address and the comparison at the end can be relied on. It is taken before the replies are
    // swapped, while the record is still the one from a regular entry.
    const auto player = Dialog_PVP::_playerInfoPVP;
    for (const char* action :
         {"GetUserPVP", "GetCompetitor", "HistoryUser", "GetTop", "ResetEnergy", "GetRewardUser"}) {
        replies[action] = Ok(body);
    }
    // The lobby again, then every way out of it and back.
    TapIn("dialogPVP", "root/me/ways/history");
    TapIn("dialogPVPHistory", "root/close");
    ASSERT_TRUE(IsOpen("dialogPVP"));
    for (const char* card : {"root/opponents/o0/fight", "root/opponents/o1/fight", "root/opponents/o3/fight"}) {
        const Ref<Object> fight = FindNamed("dialogPVP")->Child(card);
        // How many cards there are and whether they show depends on the reply, so a missing or
        // hidden one is passed over.
        if (!fight || !fight->IsActive()) continue;
        TapObject(fight);
        if (IsOpen("dialogPVPInfo")) TapIn("dialogPVPInfo", "root/close");
    }
    TapIn("dialogPVP", "root/me/refill");
    TapIn("dialogPVP", "root/me/ways/top");
    TapIn("dialogPVPRank", "root/reward");
    TapIn("dialogPVPReward", "root/claim/button");
    if (const Ref<Object> view = FindNamed("pvp_reward_view")) {
        TapObject(view->Child("root/claim"));
        Run(1.f);
    }
    TapIn("dialogPVPReward", "root/close");
    TapIn("dialogPVP", "root/me/ways/shop");
    TapIn("dialogPVPShop", "root/close");
    TapIn("dialogPVP", "root/me/ways/history");
    TapIn("dialogPVPHistory", "root/close");
    EXPECT_TRUE(IsOpen("dialogPVP"));
    EXPECT_EQ(SpinnersUp(), 0);
    // The player's record is the one from before or a whole new one, never a part.
    if (Dialog_PVP::_playerInfoPVP != player) {
        // A replaced record must hold a team that parses and an energy that reads as a decimal
        // number, since a reply that fails either may not take the old one's place.
        EXPECT_TRUE(TryReadJson<TeamFormation>(Dialog_PVP::_playerInfoPVP->teamFormation));
        EXPECT_TRUE(ArenaServer::ReadDecimal(Dialog_PVP::_playerInfoPVP->energy));
    }
    EXPECT_GE(GameStatic::Diamond(), 0);
}

// The range ends at the list's size, so a new row is run without a change here.
INSTANTIATE_TEST_SUITE_P(Arena, HostileRepliesTest, testing::Range<std::size_t>(0, HostileReplies().size()));

}  // namespace
}  // namespace tv
