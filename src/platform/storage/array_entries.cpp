/*
 * Writes an array as one JSON text entry and reads it back, with a pair of templates shared by the
 * int and text versions.
 */
#include "platform/storage/array_entries.hpp"

#include <nlohmann/json.hpp>

namespace tv {
namespace {

template <class T>
void SetArray(Preferences& preferences, std::string_view key, std::span<const T> values) {
    nlohmann::json array = nlohmann::json::array();
    for (const T& value : values) array.push_back(value);
    // Bytes that are not valid UTF-8 become the replacement character; the default handler would
    // throw.
    preferences.SetString(key, array.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

template <class T>
std::optional<std::vector<T>> FindArray(const Preferences& preferences, std::string_view key) {
    const std::optional<std::string> text = preferences.FindString(key);
    if (!text) return std::nullopt;
    // With exceptions off, broken text gives a discarded value, which is no array and so reads as
    // none.
    const nlohmann::json array = nlohmann::json::parse(*text, nullptr, false);
    if (!array.is_array()) return std::nullopt;
    std::vector<T> values;
    values.reserve(array.size());
    for (const nlohmann::json& element : array) {
        if constexpr (std::is_same_v<T, int>) {
            // `get<int>` narrows: 3000000000 would turn into -1294967296, which differs from the
            // 64-bit reading. One unfit element rejects the whole array, so callers never get part
            // of one.
            if (!element.is_number_integer() || element.get<std::int64_t>() != element.get<int>()) return std::nullopt;
        } else {
            if (!element.is_string()) return std::nullopt;
        }
        values.push_back(element.get<T>());
    }
    return values;
}

}  // namespace

void SetIntArray(Preferences& preferences, std::string_view key, std::span<const int> values) {
    SetArray(preferences, key, values);
}

void SetStringArray(Preferences& preferences, std::string_view key, std::span<const std::string> values) {
    SetArray(preferences, key, values);
}

std::optional<std::vector<int>> FindIntArray(const Preferences& preferences, std::string_view key) {
    return FindArray<int>(preferences, key);
}

std::optional<std::vector<std::string>> FindStringArray(const Preferences& preferences, std::string_view key) {
    return FindArray<std::string>(preferences, key);
}

}  // namespace tv
