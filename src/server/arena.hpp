#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "server/connections.hpp"
#include "state/records/pvp_records.hpp"

namespace tv::server {

/// One player of the arena, real or bot, as the server keeps it.
struct ArenaPlayer {
    std::int64_t id = 0;
    /// The account id in decimal for a player, "bot_" and its id for a bot.
    std::string user;
    int rank = 0;
    std::string name, avatar, country;
    int power = 0;
    /// JSON texts of a `UserSavePVPData` and a `TeamFormation`.
    std::string info, team;
    std::string timeZone;
    int energy = 0;
    bool isBoss = false;
    std::string version;
    /// The rank whose reward is waiting to be claimed; 0 for none.
    int rewardRank = 0;
};

/// The server's days, counted from 1970: `day` turns at midnight, `rewardDay` at 21:00, both in the server's zone.
struct ArenaDays {
    std::int64_t day = 0, rewardDay = 0;
};

/// The two sides of a fought battle, each writing its own history entry.
enum class HistorySide { Attacker, Defender };

/// One history entry as a report sends it, from the point of view of its owner.
struct HistoryReport {
    int ownerRank = 0, otherRank = 0;
    int victory = 0, isAttack = 0;
    PVPFormationHistory myTeam, yourTeam;
};

/// The arena's tables: players with ranks held exactly once each, from 1 without gaps; the fight each player has
/// open; 20 history entries a player; the daily rank reward.
///
/// Every change is one transaction, so a server that is killed keeps every change whole or not at all.
class Arena {
public:
    explicit Arena(Connections& connections);

    /// At the last rank. False, changing nothing, when the user has a record.
    bool Add(const ArenaPlayer& player, ArenaDays days);
    /// All at the ranks after the last, in order, in one transaction; users that have a record are left out.
    int AddAll(const std::vector<ArenaPlayer>& players, ArenaDays days);
    int Count();

    /// With its energy and reward as of `days`.
    std::optional<ArenaPlayer> Find(std::string_view user, ArenaDays days);
    /// The first `count` ranks.
    std::vector<ArenaPlayer> Top(int count);

    enum class Offer { Made, NoRecord, First };
    /// Up to `kOffered` opponents ranked better than the user, not far above it, best first. Without `refresh` the
    /// opponents offered last time come again while they are all still ranked better.
    Offer Opponents(std::string_view user, bool refresh, ArenaDays days, std::vector<ArenaPlayer>& opponents);

    /// False when the user has no record.
    bool SetTeam(std::string_view user, const std::string& team, int power);
    bool SetInfo(std::string_view user, const std::string& info);
    bool RefillEnergy(std::string_view user, ArenaDays days);

    /// Takes one energy and opens a fight against one of the opponents offered, replacing any fight open before.
    /// False without a record, energy or an offer.
    bool OpenFight(std::string_view user, ArenaDays days, std::int64_t now);
    /// Swaps the user's rank with the opponent's, once for the open fight: only while both ranks are what the
    /// server holds, and the opponent was offered and is ranked better.
    bool ChangeRank(std::string_view user, int currentRank, int rankReach, ArenaDays days);
    /// Writes one side's entry of the open fight, once each, when its ranks and result agree with the fight. A
    /// loss that names its opponent for the first time settles the fight as lost.
    bool AddHistory(std::string_view user, HistorySide side, const HistoryReport& report);
    /// The user's entries, oldest first, as the `PlayerHistory` JSON.
    std::string History(std::string_view user);

    /// The rank whose reward is due, once; none when nothing is due.
    std::optional<int> TakeReward(std::string_view user, ArenaDays days);

    static constexpr int kOffered = 3;
    static constexpr int kFullEnergy = 5;
    static constexpr int kHistoryKept = 20;

private:
    /// At the first call after 21:00, every player's rank of that moment becomes its reward: every call that reads
    /// or moves ranks comes here first.
    void PayDueRewards(ArenaDays days);

    Connections& connections_;
    std::atomic<std::int64_t> rewardsPaidFor_{-1};
};

/// The record that the phone reads.
PlayerInfomation ToRecord(const ArenaPlayer& player);
/// A record made in-process, such as a bot of a new server's ladder; numbers that are not decimal read as 0.
ArenaPlayer FromRecord(const PlayerInfomation& record);

}  // namespace tv::server
