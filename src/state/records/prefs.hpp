#pragma once

// The player's stored progress, one record per hero, soldier kind, support skill, stage, bag item kind, rune and
// quest. The field names are the stored and uploaded names: they must not change. The fields are public and plain.

#include <string>

#include <fmt/core.h>

#include "platform/content/describe.hpp"
#include "state/records/ids.hpp"

namespace tv {

/// One hero; its index in the array is its id - 90001.
struct HeroPrefs {
    EnumID::PlayerID m_id = EnumID::PlayerID::ID_90001;
    int m_unlock = 0;  ///< 1 when the player owns the hero.
    int m_soul = 0;    ///< Hero souls held, spent on level-ups.
    int m_level = 0;   ///< From 1.
    int m_skill = 0;   ///< Hero skills unlocked, 0..4.

    HeroPrefs() = default;
    HeroPrefs(EnumID::PlayerID id, int unlock, int level, int skill, int soul)
        : m_id(id), m_unlock(unlock), m_soul(soul), m_level(level), m_skill(skill) {}

    std::string ToString() const {
        return fmt::format(" id={}\n unlock={}\n level={}\n soul={}", EnumID::NameOf(m_id), m_unlock, m_level, m_soul);
    }
    bool operator==(const HeroPrefs&) const = default;
};
TV_RECORD(HeroPrefs, m_id, m_unlock, m_soul, m_level, m_skill)

/// One soldier kind.
struct SoldierPrefs {
    int m_id = 0;        ///< An `EnumID::SoldierID`.
    std::string m_name;  ///< Empty for the units that skills bring.
    int m_type = 0;      ///< Tier 1..5 within its family; 0 for the units that skills bring.
    int m_unlock = 0;
    int m_soul = 0;
    int m_level = 0;

    SoldierPrefs() = default;
    SoldierPrefs(int id, std::string name, int type, int unlock, int level, int soul)
        : m_id(id), m_name(std::move(name)), m_type(type), m_unlock(unlock), m_soul(soul), m_level(level) {}

    std::string ToString() const {
        return fmt::format(" id={}\n unlock={}\n level={}\n soul={}", m_id, m_unlock, m_level, m_soul);
    }
    bool operator==(const SoldierPrefs&) const = default;
};
TV_RECORD(SoldierPrefs, m_id, m_name, m_type, m_unlock, m_soul, m_level)

/// One support skill: 0 fire, 1 heal, 2 mist, 3 tower.
struct SkillPrefs {
    int unlock = 0;
    int level = 0;
    int selected = 0;  ///< 1 when it is taken into battle.

    SkillPrefs() = default;
    SkillPrefs(int unlock, int level, int selected) : unlock(unlock), level(level), selected(selected) {}

    std::string ToString() const { return fmt::format("Unlock={}\n Level={}", unlock, level); }
    bool operator==(const SkillPrefs&) const = default;
};
TV_RECORD(SkillPrefs, unlock, level, selected)

/// One stage of the world map.
struct StagePrefs {
    int index = 0;          ///< Equal to its place in the array.
    int unlock = 0;         ///< 1 when the stage is open.
    int level = 0;          ///< Stars earned on it, 0..3; also picks its default play mode.
    int starCondition = 0;  ///< Stars needed in all before it can be played.

    StagePrefs() = default;
    StagePrefs(int index, int unlock, int level, int starCondition)
        : index(index), unlock(unlock), level(level), starCondition(starCondition) {}

    std::string ToString() const {
        return fmt::format("\"Index\":{}, \"Unlock\":{}, \"Level\":{}, \"Star Condition\":{}", index, unlock, level,
                           starCondition);
    }
    bool operator==(const StagePrefs&) const = default;
};
TV_RECORD(StagePrefs, index, unlock, level, starCondition)

/// One kind of bag item.
struct ItemBagPrefs {
    int m_quantity = 0;

    ItemBagPrefs() = default;
    explicit ItemBagPrefs(int quantity) : m_quantity(quantity) {}

    std::string ToString() const { return fmt::format("item bag quantity={}", m_quantity); }
    bool operator==(const ItemBagPrefs&) const = default;
};
TV_RECORD(ItemBagPrefs, m_quantity)

/// One rune; its index in the array is its type. A level adds to the units in battle: type 0 attack + 2 x level,
/// type 1 armor + level, type 2 hit points + 24 x level.
struct SeedPrefs {
    int type = 0;
    int unlock = 0;
    int level = 0;
    int selected = 0;  ///< 1 for the rune whose bonus applies.
    int seed = 0;      ///< Rune items held, spent on upgrades.

    SeedPrefs() = default;
    SeedPrefs(int type, int unlock, int level, int selected, int seed)
        : type(type), unlock(unlock), level(level), selected(selected), seed(seed) {}

    bool operator==(const SeedPrefs&) const = default;
};
TV_RECORD(SeedPrefs, type, unlock, level, selected, seed)

/// The stored state of a quest: 1 in `locked` means that its goal is reached, 1 in `earned` that its reward is taken.
struct QuestPrefs {
    int locked = 0;
    int earned = 0;

    QuestPrefs() = default;
    QuestPrefs(int locked, int earned) : locked(locked), earned(earned) {}

    std::string ToString() const { return fmt::format("Locked={}\n Earned={}", locked, earned); }
    bool operator==(const QuestPrefs&) const = default;
};

/// A main quest's.
struct AchievementPrefs : QuestPrefs {
    using QuestPrefs::QuestPrefs;
    bool operator==(const AchievementPrefs&) const = default;
};
TV_RECORD(AchievementPrefs, locked, earned)

/// A daily quest's.
struct DailyAchievementPrefs : QuestPrefs {
    using QuestPrefs::QuestPrefs;
    bool operator==(const DailyAchievementPrefs&) const = default;
};
TV_RECORD(DailyAchievementPrefs, locked, earned)

}  // namespace tv
