// The arena's bot tool, for the people who run a game server: fills a run of ranks with generated bot players, and
// measures what the lobby's requests cost on a server of many players.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "platform/content/content.hpp"
#include "platform/content/reflect.hpp"
#include "platform/core/paths.hpp"
#include "platform/net/form.hpp"
#include "platform/net/network_transport.hpp"
#include "platform/scene/world.hpp"
#include "pvp/random_add_bot_pvp.hpp"
#include "server/handler.hpp"
#include "server/http_server.hpp"
#include "state/records/json.hpp"
#include "state/records/pvp_records.hpp"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The server's own main reads the same variable, so both processes must be started with the same
// value.
constexpr const char* kPassSetting = "TARKVALE_BOT_PASS";

/// A folder of the measured servers' files, removed at the end.
struct ScratchFolder {
    std::filesystem::path path;
    ScratchFolder() {
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string that
        // ends in them; afterwards it holds the folder's real name.
        std::string pattern = (std::filesystem::temp_directory_path() / "tarkvale-bots-XXXXXX").string();
        // Throwing here leaves no folder behind: a constructor that throws runs no destructor, and
        // none was made.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        path = pattern;
    }
    ~ScratchFolder() {
        // The overload with an error code keeps a failed removal from throwing, since an exception
        // leaving a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

/// Moves the transport on until the reply is in, without sleeping, so that what is measured is the request.
tv::HttpReply Fetch(tv::Transport& transport, tv::HttpRequest request) {
    // The callback writes here by reference, so the function must not return before the reply is
    // in; the loop below holds it until then.
    std::optional<tv::HttpReply> reply;
    transport.Send(std::move(request), [&](tv::HttpReply r) { reply = std::move(r); });
    while (!reply) transport.Poll();
    return *reply;
}

/// `CreateUserPVPData` for a generated bot, fields in the wire's order.
tv::Form UploadForm(const tv::PlayerInfomation& bot) {
    // `power` is text in the record and goes out as a number, so std::stoi throws when the text
    // does not begin with one. `isBoss` is 1 for these bots, where MeasureArena sets "0" for its
    // signed-in player.
    return tv::Form::Action("CreateUserPVPData")
        .Add("idUser", bot.idUser)
        .Add("name", bot.name)
        .Add("avatar", bot.avatar)
        .Add("country", bot.country)
        .Add("power", std::stoi(bot.power))
        .Add("infoPlayer", bot.infoPlayer)
        .Add("teamFormation", bot.teamFormation)
        .Add("pvpHistory", "")
        .Add("rankReward", "")
        .Add("timeZone", "")
        .Add("competitor", "")
        .Add("energy", 5)
        .Add("isBoss", 1)
        .Add("version", bot.version);
}

/// The data assets of the heroes and legend soldiers, from the game's content.
void LoadAssets(tv::RandomAddBotPVP& generator) {
    for (int id = 90001; id <= 90007; ++id) {
        generator.datableHeroes.push_back(*tv::LoadAsset<tv::HeroItemBase>("data/heroes/" + std::to_string(id)));
    }
    // Family and type make the asset's number: 61 and 5 give 61 * 1000 + 5 = 61005. Three families
    // of five types add fifteen soldiers, family by family.
    for (const int family : {61, 62, 63}) {
        for (int type = 1; type <= 5; ++type) {
            const std::string path = "data/soldiers/" + std::to_string(family * 1000 + type);
            generator.datableSoldieres.push_back(*tv::LoadAsset<tv::SoldierItemBase>(path));
        }
    }
}

/// One bot per rank, each id asked for after the last one came; the uploads run on behind the id requests.
int Upload(const std::string& server, const std::string& caFile, int rank, int count, const std::string& host) {
    const char* setting = std::getenv(kPassSetting);
    std::string typed;
    // Takes one whole line without its newline, so spaces inside the phrase count. Empty input
    // cannot match, because an empty setting is refused below as well.
    std::getline(std::cin, typed);
    // A wrong pass phrase does nothing and says nothing.
    if (!setting || !*setting || typed != setting) return 1;

    // `world` is built on `content`, so it is declared second and destroyed first.
    tv::Content content(tv::ContentFolder());
    tv::World world(content, 1);
    tv::RandomAddBotPVP generator;
    generator.pictureHost = host;
    generator.version = TARKVALE_VERSION;
    LoadAssets(generator);

    tv::NetworkTransport transport({.server = server, .caFile = caFile});
    // `uploading` counts the replies still awaited and `made` those that came back Ok. The reply
    // callbacks change both by reference, which is why the loop at the end waits for `uploading`
    // to reach 0 before these locals go.
    int uploading = 0, made = 0;
    for (int i = 0; i < count; ++i) {
        // Fetch polls the same transport that carries the uploads, so replies to earlier bots can
        // be handled while this id is awaited.
        const tv::HttpReply reply =
            Fetch(transport, {.url = "/Tarkvale/InsertBotPVP.php?GetAvatarBot", .token = typed});
        const std::string id = tv::RandomAddBotPVP::BotIdOf(reply.body);
        // A failed id skips its rank and the loop goes on; later ranks do not move up. With --rank
        // 100 --count 3 and the second id missing, bots are made for ranks 100 and 102.
        if (!reply.Ok() || id.empty()) {
            fmt::print(stderr, "rank {}: no bot id: {} {}\n", rank + i, reply.error, reply.body.substr(0, 80));
            continue;
        }
        const tv::PlayerInfomation bot = generator.DemoUploadInfoPVP(tv::BandOfRank(rank + i), id);
        // Counted before the send, so the number is already right whenever the callback runs.
        ++uploading;
        // The callback takes rank and name by value, because `i` has moved on and `bot` is gone by
        // the time the reply comes.
        transport.Send({.method = tv::HttpRequest::Method::Post,
                        .url = "/Tarkvale/SaveDataUser.php",
                        .token = typed,
                        .body = UploadForm(bot).Body()},
                       [&, rank = rank + i, name = bot.name](tv::HttpReply done) {
                           --uploading;
                           if (done.Ok()) ++made;
                           fmt::print("rank {}: {} {}\n", rank, name, done.Ok() ? done.body : done.error);
                       });
    }
    // Nothing is timed here, so unlike Fetch this loop sleeps between polls and does not keep a
    // core busy.
    while (uploading > 0) {
        transport.Poll();
        std::this_thread::sleep_for(1ms);
    }
    fmt::print("{} of {} bots uploaded\n", made, count);
    // Ranks that failed do not change the exit code; the counts printed above tell of them.
    return 0;
}

/// Milliseconds that the lobby's three requests take together, the median of `rounds`.
double LobbyMilliseconds(tv::Transport& transport, const std::string& userID, const std::string& token, int rounds) {
    // The token goes with each request, and the form's fields go into the URL, since these are
    // reads without a body.
    const auto get = [&](tv::Form form) {
        return Fetch(transport, {.url = "/Tarkvale/PVPController.php?" + form.Query(), .token = token});
    };
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        // `refresh` is 0 in even rounds and 1 in odd ones, so the median covers both kinds of
        // request. The requests run one after another, and && stops at the first that fails.
        const bool ok = get(tv::Form::Action("GetCompetitor").Add("userID", userID).Add("refresh", i % 2)).Ok() &&
                        get(tv::Form::Action("GetUserPVP").Add("userID", userID)).Ok() &&
                        get(tv::Form::Action("HistoryUser").Add("userID", userID)).Ok();
        // A failed request could return early and pull the median down, so it ends the measurement
        // instead of being counted.
        if (!ok) throw std::runtime_error("a lobby request failed");
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::ranges::sort(times);
    // With an even number of rounds this is the upper of the two middle values: of 200 sorted
    // times, the one at index 100. A few slow rounds barely move it, as they would an average.
    return times[times.size() / 2];
}

/// A server over a fresh file in `folder` with `players` in its arena, the last of them a signed-in player with a
/// full history; the lobby's time for that player.
double MeasureArena(const std::filesystem::path& folder, int players, int rounds) {
    // The player count is in the file's name, so the arenas of 200 and 20000 players do not share
    // a database in the one folder.
    tv::server::Handler handler({.database = folder / fmt::format("arena-{}.sqlite3", players),
                                 .passwordCost = tv::server::PasswordCost::Least()});
    tv::RandomAddBotPVP generator(7);
    std::vector<tv::server::ArenaPlayer> bots;
    // Stops one short of `players`, leaving the last rank to the measured player: 200 players
    // means 199 bots and then the player for rank 200.
    for (int rank = 1; rank < players; ++rank) {
        // Padding with zeros gives ids of one width that differ by rank; rank 12 becomes
        // 0000000000000012.
        auto record = generator.DemoUploadInfoPVP(tv::BandOfRank(rank), fmt::format("{:016}", rank));
        bots.push_back(tv::server::FromRecord(record));
    }
    // Read once and used for both additions, so the bots and the player are entered under the same
    // days even if the day turns in between.
    const auto days = handler.ArenaDaysNow();
    // The bots go straight into the arena before the server runs, so filling it costs no requests.
    handler.arena().AddAll(bots, days);

    tv::server::HttpServer server(handler, {.threads = 2});
    // Run blocks, so it gets a thread of its own while this one plays the client over loopback.
    std::thread serving([&] { server.Run(); });
    tv::NetworkTransport transport({.server = fmt::format("http://127.0.0.1:{}", server.Port())});
    const auto signIn = nlohmann::json::parse(
        Fetch(transport, {.method = tv::HttpRequest::Method::Post,
                          .url = "/auth/sign-in",
                          .body = tv::Form().Add("name", "measurer").Add("password", "a long password").Body()})
            .body);
    // The account is made over HTTP like any player's; the later requests need both its id and its
    // token.
    const std::string userID = signIn["userID"], token = signIn["token"];
    tv::PlayerInfomation me = generator.DemoUploadInfoPVP(tv::BandOfRank(players), "0");
    // The generated record takes the account's id in place of "0", so that the token and the arena
    // record belong to the same player.
    me.idUser = userID;
    me.isBoss = "0";
    handler.arena().Add(tv::server::FromRecord(me), days);
    // A full history: twenty fights, lost.
    for (int i = 0; i < tv::server::Arena::kHistoryKept; ++i) {
        const auto post = [&](tv::Form form) {
            return Fetch(transport, {.method = tv::HttpRequest::Method::Post,
                                     .url = "/Tarkvale/PVPController.php",
                                     .token = token,
                                     .body = form.Body()});
        };
        // A new offer is asked for before each fight, and its first competitor becomes the
        // opponent; at(0) throws when the offer is empty.
        const tv::HttpReply offer =
            Fetch(transport, {.url = "/Tarkvale/PVPController.php?" +
                                     tv::Form::Action("GetCompetitor").Add("userID", userID).Add("refresh", 1).Query(),
                              .token = token});
        const int opponent = std::stoi(tv::ReadJsonItems<tv::PlayerInfomation>(offer.body).at(0).rank);
        // Energy is refilled before each battle, so that a run of fights does not exhaust it. The
        // controller answers "1" when it accepts; any other body ends the measurement.
        if (post(tv::Form::Action("ResetEnergy").Add("userID", userID)).body != "1" ||
            post(tv::Form::Action("MakeBattle").Add("userID", userID)).body != "1") {
            throw std::runtime_error("the measured player cannot fight");
        }
        // One formation serves as both teams, since the fights only have to fill the history and
        // are not played.
        const auto team = tv::WriteJson(tv::PVPFormationHistory({"90001"}, {1}));
        post(tv::Form::Action("UpdateHistoryUser")
                 .Add("userID", userID)
                 .Add("rankUser", players)
                 .Add("avatarOpponent", "")
                 .Add("nameOpponent", "x")
                 .Add("rankOpponent", opponent)
                 .Add("powerOpponent", 1)
                 .Add("countryOpponent", "")
                 .Add("myTeam", team)
                 .Add("yourTeam", team)
                 .Add("victory", -1)
                 .Add("isAttack", 1));
    }
    // The result is dropped: these rounds only get the connection and the server past their first
    // requests before timing begins.
    LobbyMilliseconds(transport, userID, token, 20);  // warm
    const double milliseconds = LobbyMilliseconds(transport, userID, token, rounds);
    // Stop lets Run return, and the join has to follow before `server` goes, because the thread
    // uses it by reference. Destroying a thread that was not joined would end the program.
    server.Stop();
    serving.join();
    return milliseconds;
}

int Bench(int many, int few, int rounds) {
    // Outlives both measurements, so the files are removed only after the two servers are gone.
    ScratchFolder folder;
    const double small = MeasureArena(folder.path, few, rounds);
    const double large = MeasureArena(folder.path, many, rounds);
    fmt::print("lobby (GetCompetitor, GetUserPVP, HistoryUser), median of {} rounds on loopback:\n", rounds);
    // The last figure is large over small: 2 ms against 3 ms prints 1.50 x. Near 1 means the
    // lobby's cost hardly grows with the number of players.
    fmt::print("  {:>6} players: {:.3f} ms\n  {:>6} players: {:.3f} ms  ({:.2f} x)\n", few, small, many, large,
               large / small);
    // The same figures as one line of JSON for scripts; doubled braces print as single ones.
    fmt::print("{{\"players\": {}, \"ms\": {:.3f}, \"players_few\": {}, \"ms_few\": {:.3f}}}\n", many, large, few,
               small);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Tarkvale's arena bots: fills the game server's ranks with bot players.", "tarkvale-bots");
    // Exactly one subcommand must be given, so after parsing, anything that is not `upload` is
    // `bench`.
    app.require_subcommand(1);

    auto* upload = app.add_subcommand(
        "upload",
        "Makes one bot per rank from --rank on; the pass phrase is read from standard input and must "
        "match TARKVALE_BOT_PASS here and on the server");
    std::string server, caFile, host = tv::RandomAddBotPVP::kPictureHost;
    int rank = 0, count = 0;
    upload->add_option("--server", server, "The game server's URL")->required();
    upload->add_option("--ca", caFile, "Certificates to trust, in PEM")->check(CLI::ExistingFile);
    upload->add_option("--rank", rank, "The first rank the bots are made for")->required()->check(CLI::PositiveNumber);
    // Zero is allowed and uploads nothing, while the first rank must be at least 1.
    upload->add_option("--count", count, "How many bots")->required()->check(CLI::NonNegativeNumber);
    upload->add_option("--picture-host", host, "The host that serves the bots' pictures")->capture_default_str();

    auto* bench = app.add_subcommand("bench", "Times the lobby's three requests on servers of two sizes");
    int many = 20000, few = 200, rounds = 200;
    bench->add_option("--players", many, "Players of the large server")->capture_default_str();
    bench->add_option("--few", few, "Players of the small one")->capture_default_str();
    bench->add_option("--rounds", rounds, "Lobby loads timed on each")->capture_default_str();
    // This macro returns from main itself on a bad option or on --help, so nothing below runs
    // then.
    CLI11_PARSE(app, argc, argv);

    try {
        if (*upload) return Upload(server, caFile, rank, count, host);
        return Bench(many, few, rounds);
    } catch (const std::exception& error) {
        fmt::print(stderr, "tarkvale-bots: {}\n", error.what());
        return 1;
    }
}
