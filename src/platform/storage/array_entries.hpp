#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/preferences.hpp"

namespace tv {

/// Arrays of ints or texts, each kept whole in one text entry (as a JSON array), in the order given.
void SetIntArray(Preferences& preferences, std::string_view key, std::span<const int> values);
void SetStringArray(Preferences& preferences, std::string_view key, std::span<const std::string> values);

/// None when the entry is absent or is not an array of that kind.
std::optional<std::vector<int>> FindIntArray(const Preferences& preferences, std::string_view key);
std::optional<std::vector<std::string>> FindStringArray(const Preferences& preferences, std::string_view key);

}  // namespace tv
