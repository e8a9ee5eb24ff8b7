/*
 * Gives each request a shared State that the returned WebCall and the transport's callback both
 * hold. Send's finish stores the reply there and then runs the waiting function, if its owner
 * still exists. Step drives all this by polling the transport.
 */
#include "platform/net/web.hpp"

#include "platform/scene/guard.hpp"

namespace tv {
namespace {

void RunThen(const Entity& owner, const std::function<void(const HttpReply&)>& then, const HttpReply& reply) {
    Guarded(owner, [&] { then(reply); });
}

}  // namespace

void WebCall::Then(Entity* owner, std::function<void(const HttpReply&)> then) const {
    if (!state_ || !owner) return;
    if (state_->done) return RunThen(*owner, then, state_->reply);
    // There is one place to wait: a later Then replaces an earlier one that has not run.
    state_->owner = owner;
    state_->then = std::move(then);
}

// Needs a call that was really made, as an empty one is never done and the loop would not end.
Routine Await(WebCall call) {
    while (!call.IsDone()) co_await NextFrame();
}

WebCall Web::Get(const std::string& url, const Form& query) {
    std::string target = url;
    // `/a?x=1` with y=2 becomes `/a?x=1&y=2`.
    if (!query.Fields().empty()) target += (url.find('?') == std::string::npos ? "?" : "&") + query.Query();
    return Send({.method = HttpRequest::Method::Get, .url = std::move(target)});
}

WebCall Web::Post(const std::string& url, const Form& form) {
    return Send({.method = HttpRequest::Method::Post, .url = url, .body = form.Body()});
}

std::optional<Credentials> Web::LocalAccount() const {
    return transport_ ? transport_->LocalAccount() : std::nullopt;
}

void Web::Step() {
    if (transport_) transport_->Poll();
}

WebCall Web::Send(HttpRequest request) {
    WebCall call;
    call.state_ = std::make_shared<WebCall::State>();
    auto finish = [state = call.state_](HttpReply reply) {
        state->reply = std::move(reply);
        state->done = true;
        // Moved out of the state, so a function that captured its own WebCall does not keep the
        // state alive.
        auto then = std::exchange(state->then, {});
        if (Entity* owner = state->owner.get(); owner && then) RunThen(*owner, then, state->reply);
    };
    if (!transport_) {
        finish({.error = "offline"});
        return call;
    }
    if (request.url.starts_with('/')) request.token = token_;
    transport_->Send(std::move(request), std::move(finish));
    return call;
}

}  // namespace tv
