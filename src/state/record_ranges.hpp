#pragma once

// What a record read from the save store or the game server may not change, and the ranges of its numbers. Records
// from elsewhere (another build, a damaged file, an old server) are brought into the shape of a new player's.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "state/records/prefs.hpp"

namespace tv {

/// Each takes the record and the new player's record of the same index. Which hero, soldier, stage or rune a record
/// is comes from the new player's; levels come into range.
void Mend(HeroPrefs& record, const HeroPrefs& fresh, std::size_t index);
void Mend(SoldierPrefs& record, const SoldierPrefs& fresh, std::size_t index);
void Mend(SkillPrefs& record, const SkillPrefs& fresh, std::size_t index);
void Mend(StagePrefs& record, const StagePrefs& fresh, std::size_t index);
void Mend(SeedPrefs& record, const SeedPrefs& fresh, std::size_t index);
inline void Mend(ItemBagPrefs&, const ItemBagPrefs&, std::size_t) {}
inline void Mend(QuestPrefs&, const QuestPrefs&, std::size_t) {}
inline void Mend(int&, const int&, std::size_t) {}

/// As long as `fresh`: records past its end are dropped, missing ones are the new player's, and the rest are mended.
template <class T>
std::vector<T> Fit(std::vector<T> records, const std::vector<T>& fresh) {
    records.resize(std::min(records.size(), fresh.size()));
    for (std::size_t i = 0; i < records.size(); ++i) Mend(records[i], fresh[i], i);
    records.insert(records.end(), fresh.begin() + static_cast<std::ptrdiff_t>(records.size()), fresh.end());
    return records;
}

/// The VIP level's range.
inline constexpr int kVipLevels = 5;

}  // namespace tv
