/*
 * Checks the game's data assets in two ways: shipped heroes and supports are loaded and tested for
 * complete, plausible values, while a skill and a stage are defined inline to test how fields and
 * nested lists are read. Loading goes through the same LoadAsset call in both cases.
 */
#include "state/data_assets.hpp"

#include <string>

#include "platform/content/reflect.hpp"
#include "state/formula.hpp"
#include "support/world_test.hpp"

namespace tv {
namespace {

using EnumID::Language;
using testing::IsEmpty;
using testing::Not;

// A value that is neither EN nor VN, used to show that a lookup for an unknown language gives an
// empty text instead of falling back to one of the two.
constexpr auto kNoLanguage = static_cast<Language>(2);

using DataAssets = WorldTest;

TEST_F(DataAssets, HoldEveryHeroWithANameInBothLanguages) {
    // Hero IDs run without gaps from the first one, and each doubles as the asset's file name.
    for (int id = EnumID::kFirstHero; id < EnumID::kFirstHero + EnumID::kHeroCount; ++id) {
        const Asset<HeroItemBase> hero = LoadAsset<HeroItemBase>("data/heroes/" + std::to_string(id));
        EXPECT_EQ(hero->id, id);
        EXPECT_THAT(hero->Name(Language::EN), Not(IsEmpty())) << id;
        EXPECT_THAT(hero->Name(Language::VN), Not(IsEmpty())) << id;
        EXPECT_NE(hero->Name(Language::EN), hero->Name(Language::VN)) << id;
        EXPECT_THAT(hero->Name(kNoLanguage), IsEmpty());
        // A ratio above 1 makes health grow with level, which the next check confirms at level 60.
        EXPECT_GT(hero->baseHpRatio, 1.f) << id;
        EXPECT_GT(Formula::CalcHpHero(hero->baseHp, hero->baseHpRatio, 60), hero->baseHp) << id;
    }
}

TEST_F(DataAssets, HoldTheFourSupportSkills) {
    struct Expected {
        const char* name;
        int baseStat, cooldown;
    };
    // Only the first element has to spell out its type; the list's element type is deduced from
    // it, and the other braces convert to it.
    for (const auto& [name, baseStat, cooldown] :
         {Expected{"fire", 233, 95}, {"heal", 64, 80}, {"mist", 48, 75}, {"tower", 180, 110}}) {
        const Asset<SupportItemBase> support = LoadAsset<SupportItemBase>(std::string("data/supports/") + name);
        EXPECT_EQ(support->baseStat, baseStat) << name;
        EXPECT_EQ(support->cooldown, cooldown) << name;
        for (const Language language : {Language::EN, Language::VN}) {
            EXPECT_THAT(support->Name(language), Not(IsEmpty())) << name;
            EXPECT_THAT(support->Description(language), Not(IsEmpty())) << name;
        }
    }
}

TEST_F(DataAssets, PickTheirTextsByLanguage) {
    // The unsuffixed keys hold the Vietnamese text and the "_en" keys the English one.
    Define("data/test/skill", R"(
        m_name: Khiên phản đòn
        m_name_en: Mirror Shield
        desc: Phản lại {0}% sát thương.
        desc_en: Turns {0}% of the damage back.
        args: "30"
        cooldown: 18
    )");
    const Asset<SkillItemBase> skill = LoadAsset<SkillItemBase>("data/test/skill");
    EXPECT_EQ(skill->Name(Language::EN), "Mirror Shield");
    EXPECT_EQ(skill->Name(Language::VN), "Khiên phản đòn");
    EXPECT_EQ(skill->Name(kNoLanguage), "");
    // The placeholder comes back unfilled; Desc does not put the "30" from args into it.
    EXPECT_EQ(skill->Desc(Language::VN), "Phản lại {0}% sát thương.");
    EXPECT_EQ(skill->cooldown, 18);
}

TEST_F(DataAssets, DescribeAStageWithItsWaves) {
    Define("data/test/stage", R"(
        mapID: "3"
        mapType: 1
        bossID: "20004"
        enemies:
          - waveGroup: [{id: "11001", num: 6}, {id: "11004", num: 2}]
          - waveGroup: [{id: "12002", num: 4}]
    )");
    const Asset<LevelItemBase> stage = LoadAsset<LevelItemBase>("data/test/stage");
    EXPECT_EQ(stage->mapID, "3");
    EXPECT_EQ(stage->bossID, "20004");
    ASSERT_EQ(stage->enemies.size(), 2u);
    // The outer index picks the wave and the inner one the group within it: wave 0, group 1 is two
    // of enemy 11004.
    EXPECT_EQ(stage->enemies[0].waveGroup[1].id, "11004");
    EXPECT_EQ(stage->enemies[0].waveGroup[1].num, 2);
    EXPECT_EQ(stage->enemies[1].waveGroup[0].num, 4);
}

}  // namespace
}  // namespace tv
