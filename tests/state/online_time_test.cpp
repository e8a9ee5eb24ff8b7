/*
 * Checks how a time service's JSON reply becomes a time. ReadTimeApi only turns the text into a
 * record with optional parts; ReadOnlineTime also looks at the HTTP result and parses the time
 * text, and gives nothing when a step fails.
 */
#include "state/online_time.hpp"

#include <gmock/gmock.h>

namespace tv {
namespace {

using namespace std::chrono;

TEST(OnlineTime, TheReplyIsReadByNameAndOtherMembersAreIgnored) {
    const auto read =
        ReadTimeApi(R"({"time_zone": {"current_time": "2019-05-04T10:20:30+07:00", "code": "ICT", "gmt_offset": 7},
                        "status": "OK"})");
    ASSERT_TRUE(read && read->time_zone);
    EXPECT_EQ(read->time_zone->current_time, "2019-05-04T10:20:30+07:00");
    EXPECT_EQ(read->time_zone->code, "ICT");

    // A missing time_zone is not a read error: the record comes back with that part empty, and
    // ReadOnlineTime is what refuses it.
    const auto bare = ReadTimeApi(R"({"status": "OK"})");
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->time_zone);
    const auto noCode = ReadTimeApi(R"({"time_zone": {"current_time": "2019-05-04"}})");
    ASSERT_TRUE(noCode && noCode->time_zone);
    EXPECT_EQ(noCode->time_zone->code, "");
}

TEST(OnlineTime, AReplyWithoutAReadableTimeIsAFailedRequest) {
    const HttpReply good{.status = 200, .body = R"({"time_zone": {"current_time": "2019-05-04T10:20:30+07:00"}})"};
    const std::optional<IsoTime> time = ReadOnlineTime(good);
    ASSERT_TRUE(time);
    // The offset is taken off the local time: 10:20:30 at +07:00 is 03:20:30 UTC.
    EXPECT_EQ(time->utc, sys_days(2019y / May / 4) + 3h + 20min + 30s);
    EXPECT_EQ(time->utcOffset, 7h);

    // The first reply has the good body, so only its error and status can refuse it. The others
    // arrive with status 200 and fail by their content, down to 30 February, which has the right
    // shape but is no date.
    const HttpReply failures[] = {
        {.error = "HTTP 503", .status = 503, .body = good.body},
        {.status = 200, .body = "<html>busy</html>"},
        {.status = 200, .body = "[1, 2]"},
        {.status = 200, .body = R"({"status": "OK"})"},
        {.status = 200, .body = R"({"time_zone": "UTC"})"},
        {.status = 200, .body = R"({"time_zone": {"code": "UTC"}})"},
        {.status = 200, .body = R"({"time_zone": {"current_time": 1556940030}})"},
        {.status = 200, .body = R"({"time_zone": {"current_time": "Saturday, 4 May 2019"}})"},
        {.status = 200, .body = R"({"time_zone": {"current_time": "2019-02-30T10:00:00Z"}})"},
    };
    for (const HttpReply& reply : failures) EXPECT_FALSE(ReadOnlineTime(reply)) << reply.body;
}

}  // namespace
}  // namespace tv
