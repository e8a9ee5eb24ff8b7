#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "battle/map_objects.hpp"
#include "battle_test.hpp"
#include "platform/navigation/walkable_area.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"

namespace tv {
namespace {

/// The common battle over three waves of three kinds, a first wave of five and three spawn points on the map, and a
/// lane 0.6 deep: ground only on part of the enemy castle's left.
class WavesTest : public BattleTest {
protected:
    WavesTest() {
        setenv("ALSOFT_DRIVERS", "null", 1);
        for (const char* id : {"11002", "11003", "12002"})
            Define(std::string("npc/monster/") + id, "name: '" + std::string(id) + "'");
        Define("npc/boss/20013", "name: '20013'");
        Load();
        FindNamed("ground")->Get<WalkableArea>()->outline = {{-2.f, 0.3f}, {14.f, 0.3f}, {14.f, 0.9f}, {-2.f, 0.9f}};
        const Ref<Object> map = Make(R"(
MapObjects: {}
children:
  object:
    children:
      a: {name: monster, position: [9, 0.4, 0.4]}
      b: {name: monster, position: [9.5, 0.6, 0.6]}
      c: {name: monster, position: [10, 0.8, 0.8]}
)");
        Step();
        manager_->mapObject = map->Get<MapObjects>();
        manager_->enemies = {{{{"11001", 5}}}, {{{"11002", 2}}}, {{{"11003", 1}, {"11002", 1}}}};
        for (const char* id : {"11002", "11003"})
            manager_->dicMonsters[id] = Template::Load(std::string("npc/monster/") + id);
        EventManager::RegisterListener(EventID::GameState::LAST_WAVE, &manager_->object(),
                                       [this](const EventParam&) { lastWaveAt.push_back(manager_->idxWave); });
    }
    /// How many of each kind have joined the enemy side.
    std::map<std::string, int> Kinds() const {
        std::map<std::string, int> kinds;
        for (const Ref<Object>& monster : manager_->listCampB) ++kinds[monster->name];
        return kinds;
    }

    std::vector<int> lastWaveAt;
};

TEST_F(WavesTest, TheWavesComeInOrderTenToFourteenSecondsApart) {
    Run(1.05f);  // the start
    EXPECT_EQ(manager_->idxWave, 1);
    // Three of the first wave stand on the map's points, two come out beside the enemy castle.
    ASSERT_EQ(Kinds(), (std::map<std::string, int>{{"11001", 5}}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(manager_->listCampB[i]->Position(), manager_->mapObject->monsterTransform[i]->Position());
    }
    const Ref<WalkableArea> ground = manager_->walkableArea;
    for (int i = 3; i < 5; ++i) {
        const Vec3 at = manager_->listCampB[i]->Position();
        EXPECT_TRUE(ground->Contains(Vec2(at))) << at.x << ", " << at.y;
        EXPECT_LT(at.x, manager_->campBPos.x - 0.5f + 1e-4f);
        EXPECT_FLOAT_EQ(at.z, at.y);
    }
    Run(9.9f);
    EXPECT_EQ(manager_->idxWave, 1);
    Run(4.1f);
    EXPECT_EQ(manager_->idxWave, 2);
    EXPECT_EQ(Kinds(), (std::map<std::string, int>{{"11001", 5}, {"11002", 2}}));
    EXPECT_TRUE(lastWaveAt.empty());
    Run(14.5f);
    EXPECT_EQ(Kinds(), (std::map<std::string, int>{{"11001", 5}, {"11002", 3}, {"11003", 1}}));
    EXPECT_EQ(lastWaveAt, (std::vector<int>{3}));
    Run(30.f);
    EXPECT_EQ(lastWaveAt.size(), 1u);
}

TEST_F(WavesTest, AfterTheResultTheWavesKeepTheirTimeButBringNobody) {
    Run(15.2f);  // two waves in
    ASSERT_EQ(manager_->idxWave, 2);
    GameStatic::SetWinOrLose(1, false);
    Run(14.f);
    EXPECT_EQ(manager_->idxWave, 3);
    EXPECT_EQ(lastWaveAt, (std::vector<int>{3}));
    EXPECT_FALSE(Kinds().contains("11003"));
}

TEST_F(WavesTest, BossAddsAreOfTheTwoHighestKindsAndNeedACandidate) {
    const Vec2 centre{6.f, 0.6f};
    // A boss that came with a wave is never among the adds, for all its high number.
    manager_->dicMonsters = {{"11001", Template::Load("npc/monster/11001")},
                             {"11003", Template::Load("npc/monster/11003")},
                             {"12002", Template::Load("npc/monster/12002")},
                             {"20013", Template::Load("npc/boss/20013")}};
    for (int call = 0; call < 4; ++call) manager_->BossSpawnThreeMonster(centre);
    const std::map<std::string, int> kinds = Kinds();
    EXPECT_FALSE(kinds.contains("11001"));
    EXPECT_FALSE(kinds.contains("20013"));
    EXPECT_EQ(kinds.at("11003") + kinds.at("12002"), 12);
    for (const Ref<Object>& add : manager_->listCampB) {
        const Vec2 at(add->Position());
        EXPECT_TRUE(manager_->walkableArea->Contains(at));
        EXPECT_LE(glm::length(at - centre), 1.f + 1e-3f);
    }
    manager_->listCampB.clear();
    manager_->dicMonsters = {{"boss", Template::Load("npc/monster/12002")}};
    manager_->BossSpawnThreeMonster(centre);
    EXPECT_TRUE(manager_->listCampB.empty());
}

}  // namespace
}  // namespace tv
