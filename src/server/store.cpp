/*
 * Keeps accounts, tokens, account bodies and scores in SQLite. Each method takes a `Lease` on
 * `connections_` for its database handle, then prepares, binds and runs its statements. The caller
 * supplies the current time, and the rules on duplicates and best scores live in the SQL, so that
 * a check and its write are one statement.
 */
#include "server/store.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

namespace tv::server {
namespace {

// Runs at every start, so each statement must tolerate what already exists. NOCASE on the unique
// name makes "Ann" and "ann" the same account; SQLite folds ASCII letters only. Bodies and scores
// are keyed by account, so each account has at most one of either.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS accounts(
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL UNIQUE COLLATE NOCASE,
    password TEXT NOT NULL,
    created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS tokens(
    hash BLOB PRIMARY KEY,
    account INTEGER NOT NULL REFERENCES accounts(id),
    created INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS tokens_by_account ON tokens(account, created);
CREATE TABLE IF NOT EXISTS bodies(
    account INTEGER PRIMARY KEY REFERENCES accounts(id),
    body TEXT NOT NULL,
    version TEXT NOT NULL,
    updated INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS scores(
    account INTEGER PRIMARY KEY REFERENCES accounts(id),
    score INTEGER NOT NULL,
    updated INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS scores_by_rank ON scores(score DESC, updated, account);
)";

/// Scores come first by value, then by who reached it first.
constexpr const char* kAhead = "score > ?1 OR (score = ?1 AND (updated < ?2 OR (updated = ?2 AND account < ?3)))";

// Token hashes are bound as blobs both when stored and when looked up: SQLite never treats a text
// value as equal to a blob, even with the same bytes.
void BindBlob(SQLite::Statement& statement, int index, std::string_view bytes) {
    statement.bind(index, bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace

Store::Store(const std::filesystem::path& file) : connections_(file) {
    // Creates the tables before any other method can prepare a statement against them.
    Lease db(connections_);
    (*db).exec(kSchema);
}

Store::~Store() = default;

std::optional<Account> Store::FindAccount(std::string_view name) {
    Lease db(connections_);
    // The comparison takes the column's NOCASE collation, so the case of ASCII letters does not
    // matter.
    SQLite::Statement query(*db, "SELECT id, password FROM accounts WHERE name = ?");
    query.bind(1, std::string(name));
    if (!query.executeStep()) return std::nullopt;
    return Account{query.getColumn(0).getInt64(), query.getColumn(1).getString()};
}

std::optional<AccountId> Store::AddAccount(std::string_view name, std::string_view passwordHash, UnixTime now) {
    Lease db(connections_);
    SQLite::Statement insert(*db, "INSERT OR IGNORE INTO accounts(name, password, created) VALUES (?, ?, ?)");
    insert.bind(1, std::string(name));
    insert.bind(2, std::string(passwordHash));
    insert.bind(3, now);
    // No row changed means the name was taken. When two requests add the same name at once, one
    // gets the id and the other none.
    if (insert.exec() == 0) return std::nullopt;
    // SQLite keeps this id per connection, so it must be read under the lease that did the insert.
    return (*db).getLastInsertRowid();
}

std::optional<std::string> Store::AccountName(AccountId account) {
    Lease db(connections_);
    SQLite::Statement query(*db, "SELECT name FROM accounts WHERE id = ?");
    query.bind(1, account);
    if (!query.executeStep()) return std::nullopt;
    return query.getColumn(0).getString();
}

void Store::AddToken(std::string_view tokenHash, AccountId account, UnixTime now) {
    Lease db(connections_);
    // Joins the insert and the trim: if either throws, the transaction is rolled back when it goes
    // out of scope.
    SQLite::Transaction transaction(*db);
    SQLite::Statement insert(*db, "INSERT INTO tokens(hash, account, created) VALUES (?, ?, ?)");
    BindBlob(insert, 1, tokenHash);
    insert.bind(2, account);
    insert.bind(3, now);
    insert.exec();
    // Keeps the account's newest `kTokensPerAccount` tokens, which signs out the oldest sessions.
    // Among equal times the higher rowid counts as newer.
    SQLite::Statement trim(*db,
                           "DELETE FROM tokens WHERE account = ?1 AND hash NOT IN "
                           "(SELECT hash FROM tokens WHERE account = ?1 ORDER BY created DESC, rowid DESC LIMIT ?2)");
    trim.bind(1, account);
    trim.bind(2, kTokensPerAccount);
    trim.exec();
    transaction.commit();
}

std::optional<AccountId> Store::TokenOwner(std::string_view tokenHash, UnixTime now) {
    Lease db(connections_);
    SQLite::Statement query(*db, "SELECT account FROM tokens WHERE hash = ? AND created > ?");
    BindBlob(query, 1, tokenHash);
    // The comparison is strict: if the lifetime were 500, a token created at 1000 would work at
    // 1499 and be refused at 1500. Expired rows are passed over here, not deleted.
    query.bind(2, now - kTokenLifetime);
    if (!query.executeStep()) return std::nullopt;
    return query.getColumn(0).getInt64();
}

std::optional<std::string> Store::AccountBody(AccountId account) {
    Lease db(connections_);
    SQLite::Statement query(*db, "SELECT body FROM bodies WHERE account = ?");
    query.bind(1, account);
    if (!query.executeStep()) return std::nullopt;
    return query.getColumn(0).getString();
}

// Replaces any body already there, unlike `CreateAccountBody`.
void Store::PutAccountBody(AccountId account, std::string_view body, std::string_view version, UnixTime now) {
    Lease db(connections_);
    SQLite::Statement put(*db,
                          "INSERT INTO bodies(account, body, version, updated) VALUES (?1, ?2, ?3, ?4) "
                          "ON CONFLICT(account) DO UPDATE SET body = ?2, version = ?3, updated = ?4");
    put.bind(1, account);
    put.bind(2, std::string(body));
    put.bind(3, std::string(version));
    put.bind(4, now);
    put.exec();
}

bool Store::CreateAccountBody(AccountId account, std::string_view body, std::string_view version, UnixTime now) {
    Lease db(connections_);
    SQLite::Statement insert(*db, "INSERT OR IGNORE INTO bodies(account, body, version, updated) VALUES (?, ?, ?, ?)");
    insert.bind(1, account);
    insert.bind(2, std::string(body));
    insert.bind(3, std::string(version));
    insert.bind(4, now);
    // False means a body existed and was left as it was.
    return insert.exec() == 1;
}

void Store::PostScore(AccountId account, std::int64_t score, UnixTime now) {
    Lease db(connections_);
    // The condition keeps the old row unless the new score is higher, its time included. With 500
    // reached at time 10, another 500 at time 20 changes nothing, and 600 at time 30 replaces both
    // values.
    SQLite::Statement put(*db,
                          "INSERT INTO scores(account, score, updated) VALUES (?1, ?2, ?3) "
                          "ON CONFLICT(account) DO UPDATE SET score = ?2, updated = ?3 WHERE ?2 > score");
    put.bind(1, account);
    put.bind(2, score);
    put.bind(3, now);
    put.exec();
}

std::vector<Score> Store::Top(int count) {
    Lease db(connections_);
    // The order must match `kAhead`, or the ranks here and in `ScoreOf` would disagree. SQLite
    // reads a negative limit as no limit, so the range of `count` is up to the caller.
    SQLite::Statement query(
        *db,
        "SELECT accounts.name, scores.score FROM scores JOIN accounts ON accounts.id = scores.account "
        "ORDER BY scores.score DESC, scores.updated, scores.account LIMIT ?");
    query.bind(1, count);
    std::vector<Score> top;
    while (query.executeStep()) {
        top.push_back(
            {static_cast<int>(top.size()) + 1, query.getColumn(0).getString(), query.getColumn(1).getInt64()});
    }
    return top;
}

// Ranks by counting the rows ahead and adding one. With 900, then 700 reached at time 5 and 700 at
// time 8, the last has two ahead and gets rank 3. An account without a score gets none.
std::optional<Score> Store::ScoreOf(AccountId account) {
    Lease db(connections_);
    SQLite::Statement mine(*db,
                           "SELECT accounts.name, scores.score, scores.updated FROM scores "
                           "JOIN accounts ON accounts.id = scores.account WHERE scores.account = ?");
    mine.bind(1, account);
    if (!mine.executeStep()) return std::nullopt;
    Score score{0, mine.getColumn(0).getString(), mine.getColumn(1).getInt64()};
    SQLite::Statement ahead(*db, (std::string("SELECT COUNT(*) FROM scores WHERE ") + kAhead).c_str());
    // The numbered parameters of `kAhead` repeat within the condition, so each is bound once:
    // score, time, account.
    ahead.bind(1, score.score);
    ahead.bind(2, mine.getColumn(2).getInt64());
    ahead.bind(3, account);
    ahead.executeStep();
    score.rank = ahead.getColumn(0).getInt() + 1;
    return score;
}

}  // namespace tv::server
