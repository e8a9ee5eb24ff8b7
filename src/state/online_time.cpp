/*
 * Turns the time service's HTTP reply into an `IsoTime` in stages, from request status through
 * JSON to date text, where a failure at one stage ends in an empty result.
 */
#include "state/online_time.hpp"

#include <nlohmann/json.hpp>

namespace tv {
namespace {

/// False when the member is there but not a text.
bool ReadText(const nlohmann::json& object, const char* name, std::string& out) {
    const auto member = object.find(name);
    // A missing or null member counts as success and leaves `out` as it was.
    if (member == object.end() || member->is_null()) return true;
    if (!member->is_string()) return false;
    out = member->get<std::string>();
    return true;
}

}  // namespace

std::optional<TimeApi> ReadTimeApi(std::string_view text) {
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next line
    // tests.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    TimeApi reply;
    const auto zone = json.find("time_zone");
    if (zone == json.end() || zone->is_null()) return reply;
    if (!zone->is_object()) return std::nullopt;
    TimeZone& read = reply.time_zone.emplace();
    if (!ReadText(*zone, "current_time", read.current_time) || !ReadText(*zone, "code", read.code)) {
        return std::nullopt;
    }
    return reply;
}

std::optional<IsoTime> ReadOnlineTime(const HttpReply& reply) {
    if (!reply.Ok()) return std::nullopt;
    const std::optional<TimeApi> read = ReadTimeApi(reply.body);
    if (!read || !read->time_zone) return std::nullopt;
    // An absent `current_time` arrives here as an empty text.
    return ParseIsoTime(read->time_zone->current_time);
}

}  // namespace tv
