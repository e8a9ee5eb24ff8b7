#pragma once

#include <string>

#include "platform/content/template.hpp"
#include "platform/net/transport.hpp"
#include "platform/scene/object.hpp"
#include "state/social_login_controller.hpp"

namespace tv {

class Text;
struct SignInResult;
struct UserSaveData;

/// The login panel of the title scene. Both account buttons lead to an account on the game server: with the
/// embedded server that is the local profile, with no prompt; with a remote one a dialog asks for a name and a
/// password for that server. The account is then fetched and replaces the local state, or is made from the local
/// state when the server has none yet, and the hub loads. A guest plays on locally.
///
/// The wait view shows from the sign-in to the end; a failure hides it and says so. A failed download puts the
/// earlier user id, avatar, login kind and token back, so that the hub's upload never overwrites the account on the
/// server with the local state.
class SocialLoginPanel final : public SocialLoginController {
public:
    /// The wait view.
    Ref<Object> _loadingDialog;
    /// The box of buttons, put away while the wait view shows.
    Ref<Object> panel;
    /// Says what an account is kept on.
    Ref<Text> description;
    /// The second account button, hidden with the embedded server, where both would do the same.
    Ref<Object> newAccount;
    Template signInDialog;

    /// The login kinds that the save store keeps, named by the buttons that give them.
    enum Kind { kNone = 0, kNewAccountButton = 1, kSignInButton = 2, kGuest = 3 };

    void OnEnable() override;

    void LoginWithFacebook();
    void LoginWithGoogle();
    void LoginWithGuest();
    void CloseLoginDialog() { object().SetActive(false); }
    /// Fetches the account of `userID` with the token in use, and goes on as after a sign-in; a failure leaves the
    /// identity as it was before this call.
    void DownloadDataFromServer(const std::string& userID);

private:
    struct Identity {
        std::string userID, avatar, token;
        int kind = kNone;
    };

    void SignIn(int kind, std::string_view title);
    void OnSignedIn(int kind, const SignInResult& result);
    Identity Current() const;
    void Download(const std::string& userID);
    void OnDownloaded(const HttpReply& reply);
    void CreateAccount(const std::string& json, const std::string& userID, const std::string& version);
    void SetWaiting(bool waiting);
    /// Puts the identity from before the sign-in back, and tells the player.
    void Fail(std::string_view why);

    Identity before_;
};

/// Copies a downloaded account into the game state, through the setters that raise events. Record arrays are cut
/// or filled up to a new player's lengths, and the selected hero is brought into range.
void ApplyAccount(const UserSaveData& account);

}  // namespace tv
