#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/form.hpp"
#include "platform/net/transport.hpp"
#include "platform/scene/routine.hpp"
#include "platform/scene/world.hpp"

namespace tv {

/// A request on its way. Copies name the same request.
class WebCall {
public:
    WebCall() = default;

    /// False for a call never made.
    bool IsDone() const { return state_ && state_->done; }
    /// Valid once done.
    const HttpReply& Reply() const { return state_->reply; }
    /// Runs `then` once the reply is in, from the frame's input phase; at once if it is in already. Dropped with
    /// the owner.
    void Then(Entity* owner, std::function<void(const HttpReply&)> then) const;

private:
    friend class Web;
    struct State {
        bool done = false;
        HttpReply reply;
        Ref<Entity> owner;
        std::function<void(const HttpReply&)> then;
    };
    std::shared_ptr<State> state_;
};

/// Waits in a routine: `co_await Await(call);`, then read `call.Reply()`.
Routine Await(WebCall call);

/// The game's requests, moved on in the input phase of every frame.
///
/// Paths that begin with `/` go to the game server with the signed-in token; absolute addresses go elsewhere
/// without it. Without a transport every request fails as offline.
class Web final : public System {
public:
    Web() : System(Phase::Input) {}
    explicit Web(std::unique_ptr<Transport> transport) : System(Phase::Input), transport_(std::move(transport)) {}

    WebCall Get(const std::string& url, const Form& query = {});
    WebCall Post(const std::string& url, const Form& form);

    /// The token of the signed-in player, sent with every request to the game server. Empty for none.
    void SetToken(std::string token) { token_ = std::move(token); }
    bool HasToken() const { return !token_.empty(); }
    /// The embedded server's local profile; none over the network.
    std::optional<Credentials> LocalAccount() const;

    int Pending() const { return transport_ ? transport_->Pending() : 0; }
    void Step() override;

private:
    WebCall Send(HttpRequest request);

    std::unique_ptr<Transport> transport_;
    std::string token_;
};

inline Web& web() {
    return world().Use<Web>();
}

}  // namespace tv
