/*
 * Checks which requests a PVPReport sends after an arena fight, by reading the forms that the
 * fixture's server has recorded. Most tests set server.answer, call PVPReport::Send with a fight
 * and a wait view, and then run Step so that a reply can arrive and the next request can go out.
 * Fields, Field and Action decode the recorded bodies, so the expectations compare plain names and
 * values. The last test plays a real fight in the arena scene and lets that send the report.
 */
#include <gmock/gmock.h>

#include "arena_fight.hpp"
#include "platform/net/form.hpp"
#include "pvp/pvp_match.hpp"
#include "state/records/json.hpp"

namespace tv {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// The action of a request and its fields after it, decoded.
std::vector<std::pair<std::string, std::string>> Fields(const HttpRequest& request) {
    std::vector<std::pair<std::string, std::string>> fields;
    std::string body = request.body;
    // The bound is <= so that an empty body still yields one pair of empty strings, which keeps
    // front() in Action valid. After the last pair, end is body.size(), so at becomes one more
    // than the size and the loop stops.
    for (std::size_t at = 0; at <= body.size();) {
        const std::size_t end = std::min(body.find('&', at), body.size());
        const std::string pair = body.substr(at, end - at);
        const std::size_t equals = pair.find('=');
        const auto decode = [](std::string text) {
            std::string out;
            for (std::size_t i = 0; i < text.size(); ++i) {
                // An escape is decoded when two characters follow the percent sign: in "a%26", i
                // is 1 and 3 < 4 holds. A percent sign nearer to the end is kept as it stands.
                if (text[i] == '%' && i + 2 < text.size() + 0) {
                    out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                    i += 2;
                } else {
                    out += text[i] == '+' ? ' ' : text[i];
                }
            }
            return out;
        };
        // A pair without '=' leaves equals at npos, and npos + 1 wraps to 0, so the whole text
        // becomes both key and value. The bare action name at the front of a form is read this
        // way.
        fields.emplace_back(decode(pair.substr(0, equals)), decode(pair.substr(equals + 1)));
        at = end + 1;
    }
    return fields;
}

std::string Field(const HttpRequest& request, const std::string& name) {
    for (const auto& [key, value] : Fields(request)) {
        if (key == name) return value;
    }
    return "(none)";
}

std::string Action(const HttpRequest& request) {
    return Fields(request).front().first;
}

class PVPReportTest : public ArenaFightTest {
protected:
    PVPReport::Fight Fight(bool won) {
        // The "&" and the spaces in the player's name are there to test the form encoding. The two
        // teams differ in units and size, so a mix-up of the sides shows.
        PVPReport::Fight fight{Player("me", "120", "Ada & Co"), Player("bot_7", "80", "Rival"),
                               PVPFormationHistory({"90001"}, {12}), PVPFormationHistory({"90004", "62002"}, {7, 3}),
                               won};
        // A distinct value, so that powerOpponent in the player's entry can be traced to this
        // field.
        fight.opponent.power = "999";
        return fight;
    }
    std::vector<std::string> Actions() const {
        std::vector<std::string> actions;
        for (const HttpRequest& request : Posts()) actions.push_back(Action(request));
        return actions;
    }
    Ref<Object> Spinner() { return Make("Rect: {size: 10}"); }
};

TEST_F(PVPReportTest, AWinSwapsTheRanksFirstAndWritesBothHistoriesOnlyOnceTheSwapIsMade) {
    server.answer = [](const HttpRequest&) { return Ok("1"); };
    const Ref<Object> spinner = Spinner();
    PVPReport::Send(Fight(true), spinner);
    // One request at a time, each after the reply to the one before.
    EXPECT_THAT(Actions(), ElementsAre("ChangeRank"));
    Step();
    EXPECT_THAT(Actions(), ElementsAre("ChangeRank", "UpdateHistoryUser"));
    Step(3);
    ASSERT_THAT(Actions(), ElementsAre("ChangeRank", "UpdateHistoryUser", "UpdateHistoryOpponent"));
    // The Ref tests false once its object is gone, so this shows that the wait view was removed
    // after the last reply.
    EXPECT_FALSE(spinner);

    const HttpRequest &swap = server.got[0], &mine = server.got[1], &theirs = server.got[2];
    EXPECT_EQ(swap.url, "/Tarkvale/PVPController.php");
    EXPECT_EQ(Field(swap, "userID"), "me");
    EXPECT_EQ(Field(swap, "currentRank"), "120");
    EXPECT_EQ(Field(swap, "rankReach"), "80");
    EXPECT_EQ(Field(mine, "rankUser"), "120");
    EXPECT_EQ(Field(mine, "rankOpponent"), "80");
    EXPECT_EQ(Field(mine, "powerOpponent"), "999");
    EXPECT_EQ(Field(mine, "victory"), "1");
    EXPECT_EQ(Field(mine, "isAttack"), "1");
    EXPECT_EQ(ReadJson<PVPFormationHistory>(Field(mine, "myTeam")), PVPFormationHistory({"90001"}, {12}));
    // The opponent now holds the player's old rank; the entry is the opponent's, so the teams are the other way.
    EXPECT_EQ(Field(theirs, "rankOpponent"), "120");
    EXPECT_EQ(Field(theirs, "rankUser"), "120");
    EXPECT_EQ(Field(theirs, "nameUser"), "Ada & Co");
    EXPECT_EQ(Field(theirs, "victory"), "-1");
    EXPECT_EQ(Field(theirs, "isAttack"), "-1");
    EXPECT_EQ(ReadJson<PVPFormationHistory>(Field(theirs, "myTeam")).idSoldier,
              (std::vector<std::string>{"90004", "62002"}));
    // Values are encoded: the ampersand of the name does not split the form.
    EXPECT_THAT(theirs.body, HasSubstr("nameUser=Ada%20%26%20Co"));
}

TEST_F(PVPReportTest, ALossWritesBothHistoriesWithTheRanksAsTheyStand) {
    server.answer = [](const HttpRequest&) { return Ok("1"); };
    PVPReport::Send(Fight(false), Spinner());
    Step(4);
    ASSERT_THAT(Actions(), ElementsAre("UpdateHistoryUser", "UpdateHistoryOpponent"));
    EXPECT_EQ(Field(server.got[0], "rankUser"), "120");
    EXPECT_EQ(Field(server.got[0], "rankOpponent"), "80");
    EXPECT_EQ(Field(server.got[0], "victory"), "-1");
    EXPECT_EQ(Field(server.got[1], "rankOpponent"), "80");
    EXPECT_EQ(Field(server.got[1], "rankUser"), "120");
    EXPECT_EQ(Field(server.got[1], "victory"), "1");
}

// Whatever the server answers to the swap, only a whole "1" writes histories, and the wait view always goes.
TEST_F(PVPReportTest, AnyAnswerToTheSwapButAWholeOneWritesNoHistory) {
    // Several of these come close to a plain "1": with a space before it, a line break after it,
    // inside JSON or a tag, or as the first of 1048576 ones. A check that trimmed, searched or
    // looked at the first character would let them through.
    const std::vector<HttpReply> hostile = {Ok("0"),
                                            Ok(" 1"),
                                            Ok("1\n"),
                                            Ok(""),
                                            Ok("{\"rank\":1}"),
                                            Ok("<color=red>1</color>"),
                                            Ok(std::string(1 << 20, '1')),
                                            Refused(500),
                                            HttpReply{.error = "Timeout was reached"}};
    for (const HttpReply& reply : hostile) {
        server.got.clear();
        server.answer = [&](const HttpRequest&) { return reply; };
        const Ref<Object> spinner = Spinner();
        PVPReport::Send(Fight(true), spinner);
        Step(3);
        // The body is cut to 20 characters because one of the replies is a megabyte long.
        EXPECT_THAT(Actions(), ElementsAre("ChangeRank")) << reply.body.substr(0, 20) << reply.error;
        EXPECT_FALSE(spinner);
    }
}

TEST_F(PVPReportTest, RanksThatAreNotNumbersSendNothing) {
    // The last value is all digits but does not fit a 32-bit int, so checking for digits alone is
    // not enough. One bad rank has to stop the swap and both histories, even though the player's
    // own rank is valid.
    for (const char* rank : {"", "12a", "-", "99999999999999"}) {
        server.got.clear();
        PVPReport::Fight fight = Fight(true);
        fight.opponent.rank = rank;
        PVPReport::Send(fight, Spinner());
        Step(2);
        EXPECT_THAT(server.got, IsEmpty()) << rank;
    }
}

TEST_F(PVPReportTest, AWonFightIsReportedEvenWhenThePlayerLeavesTheSceneAtOnce) {
    server.answer = [](const HttpRequest&) { return Ok("1"); };
    Open({{HeroFormation(90001)}, {}}, {}, {});
    Run(5.1f);  // the opponent fields nobody: a win
    // The result must be in before the scene changes, or the test would not cover a won fight that
    // is still being reported.
    ASSERT_TRUE(arena->isWin);
    content_.Add("scenes/elsewhere", "children: {}");
    world_.LoadSceneNow("elsewhere");
    Step(4);
    EXPECT_THAT(Actions(), ElementsAre("ChangeRank", "UpdateHistoryUser", "UpdateHistoryOpponent"));
    EXPECT_EQ(Field(Posts()[0], "currentRank"), "120");
    // The report outlives the scene that started it, but it must be gone once the third request
    // has been answered.
    EXPECT_FALSE(Find<PVPReport>());
}

}  // namespace
}  // namespace tv
