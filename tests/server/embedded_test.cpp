/*
 * Runs the game server inside the process and checks that it behaves like a remote one. Requests
 * go out through a transport, and replies arrive only while that transport is polled. The fixture
 * holds one transport over a database in a temporary folder, while the ladder test connects twice
 * to one folder to see what a second start keeps.
 */
#include "server/embedded/embedded.hpp"

#include <optional>

#include <gmock/gmock.h>

#include "platform/net/form.hpp"
#include "server/embedded/connect.hpp"
#include "server_test.hpp"
#include "state/records/pvp_records.hpp"
#include "support/server_program.hpp"
#include "support/temp_folder.hpp"

namespace tv::server {
namespace {

class EmbeddedTest : public testing::Test {
protected:
    /// Sends one request and polls until its reply is in; checks that it never comes from inside `Send`.
    HttpReply Ask(HttpRequest request) {
        std::optional<HttpReply> reply;
        // The callback writes to a local variable by reference, so the function must not return
        // before the reply is in; the loop below sees to that.
        embedded_.Send(std::move(request), [&](HttpReply r) { reply = std::move(r); });
        EXPECT_FALSE(reply);
        EXPECT_EQ(embedded_.Pending(), 1);
        while (!reply) embedded_.Poll();
        return *reply;
    }

    TempFolder folder_;
    // The folder is declared first, so it exists before the database is opened in it and is
    // removed only after the transport is gone.
    EmbeddedTransport embedded_{{.database = folder_ / "game-server.sqlite3", .passwordCost = PasswordCost::Least()}};
};

TEST_F(EmbeddedTest, TheLocalProfileSignsInWithoutAPromptAndKeepsItsAccount) {
    const auto local = embedded_.LocalAccount();
    ASSERT_TRUE(local);
    EXPECT_EQ(embedded_.LocalAccount()->userID, local->userID) << "one local profile";

    const std::string get =
        "/Tarkvale/SaveDataUser.php?" + Form::Action("GetUserData").Add("userID", local->userID).Query();
    // A signed-in profile without save data gets "0"; after the creation below, the same query
    // returns the uploaded document.
    EXPECT_EQ(Ask({.url = get, .token = local->token}).body, "0");
    const std::string body = Form::Action("CreateUserData")
                                 .Add("userID", local->userID)
                                 .Add("DataJson", Account(4))
                                 .Add("VersionData", "1")
                                 .Body();
    const HttpReply made = Ask({.method = HttpRequest::Method::Post,
                                .url = "/Tarkvale/SaveDataUser.php",
                                .token = local->token,
                                .body = body});
    EXPECT_TRUE(made.Ok()) << made.error;
    EXPECT_EQ(Ask({.url = get, .token = local->token}).body, Account(4));
}

TEST_F(EmbeddedTest, RefusalsAndOtherHostsAreTransportErrors) {
    // No token is sent, so the server's 401 comes back as the status and also as the error text.
    const HttpReply refused = Ask({.url = "/Tarkvale/SaveDataUser.php?GetUserData&userID=1"});
    EXPECT_EQ(refused.status, 401);
    EXPECT_EQ(refused.error, "HTTP 401");
    EXPECT_THAT(Ask({.url = "https://time.example.org/now"}).error, testing::HasSubstr("offline"));
}

TEST(EmbeddedLadder, ANewBuiltInServerIsFilledOnceWithTheLadder) {
    TempFolder folder;
    int asked = 0;
    const auto ladder = [&] {
        ++asked;
        std::vector<PlayerInfomation> bots(3);
        for (int i = 0; i < 3; ++i) {
            bots[i].idUser = "bot_000000000000000" + std::to_string(i);
            bots[i].name = "Rung " + std::to_string(i + 1);
            bots[i].teamFormation = R"({"heroFormation":[{"m_ID":90001}],"soldierFormation":[]})";
            bots[i].isBoss = "1";
        }
        return bots;
    };
    // Both rounds use the same folder. The first finds no ladder and asks for the three bots, and
    // the second finds them stored, so `asked` stays at 1.
    for (int run = 0; run < 2; ++run) {
        auto transport = ConnectGameServer("", folder.path(), {}, {}, ladder);
        const auto local = transport->LocalAccount();
        ASSERT_TRUE(local);
        const HttpReply top =
            Fetch(*transport, {.url = "/Tarkvale/PVPController.php?" + Form::Action("GetTop").Add("count", 20).Query(),
                               .token = local->token});
        const auto ranks = ReadJson<TopRank>(top.body).topRank;
        // The query allows 20 rows but only three exist. Ranks count from 1 and travel as text, so
        // index 2 holds "3".
        ASSERT_EQ(ranks.size(), 3u) << top.body;
        EXPECT_EQ(ranks[0].name, "Rung 1");
        EXPECT_EQ(ranks[2].rank, "3");
    }
    EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace tv::server
