#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/transport.hpp"

namespace tv {

class World;
struct Settings;

/// How the program was started: a world service.
struct Launch {
    std::filesystem::path dataFolder;  ///< The player's saves and screenshots.
    std::string server;                ///< The game server's address; empty for the one built in.
    bool fullscreen = false;           ///< For this run, whatever the settings say.
    /// Makes the way to the game server, the network's or the built-in one. Without it the game plays offline.
    std::function<std::unique_ptr<Transport>()> connect;
};

/// Gives `world` what the game needs of the program: the launch, the settings, the texts in the settings' language
/// or else the device's, the save store of the data folder, the obscuring under the settings' key, and the web client
/// over `launch.connect` (offline without it). The key of the texts that says why the game cannot start (a second
/// game on the same data folder); empty when all is there.
std::string PrepareGameWorld(World& world, const Launch& launch, Settings settings);

/// Opens the window and plays the boot scene `loadingFirst`, if content has one, until the player quits. Reads the
/// settings at the start and keeps the window's size and fullscreen in them at the end. Gives the program's exit code.
int PlayGame(const Launch& launch);

}  // namespace tv
