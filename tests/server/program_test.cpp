/*
 * Starts the server as a separate program and talks to it over real sockets. The first test goes
 * through the client's own network transport with TLS, the second checks which listening addresses
 * are refused, and the rest write raw HTTP to reach cases that a proper client would not produce.
 * Each server listens on port 0, so the system picks a free port, which the test then asks the
 * program for.
 */
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/net/form.hpp"
#include "platform/net/network_transport.hpp"
#include "server_test.hpp"
#include "support/server_program.hpp"
#include "support/sockets.hpp"
#include "support/temp_folder.hpp"

namespace tv::server {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::StartsWith;

HttpRequest SignInRequest(const std::string& name, const std::string& password) {
    return {.method = HttpRequest::Method::Post,
            .url = "/auth/sign-in",
            .body = Form().Add("name", name).Add("password", password).Body()};
}

TEST(ServerProgram, AnAccountMovesBetweenTwoClientsOverVerifiedTls) {
    TempFolder folder;
    Certificate certificate;
    ASSERT_TRUE(certificate.Make(folder.path()));
    ServerProgram program({"--listen", "127.0.0.1:0", "--db", (folder / "server.sqlite3").string(), "--cert",
                           certificate.cert, "--key", certificate.key});
    const unsigned short port = program.Port();
    ASSERT_NE(port, 0) << program.Errors();
    const std::string address = "https://127.0.0.1:" + std::to_string(port);

    // The server's own certificate is given as the authority file, which is what lets this client
    // verify it.
    NetworkTransport home({.server = address, .caFile = certificate.cert});
    const HttpReply first = Fetch(home, SignInRequest("traveller", "a long password"));
    ASSERT_TRUE(first.Ok()) << first.error;
    const auto signedIn = nlohmann::json::parse(first.body);
    const std::string userID = signedIn["userID"];
    const std::string upload = Form::Action("CreateUserData")
                                   .Add("userID", userID)
                                   .Add("DataJson", Account(77))
                                   .Add("VersionData", "1.0.0")
                                   .Body();
    const HttpReply made = Fetch(home, {.method = HttpRequest::Method::Post,
                                        .url = "/Tarkvale/SaveDataUser.php",
                                        .token = signedIn["token"],
                                        .body = upload});
    EXPECT_EQ(made.body, "1") << made.error;

    // The second client shares nothing with the first but the password, and it reaches the server
    // by name instead of by address, so the certificate must cover both.
    NetworkTransport away({.server = "https://localhost:" + std::to_string(port), .caFile = certificate.cert});
    const auto second = nlohmann::json::parse(Fetch(away, SignInRequest("traveller", "a long password")).body);
    EXPECT_EQ(second["userID"], userID);
    const std::string get = "/Tarkvale/SaveDataUser.php?" + Form::Action("GetUserData").Add("userID", userID).Query();
    const HttpReply fetched = Fetch(away, {.url = get, .token = second["token"]});
    EXPECT_EQ(fetched.body, Account(77)) << fetched.error;
    // The same query without a token is refused, so the read above succeeded through the sign-in
    // and not because accounts are open.
    EXPECT_EQ(Fetch(away, {.url = get}).error, "HTTP 401");

    // The system's authorities do not know this certificate.
    NetworkTransport stranger({.server = address});
    // The time needs no token, so only the certificate can make this fail. Status 0 means that no
    // HTTP reply was received at all.
    const HttpReply untrusted = Fetch(stranger, {.url = "/time"});
    EXPECT_FALSE(untrusted.Ok());
    EXPECT_EQ(untrusted.status, 0);

    program.Signal(SIGTERM);
    EXPECT_EQ(program.Exit(), 0);
}

TEST(ServerProgram, PlainHttpIsRefusedAwayFromLoopback) {
    TempFolder folder;
    const std::string db = (folder / "server.sqlite3").string();
    // This address listens on all interfaces and no certificate is given, so the program refuses
    // to start with exit code 1. The second one lacks its port, which is a bad argument and gives
    // exit code 2.
    ServerProgram open({"--listen", "0.0.0.0:0", "--db", db});
    EXPECT_EQ(open.Exit(), 1);
    EXPECT_THAT(open.Errors(), HasSubstr("loopback"));
    ServerProgram badListen({"--listen", "127.0.0.1", "--db", db});
    EXPECT_EQ(badListen.Exit(), 2);
}

/// A plain server on loopback with short time-outs.
class RunningServer : public testing::Test {
protected:
    // The program is already started by the member initialisers. A fatal failure here keeps the
    // test body from running against port 0.
    void SetUp() override { ASSERT_NE(port_, 0) << program_.Errors(); }

