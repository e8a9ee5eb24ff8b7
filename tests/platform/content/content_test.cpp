/*
 * Follows YAML on its way to C++ values: Content lists and reads files, LoadAsset merges a file
 * with the one it extends and fills a record, and Decode turns a parsed Node into a single value.
 * A mistake at these stages throws ContentError. Stats and Mood are registered by macro, which
 * lets their fields and values be matched by name.
 */
#include <filesystem>
#include <fstream>

#include "platform/content/reflect.hpp"
#include "support/world_test.hpp"

namespace tv {
namespace {

struct Stats {
    int hp = 0;
    float speed = 0.f;
    std::vector<std::string> names;
};
TV_RECORD(Stats, hp, speed, names)

enum class Mood { Calm, Angry };
TV_ENUM(Mood, Calm, Angry)

using ContentStore = WorldTest;

TEST_F(ContentStore, ListsOnlyWhatIsThereAndReadsEachFileOnce) {
    const auto folder = std::filesystem::temp_directory_path() / "tarkvale-content-test";
    std::filesystem::create_directories(folder / "data/deep");
    std::ofstream(folder / "data/a.yaml") << "hp: 1\n";
    std::ofstream(folder / "data/deep/b.yaml") << "hp: 2\n";
    std::ofstream(folder / "data/notes.txt") << "not content\n";
    Content content(folder);
    // Names are relative to the content folder and lose their extension; the text file is not
    // listed.
    EXPECT_THAT(content.List("data"), testing::ElementsAre("data/a", "data/deep/b"));
    EXPECT_FALSE(content.Has("data/notes"));
    // This path leads back to a file that exists, so it is refused for leaving the folder.
    EXPECT_FALSE(content.Has("../tarkvale-content-test/data/a"));
    EXPECT_THROW(content.Read("data/c"), ContentError);
    const Node& first = content.Read("data/a");
    // The file changes after its first reading. The same address and the old value show that the
    // second Read did not parse it again.
    std::ofstream(folder / "data/a.yaml") << "hp: 9\n";
    EXPECT_EQ(&content.Read("data/a"), &first);
    EXPECT_EQ(first.At("hp").Text(), "1");
    std::filesystem::remove_all(folder);
}

TEST_F(ContentStore, AssetsExtendEachOtherAndAreMadeOnce) {
    Define("data/_base", "hp: 10\nspeed: 2\nnames: [a, b]\n");
    // hp is overridden, speed comes from the base, and the list replaces the base's whole list.
    Define("data/unit", "extends: data/_base\nhp: 12\nnames: [c]\n");
    const Asset<Stats> stats = LoadAsset<Stats>("data/unit");
    EXPECT_EQ(stats->hp, 12);
    EXPECT_EQ(stats->speed, 2.f);
    EXPECT_THAT(stats->names, testing::ElementsAre("c"));
    EXPECT_EQ(LoadAsset<Stats>("data/unit"), stats);
    // A misspelt key is an error, not a field silently left at its default.
    Define("data/typo", "hp: 1\nspede: 2\n");
    EXPECT_THROW(LoadAsset<Stats>("data/typo"), ContentError);
}

TEST_F(ContentStore, ValuesDecodeOrNameTheirMistake) {
    const auto read = [](const std::string& yaml, auto& out) { Decode(Node::Parse(yaml, "v.yaml"), out, {}); };
    Color color;
    read("'#ff800080'", color);
    EXPECT_EQ(color, (Color{1.f, 128.f / 255.f, 0.f, 128.f / 255.f}));
    Box box;
    // Read as a corner and a size, so the far corner is (1 + 3, 2 + 4) = (4, 6).
    read("[1, 2, 3, 4]", box);
    EXPECT_EQ(box, (Box{{1.f, 2.f}, {4.f, 6.f}}));
    Vec2 both;
    read("0.5", both);
    EXPECT_EQ(both, Vec2(0.5f));
    LayerMask mask;
    read("[Soldier_Layer, Monster_Layer]", mask);
    EXPECT_EQ(mask, LayerMask::Of("Soldier_Layer") | LayerMask::Of("Monster_Layer"));
    read("all", mask);
    EXPECT_EQ(mask, LayerMask::All());
    Mood mood = Mood::Calm;
    read("Angry", mood);
    EXPECT_EQ(mood, Mood::Angry);
    // Starts with a value, so the tilde has to clear it.
    std::optional<int> maybe = 3;
    read("~", maybe);
    EXPECT_FALSE(maybe);

    int number = 0;
    bool flag = false;
    Vec3 point;
    Layer layer;
    EXPECT_THROW(read("1.5", number), ContentError);
    EXPECT_THROW(read("yes", flag), ContentError);
    EXPECT_THROW(read("'#12345'", color), ContentError);
    EXPECT_THROW(read("[1]", point), ContentError);
    EXPECT_THROW(read("Sky_Layer", layer), ContentError);
    EXPECT_THROW(read("Furious", mood), ContentError);
}

TEST_F(ContentStore, LayersComeFromTheProjectFile) {
    EXPECT_EQ(Layer::Named("Default").index, 0);
    EXPECT_NE(Layer::Named("Monster_Layer"), Layer::Named("Soldier_Layer"));
    EXPECT_THAT(content_.Tags(), testing::Contains("MainCamera"));
    // An unknown name falls back to layer 0 and logs a fault; unlike decoding a layer from YAML,
    // it does not throw.
    EXPECT_EQ(Layer::Named("Nowhere").index, 0);
    EXPECT_THAT(Log::TakeFaults(), testing::ElementsAre(testing::HasSubstr("Nowhere")));
}

}  // namespace
}  // namespace tv
