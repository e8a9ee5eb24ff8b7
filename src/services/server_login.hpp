#pragma once

#include <string>

#include "services/one_per_process.hpp"

namespace tv {

/// The player's sign-in on the game server: the token that the web client sends with every request to it, kept
/// for the whole run and from one run to the next.
///
/// At start, a player whose stored login kind (`SocialLoginController::LoginKind`) is an account is signed in again:
/// with the embedded server the local profile gives a fresh token, with a remote one the token kept in the save store
/// is used again.
class ServerLogin final : public OnePerProcess<ServerLogin> {
public:
    /// Sends `token` from now on and keeps it for later runs; empty for none.
    static void Keep(const std::string& token);
    /// The token kept last; empty before any, or without this service.
    static std::string Token();
    void Start() override;

private:
    std::string token_;
};

}  // namespace tv
