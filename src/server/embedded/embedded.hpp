#pragma once

#include <chrono>
#include <deque>
#include <filesystem>
#include <optional>

#include "platform/net/transport.hpp"
#include "server/handler.hpp"

namespace tv::server {

/// The game server inside the game: the same handler, over a file in the data folder, reached without a network.
///
/// Requests are answered in the next `Poll`, or later when the handler holds a reply back, so the game meets the
/// same order of events as over the network. Addresses of other hosts fail as offline.
class EmbeddedTransport final : public Transport {
public:
    explicit EmbeddedTransport(HandlerOptions options);

    void Send(HttpRequest request, Done done) override;
    void Poll() override;
    int Pending() const override { return static_cast<int>(queue_.size()); }
    /// The profile named "local", made on first use; it signs in with no password.
    std::optional<Credentials> LocalAccount() override;

    static constexpr const char* kLocalName = "local";

    Handler& handler() { return handler_; }

private:
    using Clock = std::chrono::steady_clock;
    struct Queued {
        HttpRequest request;
        Done done;
        std::optional<HttpReply> reply;
        Clock::time_point due;
    };

    /// The reply, and how long it is held back.
    std::pair<HttpReply, std::chrono::milliseconds> Answer(const HttpRequest& request);

    Handler handler_;
    std::deque<Queued> queue_;
};

}  // namespace tv::server
