#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tv {

/// Ints, floats and texts under text keys, kept in memory until the store that holds them saves. An entry read as
/// another kind than it was written reads as absent.
class Preferences {
public:
    using Value = std::variant<int, float, std::string>;
    using Entries = std::map<std::string, Value, std::less<>>;

    bool HasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }
    std::optional<int> FindInt(std::string_view key) const { return Find<int>(key); }
    std::optional<float> FindFloat(std::string_view key) const { return Find<float>(key); }
    std::optional<std::string> FindString(std::string_view key) const { return Find<std::string>(key); }

    int GetInt(std::string_view key, int fallback = 0) const { return FindInt(key).value_or(fallback); }
    float GetFloat(std::string_view key, float fallback = 0.f) const { return FindFloat(key).value_or(fallback); }
    std::string GetString(std::string_view key, std::string fallback = {}) const {
        return FindString(key).value_or(std::move(fallback));
    }

    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }
    void Set(std::string_view key, Value value);
    void DeleteKey(std::string_view key);

    const Entries& entries() const { return entries_; }
    /// Whether anything was set or deleted since `MarkSaved`.
    bool HasChanges() const { return changed_; }
    void MarkSaved() { changed_ = false; }

private:
    template <class T>
    std::optional<T> Find(std::string_view key) const {
        const auto found = entries_.find(key);
        if (found == entries_.end()) return std::nullopt;
        const T* value = std::get_if<T>(&found->second);
        return value ? std::optional<T>(*value) : std::nullopt;
    }

    Entries entries_;
    bool changed_ = false;
};

}  // namespace tv
