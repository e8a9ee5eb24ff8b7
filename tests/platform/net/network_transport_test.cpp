/*
 * Checks the transport that sends HTTP requests over the network, against small servers on this
 * machine that give a prepared answer. Fetch makes the callback style usable in a test: it sends
 * one request and then polls until the reply is delivered. Failures come back as the error text of
 * a reply, whether the server, the time limit or the transport's own rules caused them.
 */
#include "platform/net/network_transport.hpp"

#include <optional>
#include <thread>

#include <gmock/gmock.h>

#include "support/sockets.hpp"

namespace tv {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

HttpReply Fetch(NetworkTransport& transport, HttpRequest request) {
    std::optional<HttpReply> reply;
    transport.Send(std::move(request), [&](HttpReply r) { reply = std::move(r); });
    EXPECT_FALSE(reply) << "never from inside Send";
    // The limit is far above the 500 ms timeout of At, so a transport that loses a reply fails the
    // test instead of hanging it.
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (!reply && std::chrono::steady_clock::now() < until) {
        transport.Poll();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(transport.Pending(), 0);
    return reply.value_or(HttpReply{.error = "the test gave up"});
}

// The length is counted from the body, so the client knows where the reply ends, and the
// connection is announced as closing after it.
std::string Canned(const std::string& status, const std::string& body) {
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

NetworkOptions At(const CannedServer& server) {
    return {.server = "http://127.0.0.1:" + std::to_string(server.Port()), .timeout = 500ms, .maxReplyBytes = 64};
}

TEST(NetworkTransport, A2xxReplyIsTheTextAndAnythingElseAnError) {
    const CannedServer ok(Canned("200 OK", "1")), missing(Canned("404 Not Found", "no")),
        huge(Canned("200 OK", std::string(65, 'x')));
    NetworkTransport toOk(At(ok)), toMissing(At(missing)), toHuge(At(huge));

    const HttpReply fine = Fetch(toOk, {.method = HttpRequest::Method::Post, .url = "/x", .body = "a=1"});
    EXPECT_TRUE(fine.Ok()) << fine.error;
    EXPECT_EQ(fine.body, "1");
    const HttpReply refused = Fetch(toMissing, {.url = "/x"});
    EXPECT_EQ(refused.error, "HTTP 404");
    // The status is kept beside the error, so a caller can tell a refusal by the server from a
    // failed connection, which has status 0.
    EXPECT_EQ(refused.status, 404);
    EXPECT_EQ(Fetch(toHuge, {.url = "/x"}).error, "the reply is too large");
}

TEST(NetworkTransport, ASilentServerTimesOut) {
    const CannedServer silent("");
    NetworkTransport transport(At(silent));
    const auto start = std::chrono::steady_clock::now();
    const HttpReply reply = Fetch(transport, {.url = "/x"});
    EXPECT_THAT(reply.error, HasSubstr("timed out"));
    EXPECT_EQ(reply.status, 0);
    // The transport has to give up by its own timeout, well before Fetch would.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
}

TEST(NetworkTransport, RefusesWhatItMustNotAsk) {
    NetworkTransport none({});
    EXPECT_EQ(Fetch(none, {.url = "/x"}).error, "no game server is set");
    // Full addresses are refused too: plain http to another host, a scheme other than http, and
    // text that is no address. Fetch also makes sure that such a refusal arrives through Poll.
    for (const char* url : {"http://example.com/x", "ftp://127.0.0.1/x", "no address"}) {
        EXPECT_FALSE(Fetch(none, {.url = url}).Ok()) << url;
    }
    // The servers made by At use plain http as well, but they are on 127.0.0.1.
    NetworkTransport clear({.server = "http://play.example.org"});
    EXPECT_THAT(Fetch(clear, {.url = "/x", .token = "t"}).error, HasSubstr("loopback"));
}

}  // namespace
}  // namespace tv
