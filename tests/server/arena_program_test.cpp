/*
 * Runs the real server program while fifty clients on their own threads attack one another, kills
 * it in the middle, starts it again on the same database, and checks that ranks 1 to 50 belong to
 * fifty different users. A thread uses its own Client, and the threads share the atomic counters
 * and the killed flag. Clients keep trying while the server is away, so it has to come back on the
 * same port. The ladder is read after the threads have joined.
 */
#include <atomic>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/net/network_transport.hpp"
#include "state/records/pvp_records.hpp"
#include "support/arena_forms.hpp"
#include "support/server_program.hpp"
#include "support/temp_folder.hpp"

namespace tv::server {
namespace {

namespace forms = arena_forms;
using namespace std::chrono_literals;

struct Client {
    NetworkTransport transport;
    std::string userID, token;

    HttpReply Get(const Form& form) { return Fetch(transport, {.url = forms::Get(form), .token = token}); }
    HttpReply Post(const char* script, const Form& form) {
        return Fetch(transport,
                     {.method = HttpRequest::Method::Post, .url = script, .token = token, .body = form.Body()});
    }
};

/// One attack as the phone makes it: an offer, a fight opened, a swap asked for. False when the server was away.
bool Attack(Client& client, std::mt19937& random, std::atomic<int>& swapped) {
    const HttpReply mine = client.Get(forms::Mine("GetUserPVP", client.userID));
    const HttpReply offer = client.Get(forms::Mine("GetCompetitor", client.userID).Add("refresh", 1));
    if (!mine.Ok() || !offer.Ok()) return false;
    // A body of "2" is no list of opponents, so there is nobody to fight. The server did answer,
    // so the attempt still counts.
    if (offer.body == "2") return true;
    const auto rank = std::stoi(ReadJson<PlayerInfomation>(mine.body).rank);
    const auto opponents = ReadJsonItems<PlayerInfomation>(offer.body);
    const HttpReply opened = client.Post(forms::kArena, forms::Mine("MakeBattle", client.userID));
    if (!opened.Ok()) return false;
    // The fight was not opened, so the energy is refilled for the next attempt. This too counts as
    // an attack, though it asks for no swap.
    if (opened.body == "0") return client.Post(forms::kArena, forms::Mine("ResetEnergy", client.userID)).Ok();
    const auto& opponent = opponents[random() % opponents.size()];
    const HttpReply swap = client.Post(forms::kArena, forms::ChangeRank(client.userID, rank, std::stoi(opponent.rank)));
    // Another client may have changed either rank since they were read, and then the server
    // refuses the swap. A swap whose reply is lost in the kill is not counted either, so swapped
    // holds the confirmed ones.
    if (swap.body == "1") ++swapped;
    return swap.Ok();
}

TEST(ArenaProgram, FiftyClientsSwappingRanksThroughAKillLeaveEveryRankHeldOnce) {
    TempFolder folder;
    const std::string db = (folder / "server.sqlite3").string();
    // Port 0 lets the system pick a free port. The number is read back and given to the second
    // start, because the clients keep the first address.
    auto program = std::make_unique<ServerProgram>(std::vector<std::string>{"--listen", "127.0.0.1:0", "--db", db});
    const unsigned short port = program->Port();
    ASSERT_NE(port, 0) << program->Errors();
    const std::string address = "http://127.0.0.1:" + std::to_string(port);

    constexpr int kClients = 50;
    std::vector<std::unique_ptr<Client>> clients;
    for (int i = 0; i < kClients; ++i) {
        // The client lives behind a pointer, so it stays in place when the vector grows.
        std::unique_ptr<Client> client(new Client{NetworkTransport({.server = address})});
        const std::string name = "climber " + std::to_string(i);
        const HttpReply signedIn =
            Fetch(client->transport, {.method = HttpRequest::Method::Post,
                                      .url = "/auth/sign-in",
                                      .body = Form().Add("name", name).Add("password", "a long password").Body()});
        ASSERT_TRUE(signedIn.Ok()) << signedIn.error;
        const auto reply = nlohmann::json::parse(signedIn.body);
        client->userID = reply["userID"];
        client->token = reply["token"];
        ASSERT_EQ(client->Post(forms::kAccount, forms::Create(client->userID, "Climber " + std::to_string(i))).body,
                  "1");
        clients.push_back(std::move(client));
    }

    std::atomic<int> swapsAsked{0}, swapped{0};
    std::atomic<bool> killed{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < kClients; ++i) {
        threads.emplace_back([&, i] {
            // Seeded by index, so a client draws the same numbers in every run, though the order
            // among threads still varies.
            std::mt19937 random(i);
            // The deadline ends the thread even if the server never comes back, so that join
            // cannot wait forever.
            const auto until = std::chrono::steady_clock::now() + 60s;
            // Each client goes on until it has attacked 12 times after the server came back.
            int after = 0;
            while (after < 12 && std::chrono::steady_clock::now() < until) {
                if (!Attack(*clients[i], random, swapped)) {
                    std::this_thread::sleep_for(20ms);
                    continue;
                }
                ++swapsAsked;
                if (killed) ++after;
            }
        });
    }
    // Waits for 150 finished attacks, three a client on average, so that the kill falls among
    // running requests.
    const auto waitUntil = std::chrono::steady_clock::now() + 30s;
    while (swapsAsked < 150 && std::chrono::steady_clock::now() < waitUntil) std::this_thread::sleep_for(1ms);
    // SIGKILL cannot be caught, so the program gets no chance to tidy up, and the ranks must
    // survive through what is already in the database. Exit waits for the process to end before
    // the port and the file are used again.
    program->Signal(SIGKILL);
    program->Exit();
    killed = true;
    program = std::make_unique<ServerProgram>(
        std::vector<std::string>{"--listen", "127.0.0.1:" + std::to_string(port), "--db", db});
    ASSERT_EQ(program->Port(), port) << program->Errors();
    for (std::thread& thread : threads) thread.join();

    // Asks for 100, more than the 50 that exist, so that a surplus record would show in the size.
    const HttpReply top = clients[0]->Get(Form::Action("GetTop").Add("count", 100));
    ASSERT_TRUE(top.Ok()) << top.error;
    const auto ranks = ReadJson<TopRank>(top.body).topRank;
    ASSERT_EQ(ranks.size(), static_cast<std::size_t>(kClients));
    std::set<std::string> users;
    for (int i = 0; i < kClients; ++i) {
        EXPECT_EQ(ranks[i].rank, std::to_string(i + 1));
        users.insert(ranks[i].idUser);
    }
    EXPECT_EQ(users.size(), static_cast<std::size_t>(kClients));
    // Twelve attacks a client after the restart make 600, besides the 150 before it. More than 200
    // confirmed swaps show that the ranks were really contested.
    EXPECT_GT(swapped, 200) << "the clients climbed";
    program->Signal(SIGTERM);
    EXPECT_EQ(program->Exit(), 0);
}

}  // namespace
}  // namespace tv::server
