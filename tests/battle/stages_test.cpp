/*
 * Checks the stage data against the content it names: maps, music, monsters, bosses, stories,
 * pictures and texts. A stage's number is the key throughout: as a string it names the stage, its
 * story, its node on the world map and its texts, and less one it is the index of its picture. The
 * two region tests also collect the ids they meet and compare them with the expected sets once the
 * loop is done. No battle is stepped; content is only loaded and read.
 */
#include <set>
#include <string>

#include "battle/map_objects.hpp"
#include "hub/dialog_battle.hpp"
#include "hub/stage_node.hpp"
#include "platform/content/reflect.hpp"
#include "platform/locale/texts.hpp"
#include "platform/render/sprite.hpp"
#include "state/data_assets.hpp"
#include "support/world_test.hpp"

namespace tv {
namespace {

using StagesTest = WorldTest;

/// The monsters that the first region's raid is made of.
const std::set<std::string> kRegionMonsters{"11001", "11002", "11003", "11004", "11005", "11006", "11007", "11008",
                                            "11010", "11011", "11012", "11018", "11021", "11023", "12001"};

// Counts monsters, not entries: a wave item with a `num` of 5 adds 5, and an id listed twice
// counts both times.
int Monsters(const LevelItemBase& stage) {
    int total = 0;
    for (const WaveGroup& wave : stage.enemies) {
        for (const WaveItem& item : wave.waveGroup) total += item.num;
    }
    return total;
}

TEST_F(StagesTest, TheFirstRegionsStagesRiseOnItsOwnMapsWithAStoryInBothLanguages) {
    // Starting at 0 makes stage 1 send at least one monster. The comparison is strict, so two
    // neighbouring stages with equal totals fail.
    int before = 0;
    std::set<std::string> seen;
    for (int number = 1; number <= 9; ++number) {
        const std::string name = std::to_string(number);
        const Asset<LevelItemBase> stage = LoadAsset<LevelItemBase>("data/stages/" + name);
        // An assertion rather than an expectation, because the lines after it read through
        // `stage`.
        ASSERT_TRUE(stage) << name;
        EXPECT_TRUE(Template::Load("map/" + stage->mapID)) << name;
        EXPECT_TRUE(stage->mapID.starts_with("grassland-")) << name;
        // The tests below tie a boss of the stage's own to a mapType of 1; stages 1 to 9 have
        // none.
        EXPECT_EQ(stage->mapType, 0) << name;
        for (const WaveGroup& wave : stage->enemies) {
            EXPECT_FALSE(wave.waveGroup.empty()) << name;
            for (const WaveItem& item : wave.waveGroup) {
                EXPECT_TRUE(kRegionMonsters.contains(item.id)) << name << ": " << item.id;
                EXPECT_GT(item.num, 0) << name;
                seen.insert(item.id);
            }
        }
        // Each stage sends more than the one before, and the first only grunts.
        EXPECT_GT(Monsters(*stage), before) << name;
        before = Monsters(*stage);
        // `seen` gathers ids over the whole loop, so it holds the ids of stage 1 alone only during
        // this first pass.
        if (number == 1) {
            EXPECT_EQ(seen, (std::set<std::string>{"11001"}));
        }

        const Asset<StoryItemBase> story = LoadAsset<StoryItemBase>("data/stories/" + name);
        ASSERT_TRUE(story) << name;
        for (const std::string* text : {&story->header_en, &story->header_vn, &story->story_en, &story->story_vn}) {
            EXPECT_FALSE(text->empty()) << name;
        }
    }
    // The loop refuses ids outside the set; this equality adds the other half, that each kind in
    // the set is sent by some stage.
    EXPECT_EQ(seen, kRegionMonsters);
}

/// Frostpeak's, Mirefen's and Emberhold's own monsters and the bosses of their last stages.
const std::set<std::string> kLateMonsters{"13001", "13002", "13003", "13004", "13005", "13008",
                                          "13009", "13012", "13014", "13017", "13019", "13021"};
// Membership here also decides the folder in which the test looks for a template, npc/boss/ or
// npc/monster/. The number alone does not tell: 13016 is a boss and 13017 is not.
const std::set<std::string> kLateBosses{"13016", "13018", "20013", "20014", "20015", "20016", "20017",
                                        "20018", "20019", "20020", "20021", "20022", "20023", "20033"};

TEST_F(StagesTest, TheLastThreeRegionsPlayOnTheirOwnGroundToTheirOwnTuneAndBringEveryOneOfTheirFoes) {
    std::set<std::string> seen;
    for (int number = 31; number <= 60; ++number) {
        const std::string name = std::to_string(number);
        const Asset<LevelItemBase> stage = LoadAsset<LevelItemBase>("data/stages/" + name);
        ASSERT_TRUE(stage) << name;
        // The bounds belong to the earlier region: 40 is still Frostpeak, 41 opens Mirefen, 50
        // closes it and 51 opens Emberhold.
        const char* region = number <= 40 ? "frostpeak-" : number <= 50 ? "mirefen-" : "emberhold-";
        EXPECT_TRUE(stage->mapID.starts_with(region)) << name;
        const Ref<Object> map = Template::Load("map/" + stage->mapID).InstantiateInactive();
        ASSERT_TRUE(map) << name;
        const Ref<MapObjects> objects = map->Get<MapObjects>();
        ASSERT_TRUE(objects) << name;
        EXPECT_TRUE(Template::Load("SoundGroups/" + objects->music)) << name << ": " << objects->music;
        // The great bosses stand at the ends of the regions, and a wave's boss only on those stages.
        EXPECT_EQ(stage->mapType == 1, number % 10 == 0) << name;
        if (stage->mapType == 1) {
            EXPECT_TRUE(Template::Load("npc/boss/" + stage->bossID)) << name;
            // The stage's own boss is named apart from the waves, so it has to be added here or it
            // could be reported as never met.
            seen.insert(stage->bossID);
        }
        for (const WaveGroup& wave : stage->enemies) {
            for (const WaveItem& item : wave.waveGroup) {
                const bool boss = kLateBosses.contains(item.id);
                EXPECT_TRUE(Template::Load((boss ? "npc/boss/" : "npc/monster/") + item.id)) << name << ": " << item.id;
                // An implication: an id outside kLateBosses passes on any stage, while one inside
                // it needs a stage with a mapType of 1.
                EXPECT_TRUE(!boss || stage->mapType == 1) << name << ": " << item.id;
                seen.insert(item.id);
            }
        }
        const Asset<StoryItemBase> story = LoadAsset<StoryItemBase>("data/stories/" + name);
        ASSERT_TRUE(story) << name;
        EXPECT_FALSE(story->header_en.empty() || story->header_vn.empty() || story->story_en.empty() ||
                     story->story_vn.empty())
            << name;
    }
    for (const std::set<std::string>* kinds : {&kLateMonsters, &kLateBosses}) {
        // Checked one way only: each expected id must turn up, but an id in neither set is allowed
        // as long as its template loads.
        for (const std::string& id : *kinds) EXPECT_TRUE(seen.contains(id)) << id;
    }
}

// The map, the stage dialog and the tale were drawn and written apart: every stage must read the same in each.
TEST_F(StagesTest, EveryStageIsTheSameStageOnTheMapInTheDialogAndInTheTale) {
    const Ref<Object> world = Template::Load("map/world").InstantiateInactive();
    const Ref<Object> dialog = Template::Load("ui/dialog_battle").InstantiateInactive();
    ASSERT_TRUE(world && dialog);
    const std::vector<Sprite>& pictures = dialog->Get<Dialog_Battle>()->miniMapSprites;
    // Must hold before the loop, which indexes up to pictures[59] without a bounds check.
    ASSERT_EQ(pictures.size(), 60u);
    const Texts english(content_, Language::English);
    const Texts vietnamese(content_, Language::Vietnamese);
    for (int number = 1; number <= 60; ++number) {
        const std::string name = std::to_string(number);
        const Asset<LevelItemBase> stage = LoadAsset<LevelItemBase>("data/stages/" + name);
        const Asset<StoryItemBase> story = LoadAsset<StoryItemBase>("data/stories/" + name);
        ASSERT_TRUE(stage && story) << name;
        const Ref<Object> node = world->Child("stages/stage" + name);
        ASSERT_TRUE(node) << name;
        // A fort marks a stage with a boss of its own; the first fort is the road's start, where a new player begins.
        EXPECT_EQ(static_cast<bool>(node->Get<BtnBoss>()), stage->mapType == 1 || number == 1) << name;
        // Each node carries exactly one of the two buttons; a node with both or with neither
        // fails.
        EXPECT_EQ(static_cast<bool>(node->Get<BtnFlag>()), !node->Get<BtnBoss>()) << name;
        // From stage 10 on the picture must be the card of the stage's own map. For stages 1 to 9
        // the check after this block asks only that there is a picture.
        if (number >= 10) {
            EXPECT_EQ(pictures[static_cast<std::size_t>(number - 1)], Sprite::Load("minimap/" + stage->mapID + "-card"))
                << name;
        }
        EXPECT_TRUE(pictures[static_cast<std::size_t>(number - 1)]) << name;
        // Titles must match character for character. Stories go through StoryLines on both sides
        // first, so they are compared in the form that function gives them.
        EXPECT_EQ(english.Get("title" + name), story->header_en) << name;
        // As the dialog tells them, with their line breaks.
        EXPECT_EQ(Dialog_Battle::StoryLines(english.Get("story" + name)), Dialog_Battle::StoryLines(story->story_en))
            << name;
        EXPECT_EQ(vietnamese.Get("title" + name), story->header_vn) << name;
        EXPECT_EQ(Dialog_Battle::StoryLines(vietnamese.Get("story" + name)), Dialog_Battle::StoryLines(story->story_vn))
            << name;
    }
}

}  // namespace
}  // namespace tv
