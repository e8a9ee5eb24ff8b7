/*
 * Carries the player's choices between a JSON file and the `Settings` struct. Loading starts from
 * the struct's defaults and lays the file's values over them one by one through `Take`, so a bad
 * value costs only itself, while a file that is no JSON object leaves all the defaults. Saving
 * writes the same keys back from the fields. A key has to keep its name and type on both sides, or
 * that choice is lost at the next start.
 */
#include "platform/app/settings.hpp"

#include <fstream>

#include <fmt/format.h>
#include <fmt/std.h>
#include <nlohmann/json.hpp>

#include "platform/app/folders.hpp"
#include "platform/core/log.hpp"
#include "platform/device/device.hpp"

namespace tv {
namespace {

using Json = nlohmann::ordered_json;

// Width, then height, as lower limits; the one upper limit serves both. The limits themselves are
// allowed.
constexpr float kSmallestWindow[] = {480.f, 320.f}, kLargestWindow = 16384.f;

/// Reads one value, if it is there and `valid` takes it.
template <class T, class Valid>
void Take(const Json& settings, const char* key, T& out, const std::filesystem::path& file, Valid&& valid) {
    const auto found = settings.find(key);
    // An absent key is not damage: `out` keeps its default and nothing is logged.
    if (found == settings.end()) return;
    try {
        T value = found->template get<T>();
        if (valid(value)) {
            out = std::move(value);
            return;
        }
    } catch (const Json::exception&) {
    }
    // Reached by a value of the wrong type, whose `get` throws, and by one that `valid` refuses. A
    // `windowWidth` of 200 is under 480, so the width stays 1136, while the height is still judged
    // on its own.
    Log::Write(fmt::format("{}: '{}' holds {}, kept the default", file, key, found->dump()));
}

bool InRange(float value, float low, float high) {
    return value >= low && value <= high;
}

}  // namespace

Settings Settings::Load(const std::filesystem::path& file) {
    Settings settings;
    std::error_code error;
    std::ifstream in;
    // The check keeps a folder of that name from being opened as a stream; it then counts as no
    // settings yet.
    if (std::filesystem::is_regular_file(file, error)) in.open(file);
    if (!in.is_open()) {
        Log::Write(fmt::format("No settings in {} yet: playing with the defaults", file));
        return settings;
    }
    // With `false` the parser does not throw on bad text but gives a discarded value, which the
    // next line tests. An empty file ends there too.
    const Json json = Json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Write(fmt::format("{} is damaged: playing with the defaults", file));
        return settings;
    }
    Take(json, "windowWidth", settings.windowSize.x, file,
         [](float width) { return InRange(width, kSmallestWindow[0], kLargestWindow); });
    Take(json, "windowHeight", settings.windowSize.y, file,
         [](float height) { return InRange(height, kSmallestWindow[1], kLargestWindow); });
    Take(json, "fullscreen", settings.fullscreen, file, [](bool) { return true; });
    Take(json, "language", settings.language, file,
         [](const std::string& language) { return language.empty() || language == "en" || language == "vi"; });
    Take(json, "musicVolume", settings.musicVolume, file, [](float volume) { return InRange(volume, 0.f, 1.f); });
    Take(json, "soundVolume", settings.soundVolume, file, [](float volume) { return InRange(volume, 0.f, 1.f); });
    Take(json, "saveKey", settings.saveKey, file, Obscuring::IsValidKey);
    const auto page = [](const std::string& url) { return url.empty() || IsWebAddress(url); };
    Take(json, "ratingPage", settings.ratingPage, file, page);
    Take(json, "gamePage", settings.gamePage, file, page);
    // Lower-case host names only: `pics.example.org` passes, but a port or a path does not, for
    // its ':' or '/'. Empty passes as well, since no character is out of place.
    Take(json, "pictureHost", settings.pictureHost, file, [](const std::string& host) {
        return host.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789.-") == std::string::npos;
    });
    return settings;
}

bool Settings::Save(const std::filesystem::path& file) const {
    const Json json = {{"windowWidth", RoundToInt(windowSize.x)},
                       {"windowHeight", RoundToInt(windowSize.y)},
                       {"fullscreen", fullscreen},
                       {"language", language},
                       {"musicVolume", musicVolume},
                       {"soundVolume", soundVolume},
                       {"saveKey", saveKey},
                       {"ratingPage", ratingPage},
                       {"gamePage", gamePage},
                       {"pictureHost", pictureHost}};
    std::error_code error;
    // A failure here is not tested at once: without the folder the stream below cannot open, and
    // its flush reports that.
    std::filesystem::create_directories(file.parent_path(), error);
    std::filesystem::path partial = file;
    partial += ".new";
    {
        // The new text goes to a file beside the old one, so a write that fails leaves the old
        // settings as they were. The block closes the stream before the rename.
        std::ofstream out(partial, std::ios::trunc);
        out << json.dump(2) << '\n';
        if (!out.flush()) {
            Log::Write(fmt::format("Cannot write the settings to {}", partial));
            return false;
        }
    }
    std::filesystem::rename(partial, file, error);
    if (error) Log::Write(fmt::format("Cannot write the settings to {}: {}", file, error.message()));
    return !error;
}

std::filesystem::path SettingsFile() {
    return UserConfigFolder() / "settings.json";
}

}  // namespace tv
