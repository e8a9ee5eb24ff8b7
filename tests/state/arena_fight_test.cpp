/*
 * Plays a ranked fight between two accounts against a real server process over plain HTTP. Each
 * player has a data folder, and the runs follow one another: Alice registers, Bob registers and
 * reports his win, then Alice returns to read the result. The helpers sign in, set the global
 * token and wait for replies by running frames, so later requests depend on an earlier SignIn in
 * the same run. What Alice sees in the last run can only have come through the server.
 */
#include <string>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "game_run.hpp"
#include "platform/core/log.hpp"
#include "platform/device/device.hpp"
#include "platform/net/network_transport.hpp"
#include "platform/net/web.hpp"
#include "state/data_manager.hpp"
#include "state/game_static.hpp"
#include "state/records/json.hpp"
#include "state/records/pvp_records.hpp"
#include "state/social_login_controller.hpp"
#include "support/arena_forms.hpp"
#include "support/server_program.hpp"
#include "support/temp_folder.hpp"

namespace tv {
namespace {

namespace forms = arena_forms;
using testing::IsEmpty;
using testing::SizeIs;

/// A request as the phone sends it, with the signed-in token, waited for.
HttpReply Send(GameRun& run, const WebCall& call) {
    // Frames have to keep running for the reply to arrive. A wait that gives up is recorded as a
    // failure, but the reply is still returned to the caller.
    EXPECT_TRUE(run.RunUntil([&] { return call.IsDone(); }));
    return call.Reply();
}

/// Signs in as the sign-in dialog does, fetches the account and reaches the hub, which uploads.
Credentials SignIn(GameRun& run, const std::string& name) {
    // Leaves any other scene first, so that reaching "map" below means the download finished.
    run.world.LoadSceneNow("menu");
    const HttpReply reply =
        Send(run, web().Post("/auth/sign-in", Form().Add("name", name).Add("password", "a long password")));
    const auto account = nlohmann::json::parse(reply.body, nullptr, false);
    const Credentials credentials{account.value("userID", ""), account.value("token", "")};
    // The download and the hub's uploads that follow need the new token in place.
    web().SetToken(credentials.token);
    DataManager::Instance()->DownloadAccount(
        {credentials.userID, "/Tarkvale/icon.png", SocialLoginController::kSignInButton}, nullptr, {});
    EXPECT_TRUE(run.RunUntil([] { return world().SceneName() == "map" && web().Pending() == 0; }));
    return credentials;
}

/// Makes the player's PVP record as name creation does: the first team and the unit snapshot.
void CreateName(GameRun& run, const Credentials& player, const std::string& name) {
    // The server acknowledges an accepted write with the body "1"; the fight's posts below are
    // checked the same way.
    Form form = forms::Create(player.userID, name);
    EXPECT_EQ(Send(run, web().Post(forms::kAccount, form)).body, "1");
}

// Asks with the player's own ID, so that player must be the one signed in to this run.
PlayerHistory HistoryOf(GameRun& run, const Credentials& player) {
    const HttpReply reply = Send(run, web().Get(forms::kArena, forms::Mine("HistoryUser", player.userID)));
    return ReadJson<PlayerHistory>(reply.body);
}

TEST(ArenaOverTheNetwork, TwoPlayersInTwoDataFoldersFightAndBothSeeItInTheirHistory) {
    TempFolder serverFolder, home, away;
    server::ServerProgram program({"--listen", "127.0.0.1:0", "--db", (serverFolder / "server.sqlite3").string()});
    const unsigned short port = program.Port();
    ASSERT_NE(port, 0) << program.Errors();
    // One factory serves all three runs; each call builds a new transport from the captured
    // options.
    const auto over = [options = NetworkOptions{.server = "http://127.0.0.1:" + std::to_string(port)}] {
        return std::make_unique<NetworkTransport>(options);
    };

    Credentials alice, bob;
    {
        GameRun run(home.path(), over);
        // Alice registers first and so holds rank 1, with Bob behind her at rank 2. The numbers
        // reported in the fight rely on this order.
        alice = SignIn(run, "alice");
        CreateName(run, alice, "Alice of the Marsh");
    }
    {
        GameRun run(away.path(), over);
        bob = SignIn(run, "bob");
        CreateName(run, bob, "Bob Stonewall");
        // The lobby's offer, then the fight as the phone reports a win.
        const HttpReply offer =
            Send(run, web().Get(forms::kArena, forms::Mine("GetCompetitor", bob.userID).Add("refresh", 1)));
        const auto opponents = ReadJsonItems<PlayerInfomation>(offer.body);
        // Bob is not offered himself, so Alice is the only opponent. The assertion also guards the
        // index below.
        ASSERT_THAT(opponents, SizeIs(1));
        EXPECT_EQ(opponents[0].name, "Alice of the Marsh");
        EXPECT_EQ(Send(run, web().Post(forms::kArena, forms::Mine("MakeBattle", bob.userID))).body, "1");
        // Bob moves from rank 2 to rank 1, which pushes Alice down to 2, as her last run confirms.
        EXPECT_EQ(Send(run, web().Post(forms::kArena, forms::ChangeRank(bob.userID, 2, 1))).body, "1");
        EXPECT_EQ(Send(run, web().Post(forms::kArena, forms::AttackerHistory(bob.userID, 2, 1, 1))).body, "1");
        // Bob's run reports the defender's side too, so Alice gets her entry while she is not
        // playing. The -1 comes back as her victory value.
        EXPECT_EQ(Send(run, web().Post(forms::kArena, forms::DefenderHistory(2, 2, -1))).body, "1");

        const auto history = HistoryOf(run, bob).PVPHistory;
        ASSERT_THAT(history, SizeIs(1));
        EXPECT_EQ(history[0].nameComperit, "Alice of the Marsh");
        EXPECT_EQ(history[0].victory, 1);
        EXPECT_EQ(history[0].isAttack, 1);
    }
    {
        GameRun run(home.path(), over);
        // The returned credentials are dropped because the same name gives the same account, so
        // the ID from her first run still applies.
        SignIn(run, "alice");
        const auto history = HistoryOf(run, alice).PVPHistory;
        ASSERT_THAT(history, SizeIs(1));
        EXPECT_EQ(history[0].nameComperit, "Bob Stonewall");
        // The same fight from the other side: both flags are the negative of those in Bob's entry.
        EXPECT_EQ(history[0].victory, -1);
        EXPECT_EQ(history[0].isAttack, -1);
        EXPECT_EQ(history[0].rankUser, 2) << "the rank that Alice holds after the fight";
        const HttpReply mine = Send(run, web().Get(forms::kArena, forms::Mine("GetUserPVP", alice.userID)));
        EXPECT_EQ(ReadJson<PlayerInfomation>(mine.body).rank, "2");
    }
    program.Signal(SIGTERM);
    EXPECT_EQ(program.Exit(), 0);
    EXPECT_THAT(Log::TakeFaults(), IsEmpty());
}

}  // namespace
}  // namespace tv
