/*
 * Checks the services around the game: which web addresses may be opened and how the browser is
 * started, which language the locale variables select, how ISO times parse and how a clock that
 * has been set moves on. Tests that depend on environment variables change them through
 * Environment, which puts the old values back when it goes out of scope. The clock test steps the
 * world by hand, so a set clock is measured in frames and not in real time.
 */
#include "platform/device/device.hpp"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "support/world_test.hpp"

namespace tv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

/// Sets environment variables for one test; an empty value unsets.
class Environment {
public:
    void Set(const char* name, const std::string& value) {
        if (const char* old = std::getenv(name)) {
            saved_.emplace_back(name, old);
        } else {
            // Remembers that the variable was absent, so it is unset again later and not left as
            // an empty string.
            saved_.emplace_back(name, std::nullopt);
        }
        value.empty() ? unsetenv(name) : setenv(name, value.c_str(), 1);
    }
    ~Environment() {
        // Undone from the last change to the first. If PATH is set twice, the second entry holds
        // the first test value, so only this order ends at the original.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            it->second ? setenv(it->first, it->second->c_str(), 1) : unsetenv(it->first);
        }
    }

private:
    // Keeps the name pointers without copying the text, so names must outlive this object; string
    // literals do.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(WebAddresses, OnlyPlainHttpAndHttpsAddressesPass) {
    for (const char* url : {"https://example.com", "http://example.com/a/b?c=d&e=f#g", "HTTPS://Example.com/",
                            "https://user@example.com:8443/path%20with%2Fescapes", "https://[::1]:8080/"}) {
        EXPECT_TRUE(IsWebAddress(url)) << url;
    }
    // Besides other schemes and missing hosts, this covers a leading dash, which a program could
    // take for an option, spaces and control characters, broken escapes such as %2, and letters
    // outside ASCII that are not percent-encoded.
    for (const char* url :
         {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://example.com", "https:example.com", "https://",
          "https:///path", "-https://example.com", "--help", "https://exa mple.com", "https://example.com/\nrm",
          "https://example.com/\t", "https://example.com/\"quoted\"", "https://example.com/<b>", "https://-x.org",
          "https://example.com/%zz", "https://example.com/%2", "https://example.com/caf\xc3\xa9"}) {
        EXPECT_FALSE(IsWebAddress(url)) << url;
    }
}

TEST(WebAddresses, TheDeviceOpensOnlyCheckedAddresses) {
    Device device;
    std::vector<std::string> opened;
    // Stands in for the real browser and records what reaches it; the refused addresses must not
    // show up here.
    device.browser = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    EXPECT_TRUE(device.OpenUrl("https://example.com/page"));
    EXPECT_FALSE(device.OpenUrl("file:///etc/passwd"));
    EXPECT_FALSE(device.OpenUrl("https://example.com/\n--new-window"));
    EXPECT_THAT(opened, testing::ElementsAre("https://example.com/page"));
}

