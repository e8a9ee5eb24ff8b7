/*
 * Turns each arena operation into an `ArenaCall`, which joins a web request, a list of literal
 * strings and the function that reads the body. The functions of `ArenaServer` only choose the
 * script, the form fields and the reader; they check no arguments and keep no state. The readers
 * share one signature, so that a body they refuse becomes an empty optional instead of an
 * exception for a malformed record. `ArenaPictures` is separate: `Source` decides whether a
 * picture's address may be fetched and in which form, and `Load` fetches it, decodes it and puts
 * it into an image.
 */
#include "state/arena_requests.hpp"

#include <charconv>

#include "platform/app/game.hpp"
#include "platform/app/settings.hpp"
#include "platform/core/log.hpp"
#include "platform/render/picture_decode.hpp"
#include "platform/ui/graphic.hpp"
#include "state/records/json.hpp"

namespace tv {
namespace {

constexpr const char* kPvpScript = "/Tarkvale/PVPController.php";
constexpr const char* kAccountScript = "/Tarkvale/SaveDataUser.php";

// Gives `TryReadJson` the signature of a reader, so that one template serves each record type.
template <class T>
std::optional<T> ReadRecord(std::string_view body, std::string* why) {
    return TryReadJson<T>(body, why);
}

// `ReadJsonItems` reports a bad list by throwing, so the error is turned here into an empty result
// and a reason. Only `RecordError` is caught; other exceptions pass through.
std::optional<std::vector<PlayerInfomation>> ReadPlayers(std::string_view body, std::string* why) {
    try {
        return ReadJsonItems<PlayerInfomation>(body);
    } catch (const RecordError& error) {
        if (why) *why = error.what();
        return std::nullopt;
    }
}

// Does not refuse a body: whatever came is wrapped in an `ArenaStatus`, and judging it is left to
// that type and the caller. The reason is therefore not used.
std::optional<ArenaStatus> ReadStatus(std::string_view body, std::string*) {
    return ArenaStatus(body);
}

std::optional<int> ReadRank(std::string_view body, std::string* why) {
    std::optional<int> rank = ArenaServer::ReadDecimal(body);
    if (!rank && why) *why = "not a decimal number";
    return rank;
}

// Only a body that is not a JSON object is refused. A field that is missing or not a string
// becomes empty, so `{"time_zone": 5}` gives a place with both fields empty, and a caller must
// expect that.
std::optional<TimeLocalPVP> ReadPlace(std::string_view body, std::string* why) {
    const Json json = Json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        if (why) *why = "not a JSON object";
        return std::nullopt;
    }
    const auto text = [&](const char* key) {
        const auto found = json.find(key);
        return found != json.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    TimeLocalPVP place;
    place.country_code = text("country_code");
    place.time_zone = text("time_zone");
    return place;
}

template <class T>
ArenaCall<T> Get(const Form& query, std::vector<std::string> fixed, typename ArenaCall<T>::Reader read) {
    return {web().Get(kPvpScript, query), std::move(fixed), read};
}

// For the operations whose answer is a status and not a record. Without `fixed` the list of
// literals is empty.
ArenaCall<ArenaStatus> PostStatus(const char* script, const Form& form, std::vector<std::string> fixed = {}) {
    return {web().Post(script, form), std::move(fixed), &ReadStatus};
}

}  // namespace

namespace ArenaServer {

// Takes the whole text as one `int` or nothing. `12` gives 12 and `-7` gives -7, while `+7`,
// `12a`, a number with a space before it and one too large for an `int` give none.
std::optional<int> ReadDecimal(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    // The test for empty text comes first, because `front` must not be called on an empty view.
    if (text.empty() || text.front() == '+') return std::nullopt;
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // `from_chars` stops without an error at the first character that is no digit; comparing `at`
    // with `end` is what refuses `12a`.
    if (error != std::errc() || at != end) return std::nullopt;
    return value;
}

ArenaCall<VersionPVP> GetVersion() {
    return Get<VersionPVP>(Form::Action("GetVersion"), {"0"}, &ReadRecord<VersionPVP>);
}

ArenaCall<PlayerInfomation> GetUserPVP(const std::string& userID) {
    return Get<PlayerInfomation>(Form::Action("GetUserPVP").Add("userID", userID), {"0"},
                                 &ReadRecord<PlayerInfomation>);
}

ArenaCall<std::vector<PlayerInfomation>> GetCompetitor(const std::string& userID, int refresh) {
    return Get<std::vector<PlayerInfomation>>(
        Form::Action("GetCompetitor").Add("userID", userID).Add("refresh", refresh), {"0", "2"}, &ReadPlayers);
}

ArenaCall<PlayerHistory> HistoryUser(const std::string& userID) {
    // The empty string is in the list too, so an empty body is named here beside `0` as a literal
    // and not only left to the JSON reader.
    return Get<PlayerHistory>(Form::Action("HistoryUser").Add("userID", userID), {"0", ""}, &ReadRecord<PlayerHistory>);
}

ArenaCall<TopRank> GetTop(int count) {
    return Get<TopRank>(Form::Action("GetTop").Add("count", count), {"0"}, &ReadRecord<TopRank>);
}

ArenaCall<ArenaStatus> ResetEnergy(const std::string& userID) {
    return PostStatus(kPvpScript, Form::Action("ResetEnergy").Add("userID", userID), {"0", "1"});
}

ArenaCall<ArenaStatus> MakeBattle(const std::string& userID) {
    return PostStatus(kPvpScript, Form::Action("MakeBattle").Add("userID", userID));
}

// `dataJson` goes out as it is given, so the caller must already have written it as JSON; the
// history uploads below write their teams themselves.
ArenaCall<ArenaStatus> SetFormationPVP(const std::string& userID, int power, const std::string& dataJson,
                                       const std::string& version) {
    return PostStatus(kPvpScript,
                      Form::Action("SetFormationPVP")
                          .Add("userID", userID)
                          .Add("power", power)
                          .Add("DataJson", dataJson)
                          .Add("VersionData", version),
                      {"1"});
}

ArenaCall<ArenaStatus> ChangeRank(const std::string& userID, int currentRank, int rankReach) {
    return PostStatus(
        kPvpScript,
        Form::Action("ChangeRank").Add("userID", userID).Add("currentRank", currentRank).Add("rankReach", rankReach),
        {"1"});
}

// Here the `avatar`, `name`, `rank`, `power` and `country` of the upload are sent as the
// opponent's, and `rankUser` as the player's own rank. `isAttack` is 1 for this side and -1 in
// `UpdateHistoryOpponent`.
ArenaCall<ArenaStatus> UpdateHistoryUser(const std::string& userID, const HistoryUpload& upload) {
    return PostStatus(kPvpScript, Form::Action("UpdateHistoryUser")
                                      .Add("userID", userID)
                                      .Add("rankUser", upload.rankUser)
                                      .Add("avatarOpponent", upload.avatar)
                                      .Add("nameOpponent", upload.name)
                                      .Add("rankOpponent", upload.rank)
                                      .Add("powerOpponent", upload.power)
                                      .Add("countryOpponent", upload.country)
                                      .Add("myTeam", WriteJson(upload.myTeam))
                                      .Add("yourTeam", WriteJson(upload.yourTeam))
                                      .Add("victory", upload.victory)
                                      .Add("isAttack", 1));
}

// The mirror of `UpdateHistoryUser`: the same members now go out under the `User` names, so the
// upload must describe the player and not the opponent. The opponent is named by rank alone, and
// `upload.rankUser` is not sent.
ArenaCall<ArenaStatus> UpdateHistoryOpponent(int rankOpponent, const HistoryUpload& upload) {
    return PostStatus(kPvpScript, Form::Action("UpdateHistoryOpponent")
                                      .Add("rankOpponent", rankOpponent)
                                      .Add("avatarUser", upload.avatar)
                                      .Add("nameUser", upload.name)
                                      .Add("rankUser", upload.rank)
                                      .Add("powerUser", upload.power)
                                      .Add("countryUser", upload.country)
                                      .Add("myTeam", WriteJson(upload.myTeam))
                                      .Add("yourTeam", WriteJson(upload.yourTeam))
                                      .Add("victory", upload.victory)
                                      .Add("isAttack", -1));
}

ArenaCall<int> GetRewardUser(const std::string& userID) {
    // Built by hand because `PostStatus` fixes the reader to `ReadStatus`, and this answer is read
    // as a number.
    return {web().Post(kPvpScript, Form::Action("GetRewardUser").Add("userID", userID)), {"0"}, &ReadRank};
}

ArenaCall<ArenaStatus> SetUserDataPVP(const std::string& userID, const std::string& dataJson,
                                      const std::string& version) {
    return PostStatus(
        kAccountScript,
        Form::Action("SetUserDataPVP").Add("userID", userID).Add("DataJson", dataJson).Add("VersionData", version));
}

// `power`, `energy` and `isBoss` are taken from the arguments; the other fields come from
// `player`.
ArenaCall<ArenaStatus> CreateUserPVPData(const PlayerInfomation& player, int power, int energy, int isBoss) {
    return PostStatus(kAccountScript,
                      Form::Action("CreateUserPVPData")
                          .Add("idUser", player.idUser)
                          .Add("name", player.name)
                          .Add("avatar", player.avatar)
                          .Add("country", player.country)
                          .Add("power", power)
                          .Add("infoPlayer", player.infoPlayer)
                          .Add("teamFormation", player.teamFormation)
                          .Add("pvpHistory", player.pvpHistory)
                          .Add("rankReward", player.rankReward)
                          .Add("timeZone", player.timeZone)
                          .Add("competitor", player.competitor)
                          .Add("energy", energy)
                          .Add("isBoss", isBoss)
                          .Add("version", player.version),
                      {"1"});
}

ArenaCall<TimeLocalPVP> GetLocation(const std::string& host, const std::string& accessKey) {
    // A whole address, unlike the script paths used above, since this request goes to the host the
    // caller names.
    return {
        web().Get("https://" + host + "/check", Form().Add("access_key", accessKey).Add("format", 1)), {}, &ReadPlace};
}

}  // namespace ArenaServer

namespace ArenaPictures {
namespace {

/// The picture folders of the game server.
bool OnServerFolders(std::string_view path) {
    // The closing slash is part of the match, so that a folder such as `/Tarkvale2/` does not
    // pass.
    return path.starts_with("/Tarkvale/") || path.starts_with("/Ashgrove/");
}

/// `https://host[:port]` and the rest, of a whole address; none for anything else.
std::optional<std::pair<std::string_view, std::string_view>> SplitOrigin(std::string_view address) {
    const std::size_t scheme = address.find("://");
    if (scheme == std::string_view::npos) return std::nullopt;
    const std::size_t slash = address.find('/', scheme + 3);
    if (slash == std::string_view::npos) return std::pair{address, std::string_view("/")};
    return std::pair{address.substr(0, slash), address.substr(slash)};
}

}  // namespace

std::string AvatarAddress(std::string_view stored) {
    std::string address(stored);
    if (address.find("graph") != std::string::npos && address.find("https") == std::string::npos) {
        address.insert(0, "https://");
    }
    return address;
}

// Gives a bare path for a picture on the game server, the whole address for one on the picture
// host of the settings, and none for anything else.
std::optional<std::string> Source(std::string_view address) {
    if (address.starts_with('/')) {
        // Two slashes at the start name another host in a web address, not a path on this server.
        if (address.starts_with("//")) return std::nullopt;
        return std::string(address);
    }
    const auto split = SplitOrigin(address);
    if (!split) return std::nullopt;
    const auto [origin, path] = *split;
    const Launch* launch = world().TryUse<Launch>();
    const std::string server = launch ? launch->server : std::string();
    if (!server.empty()) {
        // An origin from `SplitOrigin` ends before the slash of the path, so the slashes at the
        // end of the configured address must go before the two can be equal.
        std::string_view own = server;
        while (own.ends_with('/')) own.remove_suffix(1);
        if (origin == own) return std::string(path);
    } else if (OnServerFolders(path)) {
        return std::string(path);
    }
    const Settings* settings = world().TryUse<Settings>();
    // The match is exact: the same host with `http` or with a port that the setting does not have
    // is refused.
    if (settings && !settings->pictureHost.empty() && origin == "https://" + settings->pictureHost) {
        return std::string(address);
    }
    return std::nullopt;
}

void Load(Entity& owner, Ref<Image> image, std::string_view address) {
    const std::optional<std::string> source = Source(address);
    if (!source) {
        // An empty address simply means no picture and is not worth a line in the log.
        if (!address.empty()) Log::Write("A picture from elsewhere than the game's hosts was left out");
        return;
    }
    // The path is copied into the callback because `source` is gone once `Load` returns, before a
    // later reply could use it.
    web().Get(*source).Then(&owner, [image, path = *source](const HttpReply& reply) {
        // The size is checked before decoding, so that an oversized body costs no decoding work.
        // On each early return the image keeps the sprite it had.
        if (!reply.Ok() || reply.body.size() > kMaxBytes) return;
        std::shared_ptr<Picture> picture = DecodePicture(reply.body, kMaxSide);
        if (!picture) return;
        // The image is looked up again through its reference, since it may have gone while the
        // request was under way.
        if (Image* target = image.get()) target->sprite = WholeSprite(std::move(picture), path);
    });
}

}  // namespace ArenaPictures

}  // namespace tv
