#pragma once

#include <map>
#include <string>
#include <string_view>

namespace tv {

/// The player's stored choices, such as the music switch. The save store provides one to the world; until it does,
/// they live in memory for the run.
class Prefs {
public:
    virtual ~Prefs() = default;

    virtual int GetInt(std::string_view key, int fallback) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
};

class MemoryPrefs final : public Prefs {
public:
    int GetInt(std::string_view key, int fallback) const override {
        const auto found = ints_.find(key);
        return found == ints_.end() ? fallback : found->second;
    }
    void SetInt(std::string_view key, int value) override { ints_.insert_or_assign(std::string(key), value); }

private:
    std::map<std::string, int, std::less<>> ints_;
};

/// The world's store: the one handed in, else an in-memory one made on first use.
Prefs& prefs();

}  // namespace tv
