#pragma once

#include <string>
#include <string_view>

#include "state/records/country_table.hpp"

namespace tv {

/// The flag name of a country code, looked up lower-cased; "usa" for a code the table lacks.
inline std::string_view FlagName(std::string_view code) {
    return CountryTable::FlagName(code);
}
/// The game-server path of the flag of a country code.
inline std::string FlagPath(std::string_view code) {
    return CountryTable::FlagPath(code);
}

}  // namespace tv
