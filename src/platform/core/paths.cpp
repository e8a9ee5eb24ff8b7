/*
 * Locates the data folder once, from the link to the running program.
 */
#include "platform/core/paths.hpp"

namespace tv {

const std::filesystem::path& ShareFolder() {
    static const std::filesystem::path folder = [] {
        std::error_code ignored;
        const auto programs = std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path();
        const auto inBuild = programs / "share/tarkvale";
        // Data beside the program wins; otherwise a program in `/usr/bin` uses
        // `/usr/share/tarkvale`.
        return std::filesystem::exists(inBuild, ignored) ? inBuild : programs.parent_path() / "share/tarkvale";
    }();
    return folder;
}

}  // namespace tv
