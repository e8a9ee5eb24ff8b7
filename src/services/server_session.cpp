/*
 * Carries a token and a login kind from one run to the next through the save store, the token in
 * the disguised shelf and the kind in the plain one. `Start` reads the kind first and hands a
 * token to the web client only for kinds 1 and 2.
 */
#include "services/server_session.hpp"

#include "platform/content/reflect.hpp"
#include "platform/net/web.hpp"
#include "platform/storage/save_store.hpp"

namespace tv {

TV_COMPONENT(ServerSession, Component)

namespace {

/// In the disguised shelf, so that the file does not show it as what it is.
constexpr const char* kTokenEntry = "serverToken";

}  // namespace

void ServerSession::Keep(const std::string& token) {
    if (const Ref<ServerSession> session = Instance()) session->token_ = token;
    web().SetToken(token);
    // `ServerLogin` uses the same entry name, so a `Keep` of either replaces the stored token for
    // both.
    if (SaveStore* store = world().TryUse<SaveStore>()) store->Disguised().SetString(kTokenEntry, token);
}

std::string ServerSession::Token() {
    const Ref<ServerSession> session = Instance();
    return session ? session->token_ : std::string();
}

int ServerSession::LoginKind() {
    SaveStore* store = world().TryUse<SaveStore>();
    // Without a store the kind is 0, which `Start` turns away before it touches the web client.
    return store ? store->Plain().GetInt(kLoginKind) : 0;
}

void ServerSession::SetLoginKind(int kind) {
    if (SaveStore* store = world().TryUse<SaveStore>()) store->Plain().SetInt(kLoginKind, kind);
}

void ServerSession::Start() {
    const int kind = LoginKind();
    if (kind != 1 && kind != 2) return;
    if (const auto local = web().LocalAccount()) {
        token_ = local->token;
    } else if (SaveStore* store = world().TryUse<SaveStore>()) {
        token_ = store->Disguised().GetString(kTokenEntry);
    }
    web().SetToken(token_);
}

}  // namespace tv
