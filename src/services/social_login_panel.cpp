/*
 * Leads from a button of the panel to an account in use: `SignIn` gets the account, `OnSignedIn`
 * puts its token in place, and `Sync` has the save manager download it. The token in use before is
 * carried along this path, because `Keep` overwrites it and a failed download must bring it back.
 * A cancelled sign-in ends quietly, while a failed one shows an alert.
 */
#include "services/social_login_panel.hpp"

#include "platform/app/game.hpp"
#include "platform/content/reflect.hpp"
#include "platform/core/log.hpp"
#include "platform/locale/texts.hpp"
#include "platform/ui/text.hpp"
#include "services/native_dialog_manager.hpp"
#include "services/server_login.hpp"
#include "services/server_sign_in.hpp"

namespace tv {

TV_COMPONENT(SocialLoginPanel, Component, description, newAccount, signInDialog, LoginWithFacebook, LoginWithGoogle,
             LoginWithGuest, CloseLoginDialog)

namespace {

/// The game server's picture for accounts that bring none of their own.
constexpr const char* kDefaultAvatar = "/Tarkvale/icon.png";
constexpr const char* kHubScene = "map";

// No `Launch`, or one with an empty server address, counts as the embedded server.
bool Remote() {
    const Launch* launch = world().TryUse<Launch>();
    return launch && !launch->server.empty();
}

}  // namespace

void SocialLoginPanel::OnEnable() {
    if (description) description->text = texts().Get(Remote() ? "login.about-server" : "login.about-local");
    if (newAccount) newAccount->SetActive(Remote());
}

void SocialLoginPanel::LoginWithFacebook() {
    // The two account buttons differ only in the login kind and the dialog's title; both make the
    // same request.
    SignIn(kNewAccountButton, "login.new-account");
}

void SocialLoginPanel::LoginWithGoogle() {
    SignIn(kSignInButton, "login.sign-in");
}

void SocialLoginPanel::LoginWithGuest() {
    SetLoginKind(kGuest);
    world().LoadScene(kHubScene);
}

void SocialLoginPanel::SignIn(int kind, std::string_view title) {
    // A tap during a running sync is ignored. Without a save manager the sign-in goes on, and
    // `Sync` reports the failure.
    if (const Ref<DataManager> manager = DataManager::Instance(); manager && manager->IsSyncing()) return;
    SignInToServer(signInDialog, texts().Get(title), this,
                   [this, kind](const SignInResult& result) { OnSignedIn(kind, result); });
}

void SocialLoginPanel::OnSignedIn(int kind, const SignInResult& result) {
    if (result.outcome == SignInResult::Outcome::Cancelled) return;
    if (result.outcome == SignInResult::Outcome::Failed) return TellFailure();
    // Must be read before `Keep`, which replaces it.
    std::string earlierToken = ServerLogin::Token();
    ServerLogin::Keep(result.account.token);
    Sync({result.account.userID, kDefaultAvatar, kind}, std::move(earlierToken));
}

void SocialLoginPanel::DownloadDataFromServer(const std::string& userID) {
    // The token in use is passed as the earlier one too, so putting it back after a failure
    // changes nothing.
    Sync({userID, _avatar, LoginKind()}, ServerLogin::Token());
}

void SocialLoginPanel::Sync(DataManager::Account account, std::string earlierToken) {
    const Ref<DataManager> manager = DataManager::Instance();
    if (!manager) {
        Log::Fault("The account cannot be fetched: there is no save manager");
        ServerLogin::Keep(earlierToken);
        return TellFailure();
    }
    manager->DownloadAccount(std::move(account), this, [earlierToken](DataManager::Synced outcome) {
        // `Failed` restores the token and tells the player; `NotMade` only tells, and the new
        // token stays. Any other outcome needs nothing here.
        if (outcome == DataManager::Synced::Failed) ServerLogin::Keep(earlierToken);
        if (outcome == DataManager::Synced::Failed || outcome == DataManager::Synced::NotMade) TellFailure();
    });
}

void SocialLoginPanel::TellFailure() {
    NativeDialogManager::ShowMessageDialog(texts().Get("login.failed"), texts().Get("login.check-connection"));
}

}  // namespace tv
