/*
 * Builds ready-filled forms for the arena's actions, with fixed values for whatever a test does
 * not pass in. Create nests a team and a snapshot of the player's units as JSON text inside form
 * fields, and the two history builders describe one fight from its two sides. The results are
 * plain values: sending them is left to the caller, with Get turning a form into a URL on the
 * arena path.
 */
#pragma once

// The arena's requests in the phone's wire forms, for tests that play them against the game server.

#include <string>

#include "platform/net/form.hpp"
#include "state/records/json.hpp"
#include "state/records/pvp_records.hpp"

namespace tv::arena_forms {

inline constexpr const char* kArena = "/Tarkvale/PVPController.php";
inline constexpr const char* kAccount = "/Tarkvale/SaveDataUser.php";

inline std::string Get(const Form& form) {
    return std::string(kArena) + "?" + form.Query();
}

// Both ids also appear in Snapshot, so by default Create sends a team made of units that its own
// snapshot lists.
inline TeamFormation FirstTeam() {
    return {{HeroFormation(90001)}, {SoldierFormation(61001)}};
}

inline UserSavePVPData Snapshot(int level = 1) {
    UserSavePVPData snapshot;
    // Ids run from 90001 to 90007. The second field is true for 90001 alone, and the level is the
    // same for all seven.
    for (int i = 0; i < 7; ++i) snapshot.HeroPrefs.push_back({EnumID::PlayerID(90001 + i), i == 0, level, 0, 0});
    snapshot.SoldierPrefs.push_back({61001, "Revavi", 1, 1, level, 0});
    snapshot.SeedPrefs = {{0, 1, 0, 0, 0}, {1, 1, 0, 0, 0}, {2, 1, 0, 0, 0}};
    return snapshot;
}

/// `CreateUserPVPData` as name creation sends it; `isBoss` 1 makes a bot's.
inline Form Create(const std::string& user, const std::string& name, int isBoss = 0,
                   const TeamFormation& team = FirstTeam(), const std::string& country = "vn") {
    return Form::Action("CreateUserPVPData")
        .Add("idUser", user)
        .Add("name", name)
        .Add("avatar", "")
        .Add("country", country)
        .Add("power", 500)
        .Add("infoPlayer", WriteJson(Snapshot()))
        .Add("teamFormation", WriteJson(team))
        .Add("pvpHistory", "")
        .Add("rankReward", "")
        .Add("timeZone", "")
        .Add("competitor", "")
        .Add("energy", 5)
        .Add("isBoss", isBoss)
        .Add("version", "1.0.0");
}

// Ids and levels are parallel lists, here with one entry each; the id goes in as text.
inline std::string HistoryTeamJson(int id = 90001, int level = 1) {
    return WriteJson(PVPFormationHistory({std::to_string(id)}, {level}));
}

/// `UpdateHistoryUser`: the attacker's own entry.
inline Form AttackerHistory(const std::string& user, int rankUser, int rankOpponent, int victory) {
    return Form::Action("UpdateHistoryUser")
        .Add("userID", user)
        .Add("rankUser", rankUser)
        .Add("avatarOpponent", "")
        .Add("nameOpponent", "Someone")
        .Add("rankOpponent", rankOpponent)
        .Add("powerOpponent", 500)
        .Add("countryOpponent", "vn")
        .Add("myTeam", HistoryTeamJson())
        .Add("yourTeam", HistoryTeamJson(90002))
        .Add("victory", victory)
        .Add("isAttack", 1);
}

/// `UpdateHistoryOpponent`: the defender's entry, which the attacker sends.
inline Form DefenderHistory(int rankOpponent, int rankUser, int victory) {
    // There is no user id here: the defender is identified by rank. The teams are swapped against
    // AttackerHistory, so 90002 is now myTeam, while victory is passed on as given and not
    // flipped.
    return Form::Action("UpdateHistoryOpponent")
        .Add("rankOpponent", rankOpponent)
        .Add("avatarUser", "")
        .Add("nameUser", "Someone")
        .Add("rankUser", rankUser)
        .Add("powerUser", 500)
        .Add("countryUser", "vn")
        .Add("myTeam", HistoryTeamJson(90002))
        .Add("yourTeam", HistoryTeamJson())
        .Add("victory", victory)
        .Add("isAttack", -1);
}

inline Form ChangeRank(const std::string& user, int currentRank, int rankReach) {
    return Form::Action("ChangeRank").Add("userID", user).Add("currentRank", currentRank).Add("rankReach", rankReach);
}

inline Form Mine(const std::string& action, const std::string& user) {
    return Form::Action(action).Add("userID", user);
}

}  // namespace tv::arena_forms
