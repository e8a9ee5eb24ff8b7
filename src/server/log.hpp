#pragma once

#include <functional>
#include <string>
#include <string_view>

/// The server's diagnostics, one whole line at a time from any thread. Tokens, passwords and account bodies are
/// never written.
namespace tv::server::Log {

void Write(std::string_view line);
/// Where lines go instead of standard error; none restores it.
void SetSink(std::function<void(const std::string&)> sink);

}  // namespace tv::server::Log
