/*
 * Turns request paths into PNG replies. The constructor counts the numbered bot pictures, `Serve`
 * picks a file from the path, and `File` reads it through a cache shared by all threads under a
 * mutex.
 */
#include "server/pictures.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "state/records/country_table.hpp"

namespace tv::server {
namespace {

constexpr std::string_view kAvatarPath = "/Tarkvale/icon.png";
constexpr std::string_view kFlagsPath = "/Ashgrove/Flags/";
constexpr std::string_view kBotPictureEnd = "/picture";
constexpr std::size_t kBotIdLength = 16;

bool IsLowerWord(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

/// FNV-1a: the same id always gets the same picture.
std::uint32_t Hash(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

}  // namespace

Pictures::Pictures(PictureOptions options) : options_(std::move(options)) {
    if (options_.flags.empty()) options_.flags = options_.folder / "flags";
    std::error_code error;
    // Counting stops at the first gap: with 1.png, 2.png and 4.png the count is 2.
    while (!options_.folder.empty() &&
           std::filesystem::exists(options_.folder / "bots" / (std::to_string(botPictures_ + 1) + ".png"), error)) {
        ++botPictures_;
    }
}

std::optional<Response> Pictures::Serve(std::string_view path) {
    if (path == kAvatarPath) return File(options_.folder / "icon.png");
    if (path.starts_with(kFlagsPath) && path.ends_with(".png")) {
        // Cuts out what lies between the prefix and ".png": "/Ashgrove/Flags/France.png" gives
        // "France".
        const std::string_view name = path.substr(kFlagsPath.size(), path.size() - kFlagsPath.size() - 4);
        const auto code = CountryTable::CodeOfFlag(name);
        // A name not in the table is no picture at all; a known one without a file falls back to
        // the plain flag.
        if (!code) return std::nullopt;
        if (auto flag = File(options_.flags / (std::string(*code) + ".png"))) return flag;
        return File(options_.folder / "plain-flag.png");
    }
    if (path.size() == 1 + kBotIdLength + kBotPictureEnd.size() && path.ends_with(kBotPictureEnd) && botPictures_ > 0) {
        const std::string_view id = path.substr(1, kBotIdLength);
        if (!IsLowerWord(id)) return std::nullopt;
        // The remainder starts at 0 and the files at 1: with 5 pictures the index runs from 1 to
        // 5.
        const int index = static_cast<int>(Hash(id) % static_cast<std::uint32_t>(botPictures_)) + 1;
        return File(options_.folder / "bots" / (std::to_string(index) + ".png"));
    }
    return std::nullopt;
}

std::optional<Response> Pictures::File(const std::filesystem::path& file) {
    const std::lock_guard lock(mutex_);
    // A missing, empty or oversized file is remembered too, as an entry without a value, so one
    // added later is not noticed by this object.
    auto [entry, added] = read_.try_emplace(file);
    if (added) {
        std::ifstream in(file, std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), {}};
        if (in.good() || in.eof()) {
            if (!bytes.empty() && bytes.size() <= kMaxBytes) entry->second = std::move(bytes);
        }
    }
    if (!entry->second) return std::nullopt;
    return Response{.contentType = "image/png", .body = *entry->second};
}

}  // namespace tv::server
