#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tv::lab {

using Json = nlohmann::ordered_json;

/// What every command is given.
struct Options {
    std::uint64_t seed = 1;
    std::string dataDir;
    int width = 1136, height = 640;
    std::string language = "en";
    std::string server;
};

/// What `battle` is asked to play.
struct BattleOptions {
    int stage = 1;  ///< From 1.
    int mode = 1;   ///< 1 plain, 2 and 3 the stage's mission packages.
    int hero = 90001;
    /// The stage, from 10, whose mission packages the battle plays instead of its own; 0 for its own.
    int missions = 0;
    /// One condition that both mission packages hold instead: its kind and numbers, then a slash and its list,
    /// such as "4 30 90" or "16 3 / 1 2"; empty for the table's.
    std::string condition;
    bool idle = false;   ///< Taps nothing.
    bool drawn = false;  ///< Draws every frame through the display, as a window would.
};

/// What `campaign` is asked to play.
struct CampaignOptions {
    int untilStage = 4;  ///< Plays until the stages up to this one (from 1) are won.
    /// The game is closed and started again once each of these steps of the guide is complete.
    std::vector<int> restartAfter;
    bool restartEveryStep = false;
};

/// What `monkey` is asked to do.
struct MonkeyOptions {
    double hours = 0.1;   ///< Of game time.
    std::string account;  ///< A saved account to start from; a new player without one.
};

/// Each command gives its closing record; the lab prints it as the last line and fails on any fault.
Json Check(const Options& options);
Json Drive(const Options& options);
Json BenchCrowd(int units);
Json BenchBattle(const Options& options, int units);
/// Each scene, every stage's battle among them, from the call that loads it to its first drawn frame.
Json BenchScenes(const Options& options);
Json Battle(const Options& options, const BattleOptions& battle);
Json Roster(const Options& options, bool pvp);
Json Campaign(const Options& options, const CampaignOptions& campaign);
Json Monkey(const Options& options, const MonkeyOptions& monkey);
/// Draws every unit in its poses into a PNG file.
Json Sheet(const Options& options, const std::string& file);

class LabGame;
/// `arena TEAM vs TEAM [LEVEL]` of `drive`: opens an arena fight between the two teams, all at one level.
void OpenArena(LabGame& game, std::istream& words);
/// `show NAME` of `drive`: switches on a hidden object of the scene, such as a dialog that has no way in yet.
void ShowHidden(LabGame& game, const std::string& name);

}  // namespace tv::lab
