#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "server/arena.hpp"
#include "server/store.hpp"
#include "server/wire.hpp"

namespace tv::server {

struct ArenaOptions {
    /// The pass phrase of the bot tool. Empty: no bot can be uploaded.
    std::string botPass;
    /// The app version that may enter the arena.
    std::string version;
    /// Shown when the arena is closed; empty keeps it open.
    std::string closedMessage;
    /// The server's zone, in seconds east of UTC: the day and the 21:00 of the rank reward are counted there.
    int zoneOffset = 0;
};

/// The arena's actions of the game server, in the wire forms that the phone sends.
///
/// Every action of a player needs that player's token: `account` is the token's owner, none without one, and a user
/// id that is not the token's is refused with 403. Bot actions need the bot tool's pass phrase as the bearer
/// credential instead. Fixed replies are the texts "0", "1" and "2"; records are JSON. Malformed requests get 400.
///
/// - `PVPController.php`: `GetVersion`, `GetUserPVP`, `GetCompetitor`, `HistoryUser`, `GetTop` (GET);
///   `ResetEnergy`, `MakeBattle`, `SetFormationPVP`, `ChangeRank`, `UpdateHistoryUser`, `UpdateHistoryOpponent`,
///   `GetRewardUser` (POST).
/// - `SaveDataUser.php`: `SetUserDataPVP`, `CreateUserPVPData` (POST).
/// - `InsertBotPVP.php`: `GetAvatarBot` (GET).
class ArenaActions {
public:
    ArenaActions(Connections& connections, ArenaOptions options);

    /// An action of one of the three scripts; `script` is the file name, `bearer` what followed "Bearer ".
    Response Handle(std::string_view script, const Fields& fields, bool isGet, std::optional<AccountId> account,
                    std::string_view bearer, std::int64_t now);
    /// Whether the account script's action is the arena's.
    static bool IsArenaAccountAction(std::string_view action);

    Arena& arena() { return arena_; }
    ArenaDays Days(std::int64_t now) const;

    /// Longest texts taken.
    static constexpr std::size_t kMaxSnapshotBytes = 256 * 1024;
    static constexpr std::size_t kMaxAvatarBytes = 300;

private:
    Response Player(const std::string& action, const Fields& fields, AccountId account, std::int64_t now);
    Response Create(const Fields& fields, std::optional<AccountId> account, std::string_view bearer, std::int64_t now);
    Response History(const Fields& fields, const std::string& user, HistorySide side);
    bool IsBotPass(std::string_view bearer) const;

    ArenaOptions options_;
    Arena arena_;
};

}  // namespace tv::server
