#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "server/wire.hpp"

namespace tv::server {

struct PictureOptions {
    /// The server's own pictures: `icon.png`, `plain-flag.png` and `bots/1.png` onwards. None served without it.
    std::filesystem::path folder;
    /// Flags named by two-letter country code, `fr.png`; `flags` in `folder` when empty.
    std::filesystem::path flags;
};

/// The arena's pictures, as PNG:
/// - `/Tarkvale/icon.png`: the default avatar;
/// - `/Ashgrove/Flags/NAME.png`: the flag of a country table's flag name, a plain flag where there is none;
/// - `/ID/picture`: a bot's avatar, one of the drawn set chosen by its 16-character id.
///
/// Files are read once and kept.
class Pictures {
public:
    explicit Pictures(PictureOptions options);

    /// None for a path that is not a picture's, or whose file is missing.
    std::optional<Response> Serve(std::string_view path);

    static constexpr std::size_t kMaxBytes = 512 * 1024;

private:
    std::optional<Response> File(const std::filesystem::path& file);

    PictureOptions options_;
    int botPictures_ = 0;
    std::mutex mutex_;
    std::map<std::filesystem::path, std::optional<std::string>> read_;
};

}  // namespace tv::server
