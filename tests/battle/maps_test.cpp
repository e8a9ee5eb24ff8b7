/*
 * Loads the real battle scene for many stages and screen shapes and checks the maps' geometry: the
 * ground under the spawn points, the stones, the music and the art behind the camera's view. Each
 * pass sets the stage number or screen size first, loads the scene, takes two steps and then reads
 * the result through GameManager and the main camera. The order matters, because the map and the
 * view are worked out from those values when the scene loads. The units are empty templates, so
 * only the map is under test.
 */
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/camera_manager.hpp"
#include "battle/game_manager.hpp"
#include "battle/map_objects.hpp"
#include "platform/navigation/walkable_area.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "state/data_assets.hpp"
#include "state/game_static.hpp"
#include "support/world_test.hpp"
#include "utils/sound_manager.hpp"

namespace tv {
namespace {

/// The battle scene as the game loads it, on a 16:9 screen, with plain stand-ins for the units it sends.
class MapsTest : public WorldTest {
protected:
    MapsTest() {
        // OpenAL Soft reads this variable to choose its output. With the null driver, music can
        // start and be checked on a machine without a sound device.
        setenv("ALSOFT_DRIVERS", "null", 1);
        world_.Use<Screen>().size = {1280.f, 720.f};
        for (const char* id :
             {"11001", "11002", "11003", "11004", "11005", "11006", "11007", "11008", "11009", "11010", "11011",
              "11012", "11013", "11014", "11015", "11016", "11017", "11018", "11019", "11021", "11023", "12001",
              "12002", "12003", "12004", "12005", "12006", "12007", "12008", "12009", "12011", "12012"}) {
            Define(std::string("npc/monster/") + id, "{}");
        }
        Define("npc/soldier/50001", "{}");
        Define("npc/player/90001", "{}");
    }
    // The static state is reset only after the world is gone, so the last stage played here does
    // not carry over into later tests.
    void TearDown() override {
        WorldTest::TearDown();
        GameStatic::Reset();
    }
};

TEST_F(MapsTest, EveryStagesMapGivesBothCastlesGroundKeepsItsStonesOffItAndPlaysItsRegionsTune) {
    // One tune for every ten stages, in order. The stage counts from 0, so 37 gives 37 / 10 = 3,
    // battle-frostpeak, while messages show it as stage 38.
    constexpr const char* kTunes[] = {"game",           "battle-thornwood", "battle-dunes", "battle-frostpeak",
                                      "battle-mirefen", "battle-emberhold"};
    for (int stage = 0; stage < 60; ++stage) {
        // Comes before the stage number is set, as a reset afterwards could wipe it.
        GameStatic::Reset();
        GameStatic::curStageNum = stage;
        world_.LoadSceneNow("game");
        Step(2);
        // Fetched again on each pass, since every load brings a new scene with its own manager.
        const Ref<GameManager> manager = GameManager::Instance;
        const std::string name = "stage " + std::to_string(stage + 1);
        ASSERT_TRUE(manager->mapObject) << name;
        const Ref<WalkableArea> ground = manager->walkableArea;
        ASSERT_TRUE(ground) << name;
        EXPECT_EQ(ground, manager->mapObject->walkableArea) << name;
        // The ground beside each castle where soldiers and wave monsters come out.
        for (const float dy : {0.f, 0.4f}) {
            for (const float dx : {0.6f, 1.f, 1.4f}) {
                EXPECT_TRUE(ground->Contains(Vec2(manager->campAPos) + Vec2{dx, dy})) << name << ": " << dx;
                // Mirrors the check at the first castle: the minus sign turns dx to the left, and
                // the negated dy still ends up pointing upwards. With dx 0.6 and dy 0.4 the point
                // is 0.6 left of the castle and 0.4 above it.
                EXPECT_TRUE(ground->Contains(Vec2(manager->campBPos) - Vec2{dx, -dy})) << name << ": " << dx;
            }
        }
        // The loop below would pass on an empty list, so the number of spawn points is asserted
        // first.
        ASSERT_GE(manager->mapObject->monsterTransform.size(), 3u) << name;
        for (const Ref<Object>& point : manager->mapObject->monsterTransform) {
            EXPECT_TRUE(ground->Contains(Vec2(point->Position()))) << name;
        }
        EXPECT_TRUE(ground->Contains(Vec2(manager->mapObject->bossTransform->Position()))) << name;
        // Tests the point each stone stands on, not its whole outline.
        for (const Ref<Object>& stone : FindAllWithTag("Obstacle")) {
            EXPECT_FALSE(ground->Contains(Vec2(stone->Position()))) << name << ": " << stone->name;
        }
        const Ref<SoundGroup> tune = SoundManager::instance()->currentMusic;
        ASSERT_TRUE(tune) << name;
        EXPECT_EQ(tune->identifier, kTunes[stage / 10]) << name;
        // The view starts on the map's left end, which is the world's x 0.
        const Ref<Camera> camera = Camera::Main();
        EXPECT_NEAR(camera->View().min.x, 0.f, 1e-3f) << name;
        EXPECT_NEAR(camera->View().min.y, 0.f, 1e-3f) << name;
    }
}

TEST_F(MapsTest, OnAScreenNarrowerThanTheMapsDesignTheExtraHeightGoesToTheSky) {
    // Replaces the 16:9 size from the constructor, and must do so before the scene loads. At 4:3
    // the bottom of the view stays at 0 and the top rises more than half a unit above 6.4.
    world_.Use<Screen>().size = {1024.f, 768.f};
    world_.LoadSceneNow("game");
    Step(2);
    const Box view = Camera::Main()->View();
    EXPECT_NEAR(view.min.y, 0.f, 1e-3f);
    EXPECT_GT(view.max.y, 6.4f + 0.5f);
    // A drag moves it across only.
    const Ref<CameraManager> camera = Camera::Main()->Get<CameraManager>();
    // With its bottom at 0, the view's centre is at half its height, and the camera has to rest
    // there.
    EXPECT_NEAR(camera->object().Position().y, view.Size().y * 0.5f, 1e-3f);
}

TEST_F(MapsTest, EveryMapsArtFillsTheViewAtBothEndsOnScreensFromFourByThreeToTwentyOneByNine) {
    // The first two are 4:3 and the last two about 21:9, each shape at two sizes, so the result
    // can't hang on one pixel count.
    for (const Vec2 screen : {Vec2{1024.f, 768.f}, Vec2{853.f, 640.f}, Vec2{1512.f, 640.f}, Vec2{2520.f, 1080.f}}) {
        world_.Use<Screen>().size = screen;
        for (const int stage : {0, 2, 4, 6, 9, 12, 15, 20, 23, 27}) {  // each look of the three regions
            GameStatic::Reset();
            GameStatic::curStageNum = stage;
            world_.LoadSceneNow("game");
            Step(2);
            std::vector<Box> art;
            for (const Ref<SpriteRenderer>& layer :
                 GameManager::Instance->mapObject->object().GetAllInChildren<SpriteRenderer>(Search::All)) {
                const Vec2 at = Vec2(layer->object().Position());
                // Turns sprite bounds into world units at 100 to the unit: a layer at x 3 whose
                // bounds begin at -200 starts at 3 - 2 = 1. Only position and bounds are used, and
                // every layer must have a sprite.
                art.push_back({at + layer->sprite->bounds.min * 0.01f, at + layer->sprite->bounds.max * 0.01f});
            }
            const Ref<CameraManager> camera = Camera::Main()->Get<CameraManager>();
            // These are the two ends of the camera's travel, where the view is most likely to run
            // past the art. The view is read straight after the move, with no step between, so
            // nothing can shift the camera first.
            for (const float x : {camera->minX, camera->maxX}) {
                const Vec3 at = camera->object().Position();
                camera->object().SetPosition(Vec3{x, at.y, at.z});
                const Box view = Camera::Main()->View();
                // Along the view's edges, every point lies on some of the map's own art.
                for (int i = 0; i <= 16; ++i) {
                    // Runs from 0 to 1 in sixteenths, so i = 4 gives 0.25. Each value yields a
                    // point on the bottom, top, left and right edge, which makes 68 points a view
                    // with the corners repeated.
                    const float t = static_cast<float>(i) / 16.f;
                    for (const Vec2 point : {glm::mix(view.min, Vec2{view.max.x, view.min.y}, t),
                                             glm::mix(Vec2{view.min.x, view.max.y}, view.max, t),
                                             glm::mix(view.min, Vec2{view.min.x, view.max.y}, t),
                                             glm::mix(Vec2{view.max.x, view.min.y}, view.max, t)}) {
                        // One box around the point is enough, so layers may share the work of
                        // covering an edge. The margin of 0.001 absorbs rounding where the view
                        // ends exactly on the art's border.
                        const bool covered = std::ranges::any_of(art, [&](const Box& box) {
                            return point.x >= box.min.x - 1e-3f && point.x <= box.max.x + 1e-3f &&
                                   point.y >= box.min.y - 1e-3f && point.y <= box.max.y + 1e-3f;
                        });
                        EXPECT_TRUE(covered) << "stage " << stage + 1 << " on " << screen.x << " x " << screen.y
                                             << " sees past its map at " << point.x << ", " << point.y;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace tv
