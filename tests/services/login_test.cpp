/*
 * Runs the title scene's login panel through sign-in, account download and, where the server has
 * no account, creation from the local state. Success ends in the map scene; failure leaves the
 * title scene with an alert. The embedded test uses a real database, the others a scripted server
 * whose replies each test changes between taps. Identity lives in static fields, the saved login
 * kind and the kept token, so the tests check these together after each outcome. The fixtures must
 * clear the static part when a test ends.
 */
#include "platform/app/game.hpp"
#include "platform/locale/texts.hpp"
#include "platform/net/web.hpp"
#include "platform/storage/save_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/text_input.hpp"
#include "server/embedded/embedded.hpp"
#include "services/native_dialog_manager.hpp"
#include "services/server_login.hpp"
#include "services/server_sign_in.hpp"
#include "services/social_login_panel.hpp"
#include "services_test.hpp"
#include "state/data_manager.hpp"
#include "state/game_static.hpp"
#include "state/records/json.hpp"
#include "state/records/user_save_data.hpp"
#include "support/scripted_server.hpp"
#include "support/temp_folder.hpp"

namespace tv {
namespace {

using Outcome = SignInResult::Outcome;

class LoginTest : public ServicesTest {
protected:
    LoginTest() {
        // Empty scenes are enough here, since the tests look only at which one is loaded: map
        // after a login, title until then.
        Define("scenes/title", "children: {}");
        Define("scenes/map", "children: {}");
        world_.LoadSceneNow("title");
        store_ = &world_.Provide<SaveStore>(SaveStore::Open(folder_ / "save").store);
    }
    ~LoginTest() override {
        GameStatic::Reset();
        SocialLoginController::_myFile.clear();
        SocialLoginController::_avatar.clear();
    }

    /// The save manager and the services, as the boot scene makes them, then the title scene's panel.
    void MakePanel() {
        // Both managers stay when a scene is loaded, so a second call within one test makes only a
        // new panel and reuses them.
        if (!DataManager::Instance()) Make("DataManager: {}");
        if (!ServerLogin::Instance()) MakeServices();
        panel_ = MakeUi("extends: ui/login_panel")->Get<SocialLoginPanel>();
    }
    static bool Waiting() { return FindNamed("AccountWait") != nullptr; }
    // Gives the title and message joined by a slash, or an empty string when no alert is open.
    std::string AlertMessage() {
        const Ref<AlertBox> alert = Find<AlertBox>();
        return alert ? alert->title->text + " / " + alert->message->text : "";
    }
    /// Types into the remote server's dialog and sends it.
    void Answer(const std::string& name, const std::string& password) {
        const Ref<SignInDialog> dialog = Find<SignInDialog>();
        // A failed assertion here leaves only this helper; the calling test goes on to its own
        // checks.
        ASSERT_TRUE(dialog) << "no dialog asks";
        dialog->name->text = name;
        dialog->password->text = password;
        TapIn<SignInDialog>("panel/signIn");
        Step(2);
    }

