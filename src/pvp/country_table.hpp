#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tv {

/// The country of every arena player, as a two-letter code, names a flag picture on the game server: 240 codes in
/// lower case, each with its three-letter flag name at the same place.
struct CountryTable {
    static constexpr std::size_t kSize = 240;
    static const std::array<std::string_view, kSize> namecountry;
    static const std::array<std::string_view, kSize> nameEndsprite;
};

/// The flag name of a country code, looked up lower-cased; "usa" for a code the table lacks.
std::string_view FlagName(std::string_view code);
/// The game-server path of the flag of a country code.
std::string FlagPath(std::string_view code);

}  // namespace tv
