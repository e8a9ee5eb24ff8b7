#include <set>
#include <string>

#include "platform/content/reflect.hpp"
#include "state/data_assets.hpp"
#include "support/world_test.hpp"

namespace tv {
namespace {

using StagesTest = WorldTest;

/// The monsters that the first region's raid is made of.
const std::set<std::string> kRegionMonsters{"11001", "11002", "11003", "11004", "11005", "11006", "11007", "11008",
                                            "11010", "11011", "11012", "11018", "11021", "11023", "12001"};

int Monsters(const LevelItemBase& stage) {
    int total = 0;
    for (const WaveGroup& wave : stage.enemies) {
        for (const WaveItem& item : wave.waveGroup) total += item.num;
    }
    return total;
}

TEST_F(StagesTest, TheFirstRegionsStagesRiseOnItsOwnMapsWithAStoryInBothLanguages) {
    int before = 0;
    std::set<std::string> seen;
    for (int number = 1; number <= 9; ++number) {
        const std::string name = std::to_string(number);
        const Asset<LevelItemBase> stage = LoadAsset<LevelItemBase>("data/stages/" + name);
        ASSERT_TRUE(stage) << name;
        EXPECT_TRUE(Template::Load("map/" + stage->mapID)) << name;
        EXPECT_TRUE(stage->mapID.starts_with("grassland-")) << name;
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
        if (number == 1) {
            EXPECT_EQ(seen, (std::set<std::string>{"11001"}));
        }

        const Asset<StoryItemBase> story = LoadAsset<StoryItemBase>("data/stories/" + name);
        ASSERT_TRUE(story) << name;
        for (const std::string* text : {&story->header_en, &story->header_vn, &story->story_en, &story->story_vn}) {
            EXPECT_FALSE(text->empty()) << name;
        }
    }
    EXPECT_EQ(seen, kRegionMonsters);
}

}  // namespace
}  // namespace tv
