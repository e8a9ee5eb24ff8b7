#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/net/transport.hpp"

namespace tv {

struct NetworkOptions {
    /// The game server's address, such as `https://play.example.org` or `http://127.0.0.1:8080`; the `/path`
    /// requests resolve against it. Plain `http` reaches loopback addresses only.
    std::string server;
    /// Certificates to trust instead of the system's, in PEM.
    std::string caFile;
    /// From the start of a request to the end of its reply.
    std::chrono::milliseconds timeout{20'000};
    std::size_t maxReplyBytes = 8u << 20;
};

/// Requests over the network, with certificates and host names verified.
///
/// A status other than 2xx, a time-out and a reply over the size limit are transport errors. Redirects are not
/// followed, and the token never goes to another host than the game server's.
class NetworkTransport final : public Transport {
public:
    explicit NetworkTransport(NetworkOptions options);
    ~NetworkTransport() override;

    void Send(HttpRequest request, Done done) override;
    void Poll() override;
    int Pending() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tv
