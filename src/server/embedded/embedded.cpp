/*
 * Queues each request and answers it from Poll through the handler, on the thread that calls Poll.
 * An entry gets its reply and due time once, then stays queued until that time has come.
 */
#include "server/embedded/embedded.hpp"

#include <vector>

#include <fmt/core.h>

namespace tv::server {

EmbeddedTransport::EmbeddedTransport(HandlerOptions options) : handler_(std::move(options)) {}

void EmbeddedTransport::Send(HttpRequest request, Done done) {
    queue_.push_back({.request = std::move(request), .done = std::move(done)});
}

void EmbeddedTransport::Poll() {
    const auto now = Clock::now();
    std::vector<std::pair<Done, HttpReply>> ended;
    for (auto it = queue_.begin(); it != queue_.end();) {
        // A held entry already has its reply, so the handler does not run its action a second
        // time.
        if (!it->reply) {
            auto [reply, delay] = Answer(it->request);
            it->reply = std::move(reply);
            it->due = now + delay;
        }
        // A reply without delay is due at once, as its due time equals the now of this pass.
        if (it->due <= now) {
            ended.emplace_back(std::move(it->done), std::move(*it->reply));
            it = queue_.erase(it);
        } else {
            ++it;
        }
    }
    // Called only after the loop, because a callback may call Send, and adding to the deque would
    // invalidate the loop's iterator.
    for (auto& [done, reply] : ended) {
        if (done) done(std::move(reply));
    }
}

std::optional<Credentials> EmbeddedTransport::LocalAccount() {
    // Each call issues a new token.
    auto [userID, token] = handler_.SignInLocal(kLocalName);
    return Credentials{std::move(userID), std::move(token)};
}

std::pair<HttpReply, std::chrono::milliseconds> EmbeddedTransport::Answer(const HttpRequest& request) {
    if (!request.url.starts_with('/')) return {{.error = "offline: only the game server's own paths are served"}, {}};
    const bool post = request.method == HttpRequest::Method::Post;
    const Response response = handler_.Handle({
        .method = post ? "POST" : "GET",
        .target = request.url,
        .authorization = request.token.empty() ? "" : "Bearer " + request.token,
        .body = post ? request.body : "",
    });
    HttpReply reply{.status = response.status, .body = response.body};
    if (response.status < 200 || response.status > 299) reply.error = fmt::format("HTTP {}", response.status);
    return {std::move(reply), response.delay};
}

}  // namespace tv::server
