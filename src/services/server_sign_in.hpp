#pragma once

#include <string>

#include "platform/content/template.hpp"
#include "platform/net/transport.hpp"
#include "platform/scene/object.hpp"
#include "services/owned_callback.hpp"

namespace tv {

class Button;
class Text;
class TextInput;

/// How a sign-in to the game server ended.
struct SignInResult {
    enum class Outcome {
        SignedIn,
        Cancelled,  ///< The player closed the dialog.
        Failed,     ///< The server could not be reached, or answered what cannot be read.
    };
    Outcome outcome = Outcome::Failed;
    Credentials account;
    /// A dialog asked the player; false for the local profile.
    bool asked = false;
};

/// Signs this machine's player in to the game server. With the embedded server that is the local profile, at once
/// and without a prompt; with a remote one, `dialog` asks for a name and a password for that server only, and sends
/// them to `/auth/sign-in`. A new name makes a new account.
///
/// It hands back the account and leaves the web client's token alone: the caller decides whether to keep it.
void SignInToServer(const Template& dialog, const std::string& title, Entity* owner,
                    std::function<void(const SignInResult&)> done);

/// The dialog that asks for a name and a password. A wrong password, a name that is closed after wrong guesses, or a
/// form the server refuses keep it open with a line that says so; anything else closes it with its result.
class SignInDialog final : public Component {
public:
    Ref<Text> title;
    Ref<Text> note;
    Ref<TextInput> name;
    Ref<TextInput> password;
    Ref<Text> problem;
    Ref<Button> signIn;

    void Open(const std::string& titleText, OwnedCallback<const SignInResult&> done);

    void OnClickSignIn();
    void OnClickCancel() { Close({.outcome = SignInResult::Outcome::Cancelled, .asked = true}); }

private:
    void OnReply(const HttpReply& reply);
    void Complain(std::string_view key);
    void Close(const SignInResult& result);

    OwnedCallback<const SignInResult&> done_;
    bool waiting_ = false;
};

}  // namespace tv
