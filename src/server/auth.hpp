#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace tv::server {

/// What one Argon2id password hash costs.
struct PasswordCost {
    unsigned long long operations;
    std::size_t memoryBytes;

    /// About a tenth of a second and 64 MiB: what the server uses.
    static PasswordCost Interactive();
    /// For tests only.
    static PasswordCost Least();
};

/// An encoded Argon2id hash with its salt and cost.
std::string HashPassword(std::string_view password, PasswordCost cost);
bool CheckPassword(const std::string& hash, std::string_view password);

/// 32 random bytes as 43 characters of URL-safe Base64.
std::string NewToken();
bool LooksLikeToken(std::string_view text);
/// What the store keeps of a token: 32 bytes of its BLAKE2b hash.
std::string TokenHash(std::string_view token);

/// Slows guessing: after each wrong password a name is closed for a time that doubles, up to five minutes.
/// A right password opens it again. Names match in any ASCII letter case, as the store's do.
class GuessLimit {
public:
    using Time = std::chrono::system_clock::time_point;

    /// How long the name stays closed; none when it is open.
    std::optional<std::chrono::seconds> Closed(std::string_view name, Time now);
    void Wrong(std::string_view name, Time now);
    void Right(std::string_view name);

    static constexpr std::chrono::seconds kLongest{300};
    /// Every failed sign-in is answered this late, whatever else it waits for.
    static constexpr std::chrono::milliseconds kWrongReplyDelay{1000};

private:
    struct Entry {
        int wrong = 0;
        Time openAt;
    };
    static std::string Key(std::string_view name);
    void Forget(Time now);

    std::mutex mutex_;
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace tv::server
