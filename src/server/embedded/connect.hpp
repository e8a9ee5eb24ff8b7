#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/transport.hpp"
#include "state/records/pvp_records.hpp"

namespace tv::server {

/// The game's way to its server: over the network when an address is set, otherwise the embedded server over
/// `game-server.sqlite3` in the data folder. None, with a log line, when that file cannot be opened. The embedded
/// server tells the time by `now` when it is given, as the lab does with the game's own set clock. An embedded
/// server whose arena is empty is filled with the players of `ladder`, best first, so that the arena can be played
/// offline.
std::unique_ptr<Transport> ConnectGameServer(const std::string& serverAddress, const std::filesystem::path& dataFolder,
                                             const std::string& caFile = {},
                                             std::function<std::chrono::system_clock::time_point()> now = {},
                                             std::function<std::vector<PlayerInfomation>()> ladder = {});

}  // namespace tv::server
