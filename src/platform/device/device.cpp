/*
 * Asks the environment for the user's language, passes web addresses to the desktop's opener and
 * switches log output. `Device::OpenUrl` is the gate for addresses: it calls the `browser`
 * callback only for what `IsWebAddress` accepts. `OpenInBrowser` does no such check and leaves it
 * to its caller.
 */
#include "platform/device/device.hpp"

#include <array>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/core/log.hpp"

extern char** environ;

namespace tv {
namespace {

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

/// Letters, digits and what addresses may hold besides, but not `%`, which is checked apart.
bool IsAddressCharacter(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("-._~:/?#[]@!$&'()*+,;=").find(c) != std::string_view::npos;
}

/// For a log line: short, and with no line breaks or other control bytes.
std::string Printable(std::string_view text) {
    std::string printable(text.substr(0, 200));
    for (char& c : printable) {
        // The cast keeps bytes from 0x80 up, as in UTF-8 text, from turning negative and being
        // replaced.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return printable;
}

// `prefix` must be in lower case. Setting bit 0x20 lowers a letter and leaves `:` and `/` as they
// are, since they already have it.
bool StartsWithCaseless(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if ((text[i] | 0x20) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

std::string SystemLanguage() {
    // The first variable that is not empty decides, even if it leads to the fallback `en`.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        const std::string_view locale(value);
        if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return "en";
        // `de_DE.UTF-8` gives `de`; a value without a separator is taken whole.
        std::string code(locale.substr(0, locale.find_first_of("_.@-")));
        if (code.size() < 2 || code.size() > 3) return "en";
        for (char& c : code) c = static_cast<char>(c | 0x20);
        return code;
    }
    return "en";
}

bool IsWebAddress(std::string_view url) {
    std::size_t scheme = 0;
    if (StartsWithCaseless(url, "http://")) {
        scheme = 7;
    } else if (StartsWithCaseless(url, "https://")) {
        scheme = 8;
    } else {
        return false;
    }
    if (url.size() > 4096) return false;
    const std::size_t hostEnd = url.find_first_of("/?#", scheme);
    // With no `/`, `?` or `#`, `hostEnd` is `npos`, and the oversized length is clipped to the end
    // of the text.
    const std::string_view authority = url.substr(scheme, hostEnd - scheme);
    // Drops a user part: `user@host:80` leaves `host:80`. Without `@`, `npos` plus 1 wraps to 0
    // and keeps everything.
    const std::string_view host = authority.substr(authority.rfind('@') + 1);
    if (host.empty() || host.front() == ':' || host.front() == '-') return false;
    // Starts at the scheme again, because a control byte there can pass the caseless comparison.
    for (std::size_t i = 0; i < url.size(); ++i) {
        if (url[i] == '%') {
            // A `%` needs two hex digits after it, so `%2F` passes and a `%2` at the end does not.
            if (i + 2 >= url.size() || !IsHex(url[i + 1]) || !IsHex(url[i + 2])) return false;
        } else if (!IsAddressCharacter(url[i])) {
            return false;
        }
    }
    return true;
}

bool OpenInBrowser(const std::string& url) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener gets an empty standard input instead of sharing the game's.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The argument array needs writable strings, hence the copies. No shell is involved, so the
    // address arrives as one argument.
    std::string program = "xdg-open", argument = url;
    std::array<char*, 3> arguments = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // The error comes back as the result, not in `errno`. Success means that the opener started,
    // not that a page was shown.
    const int error = posix_spawnp(&child, program.c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error) {
        Log::Write(fmt::format("Cannot open {} in a browser: xdg-open would not start ({})", url, error));
        return false;
    }
    // The opener may stay until the browser closes; someone must reap it, and the game does not wait.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

std::string_view Device::Version() {
    return TARKVALE_VERSION;
}

void Device::SetLogOutput(bool on) {
    // While `keepLog` is set, calls change nothing, whether on or off.
    if (!keepLog) Log::SetEnabled(on);
}

bool Device::OpenUrl(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::Write(fmt::format("Not opening '{}': only plain http and https addresses open", Printable(url)));
        return false;
    }
    // Gives false when no `browser` callback is set.
    return browser && browser(std::string(url));
}

}  // namespace tv
