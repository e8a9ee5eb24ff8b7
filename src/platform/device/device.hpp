#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/device/clock.hpp"
#include "platform/scene/world.hpp"

namespace tv {

/// Two lower-case letters for the system's language: from LC_ALL, LC_MESSAGES or LANG, the first that is set; "en"
/// when that is empty, "C" or "POSIX".
std::string SystemLanguage();
/// An absolute `http://` or `https://` address with a host, of nothing but the characters that addresses allow:
/// no spaces, line breaks, quotes or other bytes, and every `%` followed by two hex digits.
bool IsWebAddress(std::string_view url);
/// Hands the address to `xdg-open` as its one argument, without a shell, and does not wait for it. False, with a log
/// line, when it cannot be started.
bool OpenInBrowser(const std::string& url);

/// What the game asks of the machine it runs on. The program uses the one that `device()` makes; tests and the lab
/// hand in one whose fields they have set, before anything uses it.
class Device {
public:
    Clock clock;
    /// As `SystemLanguage` gives it.
    std::string language = SystemLanguage();
    /// Keeps the log on whatever the game asks, as tests and the lab want.
    bool keepLog = false;
    /// Takes a checked address to the browser.
    std::function<bool(const std::string& url)> browser = OpenInBrowser;

    /// The program's version, such as "1.0.0".
    static std::string_view Version();

    /// Accepted and remembered; the game runs 60 frames a second whatever is asked.
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
    int TargetFrameRate() const { return targetFrameRate_; }
    /// Off silences the log for the rest of the run, unless `keepLog`. Faults are still reported.
    void SetLogOutput(bool on);
    /// Opens a web address in the user's browser. Anything that `IsWebAddress` refuses is refused with a log line.
    /// False when it was refused or the browser could not be started.
    bool OpenUrl(std::string_view url);

private:
    int targetFrameRate_ = 60;
};

inline Device& device() {
    return world().Use<Device>();
}

}  // namespace tv
