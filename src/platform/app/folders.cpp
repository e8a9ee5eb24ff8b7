#include "platform/app/folders.hpp"

#include <cstdlib>

namespace tv {
namespace {

/// An XDG variable counts only if it holds an absolute path.
std::filesystem::path XdgFolder(const char* variable, const char* fallbackBelowHome) {
    if (const char* value = std::getenv(variable); value && std::filesystem::path(value).is_absolute()) {
        return std::filesystem::path(value) / "tarkvale";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / fallbackBelowHome / "tarkvale";
}

}  // namespace

std::filesystem::path UserDataFolder() {
    return XdgFolder("XDG_DATA_HOME", ".local/share");
}

std::filesystem::path UserConfigFolder() {
    return XdgFolder("XDG_CONFIG_HOME", ".config");
}

}  // namespace tv
