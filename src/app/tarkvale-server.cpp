// The game server for players who play together: one SQLite file, served over HTTPS.

#include <cstdio>
#include <cstdlib>
#include <exception>

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <sys/resource.h>

#include "platform/core/paths.hpp"
#include "server/handler.hpp"
#include "server/http_server.hpp"

namespace {

/// Splits `HOST:PORT`, where an IPv6 host stands in brackets.
bool SplitListen(const std::string& text, tv::server::ServerOptions& options) {
    // The last colon is the separator, since an IPv6 host has colons of its own: [::1]:8080 splits
    // into [::1] and 8080, and the brackets then come off to leave ::1.
    const auto colon = text.rfind(':');
    // A colon in first place would mean an empty host, so :8080 is refused; that also lets front()
    // and back() below rely on at least one character.
    if (colon == std::string::npos || colon == 0) return false;
    std::string host = text.substr(0, colon);
    if (host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    int port = 0;
    try {
        std::size_t used = 0;
        // std::stoi stops quietly at the first character that is no digit, so the count it used is
        // compared with the length: 80x uses 2 of 3 and is refused. An empty or huge port throws
        // and is refused too.
        port = std::stoi(text.substr(colon + 1), &used);
        if (used != text.size() - colon - 1) return false;
    } catch (const std::exception&) {
        return false;
    }
    if (port < 0 || port > 65535) return false;
    // `options` is written only after every check has passed, so a refused text leaves it as it
    // was.
    options.host = host;
    options.port = static_cast<unsigned short>(port);
    return true;
}

/// Many clients at once need many descriptors.
void RaiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        // A process may raise its soft limit up to the hard one without privileges. If the call
        // fails, the server simply runs on with the old limit.
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app(
        "Tarkvale's game server: accounts, the time, the leaderboard and the arena, for players on other machines.");
    std::string listen, database, certificate, key;
    int threads = 4, headerTimeout = 10, bodyTimeout = 30;
    std::size_t maxBody = 1024 * 1024;
    app.add_option("--listen", listen, "HOST:PORT to listen on; port 0 takes a free one")->required();
    app.add_option("--db", database, "The SQLite file of the accounts; made when missing")->required();
    app.add_option("--cert", certificate, "Certificate chain in PEM, for HTTPS")->check(CLI::ExistingFile);
    app.add_option("--key", key, "Its private key in PEM")->check(CLI::ExistingFile);
    app.add_option("--threads", threads, "Threads that serve requests")->check(CLI::Range(1, 64));
    app.add_option("--header-timeout", headerTimeout, "Seconds for a request's head to arrive, and to stay idle")
        ->check(CLI::Range(1, 3600));
    app.add_option("--body-timeout", bodyTimeout, "Seconds for a body to arrive and a reply to be taken")
        ->check(CLI::Range(1, 3600));
    // From 1 KiB to 64 MiB, as 64 << 20 is 67108864 bytes; the default is 1 MiB.
    app.add_option("--max-body", maxBody, "Bytes a request's body may have")->check(CLI::Range(1024, 64 << 20));
    std::string pictures = (tv::ShareFolder() / "baked/server").string(), flags;
    std::string arenaVersion = TARKVALE_VERSION, closedMessage;
    int zoneOffset = 0;
    app.add_option("--pictures", pictures, "The folder of the arena's own pictures")->capture_default_str();
    app.add_option("--flags", flags,
                   "The folder of the country flags, named by two-letter code; flags/ of the "
                   "pictures by default");
    app.add_option("--arena-version", arenaVersion, "The app version that may enter the arena")->capture_default_str();
    app.add_option("--arena-closed", closedMessage, "Closes the arena with this message");
    // Fourteen hours either way, or 50400 seconds; negative values lie west of UTC.
    app.add_option("--zone-offset", zoneOffset, "Seconds east of UTC where the arena's days and 21:00 are counted")
        ->check(CLI::Range(-14 * 3600, 14 * 3600));
    app.footer("The bot tool's pass phrase is read from TARKVALE_BOT_PASS; without it no bot can be uploaded.");
    CLI11_PARSE(app, argc, argv);

    // Host and port are not set here; SplitListen fills them in from --listen.
    tv::server::ServerOptions options{
        .certificate = certificate,
        .key = key,
        .maxBodyBytes = maxBody,
        .headerTimeout = std::chrono::seconds(headerTimeout),
        .bodyTimeout = std::chrono::seconds(bodyTimeout),
        .threads = threads,
    };
    if (!SplitListen(listen, options)) {
        fmt::print(stderr, "--listen takes HOST:PORT, such as 127.0.0.1:8080, not {}\n", listen);
        // A malformed address exits with 2, a server that fails to start or run with 1.
        return 2;
    }
    // Done before the server is made, so its sockets already fall under the higher limit.
    RaiseDescriptorLimit();
    try {
        // getenv gives null when the variable is unset, and a std::string must not be built from
        // null, so that case becomes an empty phrase.
        const char* botPass = std::getenv("TARKVALE_BOT_PASS");
        tv::server::Handler handler({.database = database,
                                     .arena = {.botPass = botPass ? botPass : "",
                                               .version = arenaVersion,
                                               .closedMessage = closedMessage,
                                               .zoneOffset = zoneOffset},
                                     .pictures = {.folder = pictures, .flags = flags}});
        // The server works through `handler`, which is declared first and therefore outlives it.
        tv::server::HttpServer server(handler, options);
        // Prints the server's own port, not the option's, because --listen with port 0 only gets
        // its real number once the server is made.
        fmt::print("Listening on {}://{}:{}\n", certificate.empty() ? "http" : "https", options.host, server.Port());
        // Output to a pipe or file is buffered and Run blocks, so without the flush a script
        // waiting for this line would not see it.
        std::fflush(stdout);
        server.Run();
        fmt::print("Stopped\n");
    } catch (const std::exception& error) {
        fmt::print(stderr, "tarkvale-server: {}\n", error.what());
        return 1;
    }
    return 0;
}