    // Opens a new connection for each request, so a connection that the server dropped cannot
    // affect the next exchange.
    std::string Exchange(const std::string& request) {
        const int fd = ConnectLoopback(port_);
        SendAll(fd, request);
        std::string reply = ReceiveAll(fd);
        close(fd);
        return reply;
    }
    // HTTP/1.1 keeps connections open by default, so the header asks the server to close after its
    // reply.
    void ExpectAnswering() {
        EXPECT_THAT(Exchange("GET /time HTTP/1.1\r\nConnection: close\r\n\r\n"), StartsWith("HTTP/1.1 200"));
    }

    TempFolder folder_;
    // The order of the members matters: the folder must exist before the program opens its
    // database there, and the program must run before its port can be read.
    ServerProgram program_{{"--listen", "127.0.0.1:0", "--db", (folder_ / "server.sqlite3").string(),
                            "--header-timeout", "1", "--body-timeout", "1", "--max-body", "4096"}};
    unsigned short port_ = program_.Port();
};

TEST_F(RunningServer, BadRequestsGet4xxAndTheServerAnswersOn) {
    struct Case {
        const char* what;
        std::string request;
        const char* status;
    };
    // The first oversized body is refused on its announced 5000 bytes alone, as none are sent and
    // the limit is 4096. The chunked one announces no total; its chunk size 1388 is hexadecimal
    // for 5000, so the server has to count while reading.
    const std::vector<Case> cases = {
        {"not HTTP", "HELLO THERE\r\n\r\n", "HTTP/1.1 400"},
        {"head too large", "GET /time HTTP/1.1\r\nX-Pad: " + std::string(20'000, 'x') + "\r\n\r\n", "HTTP/1.1 431"},
        {"body too large", "POST /auth/sign-in HTTP/1.1\r\nContent-Length: 5000\r\n\r\n", "HTTP/1.1 413"},
        {"body too large, in chunks",
         "POST /auth/sign-in HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n1388\r\n" + std::string(5000, 'x') +
             "\r\n0\r\n\r\n",
         "HTTP/1.1 413"},
        {"no token", "GET /Tarkvale/SaveDataUser.php?GetUserData&userID=1 HTTP/1.1\r\n\r\n", "HTTP/1.1 401"},
    };
    for (const Case& c : cases) {
        EXPECT_THAT(Exchange(c.request), StartsWith(c.status)) << c.what;
        ExpectAnswering();
    }
}

// One client never sends the empty line that ends the head, and the other announces 100 bytes of
// body but sends 5. They hit the header and the body time-out in turn, and both are closed without
// a reply.
TEST_F(RunningServer, SlowClientsAreCutOff) {
    const int head = ConnectLoopback(port_);
    SendAll(head, "GET /time HTTP/1.1\r\nHost: x\r\n");
    const int body = ConnectLoopback(port_);
    SendAll(body, "POST /auth/sign-in HTTP/1.1\r\nContent-Length: 100\r\n\r\nname=");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ReceiveAll(head), "");
    EXPECT_EQ(ReceiveAll(body), "");
    // Each time-out is one second, so 4 seconds leave room for a slow machine and still catch a
    // server that does not cut them off.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 4s) << "both were closed after their second";
    close(head);
    close(body);
    ExpectAnswering();
}

TEST_F(RunningServer, HoldsTwoHundredClientsAtOnceAndStopsCleanlyOnSigterm) {
    std::vector<int> clients;
    for (int i = 0; i < 200; ++i) clients.push_back(ConnectLoopback(port_));
    // Every request stays unfinished until all are open, so the server must hold them all at once.
    for (const int fd : clients) SendAll(fd, "GET /time HTTP/1.1\r\nHost: x\r\n");
    // The empty line completes each request. The header time-out of one second applies to these
    // clients too, so nothing slow may come between opening them and this loop.
    for (const int fd : clients) SendAll(fd, "\r\n");
    int answered = 0;
    for (const int fd : clients) {
        std::string reply;
        // The connections stay open after the reply, so its end is recognised by the first closing
        // brace of the JSON body. An empty read gives that client up, and it then counts as
        // unanswered.
        while (reply.find("}") == std::string::npos) {
            const std::string more = ReceiveAll(fd, 3s);
            if (more.empty()) break;
            reply += more;
        }
        answered += reply.starts_with("HTTP/1.1 200") ? 1 : 0;
    }
    EXPECT_EQ(answered, 200);

    program_.Signal(SIGTERM);
    // All 200 sockets are still open on this side, and they are closed only after the exit, so the
    // server has to end them itself.
    EXPECT_EQ(program_.Exit(3s), 0) << "idle keep-alive connections do not hold the stop up";
    EXPECT_THAT(program_.Output(), HasSubstr("Stopped"));
    for (const int fd : clients) close(fd);
}

}  // namespace
}  // namespace tv::server
