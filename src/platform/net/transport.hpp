#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tv {

struct HttpRequest {
    enum class Method { Get, Post };

    Method method = Method::Get;
    /// `/path?query` on the game server, or an absolute address anywhere else.
    std::string url;
    /// Sent as `Authorization: Bearer TOKEN` when set. Never logged.
    std::string token;
    /// A POST's form body (`application/x-www-form-urlencoded`). Never logged.
    std::string body;
};

struct HttpReply {
    /// Empty when a 2xx status came; otherwise what went wrong, such as "HTTP 401" or "Timeout was reached".
    std::string error;
    /// 0 when no answer came.
    int status = 0;
    std::string body;

    bool Ok() const { return error.empty(); }
};

/// What the game server gives the player of this machine without a prompt.
struct Credentials {
    std::string userID;
    std::string token;
};

/// Carries requests to the game server: over the network, or in-process to the embedded server.
///
/// Nothing blocks and nothing runs on another thread that the caller sees: `Send` starts a request and `Poll` moves
/// every request on and runs the callbacks of those that ended.
class Transport {
public:
    using Done = std::function<void(HttpReply)>;

    virtual ~Transport() = default;

    /// `done` runs from a later `Poll`, never from inside `Send`.
    virtual void Send(HttpRequest request, Done done) = 0;
    virtual void Poll() = 0;
    /// Requests started whose callback has not run yet.
    virtual int Pending() const = 0;
    /// The local profile of the embedded server; none over the network, where the player signs in.
    virtual std::optional<Credentials> LocalAccount() { return std::nullopt; }
};

}  // namespace tv
