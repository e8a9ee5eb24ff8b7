/*
 * Drives the account upload, download and PVP requests from the game's side and checks both what
 * is sent and what the game state becomes. The fixture runs a game in a temporary folder against a
 * scripted server: a test sets the answer, triggers requests through scene loads or DataManager,
 * steps frames, then reads the recorded requests. The last test replaces the script with a real
 * server process over TLS and follows one player through four runs in two data folders. Game
 * state, identity and token live in statics or globals, so they must be set after a run is built
 * and before the requests go out.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
#include "state/records/user_save_data.hpp"
#include "state/social_login_controller.hpp"
#include "support/scripted_server.hpp"
#include "support/server_program.hpp"
#include "support/temp_folder.hpp"

namespace tv {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using Kind = SocialLoginController::Kind;

// Expectations put the method in front of this path for uploads and the query string behind it for
// the download.
constexpr const char* kAccountScript = "/Tarkvale/SaveDataUser.php";

// Builds the expected body for whole-string comparison, so the order of the fields matters as much
// as their values. Only DataJson and userID come from the caller; the version is read from the
// device at the time of the call.
std::string AccountForm(const std::string& action, const std::string& userID, const std::string& json) {
    return Form::Action(action)
        .Add("userID", userID)
        .Add("DataJson", json)
        .Add("VersionData", std::string(Device::Version()))
        .Body();
}

// Looks the view up by object name in the live world, so it can be asked before and after a scene
// change without holding a reference.
bool WaitViewShows() {
    return FindNamed("AccountWait") != nullptr;
}

/// A run whose game server answers from a script.
class AccountSync : public testing::Test {
protected:
    // Also called by hand for each row of the table test, so it has to work when a run already
    // exists. The old run is reset first because make_unique would otherwise build the new one on
    // the same folder while the old one still lives.
    void SetUp() override {
        run_.reset();
        run_ = std::make_unique<GameRun>(folder_.path(), [this] {
            auto server = std::make_unique<ScriptedServer>();
            // The run takes ownership of the server; this borrowed pointer lets the test script
            // answers and read requests, and it dangles once the run is reset.
            server_ = server.get();
            return server;
        });
        run_->world.LoadSceneNow("menu");
    }
    // Ends the run before collecting faults, so that anything logged while it shuts down counts
    // too.
    void TearDown() override {
        run_.reset();
        EXPECT_THAT(Log::TakeFaults(), IsEmpty());
    }

    // Copies the bodies out in the order they were received, so the result stays usable after the
    // recorded list is cleared.
    std::vector<std::string> Bodies() const {
        std::vector<std::string> bodies;
        for (const HttpRequest& request : server_->got) bodies.push_back(request.body);
        return bodies;
    }

    // Declared before the run so that the folder is destroyed after it.
    TempFolder folder_;
    std::unique_ptr<GameRun> run_;
    ScriptedServer* server_ = nullptr;
};

// Loading the hub must send exactly two posts, the account first and the PVP snapshot second.
TEST_F(AccountSync, TheHubUploadsTheAccountAndThePvpSnapshotWithTheTokenAndAGuestsWithAnEmptyId) {
    server_->answer = [](const HttpRequest&) { return Ok("1"); };
    // Token and ID are set before the hub loads, because that load is what triggers the uploads.
    web().SetToken("token-of-42");
    SocialLoginController::_myFile = "42";
    GameStatic::SetDiamond(321);
    run_->world.LoadSceneNow("map");
    run_->world.Step();
    EXPECT_THAT(server_->Paths(),
                ElementsAre(std::string("POST ") + kAccountScript, std::string("POST ") + kAccountScript));
    // The expected JSON is written from the live state after the upload, so nothing in between may
    // change the state.
    EXPECT_THAT(Bodies(), ElementsAre(AccountForm("SetUserData", "42", WriteJson(GameStatic::ToUserSaveData())),
                                      AccountForm("SetUserDataPVP", "42", WriteJson(GameStatic::ToUserSavePVPData()))));
    for (const HttpRequest& request : server_->got) EXPECT_EQ(request.token, "token-of-42");

    // A guest who never signed in is sent all the same, with an empty id; the server keeps nothing under it.
    server_->got.clear();
    SocialLoginController::_myFile.clear();
    run_->world.LoadSceneNow("map");
    // These two calls follow the hub's uploads in the same queue, hence their place in the
    // expected order. Form encoding turns the team "[]" into %5B%5D, and the empty ID still
    // appears as "userID=".
    DataManager::Instance()->SetFormationTeam("[]", 10, "", "1.0.0");
    DataManager::Instance()->MakeBattleUser("");
    run_->world.Step();
    EXPECT_THAT(Bodies(), ElementsAre(AccountForm("SetUserData", "", WriteJson(GameStatic::ToUserSaveData())),
                                      AccountForm("SetUserDataPVP", "", WriteJson(GameStatic::ToUserSavePVPData())),
                                      "SetFormationPVP=&userID=&power=10&DataJson=%5B%5D&VersionData=1.0.0",
                                      "MakeBattle=&userID="));
}

TEST_F(AccountSync, PvpRequestsShowTheWaitViewUntilTheirReplies) {
    // Both requests are refused, which shows that the wait view goes away on failed replies as
    // well as good ones.
    server_->answer = [](const HttpRequest&) { return Refused(500); };
    DataManager& manager = *DataManager::Instance();
    manager.SetFormationTeam(R"({"hero":90001})", 1234, "42", "2.0.0");
    manager.MakeBattleUser("42");
    EXPECT_TRUE(WaitViewShows());
    run_->world.LoadSceneNow("PVPMode");  // the view stays across the scene change
    EXPECT_TRUE(WaitViewShows());
    run_->Step(2);
    EXPECT_FALSE(WaitViewShows());
    // Exactly two requests also means that loading the PVP scene sent no account upload of its
    // own.
    EXPECT_THAT(server_->Paths(), ElementsAre("POST /Tarkvale/PVPController.php", "POST /Tarkvale/PVPController.php"));
    EXPECT_THAT(Bodies(), ElementsAre("SetFormationPVP=&userID=42&power=1234&DataJson=%7B%22hero%22%3A90001%7D&"
                                      "VersionData=2.0.0",
                                      "MakeBattle=&userID=42"));
}

// Each row scripts a download reply and, where "0" reports no account, a reply to the creation. An
// account or a successful creation moves on to the hub; a failed download restores the earlier
// identity; a refused creation keeps the new ID but drops the login kind to none.
TEST_F(AccountSync, ADownloadReplacesTheStateMakesANewAccountOrPutsTheEarlierIdentityBack) {
    UserSaveData stored = GameStatic::ToUserSaveData();
    // Values picked to need correction on arrival: hero 9 and level 99 are out of range, and two
    // hero records are fewer than the game holds.
    stored.Diamond = 900;
    stored.heroSelected = 9;
    stored.HeroPrefs.resize(2);
    stored.HeroPrefs[1].m_level = 99;
    const std::string account = WriteJson(stored);
    // Valid JSON with one field of the wrong type. It must fail as a whole, leaving even the
    // readable fields unapplied.
    nlohmann::ordered_json half = nlohmann::ordered_json::parse(account);
    half["HeroPrefs"] = "many";

    using Synced = DataManager::Synced;
    const struct Case {
        const char* name;
        HttpReply download;
        std::optional<HttpReply> create;  ///< Asked for only when the download finds none.
        Synced outcome;
        const char* idAfter;
        int kindAfter;
    } cases[] = {
        {"an account", Ok(account), std::nullopt, Synced::Fetched, "42", Kind::kSignInButton},
        {"no account yet", Ok("0"), Ok("1"), Synced::Made, "42", Kind::kSignInButton},
        {"no account, and it cannot be made", Ok("0"), Refused(409), Synced::NotMade, "42", Kind::kNone},
        {"a refusal", Refused(503), std::nullopt, Synced::Failed, "earlier", Kind::kGuest},
        {"a time-out", {.error = "Timeout was reached"}, std::nullopt, Synced::Failed, "earlier", Kind::kGuest},
        {"not JSON", Ok("<html>busy</html>"), std::nullopt, Synced::Failed, "earlier", Kind::kGuest},
        {"half an account", Ok(half.dump()), std::nullopt, Synced::Failed, "earlier", Kind::kGuest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives every row its own run and an empty request list, since the framework calls SetUp
        // only once for the whole test.
        SetUp();
        server_->answer = [&](const HttpRequest& request) {
            // The only GET is the download, so every post gets the creation reply, or a 404 in
            // rows without one. The hub's uploads after a successful sync are answered this way
            // too.
            return request.method == HttpRequest::Method::Get ? c.download : c.create.value_or(Refused(404));
        };
        SocialLoginController::_myFile = "earlier";
        SocialLoginController::_avatar = "earlier.png";
        SocialLoginController::SetLoginKind(Kind::kGuest);
        // Makes the local state differ from both a new player's and the stored account's 900, so a
        // partial overwrite would show.
        GameStatic::SetDiamond(5);
        // Taken before the download, as the reference for a creation's body and for an untouched
        // state after failure.
        const UserSaveData local = GameStatic::ToUserSaveData();
        std::vector<Synced> heard;
        DataManager& manager = *DataManager::Instance();
        manager.DownloadAccount({"42", "icon.png", Kind::kSignInButton}, &manager,
                                [&](Synced outcome) { heard.push_back(outcome); });
        EXPECT_TRUE(WaitViewShows());
        // Three frames are enough for the longest path, a download followed by a creation.
        run_->Step(3);

        const bool synced = c.outcome == Synced::Fetched || c.outcome == Synced::Made;
        EXPECT_FALSE(WaitViewShows());
        // The outcome must be reported exactly once, whichever path was taken.
        EXPECT_THAT(heard, ElementsAre(c.outcome));
        EXPECT_EQ(run_->world.SceneName(), synced ? "map" : "menu");
        EXPECT_EQ(SocialLoginController::_myFile, c.idAfter);
        EXPECT_EQ(SocialLoginController::LoginKind(), c.kindAfter);
        EXPECT_EQ(server_->got.front().url, std::string(kAccountScript) + "?GetUserData&userID=42");
        if (c.create) {
            // At least two rather than exactly two, because the hub's own uploads may follow the
            // creation. The assertion guards the index below.
            ASSERT_GE(server_->got.size(), 2u);
            EXPECT_EQ(server_->got[1].body, AccountForm("CreateUserData", "42", WriteJson(local)));
        }
        if (!synced) {
            EXPECT_EQ(GameStatic::ToUserSaveData(), local);
        }
        // Only the first row sends the full account. Diamonds arrive as stored, level 99 is cut to
        // 60 and selected hero 9 to 6. The list keeps its local length, and hero 2, absent from
        // the two stored records, keeps its local value.
        if (c.download.body == account) {
            EXPECT_EQ(GameStatic::Diamond(), 900);
            EXPECT_EQ(GameStatic::HeroPrefs.size(), local.HeroPrefs.size());
            EXPECT_EQ(GameStatic::HeroPrefs[1].m_level, 60);
            EXPECT_EQ(GameStatic::HeroPrefs[2], local.HeroPrefs[2]);
            EXPECT_EQ(GameStatic::heroSelected, 6);
        }
        if (std::string(c.idAfter) == "earlier") {
            // Playing on as a guest writes to the account from before, never over the one that did not come.
            server_->got.clear();
            run_->world.LoadSceneNow("map");
            // Without this the loop below would pass on an empty list.
            EXPECT_THAT(Bodies(), Not(IsEmpty()));
            // The ampersands on both sides make the ID match as a whole value, not as the start of
            // a longer one.
            for (const std::string& body : Bodies()) EXPECT_THAT(body, HasSubstr("&userID=earlier&"));
        }
    }
}

/// Signs in to the game server as the sign-in dialog does and fetches the account, until the hub has loaded and
/// its uploads are answered. The token goes with every request after the sign-in.
Credentials SignInAndSync(GameRun& run) {
    // Starting on the title makes the later wait for "map" prove that the sync itself loaded the
    // hub.
    run.world.LoadSceneNow("menu");
    const WebCall call =
        web().Post("/auth/sign-in", Form().Add("name", "traveller").Add("password", "a long password"));
    EXPECT_TRUE(run.RunUntil([&] { return call.IsDone(); }));
    EXPECT_TRUE(call.Reply().Ok()) << call.Reply().error;
    // Parsing is told not to throw, and a field missing from the object becomes an empty string.
    const auto reply = nlohmann::json::parse(call.Reply().body, nullptr, false);
    const Credentials account{reply.value("userID", ""), reply.value("token", "")};
    // Set before the download starts so that it and the hub's uploads go out under the new
    // sign-in.
    web().SetToken(account.token);
    DataManager::Instance()->DownloadAccount({account.userID, "/Tarkvale/icon.png", Kind::kSignInButton}, nullptr, {});
    // Both conditions are needed: the scene changes before the hub's uploads are answered, and an
    // idle network alone does not show that the hub was reached.
    EXPECT_TRUE(run.RunUntil([] { return world().SceneName() == "map" && web().Pending() == 0; }));
    return account;
}

// The first data folder makes progress and uploads it, then restarts from its local save. The
// second signs in with the same name, receives that progress, and restarts in turn.
TEST(AccountOverTls, ANewPlayersProgressSurvivesARestartAndMovesToAnotherDataFolder) {
    TempFolder serverFolder, home, away;
    server::Certificate certificate;
    ASSERT_TRUE(certificate.Make(serverFolder.path()));
    // Port 0 lets the system choose a free port, which is read back from the program below.
    server::ServerProgram program({"--listen", "127.0.0.1:0", "--db", (serverFolder / "server.sqlite3").string(),
                                   "--cert", certificate.cert, "--key", certificate.key});
    const unsigned short port = program.Port();
    ASSERT_NE(port, 0) << program.Errors();
    // Returns a transport factory for the given host. The inner lambda copies the options because
    // the local object is gone by the time a run calls it.
    const auto over = [&](const std::string& host) {
        NetworkOptions options{.server = "https://" + host + ":" + std::to_string(port), .caFile = certificate.cert};
        return [options] { return std::make_unique<NetworkTransport>(options); };
    };
    // The state is static and may hold leftovers from earlier tests in the same process.
    GameStatic::Reset();
    const UserSaveData newPlayer = GameStatic::ToUserSaveData();
    // Capturing starts before the first run and ends after the last, so the log checks cover all
    // four.
    testing::internal::CaptureStderr();

    Credentials first, second;
    UserSaveData progress;
    {
        GameRun run(home.path(), over("127.0.0.1"));
        EXPECT_EQ(GameStatic::ToUserSaveData(), newPlayer);
        first = SignInAndSync(run);  // the server has no account yet: it is made from this new player's state
        GameStatic::SetDiamond(777);
        GameStatic::HeroPrefs[1].m_unlock = 1;
        GameStatic::HeroPrefs[1].m_level = 12;
        GameStatic::StagePrefs[3].level = 3;
        GameStatic::Tutorials[5] = 1;
        GameStatic::TrackingWined = 4;
        // The battle scene makes the game save locally, and returning to the hub uploads the
        // changed account.
        run.world.LoadSceneNow("game");
        run.world.LoadSceneNow("map");
        // Leaving the block destroys the run, so the uploads have to be answered first.
        EXPECT_TRUE(run.RunUntil([] { return web().Pending() == 0; }));
        progress = GameStatic::ToUserSaveData();
    }
    {
        GameRun restart(home.path(), over("127.0.0.1"));
        // No sign-in happens in this run; state and identity come from the folder alone.
        EXPECT_EQ(GameStatic::ToUserSaveData(), progress);
        EXPECT_EQ(SocialLoginController::_myFile, first.userID);
        EXPECT_EQ(SocialLoginController::LoginKind(), Kind::kSignInButton);
    }
    {
        GameRun run(away.path(), over("localhost"));
        // Shows that the second folder starts without the progress, so what appears after the
        // sign-in came from the server.
        EXPECT_EQ(GameStatic::Diamond(), 0);
        second = SignInAndSync(run);
        EXPECT_EQ(second.userID, first.userID);
        EXPECT_EQ(GameStatic::ToUserSaveData(), progress);
    }
    {
        GameRun restart(away.path(), over("localhost"));
        // The downloaded account must have reached the local save too, since this run does not
        // fetch it.
        EXPECT_EQ(GameStatic::ToUserSaveData(), progress);
    }

    const std::string log = testing::internal::GetCapturedStderr();
    // Neither the password, a save entry's name nor either sign-in's token may appear in what the
    // four runs wrote to stderr.
    EXPECT_THAT(log, Not(HasSubstr("a long password")));
    EXPECT_THAT(log, Not(HasSubstr("DaySaved")));
    EXPECT_THAT(log, Not(HasSubstr(first.token)));
    EXPECT_THAT(log, Not(HasSubstr(second.token)));
    // The server has to end on the signal with status 0, not be killed by it.
    program.Signal(SIGTERM);
    EXPECT_EQ(program.Exit(), 0);
    EXPECT_THAT(Log::TakeFaults(), IsEmpty());
}

}  // namespace
}  // namespace tv
