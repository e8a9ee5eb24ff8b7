/*
 * Forces loaded records back into valid shape, one overload per record type, as `Fit` calls them
 * for each index that both lists share.
 */
#include "state/record_ranges.hpp"

namespace tv {
namespace {

constexpr int kLevelCap = 60, kHeroSkills = 4, kStageStars = 3;

}  // namespace

void Mend(HeroPrefs& record, const HeroPrefs& fresh, std::size_t) {
    record.m_id = fresh.m_id;
    // A level of 75 becomes 60 and one of 0 becomes 1; heroes and soldiers start at 1, the other
    // records at 0.
    record.m_level = std::clamp(record.m_level, 1, kLevelCap);
    record.m_skill = std::clamp(record.m_skill, 0, kHeroSkills);
}

void Mend(SoldierPrefs& record, const SoldierPrefs& fresh, std::size_t) {
    record.m_id = fresh.m_id;
    record.m_name = fresh.m_name;
    record.m_type = fresh.m_type;
    record.m_level = std::clamp(record.m_level, 1, kLevelCap);
}

void Mend(SkillPrefs& record, const SkillPrefs&, std::size_t) {
    record.level = std::clamp(record.level, 0, kLevelCap);
}

void Mend(StagePrefs& record, const StagePrefs&, std::size_t index) {
    // The position decides the identity, whatever index was loaded.
    record.index = static_cast<int>(index);
    record.level = std::clamp(record.level, 0, kStageStars);
}

void Mend(SeedPrefs& record, const SeedPrefs&, std::size_t index) {
    record.type = static_cast<int>(index);
    record.level = std::clamp(record.level, 0, kLevelCap);
}

}  // namespace tv