TEST(WebAddresses, TheBrowserGetsTheAddressAsOneArgumentWithoutAShell) {
    const fs::path folder = fs::path(testing::TempDir()) / ("tarkvale-open-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path opener = folder / "xdg-open", record = folder / "record";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > " << record << ".part && /bin/mv " << record
                          << ".part " << record << "\n";
    fs::permissions(opener, fs::perms::owner_all);

    Environment environment;
    environment.Set("PATH", folder.string());
    // A shell would run, split or expand some of this.
    const std::string url = "https://example.com/$(id);echo'x'&y=1#$HOME*";
    ASSERT_TRUE(IsWebAddress(url));
    ASSERT_TRUE(OpenInBrowser(url));
    // The opener runs as its own process and may finish after OpenInBrowser returns, so this waits
    // up to 500 * 10 ms = 5 s for the record.
    for (int i = 0; i < 500 && !fs::exists(record); ++i) std::this_thread::sleep_for(milliseconds(10));
    std::ifstream in(record);
    std::string count, argument;
    std::getline(in, count);
    std::getline(in, argument);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(argument, url);

    // Without an opener it fails quietly.
    environment.Set("PATH", (folder / "empty").string());
    EXPECT_FALSE(OpenInBrowser(url));
    fs::remove_all(folder);
    EXPECT_THAT(Log::TakeFaults(), testing::IsEmpty());
}

TEST(SystemLanguage, ComesFromTheLocaleVariablesInTheirOrder) {
    // LC_ALL goes before LC_MESSAGES, and that before LANG; empty ones are skipped. The code is
    // the part before "_", "." or "@" in lower case. "C" means English and still hides a later
    // variable: LC_ALL=C with LANG=vi_VN gives "en".
    const struct {
        const char *all, *messages, *lang, *code;
    } cases[] = {
        {"", "", "vi_VN.UTF-8", "vi"},
        {"", "", "en_GB.UTF-8", "en"},
        {"vi_VN", "", "en_US.UTF-8", "vi"},
        {"", "vi", "en_US", "vi"},
        {"C", "", "vi_VN", "en"},
        {"", "", "C.UTF-8", "en"},
        {"", "", "", "en"},
        {"", "", "FR_fr", "fr"},
        {"", "", "de@euro", "de"},
    };
    for (const auto& [all, messages, lang, code] : cases) {
        // Made anew for each case, so the variables are restored before the next one.
        Environment environment;
        environment.Set("LC_ALL", all);
        environment.Set("LC_MESSAGES", messages);
        environment.Set("LANG", lang);
        EXPECT_EQ(SystemLanguage(), code) << all << " " << messages << " " << lang;
    }
    EXPECT_THAT(std::string(Device::Version()), testing::MatchesRegex("[0-9]+\\.[0-9]+\\.[0-9]+"));
}

TEST(IsoTimes, ReadAsTheLabWritesThem) {
    const auto utc = [](int y, unsigned mo, unsigned d, int h, int mi, int s) {
        return time_point_cast<Clock::Time::duration>(sys_days(year(y) / mo / d) + hours(h) + minutes(mi) + seconds(s));
    };
    // The offset is subtracted to reach UTC: 16:30 at +07:00 is 09:30, and 01:00 at -02:30 is
    // 03:30. A time without an offset is taken as UTC.
    const struct {
        const char* text;
        Clock::Time utc;
        seconds offset;
    } cases[] = {
        {"2024-05-01", utc(2024, 5, 1, 0, 0, 0), 0s},
        {"2024-05-01T09:30", utc(2024, 5, 1, 9, 30, 0), 0s},
        {"2024-05-01T09:30:15Z", utc(2024, 5, 1, 9, 30, 15), 0s},
        {"2024-05-01T16:30:00+07:00", utc(2024, 5, 1, 9, 30, 0), 7h},
        {"2024-03-01T01:00:00-02:30", utc(2024, 3, 1, 3, 30, 0), -(2h + 30min)},
        {"2024-02-29T23:59:59", utc(2024, 2, 29, 23, 59, 59), 0s},
    };
    for (const auto& [text, expected, offset] : cases) {
        const auto parsed = ParseIsoTime(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(parsed->utc, expected) << text;
        EXPECT_EQ(parsed->utcOffset, offset) << text;
    }
    // Parsing is strict: 2023 has no 29 February, hour 24 is out of range, single digits and a
    // space for the T are refused, and so is text after the end.
    for (const char* text : {"", "2024", "2024-5-1", "2023-02-29", "2024-13-01", "2024-05-01T24:00",
                             "2024-05-01T09:30+7", "2024-05-01 09:30", "2024-05-01T09:30Zjunk", "tomorrow"}) {
        EXPECT_FALSE(ParseIsoTime(text)) << text;
    }
}

class ClockTest : public WorldTest {};

TEST_F(ClockTest, ASetClockRunsOnTheWorldsFramesWhateverTheTimeScale) {
    Clock& clock = device().clock;
    EXPECT_FALSE(clock.IsSet());
    // Until it is set, the clock follows the system's; the margin allows for a slow run.
    EXPECT_LT(abs(clock.UtcNow() - system_clock::now()), 5s);

    // Half a minute before local midnight, so the minute stepped below changes the local date,
    // while in UTC it is still the same afternoon.
    const auto set = ParseIsoTime("2024-05-01T23:59:30+07:00");
    clock.Set(set->utc, set->utcOffset);
    EXPECT_EQ(clock.UtcNow(), set->utc);
    EXPECT_EQ(floor<days>(clock.LocalNow()), local_days(year(2024) / 5 / 1));

    Time::SetScale(0.f);
    // 3600 frames are one minute, which passes in full although the time scale is 0.
    Step(60 * 60);
    EXPECT_EQ(floor<seconds>(clock.UtcNow()), set->utc + 1min);
    EXPECT_EQ(floor<days>(clock.LocalNow()), local_days(year(2024) / 5 / 2));

    // Jumps three days at once; the 30 frames after it add the 500 ms.
    clock.Advance(days(3));
    Step(30);
    EXPECT_EQ(floor<milliseconds>(clock.UtcNow()), set->utc + days(3) + 1min + 500ms);
    EXPECT_EQ(clock.UtcOffset(), 7h);
}

}  // namespace
}  // namespace tv
