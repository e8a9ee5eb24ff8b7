#pragma once

// The read-only records that content sets: base stats, costs and texts of heroes, soldiers, skills and monsters, and
// the stages with their waves. Each is a file under `data/`, read with `LoadAsset`.

#include <string>
#include <vector>

#include "platform/content/describe.hpp"
#include "platform/content/template.hpp"
#include "platform/render/sprite.hpp"
#include "state/records/ids.hpp"

namespace tv {

/// `en` for English, `vn` for Vietnamese, and the empty text for any other value.
const std::string& InLanguage(EnumID::Language language, const std::string& vn, const std::string& en);

/// One hero: the inputs of the hero formulas at level 1, and its names.
struct HeroItemBase {
    int id = 0;  ///< An `EnumID::PlayerID`.
    std::string m_name;
    std::string m_name_en;
    int baseHp = 0, baseAtk = 0, baseArmor = 0;
    float baseHpRatio = 1.f, baseAtkRatio = 1.f;                       ///< Growth per level of hit points and attack.
    float atkRange = 0.f;                                              ///< World units.
    float rangeSkill = 0.f;                                            ///< World units.
    float atkSpeed = 0.f;                                              ///< Seconds between attacks.
    float moveSpeed = 0.f;                                             ///< World units a second.
    float lookRange = 0.f;                                             ///< World units within which it notices enemies.
    float chanceOfAtk1 = 0.f, chanceOfAtk2 = 0.f, chanceOfAtk3 = 0.f;  ///< Weights of the three attacks.
    int maxLevel = 0;
    int diamondToSoulPrice = 0;  ///< Diamonds for each soul missing from a level-up.

    const std::string& Name(EnumID::Language language) const { return InLanguage(language, m_name, m_name_en); }
};
TV_RECORD(HeroItemBase, id, m_name, m_name_en, baseHp, baseAtk, baseArmor, baseHpRatio, baseAtkRatio, atkRange,
          rangeSkill, atkSpeed, moveSpeed, lookRange, chanceOfAtk1, chanceOfAtk2, chanceOfAtk3, maxLevel,
          diamondToSoulPrice)

/// One soldier kind.
struct SoldierItemBase {
    int id = 0;  ///< An `EnumID::SoldierID`.
    std::string m_name;
    int baseHp = 0, baseAtk = 0, baseArmor = 0;
    float atkRange = 0.f, rangeSkill = 0.f, atkSpeed = 0.f, moveSpeed = 0.f;
    float cdSkill = 0.f;     ///< Seconds.
    int cost = 0;            ///< Stars needed to unlock it.
    int baseSoul = 0;        ///< Basis of the soul cost of its level-ups.
    float ratioDiamond = 0;  ///< Diamonds per soul when a level-up is paid with diamonds.
    std::string skillDesc_VN, skillDesc_EN;

    const std::string& SkillDesc(EnumID::Language language) const {
        return InLanguage(language, skillDesc_VN, skillDesc_EN);
    }
};
TV_RECORD(SoldierItemBase, id, m_name, baseHp, baseAtk, baseArmor, atkRange, rangeSkill, atkSpeed, moveSpeed, cdSkill,
          cost, baseSoul, ratioDiamond, skillDesc_VN, skillDesc_EN)

/// One hero skill; a hero has four.
struct SkillItemBase {
    std::string m_name, m_name_en;
    std::string desc, desc_en;  ///< With fields for `args`.
    std::string args;
    int cooldown = 0;  ///< Seconds.

