#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Diagnostics on standard error.
namespace tv::Log {

void Write(std::string_view line);

/// Silences `Write`. Faults are still reported.
void SetEnabled(bool enabled);

/// Reports a bug or broken content that the game plays on past. Tests and the lab fail on any fault.
void Fault(std::string message);

/// The distinct faults reported since the last call, oldest first.
std::vector<std::string> TakeFaults();

}  // namespace tv::Log
