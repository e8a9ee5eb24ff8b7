/*
 * Gets an account from the local profile or from a dialog that posts a name and a password, and
 * hands it to one callback as a `SignInResult`. `SignInToServer` opens the dialog, `OnClickSignIn`
 * checks the fields and sends them, and `OnReply` sorts the answer: `Complain` keeps the dialog
 * open, `Close` ends it. `waiting_` is set from the sending to the reply and blocks a second
 * request; `done_` is emptied by the first `Close`, so that the result goes out once.
 */
#include "services/server_sign_in.hpp"

#include <nlohmann/json.hpp>

#include "platform/app/game.hpp"
#include "platform/content/reflect.hpp"
#include "platform/core/log.hpp"
#include "platform/locale/texts.hpp"
#include "platform/net/web.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/text_input.hpp"

namespace tv {

TV_COMPONENT(SignInDialog, Component, title, note, name, password, problem, signIn, OnClickSignIn, OnClickCancel)

namespace {

/// The server's limit on names, in bytes.
constexpr std::size_t kMostNameBytes = 40;

/// The host of the server's address, for the player to see whom they give their password.
std::string ServerHost() {
    const Launch* launch = world().TryUse<Launch>();
    std::string host = launch ? launch->server : "";
    if (const auto scheme = host.find("://"); scheme != std::string::npos) host.erase(0, scheme + 3);
    if (const auto path = host.find('/'); path != std::string::npos) host.erase(path);
    return host;
}

std::string Trimmed(const std::string& text) {
    // Only spaces count, not tabs. For two spaces, `Ann` and one space, `first` is 2 and `last` is
    // 4, so three characters are kept. Text of spaces alone finds neither and gives an empty
    // string.
    const auto first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

/// `{"userID": "...", "token": "..."}`, both present and not empty; none for anything else.
std::optional<Credentials> ReadAccount(const std::string& body) {
    // With exceptions turned off, a body that is not JSON gives a discarded value, which the
    // object test then refuses.
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    const auto userID = json.find("userID"), token = json.find("token");
    if (userID == json.end() || token == json.end() || !userID->is_string() || !token->is_string()) return std::nullopt;
    Credentials account{userID->get<std::string>(), token->get<std::string>()};
    if (account.userID.empty() || account.token.empty()) return std::nullopt;
    return account;
}

}  // namespace

void SignInToServer(const Template& dialog, const std::string& title, Entity* owner,
                    std::function<void(const SignInResult&)> done) {
    const OwnedCallback<const SignInResult&> report{owner, std::move(done)};
    if (auto local = web().LocalAccount())
        return report({.outcome = SignInResult::Outcome::SignedIn, .account = *local});

    const Ref<Object> made = dialog ? dialog.Instantiate() : nullptr;
    const Ref<SignInDialog> asking = made ? made->Get<SignInDialog>() : nullptr;
    if (!asking) {
        Log::Fault("there is no sign-in dialog to ask for a name and password");
        if (made) made->Destroy();
        // A default result is `Failed` with `asked` false, since no dialog reached the player.
        return report({});
    }
    asking->Open(title, report);
}

void SignInDialog::Open(const std::string& titleText, OwnedCallback<const SignInResult&> done) {
    done_ = std::move(done);
    if (title) title->text = titleText;
    if (note) note->text = texts().Format("login.server-note", ServerHost());
    if (problem) problem->text.clear();
}

void SignInDialog::OnClickSignIn() {
    if (waiting_ || !name || !password) return;
    const std::string who = Trimmed(name->text);
    if (who.empty()) return Complain("login.need-name");
    // The size is in bytes, not letters: 20 letters of two bytes each make 40 and pass, 21 make 42
    // and are refused.
    if (who.size() > kMostNameBytes) return Complain("login.bad-form");
    if (password->text.empty()) return Complain("login.need-password");

    waiting_ = true;
    if (signIn) signIn->interactable = false;
    if (problem) problem->text = texts().Get("login.signing-in");
    web()
        .Post("/auth/sign-in", Form().Add("name", who).Add("password", password->text))
        .Then(this, [this](const HttpReply& reply) { OnReply(reply); });
}

void SignInDialog::OnReply(const HttpReply& reply) {
    // Released before the status is looked at, so that each answer that leaves the dialog open
    // also lets the player try again.
    waiting_ = false;
    if (signIn) signIn->interactable = true;
    switch (reply.status) {
        case 401:
            // Only a wrong password empties the field; the other complaints leave what was typed.
            if (password) {
                password->text.clear();
                password->Focus();
            }
            return Complain("login.wrong-password");
        case 429: return Complain("login.too-many-tries");
        case 400: return Complain("login.bad-form");
        default: break;
    }
    const auto account = reply.Ok() ? ReadAccount(reply.body) : std::nullopt;
    if (!account) {
        Log::Write("Sign-in failed: " + (reply.Ok() ? std::string("an unreadable reply") : reply.error));
        return Close({.outcome = SignInResult::Outcome::Failed, .asked = true});
    }
    Close({.outcome = SignInResult::Outcome::SignedIn, .account = *account, .asked = true});
}

void SignInDialog::Complain(std::string_view key) {
    if (problem) problem->text = texts().Get(key);
}

void SignInDialog::Close(const SignInResult& result) {
    // An empty `call` means that the result has gone out, so a reply that comes after a cancel
    // reports nothing more.
    if (!done_.call) return;
    // Moved out before `Destroy`, so that the callback does not depend on the dialog and `done_`
    // is already empty when it runs.
    const auto done = std::exchange(done_, {});
    object().SetActive(false);
    object().Destroy();
    done(result);
}

}  // namespace tv
