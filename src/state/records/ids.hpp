#pragma once

// The id vocabulary of records, resource paths and attack components: a unit's id is its number everywhere.

#include <string>

namespace tv::EnumID {

/// The language of the texts in data assets.
enum class Language { VN = 0, EN = 1 };

/// The seven heroes. A hero's index in `GameStatic::HeroPrefs` and `heroSelected` is its id - 90001.
enum class PlayerID {
    ID_90001 = 90001,
    ID_90002,
    ID_90003,
    ID_90004,
    ID_90005,
    ID_90006,
    ID_90007,
};

inline constexpr int kFirstHero = 90001;
inline constexpr int kHeroCount = 7;

/// Soldiers: 50001 the castle's base soldier; 51001..51008, 52001..52008 and 53001..53008 the castle's three summon
/// families; 61001..61005, 62001..62005 and 63001..63005 the fifteen legend soldiers (family in the thousands digit,
/// tier 1..5 in the last); 61016, 61020, 62006, 62007 and 62008 the units that skills bring into battle.
enum class SoldierID {
    ID_50001 = 50001,
    ID_51001 = 51001,
    ID_51002,
    ID_51003,
    ID_51004,
    ID_51005,
    ID_51006,
    ID_51007,
    ID_51008,
    ID_52001 = 52001,
    ID_52002,
    ID_52003,
    ID_52004,
    ID_52005,
    ID_52006,
    ID_52007,
    ID_52008,
    ID_53001 = 53001,
    ID_53002,
    ID_53003,
    ID_53004,
    ID_53005,
    ID_53006,
    ID_53007,
    ID_53008,
    ID_61001 = 61001,
    ID_61002,
    ID_61003,
    ID_61004,
    ID_61005,
    ID_62001 = 62001,
    ID_62002,
    ID_62003,
    ID_62004,
    ID_62005,
    ID_63001 = 63001,
    ID_63002,
    ID_63003,
    ID_63004,
    ID_63005,
    ID_61016 = 61016,
    ID_61020 = 61020,
    ID_62006 = 62006,
    ID_62007,
    ID_62008,
};

/// Monsters from 11001 to 13021, bosses from 20001.
enum class MonsterID {
    ID_11001 = 11001,
    ID_11002,
    ID_11003,
    ID_11004,
    ID_11005,
    ID_11006,
    ID_11007,
    ID_11008,
    ID_11009,
    ID_11010,
    ID_11011,
    ID_11012,
    ID_11013,
    ID_11014,
    ID_11015,
    ID_11016,
    ID_11017,
    ID_11018,
    ID_11019,
    ID_11021 = 11021,
    ID_11023 = 11023,
    ID_12001 = 12001,
    ID_12002,
    ID_12003,
    ID_12004,
    ID_12005,
    ID_12006,
    ID_12007,
    ID_12008,
    ID_12009,
    ID_12011 = 12011,
    ID_12012,
    ID_12018 = 12018,
    ID_13001 = 13001,
    ID_13002,
    ID_13003,
    ID_13004,
    ID_13005,
    ID_13006,
    ID_13007,
    ID_13008,
    ID_13009,
    ID_13012 = 13012,
    ID_13014 = 13014,
    ID_13016 = 13016,
    ID_13017,
    ID_13018,
    ID_13019,
    ID_13021 = 13021,
    ID_20001 = 20001,
    ID_20002,
    ID_20003,
    ID_20004,
    ID_20005,
    ID_20007 = 20007,
    ID_20008,
    ID_20009,
    ID_20010,
    ID_20011,
    ID_20012,
    ID_20013,
    ID_20014,
    ID_20015,
    ID_20016,
    ID_20017,
    ID_20018,
    ID_20019,
    ID_20020,
    ID_20021,
    ID_20022,
    ID_20023,
    ID_20033 = 20033,
};

/// The member's name, as "ID_90003".
template <class Id>
std::string NameOf(Id id) {
    return "ID_" + std::to_string(static_cast<int>(id));
}

}  // namespace tv::EnumID
