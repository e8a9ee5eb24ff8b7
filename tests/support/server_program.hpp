/*
 * Runs the real server as a child process with its output and error streams on pipes, and gives
 * tests what they need to talk to it. A test starts the program, reads the port from the first
 * line of output, makes requests by polling a transport until the reply arrives, then signals the
 * process and collects its exit status. Port and Output read the same pipe, so Port has to come
 * first and works once.
 */
#pragma once

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/net/transport.hpp"

// POSIX leaves this declaration to the program; it passes the test's own environment on to the
// server.
extern char** environ;

namespace tv::server {

/// A running `tarkvale-server`, stopped with SIGKILL if the test does not stop it.
class ServerProgram {
public:
    explicit ServerProgram(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), TARKVALE_SERVER_PROGRAM);
        std::vector<char*> argv;
        // The pointers lead into the strings of arguments, so that vector must not change between
        // here and the spawn.
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        int out[2], err[2];
        // Close-on-exec keeps the pipe ends out of the server, except for the copies made as
        // descriptors 1 and 2, since dup2 clears the flag on those.
        if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent must drop its write ends, or reading would never see the end of the stream
        // once the server exits.
        close(out[1]);
        close(err[1]);
        out_ = out[0];
        err_ = err[0];
    }
    ServerProgram(const ServerProgram&) = delete;
    ~ServerProgram() {
        // Exit resets the id after reaping, so a process number that the system may have reused is
        // not killed here.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(out_);
        close(err_);
    }

    /// The port it listens on, from its first line; 0 if it ended instead.
    unsigned short Port() {
        const std::string line = ReadLine(out_);
        const auto colon = line.rfind(':');
        return line.starts_with("Listening on ") && colon != std::string::npos
                   ? static_cast<unsigned short>(std::stoi(line.substr(colon + 1)))
                   : 0;
    }
    /// Its exit status, waiting at most `limit`; none if it still runs.
    std::optional<int> Exit(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto until = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        pid_ = -1;
        // A death by signal is reported as a shell does it: SIGKILL, number 9, gives 137.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    void Signal(int signal) { kill(pid_, signal); }
    std::string Errors() { return ReadAll(err_); }
    std::string Output() { return ReadAll(out_); }

private:
    // Reads a byte at a time so that nothing after the newline is taken from the pipe; the rest
    // stays there for ReadAll. The ten seconds apply to each byte, not to the line.
    static std::string ReadLine(int fd) {
        std::string line;
        char c;
        pollfd ready{fd, POLLIN, 0};
        while (poll(&ready, 1, 10'000) > 0 && read(fd, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }
    static std::string ReadAll(int fd) {
        std::string text;
        char buffer[4096];
        pollfd ready{fd, POLLIN, 0};
        // Ends when the stream closes or after two seconds of silence, so on a server that is
        // still running it costs at least those two seconds.
        while (poll(&ready, 1, 2000) > 0) {
            const ssize_t got = read(fd, buffer, sizeof buffer);
            if (got <= 0) break;
            text.append(buffer, static_cast<std::size_t>(got));
        }
        return text;
    }

    pid_t pid_ = -1;
    int out_ = -1, err_ = -1;
};

/// A certificate and its key, made by `openssl` in `folder`, for `localhost` and 127.0.0.1, valid for two days.
struct Certificate {
    std::string cert, key;

    /// False if `openssl` failed.
    bool Make(const std::filesystem::path& folder) {
        cert = (folder / "cert.pem").string();
        key = (folder / "key.pem").string();
        const std::string command =
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
            "-subj /CN=localhost -addext subjectAltName=DNS:localhost,IP:127.0.0.1 -keyout " +
            key + " -out " + cert + " 2>/dev/null";
        return std::system(command.c_str()) == 0;
    }
};

/// Polls a transport until the request's reply is in.
inline HttpReply Fetch(Transport& transport, HttpRequest request) {
    std::optional<HttpReply> reply;
    transport.Send(std::move(request), [&](HttpReply r) { reply = std::move(r); });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The callback that fills the reply runs from within Poll, so without this loop no answer
    // would be seen.
    while (!reply && std::chrono::steady_clock::now() < until) {
        transport.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return reply.value_or(HttpReply{.error = "no reply in 30 s"});
}

}  // namespace tv::server