    TempFolder folder_;
    SaveStore* store_ = nullptr;
    Ref<SocialLoginPanel> panel_;
};

TEST_F(LoginTest, EmbeddedTheLocalProfileSignsInWithNoPromptAndItsAccountComesBackLater) {
    world_.Provide(std::make_shared<Web>(std::make_unique<server::EmbeddedTransport>(server::HandlerOptions{
        .database = folder_ / "server.sqlite3", .passwordCost = server::PasswordCost::Least()})));
    MakePanel();
    // With the embedded server there is one local profile, so the button for a new account is
    // hidden.
    EXPECT_FALSE(panel_->newAccount->IsActiveSelf());
    GameStatic::SetDiamond(77);
    TapIn<SocialLoginPanel>("panel/buttons/signIn");
    EXPECT_FALSE(Find<SignInDialog>());
    EXPECT_TRUE(Waiting());
    Step(4);  // the download finds nothing, so the account is made from the local state
    EXPECT_EQ(world_.SceneName(), "map");
    EXPECT_EQ(SocialLoginController::LoginKind(), SocialLoginPanel::kSignInButton);
    const std::string userID = SocialLoginController::_myFile;
    EXPECT_FALSE(userID.empty());

    // A new player on the same computer signs in again, and gets the account back.
    GameStatic::Reset();
    world_.LoadSceneNow("title");
    MakePanel();
    TapIn<SocialLoginPanel>("panel/buttons/signIn");
    // One step fewer than the first time: the download finds the account, so nothing has to be
    // created.
    Step(3);
    EXPECT_EQ(world_.SceneName(), "map");
    EXPECT_EQ(GameStatic::Diamond(), 77);
    EXPECT_EQ(SocialLoginController::_myFile, userID);
}

class RemoteLoginTest : public LoginTest {
protected:
    RemoteLoginTest() {
        // Reads the reply members at the time of each request, so a test changes the server's
        // behaviour just by assigning to them. The download is told by the start of its address.
        // Whatever is left, such as creations, the hub's uploads and /time, gets create_.
        server_.answer = [this](const HttpRequest& request) {
            if (request.url == "/auth/sign-in") return signIn_;
            if (request.url.starts_with("/Tarkvale/SaveDataUser.php?GetUserData")) return download_;
            return create_;
        };
        world_.Provide(std::make_shared<Launch>(Launch{.server = "https://play.tarkvale.example.org"}));
        // Someone played here before: a guest with an earlier account.
        store_->Plain().SetInt(SocialLoginController::kLoginKind, SocialLoginPanel::kGuest);
        MakePanel();
        // The token, the user ID and the avatar form the earlier identity. The tests use values
        // that differ from the scripted sign-in's 17 and t0k3n, so they can tell which identity is
        // in force.
        ServerLogin::Keep("earlier-token");
        SocialLoginController::_myFile = "9";
        SocialLoginController::_avatar = "earlier.png";
    }

    static std::string Account(int diamonds) {
        // Starts from the current static state to get a complete account, then changes what the
        // tests look for. The hero list is cut to two entries while heroSelected is 5, so loading
        // has to bring the list back to full length and still keep the 5.
        UserSaveData account = GameStatic::ToUserSaveData();
        account.Diamond = diamonds;
        account.HeroPrefs.resize(2);  // an account from before more heroes came
        account.heroSelected = 5;
        return WriteJson(account);
    }

