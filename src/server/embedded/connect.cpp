/*
 * Chooses the game's transport: the network one when an address is given, otherwise the embedded
 * server over a file in the data folder. The embedded path sets up the clock and zone first, then
 * builds the handler, then fills an empty arena. A failure on that path is logged and gives a null
 * pointer, which callers must expect.
 */
#include "server/embedded/connect.hpp"

#include <ctime>

#include <fmt/core.h>

#include "platform/core/log.hpp"
#include "platform/core/paths.hpp"
#include "platform/device/device.hpp"
#include "platform/net/network_transport.hpp"
#include "server/embedded/embedded.hpp"

namespace tv::server {
namespace {

/// Offline, the arena's days and its 21:00 are the player's own.
int LocalZoneOffset() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Includes daylight saving time as it stands now, and is read once: at UTC+2 the result is
    // 7200.
    return static_cast<int>(local.tm_gmtoff);
}

}  // namespace

std::unique_ptr<Transport> ConnectGameServer(const std::string& serverAddress, const std::filesystem::path& dataFolder,
                                             const std::string& caFile,
                                             std::function<std::chrono::system_clock::time_point()> now,
                                             std::function<std::vector<PlayerInfomation>()> ladder) {
    if (!serverAddress.empty()) {
        return std::make_unique<NetworkTransport>(NetworkOptions{.server = serverAddress, .caFile = caFile});
    }
    try {
        std::filesystem::create_directories(dataFolder);
        HandlerOptions options{.database = dataFolder / "game-server.sqlite3",
                               .arena = {.version = std::string(Device::Version()), .zoneOffset = LocalZoneOffset()},
                               .pictures = {.folder = ShareFolder() / "baked/server"}};
        // Without a caller's clock, options.now keeps the default of HandlerOptions.
        if (now) {
            // A clock that the caller sets (the lab's) keeps UTC.
            options.now = std::move(now);
            options.arena.zoneOffset = 0;
        }
        auto embedded = std::make_unique<EmbeddedTransport>(std::move(options));
        Handler& handler = embedded->handler();
        // The arena outlives the process in the file, so the ladder is asked for only while no
        // player is stored; later starts keep the stored ranks.
        if (ladder && handler.arena().Count() == 0) {
            std::vector<ArenaPlayer> players;
            for (const PlayerInfomation& record : ladder()) players.push_back(FromRecord(record));
            handler.arena().AddAll(players, handler.ArenaDaysNow());
        }
        return embedded;
    } catch (const std::exception& error) {
        Log::Write(fmt::format("The built-in game server cannot start, so the game plays offline: {}", error.what()));
        return nullptr;
    }
}

}  // namespace tv::server
