#include "server/embedded/connect.hpp"

#include "platform/net/network_transport.hpp"
#include "server/embedded/embedded.hpp"

namespace tv::server {

std::unique_ptr<Transport> ConnectGameServer(const std::string& serverAddress, const std::filesystem::path& dataFolder,
                                             const std::string& caFile) {
    if (!serverAddress.empty()) {
        return std::make_unique<NetworkTransport>(NetworkOptions{.server = serverAddress, .caFile = caFile});
    }
    return std::make_unique<EmbeddedTransport>(HandlerOptions{.database = dataFolder / "game-server.sqlite3"});
}

}  // namespace tv::server
