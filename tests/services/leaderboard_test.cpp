/*
 * Takes the leaderboard from the first tap to the filled list, once against an embedded server
 * with a real database and otherwise against scripted replies. Showing the leaderboard without a
 * token starts a sign-in and posts the score; the list comes on the next call, once a token is
 * held. The score posted is the count of destroyed enemies in the static game state, which the
 * tests set beforehand. The last test leaves the screen out and feeds the reply parser directly.
 */
#include "platform/ui/text.hpp"
#include "platform/ui/text_input.hpp"
#include "server/embedded/embedded.hpp"
#include "services/leaderboard_controller.hpp"
#include "services/native_dialog_manager.hpp"
#include "services/server_sign_in.hpp"
#include "services_test.hpp"
#include "state/game_static.hpp"
#include "support/scripted_server.hpp"
#include "support/temp_folder.hpp"

namespace tv {
namespace {

class LeaderboardTest : public ServicesTest {
protected:
    // The tests write to static game state, which outlives the fixture, so it is reset here before
    // the next test reads it.
    ~LeaderboardTest() override { GameStatic::Reset(); }

    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const Ref<LeaderboardRow>& row : Find<LeaderboardScreen>()->rows->GetAllInChildren<LeaderboardRow>()) {
            names.push_back(row->name->text + " " + row->score->text);
        }
        return names;
    }
};

TEST_F(LeaderboardTest, EmbeddedTheFirstTapSignsTheLocalProfileInAndPostsTheScoreAndTheNextShowsTheList) {
    TempFolder folder;
    world_.Provide(std::make_shared<Web>(std::make_unique<server::EmbeddedTransport>(
        server::HandlerOptions{.database = folder / "server.sqlite3", .passwordCost = server::PasswordCost::Least()})));
    MakeServices();
    GameStatic::TrackingEnemiesDestroyed = 321;
    LeaderboardController::ShowLeaderboard();
    // No step has run yet, so the embedded sign-in has to be finished by the time the call
    // returns, without a dialog.
    EXPECT_FALSE(Find<SignInDialog>());
    EXPECT_TRUE(web().HasToken());
    Step(3);
    EXPECT_FALSE(Find<LeaderboardScreen>());
    LeaderboardController::ShowLeaderboard();
    Step(3);
    ASSERT_TRUE(Find<LeaderboardScreen>());
    EXPECT_THAT(Names(), testing::ElementsAre("You 321"));
    const Ref<LeaderboardRow> mine = Find<LeaderboardScreen>()->player;
    EXPECT_TRUE(mine->object().IsActive());
    EXPECT_EQ(mine->rank->text, "1");
    EXPECT_TRUE(mine->highlight->IsActive());

    // A lower score later does not lower the best.
    LeaderboardController::PostScore(5);
    // Names reads the screen that Find returns, so the old one is closed first. The rows checked
    // below then belong to a newly opened screen.
    TapIn<LeaderboardScreen>("panel/close");
    LeaderboardController::ShowLeaderboard();
    Step(3);
    EXPECT_THAT(Names(), testing::ElementsAre("You 321"));
}

