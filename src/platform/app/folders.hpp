#pragma once

#include <filesystem>

namespace tv {

/// Where the player's own files go, by the XDG rules: `$XDG_DATA_HOME/tarkvale`, else `~/.local/share/tarkvale`.
std::filesystem::path UserDataFolder();
/// `$XDG_CONFIG_HOME/tarkvale`, else `~/.config/tarkvale`.
std::filesystem::path UserConfigFolder();

}  // namespace tv
