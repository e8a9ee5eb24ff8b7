#include "server/embedded/embedded.hpp"

#include <optional>

#include <gmock/gmock.h>

#include "platform/net/form.hpp"
#include "server_test.hpp"
#include "support/temp_folder.hpp"

namespace tv::server {
namespace {

class EmbeddedTest : public testing::Test {
protected:
    /// Sends one request and polls until its reply is in; checks that it never comes from inside `Send`.
    HttpReply Ask(HttpRequest request) {
        std::optional<HttpReply> reply;
        embedded_.Send(std::move(request), [&](HttpReply r) { reply = std::move(r); });
        EXPECT_FALSE(reply);
        EXPECT_EQ(embedded_.Pending(), 1);
        while (!reply) embedded_.Poll();
        return *reply;
    }

    TempFolder folder_;
    EmbeddedTransport embedded_{{.database = folder_ / "game-server.sqlite3", .passwordCost = PasswordCost::Least()}};
};

TEST_F(EmbeddedTest, TheLocalProfileSignsInWithoutAPromptAndKeepsItsAccount) {
    const auto local = embedded_.LocalAccount();
    ASSERT_TRUE(local);
    EXPECT_EQ(embedded_.LocalAccount()->userID, local->userID) << "one local profile";

    const std::string get =
        "/Tarkvale/SaveDataUser.php?" + Form::Action("GetUserData").Add("userID", local->userID).Query();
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
    const HttpReply refused = Ask({.url = "/Tarkvale/SaveDataUser.php?GetUserData&userID=1"});
    EXPECT_EQ(refused.status, 401);
    EXPECT_EQ(refused.error, "HTTP 401");
    EXPECT_THAT(Ask({.url = "https://time.example.org/now"}).error, testing::HasSubstr("offline"));
}

}  // namespace
}  // namespace tv::server
