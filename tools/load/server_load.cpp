// Loads a running game server on this machine with many clients, each reading its account again and again, and
// prints what it served as one JSON line.

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/url/encode.hpp>
#include <boost/url/rfc/unreserved_chars.hpp>
#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "server/account_body.hpp"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

// What one client thread counted. Only that thread writes it, and main reads it after joining the
// threads, so it needs no lock. Times are kept for good reads only, so there are as many of them
// as `reads`.
struct Tally {
    bool held = false;
    int reads = 0, errors = 0;
    std::vector<float> milliseconds;
};

// Percent-encodes everything but unreserved characters, so that an & or = inside a value cannot
// split the form: "a&b" becomes "a%26b".
std::string Encode(const std::string& text) {
    return boost::urls::encode(text, boost::urls::unreserved_chars);
}

// One connection, opened by the constructor and used for one blocking request after another. A
// failed connect, write or read throws; nothing reconnects.
class Client {
public:
    Client(asio::io_context& io, const tcp::endpoint& at) : stream_(io) { stream_.connect(at); }

    // Version 11 is HTTP/1.1, which keeps the connection open by default, so the next call can use
    // the same stream. The status is left for the caller to look at.
    http::response<http::string_body> Ask(http::verb verb, const std::string& target, const std::string& body = "") {
        http::request<http::string_body> request(verb, target, 11);
        request.set(http::field::host, "127.0.0.1");
        if (!token_.empty()) request.set(http::field::authorization, "Bearer " + token_);
        if (verb == http::verb::post) {
            request.set(http::field::content_type, "application/x-www-form-urlencoded");
            request.body() = body;
        }
        // Sets Content-Length from the body, so it has to come after the body is filled in.
        request.prepare_payload();
        stream_.expires_after(std::chrono::seconds(30));
        http::write(stream_, request);
        http::response<http::string_body> response;
        http::read(stream_, buffer_, response);
        return response;
    }

    // Empty until Run fills them from the sign-in reply; while the token is empty, Ask sends no
    // authorization header.
    std::string token_, userID_;

private:
    beast::tcp_stream stream_;
    // Lives as long as the stream, because a read may take in bytes past the end of one response,
    // and the next read has to start with them.
    beast::flat_buffer buffer_;
};

/// `ready` is passed twice: once all are signed in and hold their connection, and once the end is set.
void Run(int index, const std::string& run, const tcp::endpoint& at, std::barrier<>& ready,
         const Clock::time_point& end, Tally& tally) {
    // Declared before the client so that it outlives the client's stream. It is never run, since
    // the calls are all blocking.
    asio::io_context io;
    // Optional, so that the client can be made inside the try block and still hold its connection
    // after it.
    std::optional<Client> client;
    try {
        client.emplace(io, at);
        const std::string name = fmt::format("load-{}-{}", run, index);
        const auto signedIn = client->Ask(http::verb::post, "/auth/sign-in",
                                          "name=" + Encode(name) + "&password=" + Encode("password of " + name));
        const auto reply = nlohmann::json::parse(signedIn.body());
        client->token_ = reply.at("token");
        client->userID_ = reply.at("userID");
        client->Ask(http::verb::post, "/Tarkvale/SaveDataUser.php",
                    "CreateUserData=&userID=" + client->userID_ +
                        "&DataJson=" + Encode(tv::server::BlankAccountBody(60)) + "&VersionData=load");
        // Reached only if nothing above threw; a reply that is not JSON or lacks a token or user
        // id leaves it false.
        tally.held = true;
    } catch (const std::exception& error) {
        fmt::print(stderr, "client {}: {}\n", index, error.what());
    }
    // A client that failed still arrives at both waits; the barrier counts every thread, so
    // leaving early would block all the others for good. Main sets `end` between the two waits, so
    // it must not be read before the second.
    ready.arrive_and_wait();
    ready.arrive_and_wait();
    if (!tally.held) return;
    const std::string target = "/Tarkvale/SaveDataUser.php?GetUserData&userID=" + client->userID_;
    // The time is checked only between requests, so the last one may finish after `end`.
    while (Clock::now() < end) {
        const auto start = Clock::now();
        try {
            const auto response = client->Ask(http::verb::get, target);
            // A reply with status 200 but a body of 100 bytes or less counts as an error, and the
            // client reads on.
            if (response.result_int() == 200 && response.body().size() > 100) {
                ++tally.reads;
                tally.milliseconds.push_back(std::chrono::duration<float, std::milli>(Clock::now() - start).count());
            } else {
                ++tally.errors;
            }
        } catch (const std::exception&) {
            // A broken exchange counts once and ends this client, as its connection can no longer
            // be relied on.
            ++tally.errors;
            return;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Loads a game server on this machine's loopback with clients that read their accounts.");
    int port = 0, clients = 200;
    double seconds = 5;
    app.add_option("--port", port, "The server's port on 127.0.0.1 (plain HTTP)")
        ->required()
        ->check(CLI::Range(1, 65535));
    app.add_option("--clients", clients, "Clients at once")->check(CLI::Range(1, 1000));
    app.add_option("--seconds", seconds, "How long they read")->check(CLI::Range(0.5, 60.0));
    CLI11_PARSE(app, argc, argv);

    const tcp::endpoint at(asio::ip::address_v4::loopback(), static_cast<unsigned short>(port));
    const std::string run = fmt::format("{:08x}", std::random_device()());
    // Sized before any thread starts and not resized after, since each thread holds a reference to
    // its own element.
    std::vector<Tally> tallies(static_cast<std::size_t>(clients));
    Clock::time_point start, end;
    // One place for each client and one for main: 200 clients make 201.
    std::barrier ready(clients + 1);
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i) {
        // std::thread copies its arguments, so the shared ones go in as reference wrappers; they
        // live in main until the threads are joined.
        threads.emplace_back(Run, i, std::cref(run), std::cref(at), std::ref(ready), std::ref(end),
                             std::ref(tallies[static_cast<std::size_t>(i)]));
    }
    ready.arrive_and_wait();  // from here on every client holds its connection at once
    start = Clock::now();
    end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    ready.arrive_and_wait();
    for (std::thread& thread : threads) thread.join();
    // Taken after the joins, so it includes requests still under way at `end`, and the rate is
    // worked out over the time really spent.
    const double took = std::chrono::duration<double>(Clock::now() - start).count();

    int held = 0, reads = 0, errors = 0;
    std::vector<float> all;
    for (const Tally& tally : tallies) {
        held += tally.held ? 1 : 0;
        reads += tally.reads;
        errors += tally.errors;
        all.insert(all.end(), tally.milliseconds.begin(), tally.milliseconds.end());
    }
    std::ranges::sort(all);
    // Needs `all` sorted. Picks the element at share times count, rounded down and capped at the
    // last: of 10 times, 0.5 gives index 5 and 0.99 gives index 9. With no times it gives 0.
    const auto at_share = [&](double share) {
        return all.empty() ? 0.f : all[std::min(all.size() - 1, static_cast<std::size_t>(share * all.size()))];
    };
    fmt::print("{}\n", nlohmann::ordered_json{{"clients", clients},
                                              {"held", held},
                                              {"reads", reads},
                                              {"errors", errors},
                                              {"reads_per_second", static_cast<int>(reads / took)},
                                              {"p50_ms", at_share(0.5)},
                                              {"p99_ms", at_share(0.99)}}
                           .dump());
    // Success means that every client got through its setup and no read failed; slow replies alone
    // do not change the exit code.
    return held == clients && errors == 0 ? 0 : 1;
}
