#pragma once

// The online time service's reply. Daily resets, VIP gifts, treasure timers and the login calendar trust it over the
// device's clock; the game server answers `GET /time` in this form.

#include <optional>
#include <string>
#include <string_view>

#include "platform/device/clock.hpp"
#include "platform/net/transport.hpp"

namespace tv {

/// The nested object of the reply.
struct TimeZone {
    std::string current_time;  ///< The service's date and time, as it sends it.
    std::string code;          ///< The time zone's abbreviation; read, not used by the game.
};

/// The reply's top-level object.
struct TimeApi {
    std::optional<TimeZone> time_zone;  ///< None when the reply has none.
};

/// The reply, matched by member name: members not named here are ignored, and a missing one leaves its field empty.
/// None for a text that is not a JSON object, or whose members named here are not of their kinds.
std::optional<TimeApi> ReadTimeApi(std::string_view text);

/// The time that a reply gives. None when the request failed or its reply holds no readable time, which counts as a
/// failed request.
std::optional<IsoTime> ReadOnlineTime(const HttpReply& reply);

}  // namespace tv
