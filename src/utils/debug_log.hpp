#pragma once

#include <fmt/format.h>

#include "platform/core/log.hpp"

namespace tv {

/// Diagnostic lines with a level prefix. They are no faults: a game that logs an error plays on.
struct DebugLog {
    template <class T>
    static void Info(const T& message) {
        Log::Write(fmt::format("Info : {}", message));
    }
    template <class T>
    static void Warning(const T& message) {
        Log::Write(fmt::format("Warning : {}", message));
    }
    template <class T>
    static void Error(const T& message) {
        Log::Write(fmt::format("Error : {}", message));
    }
};

}  // namespace tv
