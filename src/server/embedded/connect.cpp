#include "server/embedded/connect.hpp"

#include <fmt/core.h>

#include "platform/core/log.hpp"
#include "platform/net/network_transport.hpp"
#include "server/embedded/embedded.hpp"

namespace tv::server {

std::unique_ptr<Transport> ConnectGameServer(const std::string& serverAddress, const std::filesystem::path& dataFolder,
                                             const std::string& caFile,
                                             std::function<std::chrono::system_clock::time_point()> now) {
    if (!serverAddress.empty()) {
        return std::make_unique<NetworkTransport>(NetworkOptions{.server = serverAddress, .caFile = caFile});
    }
    try {
        std::filesystem::create_directories(dataFolder);
        HandlerOptions options{.database = dataFolder / "game-server.sqlite3"};
        if (now) options.now = std::move(now);
        return std::make_unique<EmbeddedTransport>(std::move(options));
    } catch (const std::exception& error) {
        Log::Write(fmt::format("The built-in game server cannot start, so the game plays offline: {}", error.what()));
        return nullptr;
    }
}

}  // namespace tv::server
