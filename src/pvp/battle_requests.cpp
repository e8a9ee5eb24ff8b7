/*
 * Builds the arena's requests: form posts that name their action, and one plain GET for the
 * location. Each function hands its WebCall back, and the caller waits for it and judges the
 * reply. Teams and player info travel as JSON text inside single form fields. One HistoryEntry
 * layout serves both history posts, with the field names turned round according to whose entry it
 * is.
 */
#include "pvp/battle_requests.hpp"

#include "state/records/json.hpp"

namespace tv::arena {

bool Accepted(const HttpReply& reply) {
    // A reply that is not Ok is refused whatever its body, and so is "10" or a "1" followed by a
    // newline.
    return reply.Ok() && reply.body == "1";
}

WebCall ChangeRank(const std::string& userID, int currentRank, int rankReach) {
    return web().Post(
        kScript,
        Form::Action("ChangeRank").Add("userID", userID).Add("currentRank", currentRank).Add("rankReach", rankReach));
}

// The owner is the player here, so rankOwner goes out as rankUser and the other side fills the
// Opponent fields.
WebCall UpdateHistoryUser(const std::string& userID, const HistoryEntry& entry) {
    return web().Post(kScript, Form::Action("UpdateHistoryUser")
                                   .Add("userID", userID)
                                   .Add("rankUser", entry.rankOwner)
                                   .Add("avatarOpponent", entry.avatar)
                                   .Add("nameOpponent", entry.name)
                                   .Add("rankOpponent", entry.rankOther)
                                   .Add("powerOpponent", entry.powerOther)
                                   .Add("countryOpponent", entry.country)
                                   .Add("myTeam", WriteJson(entry.ownerTeam))
                                   .Add("yourTeam", WriteJson(entry.otherTeam))
                                   .Add("victory", entry.victory)
                                   .Add("isAttack", entry.isAttack));
}

// The roles are reversed: the owner is the opponent, so rankOwner goes out as rankOpponent and the
// player's details fill the User fields. No user id is sent, so rankOwner has to be right: if rank
// 40 beats rank 12 and they swap, it is 40.
WebCall UpdateHistoryOpponent(const HistoryEntry& entry) {
    return web().Post(kScript, Form::Action("UpdateHistoryOpponent")
                                   .Add("rankOpponent", entry.rankOwner)
                                   .Add("avatarUser", entry.avatar)
                                   .Add("nameUser", entry.name)
                                   .Add("rankUser", entry.rankOther)
                                   .Add("powerUser", entry.powerOther)
                                   .Add("countryUser", entry.country)
                                   .Add("myTeam", WriteJson(entry.ownerTeam))
                                   .Add("yourTeam", WriteJson(entry.otherTeam))
                                   .Add("victory", entry.victory)
                                   .Add("isAttack", entry.isAttack));
}

WebCall SetFormationPVP(const std::string& userID, int power, const TeamFormation& team, const std::string& version) {
    return web().Post(kScript, Form::Action("SetFormationPVP")
                                   .Add("userID", userID)
                                   .Add("power", power)
                                   .Add("DataJson", WriteJson(team))
                                   .Add("VersionData", version));
}

// Goes to kAccountScript, unlike the other posts. The constant fields are the same for every new
// player, and the empty ones are still sent.
WebCall CreateUserPVPData(const NewPlayer& player, const std::string& version) {
    return web().Post(kAccountScript, Form::Action("CreateUserPVPData")
                                          .Add("idUser", player.idUser)
                                          .Add("name", player.name)
                                          .Add("avatar", player.avatar)
                                          .Add("country", player.country)
                                          .Add("power", player.power)
                                          .Add("infoPlayer", WriteJson(player.infoPlayer))
                                          .Add("teamFormation", WriteJson(player.teamFormation))
                                          .Add("pvpHistory", "")
                                          .Add("rankReward", "")
                                          .Add("timeZone", player.timeZone)
                                          .Add("competitor", "")
                                          .Add("energy", 5)
                                          .Add("isBoss", 0)
                                          .Add("version", version));
}

// The host is joined in as it stands, so it must be a bare host name without scheme or path.
WebCall GetLocation(const std::string& host, const std::string& accessKey) {
    return web().Get("https://" + host + "/check", Form().Add("access_key", accessKey).Add("format", 1));
}

}  // namespace tv::arena
