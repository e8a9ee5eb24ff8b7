/*
 * Passes each line to the sink, or to standard error when there is none, under one mutex so that
 * lines do not mix.
 */
#include "server/log.hpp"

#include <cstdio>
#include <mutex>

namespace tv::server::Log {
namespace {

std::mutex mutex;
std::function<void(const std::string&)> sink;

}  // namespace

void Write(std::string_view line) {
    const std::lock_guard lock(mutex);
    // Called with the mutex held, so a sink must not log.
    if (sink) return sink(std::string(line));
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void SetSink(std::function<void(const std::string&)> to) {
    const std::lock_guard lock(mutex);
    sink = std::move(to);
}

}  // namespace tv::server::Log
