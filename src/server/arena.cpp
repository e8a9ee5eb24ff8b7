/*
 * Keeps the arena's ladder, fights, battle history and daily rewards in SQLite, through leased
 * connections. A fight starts with `Opponents`, which stores an offer on the player's row, and
 * `OpenFight`, which copies that offer and the player's rank into the user's single fight row.
 * `ChangeRank` then settles a win, and the first `AddHistory` of a loss settles the loss; both
 * compare what they are told with the fight row. Operations that read before they write do both in
 * one IMMEDIATE transaction, and an early return leaves it uncommitted, which rolls it back.
 * Rewards need no timer, because `PayDueRewards` runs at the start of several calls.
 */
#include "server/arena.hpp"

#include <algorithm>
#include <charconv>
#include <sstream>

#include <SQLiteCpp/SQLiteCpp.h>

namespace tv::server {
namespace {

// Run at each construction; IF NOT EXISTS leaves tables of an earlier run as they are, so a column
// added here does not reach an existing database. UNIQUE on `rank` makes SQLite refuse two holders
// of one rank, and the key of `arena_fights` allows a user one fight at a time. Both `offered`
// columns hold user names parted by spaces, as `SplitUsers` reads them.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS arena_players(
    id INTEGER PRIMARY KEY,
    user TEXT NOT NULL UNIQUE,
    rank INTEGER NOT NULL UNIQUE,
    name TEXT NOT NULL,
    avatar TEXT NOT NULL,
    country TEXT NOT NULL,
    power INTEGER NOT NULL,
    info TEXT NOT NULL,
    team TEXT NOT NULL,
    time_zone TEXT NOT NULL,
    energy INTEGER NOT NULL,
    energy_day INTEGER NOT NULL,
    is_boss INTEGER NOT NULL,
    version TEXT NOT NULL,
    offered TEXT NOT NULL DEFAULT '',
    joined_reward_day INTEGER NOT NULL,
    reward_rank INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS arena_fights(
    user TEXT PRIMARY KEY,
    opened INTEGER NOT NULL,
    user_rank INTEGER NOT NULL,
    offered TEXT NOT NULL,
    opponent TEXT,
    opponent_rank INTEGER NOT NULL DEFAULT 0,
    result INTEGER NOT NULL DEFAULT 0,
    attacker_written INTEGER NOT NULL DEFAULT 0,
    defender_written INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS arena_history(
    id INTEGER PRIMARY KEY,
    owner TEXT NOT NULL,
    entry TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS arena_history_by_owner ON arena_history(owner, id);
CREATE TABLE IF NOT EXISTS arena_state(
    key TEXT PRIMARY KEY,
    value INTEGER NOT NULL);
)";

// `ReadPlayer` takes these columns by position, so a change of order here must be made there too.
constexpr const char* kColumns =
    "id, user, rank, name, avatar, country, power, info, team, time_zone, energy, energy_day, is_boss, version, "
    "reward_rank";

using Lease = Connections::Lease;

// The stored energy counts only for the day stored beside it: 0 left from day 99 reads as 5 on day
// 100, but still as 0 on day 99.
ArenaPlayer ReadPlayer(SQLite::Statement& row, ArenaDays days) {
    ArenaPlayer player;
    player.id = row.getColumn(0).getInt64();
    player.user = row.getColumn(1).getString();
    player.rank = row.getColumn(2).getInt();
    player.name = row.getColumn(3).getString();
    player.avatar = row.getColumn(4).getString();
    player.country = row.getColumn(5).getString();
    player.power = row.getColumn(6).getInt();
    player.info = row.getColumn(7).getString();
    player.team = row.getColumn(8).getString();
    player.timeZone = row.getColumn(9).getString();
    // A new day fills the energy again; it is written back when it is next used.
    player.energy = row.getColumn(11).getInt64() < days.day ? Arena::kFullEnergy : row.getColumn(10).getInt();
    player.isBoss = row.getColumn(12).getInt() != 0;
    player.version = row.getColumn(13).getString();
    player.rewardRank = row.getColumn(14).getInt();
    return player;
}

// `where` goes into the SQL as it stands and must hold exactly one placeholder, which `key` fills.
// The callers pass fixed conditions on `user` or `rank`; both columns are unique, so the first row
// is the only one.
std::optional<ArenaPlayer> SelectOne(SQLite::Database& db, const std::string& where, const auto& key, ArenaDays days) {
    SQLite::Statement query(db, std::string("SELECT ") + kColumns + " FROM arena_players WHERE " + where);
    query.bind(1, key);
    if (!query.executeStep()) return std::nullopt;
    return ReadPlayer(query, days);
}

// Any run of whitespace parts the names, so the space that `Opponents` leaves after the last one
// adds no empty entry, and an empty text gives an empty list. A user name must therefore hold no
// whitespace itself.
std::vector<std::string> SplitUsers(const std::string& text) {
    std::vector<std::string> users;
    std::istringstream in(text);
    for (std::string user; in >> user;) users.push_back(user);
    return users;
}

// Compares whole names: in "123 45" the user "12" is not found, though a substring search would
// find it.
bool Contains(const std::string& offered, const std::string& user) {
    const std::vector<std::string> users = SplitUsers(offered);
    return std::ranges::find(users, user) != users.end();
}

// The place on the ladder comes from `rank`; `player.rank`, `player.energy` and
// `player.rewardRank` are not read. Storing the current reward day as `joined_reward_day` keeps a
// newcomer out of that day's payment.
void Insert(SQLite::Database& db, const ArenaPlayer& player, int rank, ArenaDays days) {
    SQLite::Statement insert(db,
                             "INSERT INTO arena_players(user, rank, name, avatar, country, power, info, team, "
                             "time_zone, energy, energy_day, is_boss, version, joined_reward_day) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert.bind(1, player.user);
    insert.bind(2, rank);
    insert.bind(3, player.name);
    insert.bind(4, player.avatar);
    insert.bind(5, player.country);
    insert.bind(6, player.power);
    insert.bind(7, player.info);
    insert.bind(8, player.team);
    insert.bind(9, player.timeZone);
    insert.bind(10, Arena::kFullEnergy);
    insert.bind(11, days.day);
    insert.bind(12, player.isBoss ? 1 : 0);
    insert.bind(13, player.version);
    insert.bind(14, days.rewardDay);
    insert.exec();
}

// MAX gives NULL on an empty table; COALESCE makes it 0, so the first player gets rank 1.
int LastRank(SQLite::Database& db) {
    return db.execAndGet("SELECT COALESCE(MAX(rank), 0) FROM arena_players").getInt();
}

bool Exists(SQLite::Database& db, const std::string& user) {
    SQLite::Statement query(db, "SELECT 1 FROM arena_players WHERE user = ?");
    query.bind(1, user);
    return query.executeStep();
}

/// The fight a user has open.
struct Fight {
    // The rank held when the fight was opened; it does not follow later moves on the ladder.
    int userRank = 0;
    // `opponent` is empty, and `opponentRank` 0, until `Settle` fills them.
    std::string offered, opponent;
    int opponentRank = 0;
    int result = 0;  ///< 1 won, -1 lost, 0 not settled yet.
    bool attackerWritten = false, defenderWritten = false;
};

// The braces fill `Fight` by position, so the selected columns must keep the order of its members.
// `opponent` is NULL from `OpenFight` until `Settle`, hence the COALESCE.
std::optional<Fight> FindFight(SQLite::Database& db, const std::string& user) {
    SQLite::Statement query(db,
                            "SELECT user_rank, offered, COALESCE(opponent, ''), opponent_rank, result, "
                            "attacker_written, defender_written FROM arena_fights WHERE user = ?");
    query.bind(1, user);
    if (!query.executeStep()) return std::nullopt;
    return Fight{query.getColumn(0).getInt(),     query.getColumn(1).getString(), query.getColumn(2).getString(),
                 query.getColumn(3).getInt(),     query.getColumn(4).getInt(),    query.getColumn(5).getInt() != 0,
                 query.getColumn(6).getInt() != 0};
}

// Records the outcome that later history reports are compared with. Once `result` is no longer 0,
// `ChangeRank` refuses the fight, so one fight cannot move ranks twice.
void Settle(SQLite::Database& db, const std::string& user, int result, const std::string& opponent, int opponentRank) {
    SQLite::Statement update(db, "UPDATE arena_fights SET result = ?, opponent = ?, opponent_rank = ? WHERE user = ?");
    update.bind(1, result);
    update.bind(2, opponent);
    update.bind(3, opponentRank);
    update.bind(4, user);
    update.exec();
}

std::optional<int> RankOf(SQLite::Database& db, const std::string& user) {
    SQLite::Statement query(db, "SELECT rank FROM arena_players WHERE user = ?");
    query.bind(1, user);
    if (!query.executeStep()) return std::nullopt;
    return query.getColumn(0).getInt();
}

std::optional<std::string> UserAt(SQLite::Database& db, int rank) {
    SQLite::Statement query(db, "SELECT user FROM arena_players WHERE rank = ?");
    query.bind(1, rank);
    if (!query.executeStep()) return std::nullopt;
    return query.getColumn(0).getString();
}

/// A fight not settled yet, lost against the opponent at `opponentRank`: only when the user still holds the rank
/// it fought from and the opponent there was offered and ranked better.
bool SettleLoss(SQLite::Database& db, const std::string& user, const Fight& fight, int userRank, int opponentRank) {
    // For a fight opened at rank 9, a loss to rank 7 is taken if the player now at 7 was offered;
    // a loss to rank 12 is refused. A user whom somebody else's win has moved since the fight
    // opened fails the comparison with the current rank.
    if (userRank != fight.userRank || RankOf(db, user) != userRank || opponentRank >= userRank) return false;
    const auto opponent = UserAt(db, opponentRank);
    if (!opponent || !Contains(fight.offered, *opponent)) return false;
    Settle(db, user, -1, *opponent, opponentRank);
    return true;
}

// One generator for each thread, because `std::mt19937` has no locking and sharing it between
// threads would be a data race.
thread_local std::mt19937 random{std::random_device{}()};

}  // namespace

PlayerInfomation ToRecord(const ArenaPlayer& player) {
    PlayerInfomation record;
    record.id = std::to_string(player.id);
    record.rank = std::to_string(player.rank);
    record.idUser = player.user;
    record.name = player.name;
    record.avatar = player.avatar;
    record.country = player.country;
    record.power = std::to_string(player.power);
    record.infoPlayer = player.info;
    record.teamFormation = player.team;
    record.rankReward = std::to_string(player.rewardRank);
    // Derived, not stored: a waiting rank of 7 gives "1" beside a `rankReward` of "7", and no
    // waiting rank gives "0" in both.
    record.isReward = player.rewardRank > 0 ? "1" : "0";
    record.timeZone = player.timeZone;
    record.energy = std::to_string(player.energy);
    record.isBoss = player.isBoss ? "1" : "0";
    record.version = player.version;
    return record;
}

ArenaPlayer FromRecord(const PlayerInfomation& record) {
    // `from_chars` stops at the first character that does not belong to the number, so "12a" gives
    // 12. An empty text, a text that starts with a letter or a number beyond the range of int
    // leaves the 0.
    const auto number = [](const std::string& text) {
        int value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    };
    // The record's `id`, `rank`, `energy` and reward are not taken over; a new row gets its own
    // when it is inserted.
    ArenaPlayer player;
    player.user = record.idUser;
    player.name = record.name;
    player.avatar = record.avatar;
    player.country = record.country;
    player.power = number(record.power);
    player.info = record.infoPlayer;
    player.team = record.teamFormation;
    player.timeZone = record.timeZone;
    player.isBoss = record.isBoss == "1";
    player.version = record.version;
    return player;
}

Arena::Arena(Connections& connections) : connections_(connections) {
    Lease db(connections_);
    (*db).exec(kSchema);
}

// The count is 1 for an insert and 0 when `AddAll` passed over a user that has a record.
bool Arena::Add(const ArenaPlayer& player, ArenaDays days) {
    return AddAll({player}, days) == 1;
}

int Arena::AddAll(const std::vector<ArenaPlayer>& players, ArenaDays days) {
    PayDueRewards(days);
    Lease db(connections_);
    // IMMEDIATE takes SQLite's write lock at once, so no other connection can add a player between
    // the reading of the last rank and the inserts after it. The lease is declared first and so
    // outlives the transaction, whose destructor still needs the connection for a rollback.
    SQLite::Transaction transaction(*db, SQLite::TransactionBehavior::IMMEDIATE);
    // `rank` moves on only for an insert, so a skipped user leaves no gap. With 10 players on the
    // ladder and a list of new, known, new, the ranks given are 11 and 12 and the result is 2. A
    // user listed twice is added once, since `Exists` sees the row inserted earlier in the same
    // transaction.
    int rank = LastRank(*db), added = 0;
    for (const ArenaPlayer& player : players) {
        if (Exists(*db, player.user)) continue;
        Insert(*db, player, ++rank, days);
        ++added;
    }
    transaction.commit();
    return added;
}

int Arena::Count() {
    Lease db(connections_);
    return (*db).execAndGet("SELECT COUNT(*) FROM arena_players").getInt();
}

std::optional<ArenaPlayer> Arena::Find(std::string_view user, ArenaDays days) {
    // Comes before the read so that `rewardRank` already shows a reward that has just fallen due.
    PayDueRewards(days);
    Lease db(connections_);
    return SelectOne(*db, "user = ?", std::string(user), days);
}

// The rows are read with a zero `ArenaDays`, so the energy is the stored number without a new
// day's refill.
std::vector<ArenaPlayer> Arena::Top(int count) {
    Lease db(connections_);
    SQLite::Statement query(*db, std::string("SELECT ") + kColumns + " FROM arena_players ORDER BY rank LIMIT ?");
    query.bind(1, count);
    std::vector<ArenaPlayer> top;
    while (query.executeStep()) top.push_back(ReadPlayer(query, {}));
    return top;
}

Arena::Offer Arena::Opponents(std::string_view user, bool refresh, ArenaDays days,
                              std::vector<ArenaPlayer>& opponents) {
    opponents.clear();
    Lease db(connections_);
    SQLite::Transaction transaction(*db, SQLite::TransactionBehavior::IMMEDIATE);
    SQLite::Statement mine(*db, "SELECT rank, offered FROM arena_players WHERE user = ?");
    mine.bind(1, std::string(user));
    if (!mine.executeStep()) return Offer::NoRecord;
    const int rank = mine.getColumn(0).getInt();
    const std::string offered = mine.getColumn(1).getString();
    if (rank == 1) return Offer::First;
    // Only better ranks can be offered: rank 2 gets one opponent, rank 3 two, and from rank 4 on
    // it is three.
    const int wanted = std::min(kOffered, rank - 1);

    if (!refresh) {
        for (const std::string& other : SplitUsers(offered)) {
            auto player = SelectOne(*db, "user = ?", other, days);
            if (player && player->rank < rank) opponents.push_back(std::move(*player));
        }
        // The old offer stands only while it is complete. For a user at rank 20 who was offered
        // 12, 15 and 18, one of them falling to 25 leaves two of three, and a new draw follows.
        // The sort is needed because the names were stored in the order of the ranks held then.
        // Nothing has been written yet, so returning without a commit loses nothing.
        if (static_cast<int>(opponents.size()) == wanted) {
            std::ranges::sort(opponents, {}, &ArenaPlayer::rank);
            return Offer::Made;
        }
        opponents.clear();
    }
    // Ranks are held without gaps, so every rank of the window has its player.
    const int reach = std::max(4 * kOffered, rank / 10);
    // At rank 50 the reach is max(12, 5) = 12 and the window 38 to 49; at rank 300 it is 30 and
    // the window 270 to 299; at rank 5 the window stops at 1 and holds 1 to 4. It never holds
    // fewer than `wanted` ranks, so the `resize` below only cuts.
    const int first = std::max(1, rank - reach);
    std::vector<int> window(rank - first);
    for (int i = 0; i < static_cast<int>(window.size()); ++i) window[i] = first + i;
    // Shuffling distinct ranks and keeping the front draws without repeats; the second sort puts
    // the best rank first again.
    std::ranges::shuffle(window, random);
    window.resize(wanted);
    std::ranges::sort(window);
    std::string users;
    for (const int at : window) {
        auto player = SelectOne(*db, "rank = ?", at, days);
        if (!player) continue;
        users += player->user + ' ';
        opponents.push_back(std::move(*player));
    }
    // `OpenFight` copies this list, and an opponent missing from the copy is refused later. A new
    // offer does not touch a fight already open, which keeps its own copy.
    SQLite::Statement remember(*db, "UPDATE arena_players SET offered = ? WHERE user = ?");
    remember.bind(1, users);
    remember.bind(2, std::string(user));
    remember.exec();
    transaction.commit();
    return Offer::Made;
}

// `user` is unique, so the number of changed rows is 1 or, without a record, 0; `SetInfo` and
// `RefillEnergy` answer the same way.
bool Arena::SetTeam(std::string_view user, const std::string& team, int power) {
    Lease db(connections_);
    SQLite::Statement update(*db, "UPDATE arena_players SET team = ?, power = ? WHERE user = ?");
    update.bind(1, team);
    update.bind(2, power);
    update.bind(3, std::string(user));
    return update.exec() == 1;
}

bool Arena::SetInfo(std::string_view user, const std::string& info) {
    Lease db(connections_);
    SQLite::Statement update(*db, "UPDATE arena_players SET info = ? WHERE user = ?");
    update.bind(1, info);
    update.bind(2, std::string(user));
    return update.exec() == 1;
}

bool Arena::RefillEnergy(std::string_view user, ArenaDays days) {
    Lease db(connections_);
    SQLite::Statement update(*db, "UPDATE arena_players SET energy = ?, energy_day = ? WHERE user = ?");
    // The day is written with the energy because `ReadPlayer` and `OpenFight` judge the two as a
    // pair.
    update.bind(1, kFullEnergy);
    update.bind(2, days.day);
    update.bind(3, std::string(user));
    return update.exec() == 1;
}

bool Arena::OpenFight(std::string_view user, ArenaDays days, std::int64_t now) {
    Lease db(connections_);
    SQLite::Transaction transaction(*db, SQLite::TransactionBehavior::IMMEDIATE);
    SQLite::Statement mine(*db, "SELECT rank, offered, energy, energy_day FROM arena_players WHERE user = ?");
    mine.bind(1, std::string(user));
    if (!mine.executeStep()) return false;
    const int rank = mine.getColumn(0).getInt();
    const std::string offered = mine.getColumn(1).getString();
    // The same rule as in `ReadPlayer`: 0 left from day 99 counts as 5 on day 100, and the update
    // below stores 4 with day 100. Without the new day beside it, that 4 would read as 5 again.
    const int energy = mine.getColumn(3).getInt64() < days.day ? kFullEnergy : mine.getColumn(2).getInt();
    if (energy <= 0 || offered.empty()) return false;

    SQLite::Statement use(*db, "UPDATE arena_players SET energy = ?, energy_day = ? WHERE user = ?");
    use.bind(1, energy - 1);
    use.bind(2, days.day);
    use.bind(3, std::string(user));
    use.exec();
    // REPLACE removes the user's former fight row, so the columns not named here return to their
    // defaults: no opponent, result 0, neither entry written. An update of the old row would have
    // to reset each of them.
    SQLite::Statement open(*db,
                           "INSERT OR REPLACE INTO arena_fights(user, opened, user_rank, offered) VALUES (?, ?, ?, ?)");
    open.bind(1, std::string(user));
    open.bind(2, now);
    open.bind(3, rank);
    open.bind(4, offered);
    open.exec();
    transaction.commit();
    return true;
}

bool Arena::ChangeRank(std::string_view userView, int currentRank, int rankReach, ArenaDays days) {
    // Rewards that are due are fixed before the swap; otherwise the first win after 21:00 would
    // change the ranks being rewarded.
    PayDueRewards(days);
    const std::string user(userView);
    Lease db(connections_);
    SQLite::Transaction transaction(*db, SQLite::TransactionBehavior::IMMEDIATE);
    const auto fight = FindFight(*db, user);
    if (!fight || fight->result != 0 || fight->userRank != currentRank) return false;
    // The fight row alone is not enough: another player's win may have moved the user since the
    // fight was opened.
    if (RankOf(*db, user) != currentRank || rankReach >= currentRank) return false;
    const auto opponent = UserAt(*db, rankReach);
    if (!opponent || !Contains(fight->offered, *opponent)) return false;

    // Ranks are unique at every statement, so one of the two steps aside first.
    SQLite::Statement aside(*db, "UPDATE arena_players SET rank = -rank WHERE user = ?");
    // When rank 9 beats rank 7, the user goes to -9, the opponent from 7 to 9, and the user from
    // -9 to 7. Ranks on the ladder start at 1, so the negative one cannot collide, and it is gone
    // before the commit.
    aside.bind(1, user);
    aside.exec();
    SQLite::Statement down(*db, "UPDATE arena_players SET rank = ? WHERE user = ?");
    down.bind(1, currentRank);
    down.bind(2, *opponent);
    down.exec();
    SQLite::Statement up(*db, "UPDATE arena_players SET rank = ? WHERE user = ?");
    up.bind(1, rankReach);
    up.bind(2, user);
    up.exec();
    // Shares the swap's transaction, so a `result` of 1 always means that the ranks have moved.
    Settle(*db, user, 1, *opponent, rankReach);
    transaction.commit();
    return true;
}

// `user` is the attacker for both sides; `side` tells whose entry is written. A win needs
// `ChangeRank` first, or its reports are refused, while a loss is settled here by whichever side
// reports first.
bool Arena::AddHistory(std::string_view userView, HistorySide side, const HistoryReport& report) {
    const std::string user(userView);
    const bool attacker = side == HistorySide::Attacker;
    Lease db(connections_);
    SQLite::Transaction transaction(*db, SQLite::TransactionBehavior::IMMEDIATE);
    const auto found = FindFight(*db, user);
    if (!found || (attacker ? found->attackerWritten : found->defenderWritten)) return false;
    // The attacker's report carries `isAttack` 1 and the defender's -1. `victory` is seen from the
    // owner too, so a win of the attacker is 1 in its own report and -1 in the defender's.
    if (report.isAttack != (attacker ? 1 : -1)) return false;
    Fight fight = *found;

    // The ranks of both sides, as the attacker holds them and as the defender does.
    const int userRank = attacker ? report.ownerRank : report.otherRank;
    const int opponentRank = attacker ? report.otherRank : report.ownerRank;
    const bool userWon = attacker ? report.victory == 1 : report.victory == -1;
    if (report.victory != 1 && report.victory != -1) return false;
    if (userWon) {
        // After the swap the defender holds the rank that the attacker fought from.
        if (fight.result != 1 || userRank != fight.userRank) return false;
        // After a win from rank 9 over rank 7, the attacker reports 9 for itself and 7 for the
        // other, while the defender reports 9 for both: its new rank, and the one that the
        // attacker fought from.
        if (opponentRank != (attacker ? fight.opponentRank : fight.userRank)) return false;
    } else if (fight.result == 0) {
        if (!SettleLoss(*db, user, fight, userRank, opponentRank)) return false;
        // Read again because `Settle` has just filled in the opponent, whose name is needed below.
        // If a later check refuses the report, the settlement is rolled back with it.
        fight = *FindFight(*db, user);
    } else if (fight.result != -1 || userRank != fight.userRank || opponentRank != fight.opponentRank) {
        return false;
    }

    const std::string owner = attacker ? user : fight.opponent;
    // The entry belongs to `owner` but describes the other side, with the name, avatar, power and
    // country held at this moment.
    const auto other = SelectOne(*db, "user = ?", attacker ? fight.opponent : user, {});
    if (!other) return false;
    PVPHistory entry;
    entry.rankUser = report.ownerRank;
    entry.avatarComperit = other->avatar;
    entry.nameComperit = other->name;
    entry.rankComperit = report.otherRank;
    entry.powerComperit = std::to_string(other->power);
    entry.countryComperit = other->country;
    entry.victory = report.victory;
    entry.isAttack = report.isAttack;
    entry.myTeam = report.myTeam;
    entry.yourTeam = report.yourTeam;

    // The JSON carries the row's own id as `idBattle`, which exists only after the insert, so the
    // row starts empty and is filled next. Both steps commit together, so `History` does not meet
    // the empty text.
    SQLite::Statement insert(*db, "INSERT INTO arena_history(owner, entry) VALUES (?, '')");
    insert.bind(1, owner);
    insert.exec();
    entry.idBattle = static_cast<int>((*db).getLastInsertRowid());
    SQLite::Statement write(*db, "UPDATE arena_history SET entry = ? WHERE id = ?");
    write.bind(1, WriteJson(entry));
    write.bind(2, entry.idBattle);
    write.exec();
    // Higher ids are newer, so of an owner's 21 rows the one with the lowest id goes. `?1` is one
    // parameter used in two places and needs a single bind.
    SQLite::Statement trim(*db,
                           "DELETE FROM arena_history WHERE owner = ?1 AND id NOT IN "
                           "(SELECT id FROM arena_history WHERE owner = ?1 ORDER BY id DESC LIMIT ?2)");
    trim.bind(1, owner);
    trim.bind(2, kHistoryKept);
    trim.exec();
    // Only the reporting side is marked, so the other can still send its entry. The mark commits
    // together with the entry, so a stop between the two cannot open the way to a second copy.
    SQLite::Statement mark(*db, attacker ? "UPDATE arena_fights SET attacker_written = 1 WHERE user = ?"
                                         : "UPDATE arena_fights SET defender_written = 1 WHERE user = ?");
    mark.bind(1, user);
    mark.exec();
    transaction.commit();
    return true;
}

std::string Arena::History(std::string_view user) {
    Lease db(connections_);
    SQLite::Statement query(*db, "SELECT entry FROM arena_history WHERE owner = ? ORDER BY id");
    query.bind(1, std::string(user));
    // Entries are stored as JSON and joined as they are; a user without any gets an empty
    // `PVPHistory` array.
    std::string reply = "{\"PVPHistory\":[";
    for (bool first = true; query.executeStep(); first = false) {
        if (!first) reply += ',';
        reply += query.getColumn(0).getString();
    }
    return reply + "]}";
}

std::optional<int> Arena::TakeReward(std::string_view user, ArenaDays days) {
    PayDueRewards(days);
    Lease db(connections_);
    SQLite::Transaction transaction(*db, SQLite::TransactionBehavior::IMMEDIATE);
    // A missing record and a reward of 0 both give no row, and so the same empty answer. Reading
    // and clearing under one write lock lets only the first of two simultaneous calls have the
    // rank.
    SQLite::Statement due(*db, "SELECT reward_rank FROM arena_players WHERE user = ? AND reward_rank > 0");
    due.bind(1, std::string(user));
    if (!due.executeStep()) return std::nullopt;
    const int rank = due.getColumn(0).getInt();
    SQLite::Statement take(*db, "UPDATE arena_players SET reward_rank = 0 WHERE user = ?");
    take.bind(1, std::string(user));
    take.exec();
    transaction.commit();
    return rank;
}

void Arena::PayDueRewards(ArenaDays days) {
    // Spares the database once a day is known to be paid. The member starts at -1, so the first
    // call after a start goes on to the table, which remembers the day across restarts.
    if (rewardsPaidFor_.load() >= days.rewardDay) return;
    // Takes a lease and a write transaction of its own, so callers run it before theirs. Called
    // inside an open IMMEDIATE transaction, it would wait for the lock that its own caller holds.
    Lease db(connections_);
    SQLite::Transaction transaction(*db, SQLite::TransactionBehavior::IMMEDIATE);
    SQLite::Statement read(*db, "SELECT value FROM arena_state WHERE key = 'rewards_paid_for'");
    if (!read.executeStep()) {
        // A new arena pays from its first evening on.
        SQLite::Statement start(*db, "INSERT INTO arena_state(key, value) VALUES ('rewards_paid_for', ?)");
        start.bind(1, days.rewardDay);
        start.exec();
    } else if (read.getColumn(0).getInt64() < days.rewardDay) {
        // One payment a day: a reward not claimed by the next evening gives way to that evening's rank.
        SQLite::Statement pay(*db, "UPDATE arena_players SET reward_rank = rank WHERE joined_reward_day < ?");
        // A player who joined on reward day 100 is first paid on day 101. Missed evenings are not
        // made up one by one: with 100 stored and `rewardDay` 103, there is a single payment with
        // the ranks of now.
        pay.bind(1, days.rewardDay);
        pay.exec();
        SQLite::Statement mark(*db, "UPDATE arena_state SET value = ? WHERE key = 'rewards_paid_for'");
        mark.bind(1, days.rewardDay);
        mark.exec();
    }
    transaction.commit();
    // Set after the commit, so a transaction that throws is tried again by the next call. If two
    // threads both pass the check at the top, the second finds the day already stored and pays
    // nothing.
    rewardsPaidFor_.store(days.rewardDay);
}

}  // namespace tv::server
