/*
 * Prints diagnostics and holds the distinct faults until `TakeFaults` collects and clears them.
 */
#include "platform/core/log.hpp"

#include <algorithm>
#include <iostream>
#include <utility>

namespace tv::Log {
namespace {

constexpr std::size_t kMaxFaults = 1000;

bool writing = true;
std::vector<std::string> faults;

}  // namespace

void Write(std::string_view line) {
    if (writing) std::cerr << line << '\n';
}

void SetEnabled(bool enabled) {
    writing = enabled;
}

void Fault(std::string message) {
    // A repeated fault, or any beyond 1000 held, is not printed either, so one raised every frame
    // shows once per collection.
    if (faults.size() >= kMaxFaults || std::ranges::find(faults, message) != faults.end()) return;
    std::cerr << "Fault: " << message << '\n';
    faults.push_back(std::move(message));
}

std::vector<std::string> TakeFaults() {
    return std::exchange(faults, {});
}

}  // namespace tv::Log
