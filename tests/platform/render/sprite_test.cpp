/*
 * Checks how baked sprites and sprite sheets are looked up by path and how content reaches them. A
 * case writes a manifest into a folder of its own and makes it current through UseBakedPictures.
 * That choice is shared state: the Load calls and the content made afterwards all answer from the
 * manifest read last, so the order of baking and looking up matters.
 */
#include "platform/render/sprite.hpp"

#include <fstream>

#include "platform/render/picture.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "support/world_test.hpp"

namespace tv {
namespace {

class Manifest : public WorldTest {
protected:
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's manifests.
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("tarkvale-baked-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        // Turns the shared choice back to the regular baked folder, so that later tests don't look
        // for pictures in the folder deleted next.
        UseBakedPictures(BakedFolder());
        std::filesystem::remove_all(folder_);
        WorldTest::TearDown();
    }

    // The stream is a temporary that closes at the end of its statement, so the manifest is fully
    // written before UseBakedPictures reads it.
    void Bake(const std::string& manifest) {
        std::ofstream(folder_ / "sprites.json") << manifest;
        UseBakedPictures(folder_);
    }

    std::filesystem::path folder_;
};

TEST_F(Manifest, GivesSpritesAndSheetsAndLeavesOutBrokenEntries) {
    Bake(R"({
      "atlases": ["atlas-0.png", "atlas-1.png"],
      "sprites": {
        "ui/panel":         {"atlas": 1, "rect": [10, 20, 200, 100], "bounds": [0, 0, 100, 50], "slice": [8, 9, 10, 11]},
        "units/imp#body":   {"atlas": 0, "rect": [0, 0, 40, 60], "bounds": [-10, 0, 10, 30]},
        "units/imp#head":   {"atlas": 0, "rect": [40, 0, 20, 20], "bounds": [-5, -5, 5, 5]},
        "units/broken":     {"atlas": 7, "rect": [0, 0, 1, 1], "bounds": [0, 0, 1, 1]},
        "units/shapeless":  {"atlas": 0, "rect": [0, 0, 1], "bounds": [0, 0, 1, 1]}
      },
      "sheets": {
        "units/imp": {"rig": "blob", "scale": 1.5, "parts": [
          {"name": "body", "sprite": "units/imp#body", "pivot": [0, 10]},
          {"name": "head", "sprite": "units/imp#head", "pivot": [0, 40], "parent": 0, "hidden": true}
        ]},
        "units/orphan": {"parts": [{"name": "arm", "sprite": "units/imp#body", "parent": 5}]}
      }
    })");

    const Sprite panel = Sprite::Load("ui/panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->path, "ui/panel");
    // A rect is read as x, y, width and height: [10, 20, 200, 100] ends at 10 + 200 = 210 and 20 +
    // 100 = 120. The bounds below come out as the two corners they were written as.
    EXPECT_EQ(panel->area, (Box{{10, 20}, {210, 120}}));
    EXPECT_EQ(panel->bounds, (Box{{0, 0}, {100, 50}}));
    EXPECT_EQ(panel->sliceTop, 9.f);
    EXPECT_EQ(panel->picture->file, folder_ / "atlas-1.png");
    EXPECT_EQ(Sprite::Load("ui/panel"), panel);
    EXPECT_FALSE(Sprite::Load("ui/none"));

    const SpriteSheet* imp = SpriteSheet::Load("units/imp");
    ASSERT_NE(imp, nullptr);
    EXPECT_EQ(imp->rig, "blob");
    EXPECT_EQ(imp->scale, 1.5f);
    ASSERT_EQ(imp->parts.size(), 2u);
    EXPECT_EQ(imp->parts[1].sprite, Sprite::Load("units/imp#head"));
    EXPECT_EQ(imp->parts[1].pivot, Vec2(0, 40));
    EXPECT_EQ(imp->parts[1].parent, 0);
    EXPECT_TRUE(imp->parts[1].hidden);
    EXPECT_EQ(imp->parts[0].parent, -1);

    // One entry names atlas 7 where only two are listed, the other has a rect of three numbers.
    // Each is left out alone, and its neighbours still load.
    EXPECT_FALSE(Sprite::Load("units/broken"));
    EXPECT_FALSE(Sprite::Load("units/shapeless"));
    // The sheet's single part names parent 5, which doesn't exist, and that drops the whole sheet.
    EXPECT_EQ(SpriteSheet::Load("units/orphan"), nullptr);
    // Exactly three faults, one for each broken entry: asking for the unknown 'ui/none' above
    // logged nothing.
    EXPECT_THAT(Log::TakeFaults(),
                testing::UnorderedElementsAre(testing::HasSubstr("units/broken"), testing::HasSubstr("units/shapeless"),
                                              testing::HasSubstr("units/orphan")));

    // A sheet handed out stays valid when another manifest is read.
    Bake(R"({"atlases": [], "sprites": {}})");
    EXPECT_EQ(imp->parts[0].name, "body");
    EXPECT_EQ(SpriteSheet::Load("units/imp"), nullptr);
}

TEST_F(Manifest, MissingOrDamagedGivesNoSprites) {
    UseBakedPictures(folder_ / "nowhere");
    EXPECT_FALSE(Sprite::Load("ui/panel"));
    Bake("{\"atlases\": [");
    EXPECT_FALSE(Sprite::Load("ui/panel"));
    // A single fault for both halves of the test: a folder without a manifest is silent, and only
    // the JSON that breaks off is reported.
    EXPECT_THAT(Log::TakeFaults(), testing::ElementsAre(testing::HasSubstr("not a sprite manifest")));
}

TEST_F(Manifest, ContentNamesOnlyWhatWasBaked) {
    Bake(
        R"({"atlases": ["atlas-0.png"], "sprites": {"ui/gem": {"atlas": 0, "rect": [0, 0, 8, 8], "bounds": [0, 0, 4, 4]}}})");
    const Ref<Object> gem = Make("SpriteRenderer: {sprite: ui/gem, flipX: true, sortingLayer: Interface}\n");
    const Ref<SpriteRenderer> renderer = gem->Get<SpriteRenderer>();
    EXPECT_EQ(renderer->sprite, Sprite::Load("ui/gem"));
    EXPECT_TRUE(renderer->flipX);
    EXPECT_EQ(renderer->sortingLayer, SortingLayer::Interface);
    // With a manifest loaded, an unknown name in content is an error that throws, unlike
    // Sprite::Load, which just returns an empty sprite.
    EXPECT_THAT([&] { Make("SpriteRenderer: {sprite: ui/none}\n"); },
                testing::ThrowsMessage<ContentError>(testing::HasSubstr("unknown sprite 'ui/none'")));

    // Before anything is baked, content may name any sprite, and it draws nothing.
    UseBakedPictures(folder_ / "nowhere");
    EXPECT_FALSE(Make("SpriteRenderer: {sprite: ui/none}\n")->Get<SpriteRenderer>()->sprite);
}

}  // namespace
}  // namespace tv
