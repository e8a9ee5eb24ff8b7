#pragma once

#include <cstdint>
#include <string>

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

/// Each command gives its closing record; the lab prints it as the last line and fails on any fault.
Json Check(const Options& options);
Json Drive(const Options& options);
Json BenchCrowd(int units);
Json BenchBattle(const Options& options, int units);
/// Draws every unit in its poses into a PNG file.
Json Sheet(const Options& options, const std::string& file);

}  // namespace tv::lab