TEST_F(LeaderboardTest, RemoteTheFirstTapAsksForAnAccountAndTheListComesOnTheNext) {
    ScriptedServer& server = ScriptedServer::Install(world_);
    // Replies by path; a request that is neither the sign-in nor the score gets the list.
    server.answer = [](const HttpRequest& request) {
        if (request.url == "/auth/sign-in") return Ok(R"({"userID": "17", "token": "t0k3n"})");
        if (request.url == "/leaderboard/score") return Ok("1");
        return Ok(R"({"top": [{"rank": 1, "name": "Ada", "score": 900}, {"rank": 2, "name": "Bo", "score": 40}],
                      "player": {"rank": 2, "name": "Bo", "score": 40}})");
    };
    MakeServices();
    LeaderboardController::PostScore(40);  // nobody to post for yet
    Step();
    EXPECT_TRUE(server.got.empty());
    GameStatic::TrackingEnemiesDestroyed = 40;

    // A sign-in that cannot reach the server is only logged.
    const auto answer = std::exchange(server.answer, [](const HttpRequest&) { return Refused(502); });
    LeaderboardController::ShowLeaderboard();
    Step();
    ASSERT_TRUE(Find<SignInDialog>());
    Find<SignInDialog>()->name->text = "Bo";
    Find<SignInDialog>()->password->text = "a long secret";
    Find<SignInDialog>()->OnClickSignIn();
    Step(3);
    EXPECT_FALSE(Find<SignInDialog>());
    EXPECT_FALSE(Find<AlertBox>());
    EXPECT_FALSE(web().HasToken());
    server.answer = answer;
    // Drops the requests of the failed try, so the exact list of paths below covers the second try
    // alone.
    server.got.clear();

    LeaderboardController::ShowLeaderboard();
    Step();
    const Ref<SignInDialog> dialog = Find<SignInDialog>();
    ASSERT_TRUE(dialog);
    dialog->name->text = "Bo";
    dialog->password->text = "a long secret";
    dialog->OnClickSignIn();
    Step(3);
    EXPECT_FALSE(Find<SignInDialog>());
    // A successful sign-in posts the score but opens no list, hence the two requests below and no
    // GET.
    EXPECT_FALSE(Find<LeaderboardScreen>());
    EXPECT_THAT(server.Paths(), testing::ElementsAre("POST /auth/sign-in", "POST /leaderboard/score"));
    // The token comes from the sign-in reply and the 40 from the enemy count set earlier, not from
    // the PostScore call made before there was a token.
    EXPECT_EQ(server.got.back().token, "t0k3n");
    EXPECT_EQ(server.got.back().body, "score=40");

    LeaderboardController::ShowLeaderboard();
    Step(2);
    EXPECT_EQ(server.Paths().back(), "GET /leaderboard/top?count=20");
    // The reply calls the player Bo at rank 2, yet the row with that rank is shown as You.
    EXPECT_THAT(Names(), testing::ElementsAre("Ada 900", "You 40"));
}

TEST_F(LeaderboardTest, AListThatCannotBeHadClosesTheScreenWithAnAlert) {
    ScriptedServer& server = ScriptedServer::Install(world_);
    MakeServices();
    // With a token already set, showing the leaderboard skips the sign-in and asks for the list at
    // once.
    web().SetToken("t0k3n");
    for (const HttpReply& reply : {Refused(503), Ok(R"({"top": [{"rank": "first"}], "player": null})")}) {
        // The reply is captured by value because the server keeps this function after the loop and
        // its list of replies are gone.
        server.answer = [reply](const HttpRequest&) { return reply; };
        LeaderboardController::ShowLeaderboard();
        Step(2);
        EXPECT_FALSE(Find<LeaderboardScreen>());
        ASSERT_TRUE(Find<AlertBox>());
        EXPECT_EQ(Find<AlertBox>()->title->text, "Oops");
        // Closes the alert, so the one found in the next round belongs to that round's reply.
        TapIn<AlertBox>("panel/buttons/yes");
    }
}

TEST(LeaderboardPage, OnlyAWholeReplyIsRead) {
    const auto page = LeaderboardPage::Read(R"({"top": [{"rank": 1, "name": "Ada", "score": 7}], "player": null})");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->top.at(0).name, "Ada");
    // A null player is a valid reply and leaves the field empty; the third broken text below lacks
    // the key and is refused.
    EXPECT_FALSE(page->player);
    // In order: no text, an array at the root, no player key, an object where the list belongs, a
    // row with no score, a negative rank, and a number as a name. One bad row or player refuses
    // the whole page.
    for (const char* broken : {"", "[]", R"({"top": []})", R"({"top": {}, "player": null})",
                               R"({"top": [{"rank": 1, "name": "Ada"}], "player": null})",
                               R"({"top": [], "player": {"rank": -1, "name": "Ada", "score": 1}})",
                               R"({"top": [{"rank": 1, "name": 5, "score": 1}], "player": null})"}) {
        EXPECT_FALSE(LeaderboardPage::Read(broken)) << broken;
    }
}

}  // namespace
}  // namespace tv