    const std::string& Name(EnumID::Language language) const { return InLanguage(language, m_name, m_name_en); }
    const std::string& Desc(EnumID::Language language) const { return InLanguage(language, desc, desc_en); }
};
TV_RECORD(SkillItemBase, m_name, m_name_en, desc, desc_en, args, cooldown)

/// One monster or boss kind, at stage 0.
struct MonsterItemBase {
    int id = 0;  ///< An `EnumID::MonsterID`.
    int baseHp = 0, baseAtk = 0, baseArmor = 0;
    float atkRange = 0.f, rangeSkill = 0.f, atkSpeed = 0.f, moveSpeed = 0.f;
    float cdSkill = 0.f;  ///< Seconds.
    int killReward = 0;   ///< Battle gold for killing one.
};
TV_RECORD(MonsterItemBase, id, baseHp, baseAtk, baseArmor, atkRange, rangeSkill, atkSpeed, moveSpeed, cdSkill,
          killReward)

/// The hero souls of each level-up, shared by all heroes: element L - 1 takes a hero from level L to L + 1.
struct HeroSoulCostBase {
    std::vector<int> upgradeCost;
};
TV_RECORD(HeroSoulCostBase, upgradeCost)

/// So many monsters of one kind.
struct WaveItem {
    std::string id;  ///< The monster id in decimal, as "11001".
    int num = 0;
};
TV_RECORD(WaveItem, id, num)

/// One wave.
struct WaveGroup {
    std::vector<WaveItem> waveGroup;
};
TV_RECORD(WaveGroup, waveGroup)

/// One stage: its map, its boss and its waves in order.
struct LevelItemBase {
    std::string mapID;   ///< The map template is `map/` followed by it.
    int mapType = 0;     ///< 1 for a boss stage.
    std::string bossID;  ///< On a boss stage the boss template is `npc/boss/` followed by it.
    std::vector<WaveGroup> enemies;
};
TV_RECORD(LevelItemBase, mapID, mapType, bossID, enemies)

/// One support skill: its texts, the base of `Formula::CalcStatSkill` for its object and its cooldown.
struct SupportItemBase {
    std::string name_vn, name_en, desc_vn, desc_en;
    int baseStat = 0;  ///< Fire damage a shell, heal a tick, armor of the mist, tower damage a shot.
    int cooldown = 0;  ///< Seconds.

    const std::string& Name(EnumID::Language language) const { return InLanguage(language, name_vn, name_en); }
    const std::string& Description(EnumID::Language language) const { return InLanguage(language, desc_vn, desc_en); }
};
TV_RECORD(SupportItemBase, name_vn, name_en, desc_vn, desc_en, baseStat, cooldown)

/// One rune's texts.
struct RuneItemBase {
    std::string name_vn, name_en, desc_vn, desc_en, property_vn, property_en;

    const std::string& Name(EnumID::Language language) const { return InLanguage(language, name_vn, name_en); }
    const std::string& Description(EnumID::Language language) const { return InLanguage(language, desc_vn, desc_en); }
    const std::string& Property(EnumID::Language language) const {
        return InLanguage(language, property_vn, property_en);
    }
};
TV_RECORD(RuneItemBase, name_vn, name_en, desc_vn, desc_en, property_vn, property_en)

/// A stage's story, told in the stage dialog.
struct StoryItemBase {
    std::string story_vn, story_en, header_vn, header_en;

    const std::string& Story(EnumID::Language language) const { return InLanguage(language, story_vn, story_en); }
    const std::string& Header(EnumID::Language language) const { return InLanguage(language, header_vn, header_en); }
};
TV_RECORD(StoryItemBase, story_vn, story_en, header_vn, header_en)

/// A hero's four skills, in skill order.
struct ListWrapper {
    std::vector<Asset<SkillItemBase>> arrSkill;
};
TV_RECORD(ListWrapper, arrSkill)

/// A hero's skill icons, for the hero dialog.
struct SpriteWrapper {
    std::vector<Sprite> arrSprite;
};
TV_RECORD(SpriteWrapper, arrSprite)

/// A hero's four skill icons, for the battle's skill buttons.
struct SpriteIconSKill {
    std::vector<Sprite> arrSprite;
};
TV_RECORD(SpriteIconSKill, arrSprite)

namespace GameStruct {

/// One line of a reward to show: what kind, its text, its icon and how many.
struct CardRerward {
    /// 0 diamonds or the VIP card, 1 map items, 2 runes, 3 skill potions, 4 soldier souls, 5 hero souls, 6 a hero.
    int typeReward = 0;
    std::string name;     ///< As "Hero Soul".
    Template gameObject;  ///< The icon.
    int num = 0;

    CardRerward() = default;
    CardRerward(int typeReward, std::string name, Template gameObject, int num)
        : typeReward(typeReward), name(std::move(name)), gameObject(gameObject), num(num) {}

    bool operator==(const CardRerward&) const = default;
};

}  // namespace GameStruct
}  // namespace tv
