#pragma once

#include <filesystem>

namespace tv {

/// The folder of the game's read-only data, found from the running program's own place.
const std::filesystem::path& ShareFolder();

/// YAML, SVG and recipes as they are written.
inline std::filesystem::path ContentFolder() {
    return ShareFolder() / "content";
}

/// What the build made of them.
inline std::filesystem::path BakedFolder() {
    return ShareFolder() / "baked";
}

}  // namespace tv
