/*
 * Wraps libsodium for passwords and tokens, and counts wrong passwords by name in memory. Each
 * function that calls libsodium starts it first, so callers need no set-up. The limiter's public
 * methods share one map under one mutex: Closed reads it, Wrong adds to it and Right removes the
 * name.
 */
#include "server/auth.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>

#include <sodium.h>

namespace tv::server {
namespace {

constexpr std::size_t kTokenBytes = 32;
constexpr std::size_t kMaxEntries = 100'000;

void InitialiseSodium() {
    // sodium_init returns 1 when it has already run, so only a negative result is a failure and
    // repeated calls do no harm.
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

}  // namespace

PasswordCost PasswordCost::Interactive() {
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

PasswordCost PasswordCost::Least() {
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

std::string HashPassword(std::string_view password, PasswordCost cost) {
    InitialiseSodium();
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    if (crypto_pwhash_str_alg(hash.data(), password.data(), password.size(), cost.operations, cost.memoryBytes,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw std::runtime_error("out of memory for a password hash");
    }
    return hash.data();
}

bool CheckPassword(const std::string& hash, std::string_view password) {
    InitialiseSodium();
    // An empty hash matches no password, so an account stored without one cannot be entered this
    // way.
    return !hash.empty() && crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string NewToken() {
    InitialiseSodium();
    std::array<unsigned char, kTokenBytes> bytes;
    randombytes_buf(bytes.data(), bytes.size());
    constexpr int kVariant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
    // The length counts the closing zero: 32 bytes give 43 characters, so the array has 44.
    std::array<char, sodium_base64_ENCODED_LEN(kTokenBytes, kVariant)> text{};
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), kVariant);
    return text.data();
}

bool LooksLikeToken(std::string_view text) {
    return text.size() == 43 && std::ranges::all_of(text, [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '_';
           });
}

std::string TokenHash(std::string_view token) {
    InitialiseSodium();
    std::string hash(32, '\0');
    crypto_generichash(reinterpret_cast<unsigned char*>(hash.data()), hash.size(),
                       reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr, 0);
    return hash;
}

std::optional<std::chrono::seconds> GuessLimit::Closed(std::string_view name, Time now) {
    const std::lock_guard lock(mutex_);
    const auto entry = entries_.find(Key(name));
    if (entry == entries_.end() || entry->second.openAt <= now) return std::nullopt;
    // Rounded up, so a closed name never reports 0: with 0.2 seconds left the answer is 1.
    return std::chrono::ceil<std::chrono::seconds>(entry->second.openAt - now);
}

void GuessLimit::Wrong(std::string_view name, Time now) {
    const std::lock_guard lock(mutex_);
    if (entries_.size() >= kMaxEntries) Forget(now);
    Entry& entry = entries_[Key(name)];
    // The cap keeps the shift below in range. The ninth wrong password closes the name for 256
    // seconds; the tenth would give 512, which is cut to 300.
    entry.wrong = std::min(entry.wrong + 1, 20);
    entry.openAt = now + std::min(std::chrono::seconds(1LL << (entry.wrong - 1)), kLongest);
}

void GuessLimit::Right(std::string_view name) {
    const std::lock_guard lock(mutex_);
    if (const auto entry = entries_.find(Key(name)); entry != entries_.end()) entries_.erase(entry);
}

std::string GuessLimit::Key(std::string_view name) {
    std::string key(name);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

/// Drops the names that have been open for a while; their count starts again.
void GuessLimit::Forget(Time now) {
    // Takes no lock itself, since Wrong already holds the mutex, which one thread cannot lock
    // twice.
    std::erase_if(entries_, [&](const auto& entry) { return entry.second.openAt + kLongest < now; });
}

}  // namespace tv::server
