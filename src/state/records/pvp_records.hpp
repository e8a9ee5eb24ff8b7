#pragma once

// The arena's records: what the game server keeps of a PVP player, a team, a fought battle and the arena's state,
// as JSON objects whose keys are the members in declaration order. In `PlayerInfomation` every number travels as
// decimal text; elsewhere ints are JSON numbers.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "state/records/json.hpp"
#include "state/records/user_save_data.hpp"

namespace tv {

/// One PVP player, real or bot, as the server stores it. `infoPlayer` and `teamFormation` hold JSON text of a
/// `UserSavePVPData` and a `TeamFormation`.
struct PlayerInfomation {
    std::string id, rank, idUser, name, avatar, country, power, infoPlayer, teamFormation, pvpHistory, rankReward,
        isReward, timeZone, competitor, energy, isBoss, version;

    bool operator==(const PlayerInfomation&) const = default;
};
TV_RECORD(PlayerInfomation, id, rank, idUser, name, avatar, country, power, infoPlayer, teamFormation, pvpHistory,
          rankReward, isReward, timeZone, competitor, energy, isBoss, version)

struct HeroFormation {
    int m_ID = 0;

    HeroFormation() = default;
    explicit HeroFormation(int id) : m_ID(id) {}
    bool operator==(const HeroFormation&) const = default;
};
TV_RECORD(HeroFormation, m_ID)

struct SoldierFormation {
    int m_ID = 0;

    SoldierFormation() = default;
    explicit SoldierFormation(int id) : m_ID(id) {}
    bool operator==(const SoldierFormation&) const = default;
};
TV_RECORD(SoldierFormation, m_ID)

/// A PVP team, in the order in which the battle places its units.
struct TeamFormation {
    std::vector<HeroFormation> heroFormation;
    std::vector<SoldierFormation> soldierFormation;

    bool operator==(const TeamFormation&) const = default;
};
TV_RECORD(TeamFormation, heroFormation, soldierFormation)

/// One side of a fought battle: unit ids as decimal text, heroes first, with their levels alongside.
struct PVPFormationHistory {
    std::vector<std::string> idSoldier;
    std::vector<int> levelSoldier;

    PVPFormationHistory() = default;
    PVPFormationHistory(std::vector<std::string> ids, std::vector<int> levels)
        : idSoldier(std::move(ids)), levelSoldier(std::move(levels)) {}
    bool operator==(const PVPFormationHistory&) const = default;
};
TV_RECORD(PVPFormationHistory, idSoldier, levelSoldier)

/// One battle in a player's history. `victory`: 1 won, -1 lost; `isAttack`: 1 attacked, -1 was attacked.
struct PVPHistory {
    int idBattle = 0;
    int rankUser = 0;
    std::string avatarComperit, nameComperit;
    int rankComperit = 0;
    std::string powerComperit, countryComperit;
    int victory = 0;
    int isAttack = 0;
    PVPFormationHistory myTeam, yourTeam;

    bool operator==(const PVPHistory&) const = default;
};
TV_RECORD(PVPHistory, idBattle, rankUser, avatarComperit, nameComperit, rankComperit, powerComperit, countryComperit,
          victory, isAttack, myTeam, yourTeam)

struct PlayerHistory {
    std::vector<tv::PVPHistory> PVPHistory;

    bool operator==(const PlayerHistory&) const = default;
};
TV_RECORD(PlayerHistory, PVPHistory)

struct TopRank {
    std::vector<PlayerInfomation> topRank;

    bool operator==(const TopRank&) const = default;
};
TV_RECORD(TopRank, topRank)

/// The arena's open state. Only `AndroidVersion` is compared with the app's version.
struct VersionPVP {
    std::string IOSVersion, AndroidVersion;
    int isOpen = 0;
    std::string Message;

    bool operator==(const VersionPVP&) const = default;
};
TV_RECORD(VersionPVP, IOSVersion, AndroidVersion, isOpen, Message)

/// The geolocation service's reply; only `country_code` and `time_zone` are read.
struct TimeLocalPVP {
    std::string ip, country_code, country_name, region_code, region_name, city, zip_code, time_zone, latitude,
        longitude, metro_code;

    bool operator==(const TimeLocalPVP&) const = default;
};
TV_RECORD(TimeLocalPVP, ip, country_code, country_name, region_code, region_name, city, zip_code, time_zone, latitude,
          longitude, metro_code)

/// A reply that is a bare JSON array of records: read as the value of "Items" in an object around it. Throws
/// `RecordError` as `ReadJson` does.
template <class T>
std::vector<T> ReadJsonItems(std::string_view text) {
    Json json = Json::parse("{\"Items\":" + std::string(text) + "}", nullptr, false);
    if (json.is_discarded() || !json["Items"].is_array()) throw RecordError({}, "not a JSON array");
    return FromJson<std::vector<T>>(json["Items"]);
}

}  // namespace tv
