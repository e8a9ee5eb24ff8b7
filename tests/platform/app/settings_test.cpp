/*
 * Checks that settings survive bad input and a round trip through a file, and that the user's
 * folders follow the environment. The fixture gives each test an empty temporary folder, Write
 * puts a text into it, and Settings::Load reads it back. Loading is expected to give usable
 * settings whatever the file holds.
 */
#include "platform/app/settings.hpp"

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/app/folders.hpp"

namespace tv {
namespace {

class SettingsFileTest : public testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test programs that run side by side out of each other's folder.
        // Leftovers of an earlier run under the same number are removed first.
        folder_ = std::filesystem::temp_directory_path() / ("tarkvale-settings-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path Write(const std::string& text) {
        const auto file = folder_ / "settings.json";
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the path is returned.
        std::ofstream(file) << text;
        return file;
    }

    std::filesystem::path folder_;
};

TEST_F(SettingsFileTest, MissingOrDamagedFilesGiveTheDefaults) {
    const Settings defaults;
    // An empty file, one that is cut off, JSON that isn't an object, bytes that aren't text, and a
    // bare null.
    for (const char* text : {"", "{\"windowWidth\": 800,", "[1, 2]", "\xff\xfe garbage", "null"}) {
        SCOPED_TRACE(text);
        const Settings read = Settings::Load(Write(text));
        EXPECT_EQ(read.windowSize, defaults.windowSize);
        EXPECT_EQ(read.musicVolume, defaults.musicVolume);
    }
    EXPECT_EQ(Settings::Load(folder_ / "none.json").windowSize, defaults.windowSize);
    EXPECT_EQ(Settings::Load(folder_).language, "");  // a folder where the file should be
}

TEST_F(SettingsFileTest, EachWrongValueFallsBackAlone) {
    const Settings read = Settings::Load(Write(R"({
        "windowWidth": 1280, "windowHeight": 12, "fullscreen": "yes", "language": "vi",
        "musicVolume": "loud", "soundVolume": 0.25, "saveKey": "too short", "unknown": [1],
        "ratingPage": "ftp://tarkvale.example.org/rate", "gamePage": "https://tarkvale.example.org/news"
    })"));
    // The height of 12 reads back as 640, while the width beside it is kept.
    EXPECT_EQ(read.windowSize, Vec2(1280, 640));
    EXPECT_FALSE(read.fullscreen);
    EXPECT_EQ(read.language, "vi");
    EXPECT_EQ(read.musicVolume, 1.f);
    EXPECT_EQ(read.soundVolume, 0.25f);
    // A key of the wrong length gives way to the default key.
    EXPECT_EQ(read.saveKey, Obscuring::kDefaultKey);
    // The ftp address is refused, and the https one is kept.
    EXPECT_EQ(read.ratingPage, "");
    EXPECT_EQ(read.gamePage, "https://tarkvale.example.org/news");
    // A volume above the range is brought down to 1.
    EXPECT_EQ(Settings::Load(Write(R"({"language": "klingon", "soundVolume": 1.5})")).soundVolume, 1.f);
}

TEST_F(SettingsFileTest, SavedSettingsReadBackIntoANewFolder) {
    Settings settings;
    settings.windowSize = {1600, 900};
    settings.fullscreen = true;
    settings.language = "en";
    settings.musicVolume = 0.5f;
    settings.saveKey = "0123456789abcdef";
    settings.ratingPage = "https://tarkvale.example.org/rate";
    const auto file = folder_ / "deeper/still/settings.json";
    // Neither "deeper" nor "still" exists yet, so Save has to create both.
    ASSERT_TRUE(settings.Save(file));
    const Settings read = Settings::Load(file);
    EXPECT_EQ(read.windowSize, settings.windowSize);
    EXPECT_TRUE(read.fullscreen);
    EXPECT_EQ(read.language, "en");
    EXPECT_EQ(read.musicVolume, 0.5f);
    EXPECT_EQ(read.saveKey, "0123456789abcdef");
    EXPECT_EQ(read.ratingPage, settings.ratingPage);
    // No ".new" file may be left beside the saved one.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".new"));
}

TEST(UserFolders, FollowXdgAndIgnoreRelativePaths) {
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "/";
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // Copied because the pointer from getenv may no longer hold the old value after setenv.
    const std::string restore = saved ? saved : "";
    ::setenv("HOME", "/home/ada", 1);
    ::setenv("XDG_CONFIG_HOME", "/etc/ada", 1);
    EXPECT_EQ(UserConfigFolder(), "/etc/ada/tarkvale");
    ::setenv("XDG_CONFIG_HOME", "relative/place", 1);
    // A relative path is ignored, and the folder falls back to .config under HOME.
    EXPECT_EQ(UserConfigFolder(), "/home/ada/.config/tarkvale");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(UserDataFolder(), "/home/ada/.local/share/tarkvale");
    // The environment belongs to the whole process, so later tests would see a change. `saved`
    // only tells whether the variable was set; if it wasn't, it is removed again and not left
    // empty.
    saved ? ::setenv("XDG_CONFIG_HOME", restore.c_str(), 1) : ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", home.c_str(), 1);
}

}  // namespace
}  // namespace tv
