// The game.

#include <CLI/CLI.hpp>

#include "platform/app/folders.hpp"
#include "platform/app/game.hpp"
#include "pvp/random_add_bot_pvp.hpp"
#include "server/embedded/connect.hpp"

int main(int argc, char** argv) {
    // The data folder is set before the options are added, so that --help can show it as the
    // default.
    tv::Launch launch{.dataFolder = tv::UserDataFolder()};
    CLI::App cli{"Tarkvale: hold the castle against the waves.", "tarkvale"};
    cli.add_option("--data-dir", launch.dataFolder, "Where saves and screenshots go")->capture_default_str();
    cli.add_option("--server", launch.server, "The game server's URL; without one the game plays offline");
    cli.add_flag("--fullscreen", launch.fullscreen, "Cover the whole screen (F11 switches)");
    cli.set_version_flag("--version", TARKVALE_VERSION);
    CLI11_PARSE(cli, argc, argv);
    // Captures `launch` by reference and reads the server and folder only when called, after
    // parsing. A copy of `launch` would still refer to this one, which lives until PlayGame
    // returns.
    launch.connect = [&launch] {
        return tv::server::ConnectGameServer(launch.server, launch.dataFolder, {}, {}, [] { return tv::MakeLadder(); });
    };
    return tv::PlayGame(launch);
}
