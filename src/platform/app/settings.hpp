#pragma once

#include <filesystem>
#include <string>

#include "platform/core/math.hpp"
#include "platform/storage/xxtea.hpp"

namespace tv {

/// The player's choices that outlive the game, kept in one JSON file. A world service; the program loads it at
/// start and saves it at the end.
struct Settings {
    Vec2 windowSize{1136.f, 640.f};  ///< In the desktop's points, as last left when not fullscreen.
    bool fullscreen = false;
    std::string language;                        ///< "en" or "vi"; empty follows the system's language.
    float musicVolume = 1.f, soundVolume = 1.f;  ///< From 0 to 1.
    /// What the save's stored names and values are obscured with: 16 printable ASCII characters. A save written
    /// under one key reads as a new player's under another.
    std::string saveKey{Obscuring::kDefaultKey};
    /// Web addresses of the page where players rate the game and of the game's own page; empty for none.
    std::string ratingPage, gamePage;
    /// The one host besides the game server that players' pictures may come from, such as `pics.example.org`;
    /// empty for none.
    std::string pictureHost;

    /// A missing or damaged file gives the defaults, and a damaged or out-of-range value its own default, each with
    /// a log line.
    static Settings Load(const std::filesystem::path& file);
    /// Replaces the file whole, making its folder if need be. False, with a log line, if it cannot.
    bool Save(const std::filesystem::path& file) const;
};

/// `settings.json` in the user's config folder.
std::filesystem::path SettingsFile();

}  // namespace tv
