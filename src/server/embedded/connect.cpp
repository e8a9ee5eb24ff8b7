#include "server/embedded/connect.hpp"

#include <fmt/core.h>

#include "platform/core/log.hpp"
#include "platform/net/network_transport.hpp"
#include "server/embedded/embedded.hpp"

namespace tv::server {

std::unique_ptr<Transport> ConnectGameServer(const std::string& serverAddress, const std::filesystem::path& dataFolder,
                                             const std::string& caFile) {
    if (!serverAddress.empty()) {
        return std::make_unique<NetworkTransport>(NetworkOptions{.server = serverAddress, .caFile = caFile});
    }
    try {
        std::filesystem::create_directories(dataFolder);
        return std::make_unique<EmbeddedTransport>(HandlerOptions{.database = dataFolder / "game-server.sqlite3"});
    } catch (const std::exception& error) {
        Log::Write(fmt::format("The built-in game server cannot start, so the game plays offline: {}", error.what()));
        return nullptr;
    }
}

}  // namespace tv::server
