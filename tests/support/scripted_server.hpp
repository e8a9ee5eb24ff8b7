#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/net/web.hpp"

namespace tv {

/// A game server that answers from a script in the frame after each request, and keeps every request it got.
/// Without `local` it is a remote server; with it, the embedded one's local profile.
class ScriptedServer final : public Transport {
public:
    std::function<HttpReply(const HttpRequest&)> answer = [](const HttpRequest&) {
        return HttpReply{.error = "HTTP 404", .status = 404};
    };
    std::optional<Credentials> local;
    std::vector<HttpRequest> got;

    /// Hands a new one to the world's web client; the world owns it.
    static ScriptedServer& Install(World& world) {
        auto server = std::make_unique<ScriptedServer>();
        ScriptedServer& kept = *server;
        world.Provide(std::make_shared<Web>(std::move(server)));
        return kept;
    }
    /// The paths asked for, in order, each after its method.
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const HttpRequest& request : got) {
            paths.push_back((request.method == HttpRequest::Method::Get ? "GET " : "POST ") + request.url);
        }
        return paths;
    }

    void Send(HttpRequest request, Done done) override {
        got.push_back(request);
        queue_.emplace_back(std::move(request), std::move(done));
    }
    void Poll() override {
        auto due = std::exchange(queue_, {});
        for (auto& [request, done] : due) done(answer(request));
    }
    int Pending() const override { return static_cast<int>(queue_.size()); }
    std::optional<Credentials> LocalAccount() override { return local; }

private:
    std::deque<std::pair<HttpRequest, Done>> queue_;
};

inline HttpReply Ok(std::string body) {
    return {.status = 200, .body = std::move(body)};
}
inline HttpReply Refused(int status) {
    return {.error = "HTTP " + std::to_string(status), .status = status};
}

}  // namespace tv
