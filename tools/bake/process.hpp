#pragma once

#include <string>
#include <vector>

namespace tv::bake {

struct Finished {
    int status = 0;      ///< The exit code; 128 + the signal if it was killed.
    std::string output;  ///< Standard output and standard error, as they came.
};

/// Runs a program found on PATH with these arguments, never through a shell. Throws a BakeError if it cannot start.
Finished Run(const std::vector<std::string>& arguments);

/// Runs it and throws a BakeError naming `what` and quoting the program's words if it fails.
std::string RunOrFail(const std::vector<std::string>& arguments, const std::string& what);

}  // namespace tv::bake
