/*
 * Keeps the token in step in this service, the web client and the disguised shelf of the save
 * store. `Keep` writes to all of them, and `Start` fills the first two again, but only for a login
 * kind that is an account.
 */
#include "services/server_login.hpp"

#include "platform/content/reflect.hpp"
#include "platform/net/web.hpp"
#include "platform/storage/save_store.hpp"
#include "state/social_login_controller.hpp"

namespace tv {

TV_COMPONENT(ServerLogin, Component)

namespace {

/// In the disguised shelf, so that the file does not show it as what it is.
constexpr const char* kTokenEntry = "serverToken";

}  // namespace

void ServerLogin::Keep(const std::string& token) {
    // Without the service the token still reaches the web client and the store; only `Token` then
    // stays empty.
    if (const Ref<ServerLogin> login = Instance()) login->token_ = token;
    web().SetToken(token);
    if (SaveStore* store = world().TryUse<SaveStore>()) store->Disguised().SetString(kTokenEntry, token);
}

std::string ServerLogin::Token() {
    const Ref<ServerLogin> login = Instance();
    return login ? login->token_ : std::string();
}

void ServerLogin::Start() {
    const int kind = SocialLoginController::LoginKind();
    if (kind != SocialLoginController::kNewAccountButton && kind != SocialLoginController::kSignInButton) return;
    if (const auto local = web().LocalAccount()) {
        token_ = local->token;
    } else if (SaveStore* store = world().TryUse<SaveStore>()) {
        token_ = store->Disguised().GetString(kTokenEntry);
    }
    // With neither a local account nor a store, this sends an empty token.
    web().SetToken(token_);
}

}  // namespace tv
