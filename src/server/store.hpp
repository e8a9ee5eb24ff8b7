#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/connections.hpp"

namespace tv::server {

using AccountId = std::int64_t;
/// Seconds since 1970, UTC.
using UnixTime = std::int64_t;

struct Account {
    AccountId id = 0;
    /// Empty for an account that signs in without a password: the embedded server's local profile.
    std::string passwordHash;
};

struct Score {
    int rank = 0;
    std::string name;
    std::int64_t score = 0;
};

/// The server's SQLite file: accounts, token hashes, account bodies and scores. Every value is a bound parameter.
///
/// Safe to use from many threads: each call borrows a connection of its own.
class Store {
public:
    explicit Store(const std::filesystem::path& file);
    ~Store();

    std::optional<Account> FindAccount(std::string_view name);
    /// None when the name is taken, in any letter case.
    std::optional<AccountId> AddAccount(std::string_view name, std::string_view passwordHash, UnixTime now);
    std::optional<std::string> AccountName(AccountId account);

    /// Keeps the account's newest tokens only.
    void AddToken(std::string_view tokenHash, AccountId account, UnixTime now);
    /// The owner of a token that has not expired.
    std::optional<AccountId> TokenOwner(std::string_view tokenHash, UnixTime now);

    std::optional<std::string> AccountBody(AccountId account);
    void PutAccountBody(AccountId account, std::string_view body, std::string_view version, UnixTime now);
    /// False, changing nothing, when the account has a body already.
    bool CreateAccountBody(AccountId account, std::string_view body, std::string_view version, UnixTime now);

    /// Keeps the best score of each account.
    void PostScore(AccountId account, std::int64_t score, UnixTime now);
    std::vector<Score> Top(int count);
    std::optional<Score> ScoreOf(AccountId account);

    static constexpr int kTokensPerAccount = 10;
    static constexpr UnixTime kTokenLifetime = 180 * 24 * 3600;

    /// The file's connections, which the arena's tables share.
    Connections& connections() { return connections_; }

private:
    using Lease = Connections::Lease;

    Connections connections_;
};

}  // namespace tv::server
