#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace tv::server {

class Handler;

struct ServerOptions {
    /// An IP address or "localhost".
    std::string host = "127.0.0.1";
    /// 0 takes a free one; `HttpServer::Port` tells which.
    unsigned short port = 0;
    /// Both or neither. Without them the server speaks plain HTTP, on a loopback address only.
    std::filesystem::path certificate, key;

    std::size_t maxHeaderBytes = 16 * 1024;
    std::size_t maxBodyBytes = 1024 * 1024;
    /// For a request's head to arrive whole, counted from the first byte awaited; also the keep-alive idle time.
    std::chrono::seconds headerTimeout{10};
    /// For its body, and for a reply to be taken.
    std::chrono::seconds bodyTimeout{30};
    int maxConnections = 2000;
    int threads = 4;
};

/// Serves a handler over HTTP/1.1 with keep-alive, on TLS when it has a certificate.
///
/// Slow clients are cut off by the time-outs, oversized heads get 431 and bodies 413, malformed requests 400;
/// each of these closes its connection and touches nothing else.
class HttpServer {
public:
    /// Listens at once. Throws `std::runtime_error` with a message for the user: plain HTTP on an address that is
    /// not loopback, a certificate that does not load, an address in use.
    HttpServer(Handler& handler, ServerOptions options);
    ~HttpServer();

    unsigned short Port() const;
    /// Serves until `Stop` or SIGTERM or SIGINT, then lets the requests in progress end (for five seconds at most)
    /// and returns.
    void Run();
    /// From any thread.
    void Stop();

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace tv::server
