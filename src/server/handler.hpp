#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "server/arena_actions.hpp"
#include "server/auth.hpp"
#include "server/pictures.hpp"
#include "server/store.hpp"
#include "server/wire.hpp"

namespace tv::server {

struct HandlerOptions {
    std::filesystem::path database;
    PasswordCost passwordCost = PasswordCost::Interactive();
    /// The time of day; tests set their own.
    std::function<std::chrono::system_clock::time_point()> now = [] { return std::chrono::system_clock::now(); };
    ArenaOptions arena;
    PictureOptions pictures;
};

/// What the game server answers, whoever carries the request: the network server or the embedded one.
///
/// Every request but the sign-in and the time needs `Authorization: Bearer TOKEN`: none or an unknown one gets 401,
/// a user id that is not the token's gets 403. Malformed requests get 400 and change nothing. Errors are statuses,
/// never a 200 with a text. Safe to call from many threads.
///
/// - `POST /auth/sign-in` with `name` and `password`: creates the account when the name is new; answers
///   `{"userID": "...", "token": "..."}`, or 401 for a wrong password (slowed), or 429 while the name is closed.
/// - `GET /Tarkvale/SaveDataUser.php?GetUserData&userID=ID`: the account body, or "0" when it has none yet.
/// - `POST /Tarkvale/SaveDataUser.php`, `SetUserData=&userID=&DataJson=&VersionData=`: stores the body, "1".
/// - `POST` the same with `CreateUserData=` first: "1", or 409 when the account has a body, which stays as it was.
/// - `GET /time`: `{"time_zone": {"current_time": "2024-05-01T09:30:15+00:00", "code": "UTC"}}`.
/// - `POST /leaderboard/score` with `score`: keeps the account's best, "1".
/// - `GET /leaderboard/top?count=N` (1 to 100, 20 by default): `{"top": [{"rank", "name", "score"}...],
///   "player": {"rank", "name", "score"} or null}`.
/// - The arena's actions (`ArenaActions`) and its pictures (`Pictures`), which need no token.
class Handler {
public:
    explicit Handler(HandlerOptions options);

    Response Handle(const Request& request);

    /// Signs in the account of this name without a password, making it when it is new: the local profile of the
    /// embedded server. Such an account cannot be signed into over the network.
    std::pair<std::string, std::string> SignInLocal(std::string_view name);

    /// The arena's tables, for filling a new server's ladder in-process.
    class Arena& arena() {
        return arena_.arena();
    }
    ArenaDays ArenaDaysNow() const { return arena_.Days(Now()); }

    static constexpr std::size_t kMaxNameBytes = 40;
    static constexpr std::size_t kMinPasswordBytes = 8;
    static constexpr std::size_t kMaxPasswordBytes = 256;
    static constexpr std::size_t kMaxVersionBytes = 64;

private:
    Response SignIn(const Request& request);
    Response AccountAction(const Request& request, const Fields& fields, bool isGet);
    Response Time() const;
    Response PostScore(const Request& request);
    Response Top(const Request& request, const Fields& query);
    Response ArenaAction(const Request& request, std::string_view script, const Fields& fields, bool isGet);

    /// The token's account, or the 401 to answer.
    std::optional<AccountId> Authorise(const Request& request, Response& refusal);
    std::string IssueToken(AccountId account);
    UnixTime Now() const;

    HandlerOptions options_;
    Store store_;
    GuessLimit guesses_;
    ArenaActions arena_;
    Pictures pictures_;
};

}  // namespace tv::server
