/*
 * Answers the arena's web requests. `Handle` takes the action from the name of the first field and
 * decides who may ask for it; `Create` and `Player` check the other fields, and `Arena` then
 * decides from its tables. Malformed or forbidden requests get a 4xx status, while most refusals
 * by the arena itself are a 200 with the text "0". Record texts sent as JSON are parsed and
 * written anew before they are stored, so the tables hold the server's own wording.
 */
#include "server/arena_actions.hpp"

#include <charconv>
#include <limits>

#include <fmt/core.h>
#include <sodium.h>

#include "server/log.hpp"
#include "state/records/json.hpp"
#include "state/records/pvp_rules.hpp"

namespace tv::server {
namespace {

// In seconds, as are `now` and `zoneOffset`, which `Days` adds up.
constexpr std::int64_t kDay = 24 * 3600;
constexpr std::int64_t kRewardHour = 21;
// Counted in bytes, not characters.
constexpr std::size_t kMaxShortText = 64;
/// A bot's id: the 16 characters that follow the first one of `GetAvatarBot`'s reply.
constexpr std::size_t kBotIdLength = 16;
constexpr std::string_view kBotPrefix = "bot_";

Response Fixed(std::string_view text) {
    return Text(200, std::string(text));
}

// The whole text must be the number: "-1" is read, but "12 ", "+5" and "3000000000" are not. A
// missing field, an empty one and a malformed one give the same empty result, so callers need a
// single test.
std::optional<int> ParseInt(const std::string* text) {
    if (!text || text->empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return value;
}

// A missing field fails as well, so callers may dereference the pointer once this has returned
// true.
bool IsShortText(const std::string* text, std::size_t longest = kMaxShortText) {
    return text && text->size() <= longest && PrintableUtf16Length(*text).has_value();
}

// Setting bit 0x20 turns a capital into its small letter ('U', 0x55, becomes 'u', 0x75), so one
// range covers both cases. The neighbours of the capitals, '@' and '[', land just outside it.
bool IsCountry(const std::string& code) {
    return code.empty() || (code.size() == 2 &&
                            std::ranges::all_of(code, [](char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }));
}

// Small letters and digits only. That also keeps whitespace out of a bot's user name, which the
// arena's space-separated lists of opponents rely on.
bool IsBotId(std::string_view id) {
    return id.size() == kBotIdLength &&
           std::ranges::all_of(id, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

/// The JSON text of a record, written anew by the server; none when the text is not that record whole.
template <class T>
std::optional<std::string> Rewrite(const std::string* text, std::size_t longest, T* out = nullptr) {
    // The length is tested before the parse, so an oversized text costs no parsing. `out` is
    // written only on success.
    if (!text || text->size() > longest) return std::nullopt;
    auto record = TryReadJson<T>(*text);
    if (!record) return std::nullopt;
    if (out) *out = *record;
    return WriteJson(*record);
}

// Being a readable `TeamFormation` is not enough; the text is handed on only when `PvpTeamRule`
// allows the team as well.
std::optional<std::string> TeamText(const std::string* text) {
    TeamFormation team;
    auto written = Rewrite<TeamFormation>(text, 4096, &team);
    if (!written || !PvpTeamRule::Allows(team)) return std::nullopt;
    return written;
}

std::optional<PVPFormationHistory> HistoryTeam(const std::string* text) {
    PVPFormationHistory team;
    if (!Rewrite<PVPFormationHistory>(text, 4096, &team)) return std::nullopt;
    constexpr std::size_t kMostUnits = 3 + 15;
    // The two lists run in parallel, an id and a level at each index, so they must be equally
    // long, with 18 entries at most. An empty team passes.
    if (team.idSoldier.size() != team.levelSoldier.size() || team.idSoldier.size() > kMostUnits) return std::nullopt;
    for (const std::string& id : team.idSoldier) {
        // Ids travel as text and must be whole decimal ints that `PvpTeamRule` knows as a hero or
        // a legend; one bad id refuses the whole team.
        const auto number = ParseInt(&id);
        if (!number || !(PvpTeamRule::IsHero(*number) || PvpTeamRule::IsLegend(*number))) return std::nullopt;
    }
    if (std::ranges::any_of(team.levelSoldier, [](int level) { return level < 1 || level > 60; })) {
        return std::nullopt;
    }
    return team;
}

std::string PlayersJson(const std::vector<ArenaPlayer>& players) {
    std::vector<PlayerInfomation> records;
    records.reserve(players.size());
    for (const ArenaPlayer& player : players) records.push_back(ToRecord(player));
    return WriteJson(records);
}

}  // namespace

// Constructing `arena_` creates the tables, so the database must be usable by then.
ArenaActions::ArenaActions(Connections& connections, ArenaOptions options)
    : options_(std::move(options)), arena_(connections) {}

ArenaDays ArenaActions::Days(std::int64_t now) const {
    const std::int64_t local = now + options_.zoneOffset;
    // Division in C++ rounds towards zero, but days must round down: -3600 / 86400 gives 0, and
    // the correction makes it -1.
    auto floorDiv = [](std::int64_t a, std::int64_t b) { return a / b - (a % b < 0 ? 1 : 0); };
    // Shifting the clock back by 21 hours makes the reward day turn at 21:00. At 20:00 on day 100
    // the result is {100, 99}, and from 21:00 on it is {100, 100}.
    return {floorDiv(local, kDay), floorDiv(local - kRewardHour * 3600, kDay)};
}

bool ArenaActions::IsArenaAccountAction(std::string_view action) {
    return action == "SetUserDataPVP" || action == "CreateUserPVPData";
}

bool ArenaActions::IsBotPass(std::string_view bearer) const {
    const std::string& pass = options_.botPass;
    // An empty pass phrase in the options turns the bot actions off for everybody. The sizes must
    // agree before `sodium_memcmp`, which reads the same number of bytes from both sides and takes
    // a time that does not depend on where they differ.
    return !pass.empty() && bearer.size() == pass.size() && sodium_memcmp(bearer.data(), pass.data(), pass.size()) == 0;
}

Response ArenaActions::Handle(std::string_view script, const Fields& fields, bool isGet,
                              std::optional<AccountId> account, std::string_view bearer, std::int64_t now) {
    if (fields.Empty()) return Text(400, "no action");
    // The action is a field name without a value, and it must come first.
    const std::string& action = fields.FirstName();
    if (!fields.FirstValue().empty()) return Text(400, "the action field has a value");

    if (script == "InsertBotPVP.php") {
        if (action != "GetAvatarBot" || !isGet) return Text(400, "no such action");
        if (!IsBotPass(bearer)) return Text(403, "bots are added with the bot tool's pass phrase only");
        // The reply is 17 characters, "b" and 16 random digits; the caller then registers the bot
        // as "bot_" and those digits. Nothing is stored here, so the id is not reserved, and
        // `Create` answers 409 if it is taken.
        std::string id = "b";
        for (std::size_t i = 0; i < kBotIdLength; ++i) id += static_cast<char>('0' + randombytes_uniform(10));
        return Fixed(id);
    }
    // Comes before the sign-in check because a bot has no account; `Create` checks the caller
    // itself. Sent as a GET, the action falls through and is refused as unknown.
    if (action == "CreateUserPVPData" && !isGet) return Create(fields, account, bearer, now);

    static constexpr std::string_view kGets[] = {"GetVersion", "GetUserPVP", "GetCompetitor", "HistoryUser", "GetTop"};
    static constexpr std::string_view kPosts[] = {"ResetEnergy",   "MakeBattle",        "SetFormationPVP",
                                                  "ChangeRank",    "UpdateHistoryUser", "UpdateHistoryOpponent",
                                                  "GetRewardUser", "SetUserDataPVP"};
    const bool known = isGet ? std::ranges::find(kGets, action) != std::end(kGets)
                             : std::ranges::find(kPosts, action) != std::end(kPosts);
    // The second test works both ways: `SetUserDataPVP` is taken only through SaveDataUser.php,
    // and that script takes none of the other listed actions.
    if (!known || (action == "SetUserDataPVP") != (script == "SaveDataUser.php")) return Text(400, "no such action");
    if (!account) return Text(401, "sign in first");
    return Player(action, fields, *account, now);
}

Response ArenaActions::Player(const std::string& action, const Fields& fields, AccountId account, std::int64_t now) {
    const ArenaDays days = Days(now);
    // This action and `GetTop` answer before the `userID` check, since neither touches a player's
    // own record.
    if (action == "GetVersion") {
        // The third value is 1 while the arena is open and 0 as soon as a closing message is set.
        const VersionPVP version{options_.version, options_.version, options_.closedMessage.empty() ? 1 : 0,
                                 options_.closedMessage};
        return JsonReply(WriteJson(version));
    }
    if (action == "GetTop") {
        const auto count = ParseInt(fields.Find("count"));
        if (!count || *count < 1 || *count > 100) return Text(400, "count is 1 to 100");
        return JsonReply("{\"topRank\":" + PlayersJson(arena_.Top(*count)) + "}");
    }

    // Every other action is the player's own; the defender's history is written by the attacker, who is named by
    // the token alone.
    const std::string mine = std::to_string(account);
    if (action != "UpdateHistoryOpponent") {
        const std::string* userID = fields.Find("userID");
        if (!userID) return Text(400, "no userID");
        // The token decides who the player is; `userID` only has to agree with it.
        if (*userID != mine) return Text(403, "that is another player's record");
    }

    if (action == "GetUserPVP") {
        const auto player = arena_.Find(mine, days);
        return player ? JsonReply(WriteJson(ToRecord(*player))) : Fixed("0");
    }
    if (action == "GetCompetitor") {
        const auto refresh = ParseInt(fields.Find("refresh"));
        if (!refresh || (*refresh != 0 && *refresh != 1)) return Text(400, "refresh is 0 or 1");
        std::vector<ArenaPlayer> opponents;
        // The phone tells the cases apart by the body: "0" without a record, "2" for the holder of
        // rank 1, otherwise a JSON array. Each enumerator returns, so control does not run on into
        // the next action.
        switch (arena_.Opponents(mine, *refresh == 1, days, opponents)) {
            case Arena::Offer::NoRecord: return Fixed("0");
            case Arena::Offer::First: return Fixed("2");
            case Arena::Offer::Made: return JsonReply(PlayersJson(opponents));
        }
    }
    if (action == "HistoryUser") {
        // Without this check a user who has no record would get an empty history instead of "0".
        if (!arena_.Find(mine, days)) return Fixed("0");
        return JsonReply(arena_.History(mine));
    }
    if (action == "ResetEnergy") return Fixed(arena_.RefillEnergy(mine, days) ? "1" : "0");
    if (action == "MakeBattle") return Fixed(arena_.OpenFight(mine, days, now) ? "1" : "0");
    if (action == "GetRewardUser") {
        const auto rank = arena_.TakeReward(mine, days);
        // Ranks start at 1, so "0" cannot be mistaken for a reward.
        return Fixed(rank ? std::to_string(*rank) : "0");
    }
    if (action == "ChangeRank") {
        const auto current = ParseInt(fields.Find("currentRank"));
        const auto reach = ParseInt(fields.Find("rankReach"));
        // Only the form is checked here; whether the ranks are true and the opponent was offered
        // is for `Arena::ChangeRank` to decide.
        if (!current || !reach) return Text(400, "currentRank and rankReach are ints");
        const bool swapped = arena_.ChangeRank(mine, *current, *reach, days);
        if (swapped) Log::Write(fmt::format("Arena: {} took rank {} from rank {}", mine, *reach, *current));
        return Fixed(swapped ? "1" : "0");
    }
    if (action == "UpdateHistoryUser") return History(fields, mine, HistorySide::Attacker);
    if (action == "UpdateHistoryOpponent") return History(fields, mine, HistorySide::Defender);

    // From here on only `SetFormationPVP` and `SetUserDataPVP` are left. The field must be present
    // and short, but its value is not stored.
    const std::string* version = fields.Find("VersionData");
    if (!IsShortText(version)) return Text(400, "malformed VersionData");
    if (action == "SetFormationPVP") {
        const auto power = ParseInt(fields.Find("power"));
        const auto team = TeamText(fields.Find("DataJson"));
        if (!power || *power < 0) return Text(400, "power is an int of 0 or more");
        if (!team) return Text(400, "not a team that the arena allows");
        return Fixed(arena_.SetTeam(mine, *team, *power) ? "1" : "0");
    }
    // SetUserDataPVP: only over a record that name creation made.
    const auto snapshot = Rewrite<UserSavePVPData>(fields.Find("DataJson"), kMaxSnapshotBytes);
    if (!snapshot) return Text(400, "not a whole unit snapshot");
    return Fixed(arena_.SetInfo(mine, *snapshot) ? "1" : "0");
}

Response ArenaActions::History(const Fields& fields, const std::string& user, HistorySide side) {
    const bool attacker = side == HistorySide::Attacker;
    // The attacker's entry names the defender's fields "Opponent", the defender's names the attacker's "User".
    const char* ownerRankField = attacker ? "rankUser" : "rankOpponent";
    // For the attacker `rankUser` is the owner's rank and `rankOpponent` the other's; for the
    // defender the two change places, so that `AddHistory` gets both reports from the owner's
    // side.
    const char* otherRankField = attacker ? "rankOpponent" : "rankUser";
    const auto ownerRank = ParseInt(fields.Find(ownerRankField));
    const auto otherRank = ParseInt(fields.Find(otherRankField));
    const auto victory = ParseInt(fields.Find("victory"));
    const auto isAttack = ParseInt(fields.Find("isAttack"));
    const auto myTeam = HistoryTeam(fields.Find("myTeam"));
    const auto yourTeam = HistoryTeam(fields.Find("yourTeam"));
    if (!ownerRank || !otherRank || !victory || !isAttack) return Text(400, "ranks, victory and isAttack are ints");
    if (!myTeam || !yourTeam) return Text(400, "myTeam and yourTeam are teams of a fight");
    // The names, pictures and powers shown come from the server's own records; what was sent is only checked.
    const char* other = attacker ? "Opponent" : "User";
    for (const char* field : {"avatar", "name", "power", "country"}) {
        // One byte limit, that of the avatar, serves all four fields; the power too is checked
        // only as text here.
        if (!IsShortText(fields.Find(field + std::string(other)), kMaxAvatarBytes)) {
            return Text(400, fmt::format("malformed {}{}", field, other));
        }
    }
    // Filled by position, and the first four members are all ints, so exchanged values would
    // compile without a word.
    const HistoryReport report{*ownerRank, *otherRank, *victory, *isAttack, *myTeam, *yourTeam};
    return Fixed(arena_.AddHistory(user, side, report) ? "1" : "0");
}

Response ArenaActions::Create(const Fields& fields, std::optional<AccountId> account, std::string_view bearer,
                              std::int64_t now) {
    const auto isBoss = ParseInt(fields.Find("isBoss"));
    if (!isBoss || (*isBoss != 0 && *isBoss != 1)) return Text(400, "isBoss is 0 or 1");
    const std::string* user = fields.Find("idUser");
    if (!user) return Text(400, "no idUser");
    // `isBoss` chooses how the caller proves itself: a bot needs the pass phrase, a player a token
    // that matches `idUser`. Account ids are plain decimal, so the required "bot_" prefix keeps a
    // bot from taking the name of a player's record.
    if (*isBoss == 1) {
        if (!IsBotPass(bearer)) return Text(403, "bots are added with the bot tool's pass phrase only");
        // The prefix is tested first, which guarantees that the `substr` behind it starts within
        // the text.
        if (!user->starts_with(kBotPrefix) || !IsBotId(std::string_view(*user).substr(kBotPrefix.size()))) {
            return Text(400, "a bot's idUser is bot_ and its id");
        }
    } else {
        if (!account) return Text(401, "sign in first");
        if (*user != std::to_string(*account)) return Text(403, "that is another player's record");
    }

    // `id`, `rank`, `energy` and `rewardRank` stay at their defaults, since the arena gives a new
    // record its own.
    ArenaPlayer player;
    player.user = *user;
    player.isBoss = *isBoss == 1;
    const std::string* name = fields.Find("name");
    if (!name || PvpNameRule::Check(*name) != PvpNameRule::Verdict::Fits) {
        return Text(400, "a name has 3 to 25 characters and none of the special ones");
    }
    player.name = *name;
    const std::string* avatar = fields.Find("avatar");
    const std::string* country = fields.Find("country");
    const std::string* timeZone = fields.Find("timeZone");
    const std::string* version = fields.Find("version");
    if (!IsShortText(avatar, kMaxAvatarBytes)) return Text(400, "malformed avatar");
    if (!country || !IsCountry(*country)) return Text(400, "a country is two letters or empty");
    if (!IsShortText(timeZone) || !IsShortText(version)) return Text(400, "malformed timeZone or version");
    const auto power = ParseInt(fields.Find("power"));
    if (!power || *power < 0) return Text(400, "power is an int of 0 or more");
    const auto info = Rewrite<UserSavePVPData>(fields.Find("infoPlayer"), kMaxSnapshotBytes);
    if (!info) return Text(400, "infoPlayer is not a whole unit snapshot");
    const auto team = TeamText(fields.Find("teamFormation"));
    if (!team) return Text(400, "not a team that the arena allows");
    player.avatar = *avatar;
    player.country = *country;
    player.timeZone = *timeZone;
    player.version = *version;
    player.power = *power;
    player.info = *info;
    player.team = *team;
    // The only write of this method, after every check, so a refused request leaves nothing
    // behind. An existing record is not overwritten; it gives 409 here instead of the "0" used by
    // other actions.
    if (!arena_.Add(player, Days(now))) return Text(409, "the record exists and stays as it is");
    return Fixed("1");
}

}  // namespace tv::server
