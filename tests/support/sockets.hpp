/*
 * Gives tests raw TCP on the loopback interface: a client side that connects, sends and receives
 * in blocking calls, and a small server that runs on its own thread. CannedServer uses the same
 * send and receive helpers as the tests do, and handles one connection at a time. Its thread and
 * its owner share the stop flag, which is atomic, and the listener, which stays open until the
 * thread has been joined.
 */
#pragma once

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tv {

/// A TCP connection to a loopback port; -1 when none could be made.
inline int ConnectLoopback(unsigned short port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

inline bool SendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // One call may take just part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed
        // peer into an error result instead of a SIGPIPE that would end the test program.
        const ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

/// Everything until the other side closes, or until nothing has come for `quiet`.
inline std::string ReceiveAll(int fd, std::chrono::milliseconds quiet = std::chrono::seconds(5)) {
    std::string text;
    char buffer[4096];
    pollfd ready{fd, POLLIN, 0};
    // The quiet time starts anew with each piece received, so it bounds the gaps and not the whole
    // call. A close, an error and silence all end it the same way, with the text so far.
    while (poll(&ready, 1, static_cast<int>(quiet.count())) > 0) {
        const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

/// A loopback listener that answers every request with one fixed reply, or never when the reply is empty.
class CannedServer {
public:
    explicit CannedServer(std::string reply) : reply_(std::move(reply)) {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Port 0 lets the system choose a free port, which getsockname then reads back.
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(listener_, 16) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            throw std::runtime_error("cannot listen");
        }
        port_ = ntohs(address.sin_port);
        // Started last, when the listener is ready for it to use.
        thread_ = std::thread([this] { Serve(); });
    }
    ~CannedServer() {
        // The order matters: the flag ends the loop, join waits for it, and then the listener can
        // be closed.
        stop_ = true;
        thread_.join();
        close(listener_);
    }

    unsigned short Port() const { return port_; }

private:
    void Serve() {
        pollfd ready{listener_, POLLIN, 0};
        while (!stop_) {
            // The short wait lets the loop notice the stop flag within about 20 ms when nobody
            // connects.
            if (poll(&ready, 1, 20) <= 0) continue;
            const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            std::string request;
            // The blank line ends the HTTP headers, and they may arrive in several pieces. A body
            // is not waited for.
            while (request.find("\r\n\r\n") == std::string::npos && !stop_) {
                request += ReceiveAll(client, std::chrono::milliseconds(20));
            }
            if (!reply_.empty()) SendAll(client, reply_);
            while (reply_.empty() && !stop_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            close(client);
        }
    }

    std::string reply_;
    int listener_ = -1;
    unsigned short port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace tv
