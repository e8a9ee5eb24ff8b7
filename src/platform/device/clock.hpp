#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tv {

/// The calendar clock: the system's, until it is set. A set clock starts at the time given and runs on with the
/// world's frames, unscaled, so that the lab can play days in minutes and a replay reads the same times.
class Clock {
public:
    using Time = std::chrono::system_clock::time_point;
    using LocalTime = std::chrono::local_time<Time::duration>;

    Time UtcNow() const;
    /// The local wall time, counted like a UTC time.
    LocalTime LocalNow() const { return LocalTime(UtcNow().time_since_epoch() + UtcOffset()); }
    /// Local time minus UTC, at this moment.
    std::chrono::seconds UtcOffset() const;

    void Set(Time utc, std::chrono::seconds utcOffset = {});
    /// Moves the clock on, or back for a negative time. A system clock becomes a set one.
    void Advance(Time::duration by) { Set(UtcNow() + by, UtcOffset()); }
    bool IsSet() const { return set_.has_value(); }

private:
    struct Setting {
        Time utc;
        std::chrono::seconds offset;
        std::uint64_t frame;
    };
    std::optional<Setting> set_;
};

/// A time as the lab's `clock` command takes it.
struct IsoTime {
    Clock::Time utc;
    std::chrono::seconds utcOffset{0};
};

/// `2024-05-01`, `2024-05-01T09:30`, `2024-05-01T09:30:15`, each optionally followed by `Z` or `+07:00`; without a
/// zone it is UTC. None for anything else, or a date that does not exist.
std::optional<IsoTime> ParseIsoTime(std::string_view text);

}  // namespace tv
