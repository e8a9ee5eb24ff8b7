/*
 * Tells the time from the system or from a stored setting, and parses written times. `Set` stores
 * the world's frame along with the time, and `UtcNow` adds a fixed step for each frame since, so a
 * set clock stands still while no frames run. `ParseIsoTime` eats its text from the front through
 * `Number` and `Take`, which move the view on only when they succeed.
 */
#include "platform/device/clock.hpp"

#include <charconv>
#include <ctime>

#include "platform/scene/time.hpp"
#include "platform/scene/world.hpp"

namespace tv {
namespace {

std::uint64_t FrameNow() {
    // Lets the clock be set and read before there is a world.
    return WorldExists() ? Time::Frame() : 0;
}

/// Reads exactly `digits` digits at the front of `text` and moves past them.
std::optional<int> Number(std::string_view& text, std::size_t digits) {
    if (text.size() < digits) return {};
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + digits, value);
    if (error != std::errc{} || end != text.data() + digits) return {};
    text.remove_prefix(digits);
    return value;
}

bool Take(std::string_view& text, char expected) {
    if (text.empty() || text.front() != expected) return false;
    text.remove_prefix(1);
    return true;
}

}  // namespace

Clock::Time Clock::UtcNow() const {
    if (!set_) return std::chrono::system_clock::now();
    const std::uint64_t frame = FrameNow();
    // If the frame count is now below the stored one, the difference would wrap round to a huge
    // number, so it counts as 0.
    const auto frames = static_cast<double>(frame > set_->frame ? frame - set_->frame : 0);
    return set_->utc +
           std::chrono::duration_cast<Time::duration>(std::chrono::duration<double>(frames * tv::Time::kStep));
}

std::chrono::seconds Clock::UtcOffset() const {
    if (set_) return set_->offset;
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    if (!localtime_r(&now, &local)) return {};
    // Seconds east of UTC, with daylight saving included when it is in force.
    return std::chrono::seconds(local.tm_gmtoff);
}

void Clock::Set(Time utc, std::chrono::seconds utcOffset) {
    set_ = Setting{utc, utcOffset, FrameNow()};
}

std::optional<IsoTime> ParseIsoTime(std::string_view text) {
    using namespace std::chrono;
    const auto year = Number(text, 4);
    if (!year || !Take(text, '-')) return {};
    const auto month = Number(text, 2);
    if (!month || !Take(text, '-')) return {};
    const auto day = Number(text, 2);
    if (!day) return {};
    const year_month_day date{std::chrono::year(*year), std::chrono::month(*month), std::chrono::day(*day)};
    // Refuses days the calendar lacks, such as 2023-02-29.
    if (!date.ok()) return {};

    int hour = 0, minute = 0, second = 0;
    if (Take(text, 'T')) {
        const auto h = Number(text, 2);
        if (!h || !Take(text, ':')) return {};
        const auto m = Number(text, 2);
        if (!m) return {};
        hour = *h, minute = *m;
        if (Take(text, ':')) {
            const auto s = Number(text, 2);
            if (!s) return {};
            second = *s;
        }
        if (hour > 23 || minute > 59 || second > 59) return {};
    }

    seconds offset{0};
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        // The sign is kept apart because it covers the minutes too: `-03:30` is minus 12600
        // seconds.
        const int sign = text.front() == '-' ? -1 : 1;
        text.remove_prefix(1);
        const auto h = Number(text, 2);
        if (!h || !Take(text, ':')) return {};
        const auto m = Number(text, 2);
        if (!m || *h > 14 || *m > 59) return {};
        offset = sign * (hours(*h) + minutes(*m));
    } else {
        // The `Z` is optional, so the result is ignored; other leftovers fail the check below.
        Take(text, 'Z');
    }
    if (!text.empty()) return {};

    const auto local = sys_days(date) + hours(hour) + minutes(minute) + seconds(second);
    // `2024-05-01T09:30+07:00` gives 02:30 UTC and an offset of 25200 seconds.
    return IsoTime{time_point_cast<Clock::Time::duration>(local - offset), offset};
}

}  // namespace tv
