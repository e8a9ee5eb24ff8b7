#pragma once

#include <string>

#include "platform/content/template.hpp"
#include "platform/scene/object.hpp"
#include "state/data_manager.hpp"
#include "state/social_login_controller.hpp"

namespace tv {

class Text;
struct SignInResult;

/// The login panel of the title scene. Both account buttons lead to an account on the game server: with the
/// embedded server that is the local profile, with no prompt; with a remote one a dialog asks for a name and a
/// password for that server. The save manager then fetches the account, or makes it from the local state, and the
/// hub loads. A guest plays on locally.
///
/// A failure says so. A failed download puts the earlier token back, as the save manager does the user id, avatar
/// and login kind, so that the hub's upload never overwrites the account on the server with the local state.
class SocialLoginPanel final : public SocialLoginController {
public:
    /// Says what an account is kept on.
    Ref<Text> description;
    /// The second account button, hidden with the embedded server, where both would do the same.
    Ref<Object> newAccount;
    Template signInDialog;

    void OnEnable() override;

    void LoginWithFacebook();
    void LoginWithGoogle();
    void LoginWithGuest();
    void CloseLoginDialog() { object().SetActive(false); }
    /// Fetches the account of `userID` with the token in use, and goes on as after a sign-in; a failure leaves the
    /// identity as it was before this call.
    void DownloadDataFromServer(const std::string& userID);

private:
    void SignIn(int kind, std::string_view title);
    void OnSignedIn(int kind, const SignInResult& result);
    /// Hands the account to the save manager; `earlierToken` comes back if the download fails.
    void Sync(DataManager::Account account, std::string earlierToken);
    static void TellFailure();
};

}  // namespace tv