    ScriptedServer& server_ = ScriptedServer::Install(world_);
    HttpReply signIn_ = Ok(R"({"userID": "17", "token": "t0k3n"})");
    HttpReply download_ = Ok(Account(450));
    HttpReply create_ = Ok("1");
};

TEST_F(RemoteLoginTest, ANameAndPasswordForTheServerSignInAndTheAccountReplacesTheLocalState) {
    TapIn<SocialLoginPanel>("panel/buttons/newAccount");
    Answer("Ada", "a long secret");
    Step(2);
    // The hub uploads the account and its PVP snapshot as soon as it loads.
    ASSERT_THAT(server_.Paths(),
                testing::ElementsAre("POST /auth/sign-in", "GET /Tarkvale/SaveDataUser.php?GetUserData&userID=17",
                                     "POST /Tarkvale/SaveDataUser.php", "POST /Tarkvale/SaveDataUser.php"));
    EXPECT_EQ(server_.got[0].body, "name=Ada&password=a%20long%20secret");
    EXPECT_EQ(server_.got[1].token, "t0k3n");
    EXPECT_EQ(world_.SceneName(), "map");
    EXPECT_EQ(GameStatic::Diamond(), 450);
    // Compared with a fresh state instead of a number, so the check still holds when the number of
    // heroes changes.
    EXPECT_EQ(GameStatic::HeroPrefs.size(), GameStaticState{}.HeroPrefs.size());
    EXPECT_EQ(GameStatic::heroSelected, 5);
    EXPECT_EQ(SocialLoginController::_myFile, "17");
    EXPECT_EQ(SocialLoginController::_avatar, "/Tarkvale/icon.png");
    EXPECT_EQ(SocialLoginController::LoginKind(), SocialLoginPanel::kNewAccountButton);
    EXPECT_EQ(ServerLogin::Token(), "t0k3n");
}

TEST_F(RemoteLoginTest, ARefusedPasswordKeepsTheDialogOpenAndChangesNothing) {
    // Each row gives the status, the key of the text shown, and whether the password field is
    // emptied. Only 401 empties it; after 429 and 400 the typed password stays, so the player can
    // send it again.
    const std::tuple<int, const char*, bool> refusals[] = {
        {401, "login.wrong-password", true}, {429, "login.too-many-tries", false}, {400, "login.bad-form", false}};
    TapIn<SocialLoginPanel>("panel/buttons/signIn");
    for (const auto& [status, problem, cleared] : refusals) {
        signIn_ = Refused(status);
        // The sign-in button was tapped once, before the loop. Each round relies on the dialog
        // having stayed open after the refusal before it.
        Answer("Ada", "not the one");
        const Ref<SignInDialog> dialog = Find<SignInDialog>();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->problem->text, texts().Get(problem));
        EXPECT_TRUE(dialog->signIn->interactable);
        EXPECT_EQ(dialog->password->text.empty(), cleared) << status;
    }
    // No download follows a refused sign-in.
    EXPECT_THAT(server_.Paths(), testing::Each("POST /auth/sign-in"));
    EXPECT_FALSE(Waiting());
    EXPECT_EQ(SocialLoginController::_myFile, "9");
    TapIn<SignInDialog>("panel/cancel");
    EXPECT_FALSE(Find<SignInDialog>());
    EXPECT_EQ(NativeDialogManager::OpenCount(), 0);
}

TEST_F(RemoteLoginTest, AFailedDownloadHidesTheWaitViewAndPutsTheEarlierIdentityBack) {
    // An error status, text that is not JSON, JSON that does not make an account, and no reply at
    // all. All four must end the same way.
    const HttpReply failures[] = {
        Refused(503), Ok("{not json"), Ok(R"({"DaySaved": 3})"), {.error = "Timeout was reached"}};
    for (const HttpReply& failure : failures) {
        SCOPED_TRACE(failure.body + failure.error);
        download_ = failure;
        TapIn<SocialLoginPanel>("panel/buttons/signIn");
        Answer("Ada", "a long secret");
        Step(2);
        EXPECT_FALSE(Waiting());
        EXPECT_EQ(AlertMessage(), "Login Failed / Please check your connection and try again!");
        // The sign-in itself succeeded and handed out user 17 with a new token. Because the
        // download failed, the user ID, avatar, login kind and token must all go back together; a
        // mix would send one player's data under another's token.
        EXPECT_EQ(SocialLoginController::_myFile, "9");
        EXPECT_EQ(SocialLoginController::_avatar, "earlier.png");
        EXPECT_EQ(SocialLoginController::LoginKind(), SocialLoginPanel::kGuest);
        EXPECT_EQ(ServerLogin::Token(), "earlier-token");
        EXPECT_EQ(GameStatic::Diamond(), 0);
        EXPECT_EQ(world_.SceneName(), "title");
        // Closes the alert, so the message read in the next round is a new one and the panel can
        // be tapped again.
        TapIn<AlertBox>("panel/buttons/yes");
    }
    // What the hub would upload next goes out under the earlier account.
    web().Get("/time");
    Step();
    EXPECT_EQ(server_.got.back().token, "earlier-token");
}

TEST_F(RemoteLoginTest, ANewPlayersAccountIsMadeFromTheLocalStateAndAFailedOneLeavesNoLogin) {
    // A body of 0 says that the server has no account for this user, which leads to the creation
    // request instead of an alert.
    download_ = Ok("0");
    GameStatic::SetDiamond(31);
    create_ = Refused(500);
    TapIn<SocialLoginPanel>("panel/buttons/signIn");
    Answer("Bo", "a long secret");
    Step(3);
    EXPECT_THAT(server_.Paths().back(), "POST /Tarkvale/SaveDataUser.php");
    EXPECT_THAT(server_.got.back().body, testing::StartsWith("CreateUserData=&userID=17&DataJson="));
    // The account travels as form data, so its JSON is percent-encoded: %22 is a quotation mark
    // and %3A a colon, which makes this "Diamond":31.
    EXPECT_THAT(server_.got.back().body, testing::HasSubstr("%22Diamond%22%3A31"));
    EXPECT_FALSE(Waiting());
    EXPECT_EQ(AlertMessage(), "Login Failed / Please check your connection and try again!");
    // Unlike a failed download, a failed creation does not bring the earlier identity back: the
    // login kind becomes none while the new user ID 17 stays.
    EXPECT_EQ(SocialLoginController::LoginKind(), SocialLoginPanel::kNone);
    EXPECT_EQ(SocialLoginController::_myFile, "17");
    EXPECT_EQ(world_.SceneName(), "title");

    TapIn<AlertBox>("panel/buttons/yes");
    create_ = Ok("1");
    TapIn<SocialLoginPanel>("panel/buttons/signIn");
    Answer("Bo", "a long secret");
    Step(3);
    EXPECT_EQ(world_.SceneName(), "map");
    // The failed try left the local state alone, so the second one still creates the account with
    // 31 diamonds.
    EXPECT_EQ(GameStatic::Diamond(), 31);
}

TEST_F(RemoteLoginTest, AGuestPlaysOnUnderTheEarlierAccountAndAnUnreachableServerIsSaidSo) {
    signIn_ = Refused(502);
    TapIn<SocialLoginPanel>("panel/buttons/signIn");
    Answer("Ada", "a long secret");
    // A server that cannot be reached closes the dialog and raises an alert, whereas a refused
    // password keeps the dialog open.
    EXPECT_FALSE(Find<SignInDialog>());
    EXPECT_FALSE(Waiting());
    EXPECT_EQ(AlertMessage(), "Login Failed / Please check your connection and try again!");
    TapIn<AlertBox>("panel/buttons/yes");

    // Forgets the failed sign-in, so the checks below see only what playing as a guest sends.
    server_.got.clear();
    TapIn<SocialLoginPanel>("panel/buttons/guest");
    Step();
    EXPECT_EQ(world_.SceneName(), "map");
    // Only the hub's upload, under the account and the token from before.
    EXPECT_THAT(server_.Paths(), testing::Each("POST /Tarkvale/SaveDataUser.php"));
    for (const HttpRequest& request : server_.got) {
        EXPECT_THAT(request.body, testing::HasSubstr("&userID=9&"));
        EXPECT_EQ(request.token, "earlier-token");
    }
    EXPECT_EQ(SocialLoginController::LoginKind(), SocialLoginPanel::kGuest);
    EXPECT_EQ(SocialLoginController::_myFile, "9");
}

TEST_F(LoginTest, ASignedInPlayersTokenIsSentAgainOnTheNextRun) {
    ScriptedServer& server = ScriptedServer::Install(world_);
    // The login kind and the token must be in the store before the services are made, as they
    // would be at the start of a new run. The kind lies in the plain part and the token in the
    // disguised part.
    store_->Plain().SetInt(SocialLoginController::kLoginKind, SocialLoginPanel::kSignInButton);
    store_->Disguised().SetString("serverToken", "kept-token");
    MakeServices();
    web().Get("/time");
    Step();
    EXPECT_EQ(server.got.at(0).token, "kept-token");
}

}  // namespace
}  // namespace tv
