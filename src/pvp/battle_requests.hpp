#pragma once

// The arena's requests to the game server that its fight, its team and its first name make: one function an action.
// Every one goes out with the signed-in player's token (the web client adds it) and percent-encoded values (the form
// encodes them). A reply is used only when it is whole: `Accepted` for the ones that answer a plain "1".

#include <string>

#include "platform/net/web.hpp"
#include "state/records/pvp_records.hpp"

namespace tv::arena {

inline constexpr const char* kScript = "/Tarkvale/PVPController.php";
inline constexpr const char* kAccountScript = "/Tarkvale/SaveDataUser.php";

/// The server kept what was sent: the reply is exactly "1", nothing around it.
bool Accepted(const HttpReply& reply);

/// One entry of a history, from its owner's side: the other player as the server knows them, both teams, the
/// result (1 won, -1 lost) and who attacked (1 the owner, -1 the other).
struct HistoryEntry {
    int rankOwner = 0;
    std::string avatar, name;
    int rankOther = 0, powerOther = 0;
    std::string country;
    PVPFormationHistory ownerTeam, otherTeam;
    int victory = 0, isAttack = 0;
};

/// Swaps the player's rank with the beaten opponent's. "1": swapped.
WebCall ChangeRank(const std::string& userID, int currentRank, int rankReach);
/// The player's own entry.
WebCall UpdateHistoryUser(const std::string& userID, const HistoryEntry& entry);
/// The opponent's entry, named by the rank that the opponent holds after the fight.
WebCall UpdateHistoryOpponent(const HistoryEntry& entry);
/// The player's team and its power.
WebCall SetFormationPVP(const std::string& userID, int power, const TeamFormation& team, const std::string& version);

/// A new player's arena record.
struct NewPlayer {
    std::string idUser, name, avatar, country;
    int power = 0;
    UserSavePVPData infoPlayer;
    TeamFormation teamFormation;
    std::string timeZone;
};
/// Makes the player's record: rank, history and reward empty, five fights, not a bot.
WebCall CreateUserPVPData(const NewPlayer& player, const std::string& version);

/// Asks the geolocation service at `host` where the player is. The key travels in the address, which nothing logs.
WebCall GetLocation(const std::string& host, const std::string& accessKey);

}  // namespace tv::arena
