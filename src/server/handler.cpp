/*
 * Turns one HTTP request into one response. Handle parses the target, picks the route by path and
 * method, and passes the parsed fields to an account, arena, picture, sign-in, time or leaderboard
 * action. Sign-in issues a token whose hash goes to the store; later requests bring the token as
 * bearer credential, and Authorise turns it back into an account id. Bad input is answered with a
 * 4xx text, while exceptions become a 500 in Handle.
 */
#include "server/handler.hpp"

#include <charconv>

#include <boost/url/parse.hpp>
#include <fmt/chrono.h>
#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "server/account_body.hpp"
#include "server/log.hpp"
#include "state/records/pvp_rules.hpp"

namespace tv::server {
namespace {

using JsonValue = nlohmann::ordered_json;

constexpr std::string_view kAccountScript = "/Tarkvale/SaveDataUser.php";
constexpr std::string_view kArenaScript = "/Tarkvale/PVPController.php";
constexpr std::string_view kBotScript = "/Tarkvale/InsertBotPVP.php";

// Takes the whole text or nothing: "12a", "+5", " 5", an empty text and a number beyond 64 bits
// all give none.
std::optional<std::int64_t> ParseInt(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

/// Well-formed UTF-8 without control characters.
bool IsPrintableUtf8(std::string_view text) {
    return PrintableUtf16Length(text).has_value();
}

bool IsName(std::string_view name) {
    // The limit counts bytes, not characters. The empty test must come first, because front() and
    // back() need a character.
    return !name.empty() && name.size() <= Handler::kMaxNameBytes && IsPrintableUtf8(name) && name.front() != ' ' &&
           name.back() != ' ';
}

JsonValue ScoreJson(const Score& score) {
    return {{"rank", score.rank}, {"name", score.name}, {"score", score.score}};
}

Response SignedIn(AccountId account, std::string token) {
    return JsonReply(JsonValue{{"userID", std::to_string(account)}, {"token", std::move(token)}}.dump());
}

/// What follows "Bearer " in the header, in any letter case of the scheme; empty for none.
std::string_view BearerOf(const Request& request) {
    constexpr std::string_view kScheme = "bearer ";
    const std::string_view header = request.authorization;
    if (header.size() <= kScheme.size()) return {};
    for (std::size_t i = 0; i < kScheme.size(); ++i) {
        // Setting bit 0x20 turns 'B' (0x42) into 'b' (0x62) and leaves a space as it is.
        if ((header[i] | 0x20) != kScheme[i]) return {};
    }
    // The result points into the request's own header, so it must not outlive the request.
    return header.substr(kScheme.size());
}

}  // namespace

// The arena borrows the store's connections and the others read options_, so the class must
// declare options_ first and store_ before arena_: members are built in the order of their
// declaration.
Handler::Handler(HandlerOptions options)
    : options_(std::move(options)),
      store_(options_.database),
      arena_(store_.connections(), options_.arena),
      pictures_(options_.pictures) {}

Response Handler::Handle(const Request& request) {
    try {
        const auto url = boost::urls::parse_origin_form(request.target);
        if (!url) return Text(400, "malformed target");
        const auto query = Fields::Parse(url->encoded_query());
        if (!query) return Text(400, "malformed query");
        const std::string path = url->path();
        const bool get = request.method == "GET", post = request.method == "POST";

        for (const std::string_view script : {kAccountScript, kArenaScript, kBotScript}) {
            if (path != script) continue;
            if (!get && !post) return Text(405, "GET or POST");
            // A POST to a script takes its fields from the body alone; the query has been checked
            // for form but is not used.
            const auto form = get ? query : Fields::Parse(request.body);
            if (!form) return Text(400, "malformed form");
            // The account script serves both account and arena actions, told apart by the name of
            // the first field. An empty form goes to AccountAction, which refuses it, so FirstName
            // is not called on it.
            const bool arena =
                script != kAccountScript || (!form->Empty() && ArenaActions::IsArenaAccountAction(form->FirstName()));
            return arena ? ArenaAction(request, script.substr(script.rfind('/') + 1), *form, get)
                         : AccountAction(request, *form, get);
        }
        if (get) {
            // A path that is no picture falls through to the routes below.
            if (auto picture = pictures_.Serve(path)) return std::move(*picture);
        }
        if (path == "/auth/sign-in") return post ? SignIn(request) : Text(405, "POST only");
        if (path == "/time") return get ? Time() : Text(405, "GET only");
        if (path == "/leaderboard/score") return post ? PostScore(request) : Text(405, "POST only");
        if (path == "/leaderboard/top") return get ? Top(request, *query) : Text(405, "GET only");
        return Text(404, "nothing here");
    } catch (const std::exception& error) {
        Log::Write(fmt::format("Failed on {} {}: {}", request.method, request.target.substr(0, 100), error.what()));
        return Text(500, "the server failed");
    }
}

std::pair<std::string, std::string> Handler::SignInLocal(std::string_view name) {
    auto account = store_.FindAccount(name);
    // The empty hash fails every CheckPassword, so this account cannot be entered through SignIn.
    // value() throws if the store adds no account.
    const AccountId id = account ? account->id : store_.AddAccount(name, "", Now()).value();
    return {std::to_string(id), IssueToken(id)};
}

Response Handler::SignIn(const Request& request) {
    const auto form = Fields::Parse(request.body);
    if (!form) return Text(400, "malformed form");
    const std::string* name = form->Find("name");
    const std::string* password = form->Find("password");
    if (!name || !password) return Text(400, "name and password are needed");
    if (!IsName(*name)) return Text(400, "a name has 1 to 40 bytes of printable text");
    if (password->size() > kMaxPasswordBytes) return Text(400, "the password is too long");

    // One reading serves both the limit check and the later Wrong, so the closing time counts from
    // the start of the request.
    const auto now = options_.now();
    // Tested before the store is read or a hash is computed, so a closed name costs little. Even
    // the right password is refused until the time is over.
    if (const auto closed = guesses_.Closed(*name, now)) {
        Response refusal = Text(429, "too many wrong passwords; wait and try again");
        refusal.retryAfter = static_cast<int>(closed->count());
        return refusal;
    }
    auto account = store_.FindAccount(*name);
    // An unknown name makes a new account. The minimum password length is asked only here, so it
    // does not bar an existing account.
    if (!account) {
        if (password->size() < kMinPasswordBytes) return Text(400, "a new account's password has 8 bytes or more");
        const std::string hash = HashPassword(*password, options_.passwordCost);
        // No id means that the name was taken while the hash was computed. The request then goes
        // on as an ordinary sign-in: the same password gets a token, another one gets 401.
        if (const auto made = store_.AddAccount(*name, hash, Now())) {
            Log::Write(fmt::format("Account {} made", *made));
            return SignedIn(*made, IssueToken(*made));
        }
        account = store_.FindAccount(*name);  // made by another request meanwhile
        if (!account) return Text(500, "the server failed");
    }
    if (!CheckPassword(account->passwordHash, *password)) {
        guesses_.Wrong(*name, now);
        Log::Write(fmt::format("Wrong password for account {}", account->id));
        Response refusal = Text(401, "wrong name or password");
        // Only noted in the response; whoever sends it must hold it back, as EmbeddedTransport
        // does with its due time.
        refusal.delay = GuessLimit::kWrongReplyDelay;
        return refusal;
    }
    guesses_.Right(*name);
    return SignedIn(account->id, IssueToken(account->id));
}

Response Handler::AccountAction(const Request& request, const Fields& fields, bool isGet) {
    if (fields.Empty()) return Text(400, "no action");
    const std::string& action = fields.FirstName();
    // The action is the name of the first field and must have no value, as in
    // "GetUserData=&userID=7".
    if (!fields.FirstValue().empty()) return Text(400, "the action field has a value");
    // Ties each action to its method, so a GET cannot write an account.
    const bool known = isGet ? action == "GetUserData" : action == "SetUserData" || action == "CreateUserData";
    if (!known) return Text(400, "no such action");

    Response refusal;
    const auto account = Authorise(request, refusal);
    if (!account) return refusal;
    const std::string* userID = fields.Find("userID");
    if (!userID) return Text(400, "no userID");
    if (userID->empty()) return Text(400, "the userID is empty; nothing is stored");
    // Compared as text, so for account 7 a userID of "07" is refused too.
    if (*userID != std::to_string(*account)) return Text(403, "that is another player's account");

    if (action == "GetUserData") {
        auto body = store_.AccountBody(*account);
        // A signed-in player with nothing stored yet gets status 200 and "0", not an error.
        return body ? JsonReply(std::move(*body)) : Text(200, "0");
    }
    const std::string* data = fields.Find("DataJson");
    const std::string* version = fields.Find("VersionData");
    if (!data || !version) return Text(400, "DataJson and VersionData are needed");
    if (version->size() > kMaxVersionBytes || !IsPrintableUtf8(*version)) return Text(400, "malformed VersionData");
    std::string problem;
    // The body is checked in full before either write, so a refused one leaves the stored account
    // untouched.
    const auto body = ReadAccountBody(*data, problem);
    if (!body) return Text(400, "not a whole account: " + problem);
    if (action == "SetUserData") {
        store_.PutAccountBody(*account, *body, *version, Now());
        return Text(200, "1");
    }
    // Unlike SetUserData, this does not replace a body that is already there.
    if (!store_.CreateAccountBody(*account, *body, *version, Now())) {
        return Text(409, "the account exists and stays as it is");
    }
    return Text(200, "1");
}

Response Handler::Time() const {
    // Rounded down to whole seconds, so 12:30:45.9 is sent as 12:30:45 without a fraction.
    const auto now = std::chrono::floor<std::chrono::seconds>(options_.now());
    return JsonReply(
        JsonValue{{"time_zone", {{"current_time", fmt::format("{:%FT%T}+00:00", now)}, {"code", "UTC"}}}}.dump());
}

Response Handler::PostScore(const Request& request) {
    const auto form = Fields::Parse(request.body);
    if (!form) return Text(400, "malformed form");
    Response refusal;
    const auto account = Authorise(request, refusal);
    if (!account) return refusal;
    const std::string* text = form->Find("score");
    const auto score = text ? ParseInt(*text) : std::nullopt;
    // The top value is 2147483647; one more is refused, as is a missing or unreadable score.
    if (!score || *score < 0 || *score > std::numeric_limits<std::int32_t>::max()) {
        return Text(400, "a score is an int of 0 or more");
    }
    store_.PostScore(*account, *score, Now());
    return Text(200, "1");
}

Response Handler::Top(const Request& request, const Fields& query) {
    Response refusal;
    const auto account = Authorise(request, refusal);
    if (!account) return refusal;
    std::int64_t count = 20;
    if (const std::string* text = query.Find("count")) {
        const auto given = ParseInt(*text);
        // A count out of range is refused, not cut to fit: 0 and 101 both get 400.
        if (!given || *given < 1 || *given > 100) return Text(400, "count is 1 to 100");
        count = *given;
    }
    JsonValue top = JsonValue::array();
    for (const Score& score : store_.Top(static_cast<int>(count))) top.push_back(ScoreJson(score));
    const auto mine = store_.ScoreOf(*account);
    // The player's own score is looked up apart from the list, so it is there even when it is not
    // among the top; without a score the field is null.
    return JsonReply(JsonValue{{"top", std::move(top)}, {"player", mine ? ScoreJson(*mine) : JsonValue()}}.dump());
}

Response Handler::ArenaAction(const Request& request, std::string_view script, const Fields& fields, bool isGet) {
    Response refusal;
    const auto account = Authorise(request, refusal);
    // The refusal is dropped on purpose: a bot action has no account, and its bearer text is a
    // pass phrase. The arena gets both the optional account and the raw text and decides for
    // itself.
    return arena_.Handle(script, fields, isGet, account, BearerOf(request), Now());
}

std::optional<AccountId> Handler::Authorise(const Request& request, Response& refusal) {
    // Set before any check, so callers may return it whenever no account comes back; on success
    // they must ignore it.
    refusal = Text(401, "sign in first");
    const std::string_view token = BearerOf(request);
    // Text of the wrong shape is turned away before it costs a hash and a store query.
    if (!LooksLikeToken(token)) return std::nullopt;
    return store_.TokenOwner(TokenHash(token), Now());
}

std::string Handler::IssueToken(AccountId account) {
    std::string token = NewToken();
    // The store gets only the hash, so the token itself cannot be read back later and must reach
    // the player in this reply.
    store_.AddToken(TokenHash(token), account, Now());
    return token;
}

UnixTime Handler::Now() const {
    return std::chrono::duration_cast<std::chrono::seconds>(options_.now().time_since_epoch()).count();
}

}  // namespace tv::server
