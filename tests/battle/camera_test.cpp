#include "platform/render/camera.hpp"

#include <array>
#include <vector>

#include "battle/camera_manager.hpp"
#include "battle/game_manager.hpp"
#include "battle/map_objects.hpp"
#include "battle/tiled_map.hpp"
#include "hub/dialog_loading.hpp"
#include "platform/input/input.hpp"
#include "platform/navigation/walkable_area.hpp"
#include "platform/ui/rect.hpp"
#include "state/event_id.hpp"
#include "state/event_manager.hpp"
#include "state/game_static.hpp"
#include "support/world_test.hpp"
#include "units/support_skills.hpp"

namespace tv {
namespace {

/// A battle scene with its camera on a map of the given width in pixels, on a 1136 x 640 screen, whose view is
/// 11.36 across; the minimap's strip is 320 units of UI across.
class CameraTest : public WorldTest {
protected:
    explicit CameraTest(int mapWidth = 2000) {
        GameStatic::Reset();
        world_.Use<Screen>().size = {1136.f, 640.f};
        Define("map/camera-test", R"(
TiledMap: {width: )" + std::to_string(mapWidth) +
                                      R"(, height: 640, exportScale: 0.01}
MapObjects: {walkableArea: walkable, bossTransform: boss}
children:
  walkable:
    active: false
    WalkableArea: {outline: [[0, -5.6], [30, -5.6], [30, -4.4], [0, -4.4]]}
  boss: {position: [18, -5]}
)");
        Define("data/stages/camera-test", "mapID: camera-test\nenemies: []");
        Define("test/fire", "SupportFire: {}");
        Define("npc/soldier/50001", "{}");
        Define("npc/player/90001", "{}");
        Define("test/poison", "{}");
        Define("test/freeze", "{}");
        content_.Add("scenes/camera-test", R"(
children:
  events: {EventManager: {}}
  pools: {PoolManager: {}}
  camp-a: {tag: CampAContainer, position: [1, -1.8]}
  camp-b: {tag: CampBContainer, position: [19, -1.8]}
  manager:
    tag: GameManager
    GameManager: {levelState: [data/stages/camera-test], supportFire: test/fire}
  camera:
    tag: MainCamera
    position: [0, 0, -10]
    Camera: {orthographicSize: 3.2}
    CameraManager:
      targetLayerMask: Soldier_Layer
      poisonPrefab: test/poison
      freezePrefab: test/freeze
      commViewRect: frame
      commView: frame
      miniCenterLeft: left
      miniCenterRight: right
  castle:
    layer: Soldier_Layer
    position: [3, -1.8]
    CircleCollider: {radius: 0.5}
  hud:
    Canvas: {}
    children:
      strip:
        Rect: {size: [320, 40]}
        children:
          left: {Rect: {anchorMin: [0, 0.5], anchorMax: [0, 0.5], position: [0, 0], size: 0}}
          right: {Rect: {anchorMin: [1, 0.5], anchorMax: [1, 0.5], size: 0}}
          frame: {Rect: {size: [60, 40]}}
      button:
        Rect: {anchorMin: 0, anchorMax: 0, pivot: 0, size: 100}
        Image: {}
)");
        world_.LoadSceneNow("camera-test");
        Step(2);  // the strip is measured at the first layout
        // The doors of the scene change take every tap until they have opened.
        while (Find<Dialog_Loading>()) Step();
        camera = FindNamed("camera")->Get<CameraManager>();
        frame = FindNamed("frame")->Get<Rect>();
        EventManager::RegisterListener(EventID::CampA::CLOSE_UI, &camera->object(),
                                       [this](const EventParam&) { ++closed; });
    }
    void TearDown() override {
        WorldTest::TearDown();
        GameStatic::Reset();
    }

    float CameraX() const { return camera->object().Position().x; }
    /// The frame's middle, from the strip's left end.
    float FrameX() const { return frame->position.x + 160.f; }
    static Vec2 OnScreen(Vec2 worldPoint) { return Camera::Main()->WorldToScreen(worldPoint); }
    /// Presses at one screen point, moves to the next over a frame each, and lets go at the last.
    void Drag(std::vector<Vec2> points) {
        input().QueuePress(points.front());
        Step();
        for (std::size_t i = 1; i < points.size(); ++i) {
            input().QueueMove(points[i]);
            Step();
        }
        input().QueueRelease(points.back());
        Step();
    }
    void Tap(Vec2 worldPoint) { Drag({OnScreen(worldPoint)}); }

    Ref<CameraManager> camera;
    Ref<Rect> frame;
    int closed = 0;
};

TEST_F(CameraTest, TheMapHangsFromItsUpperLeftCornerWithTheViewOnItsLeftEnd) {
    const Ref<TiledMap> map = camera->tiledMap;
    ASSERT_TRUE(map);
    // 2000 x 640 pixels at a hundredth: 20 x 6.4 units, its top on the design view's top.
    const std::array<std::pair<Anchor_TiledMap, Vec3>, 4> anchors{{
        {Anchor_TiledMap::UpperLeft, {0.f, 3.2f, 0.f}},
        {Anchor_TiledMap::MiddleCenter, {10.f, 0.f, 0.f}},
        {Anchor_TiledMap::LowerRight, {20.f, -3.2f, 0.f}},
        {static_cast<Anchor_TiledMap>(9), {0.f, 0.f, 0.f}},
    }};
    for (const auto& [anchor, expected] : anchors) {
        const Vec3 at = camera->GetAnchorTiledMap(anchor);
        EXPECT_NEAR(at.x, expected.x, 1e-4f) << static_cast<int>(anchor);
        EXPECT_NEAR(at.y, expected.y, 1e-4f) << static_cast<int>(anchor);
    }
    EXPECT_NEAR(camera->minX, 5.68f, 1e-3f);
    EXPECT_NEAR(camera->maxX, 14.32f, 1e-3f);
    EXPECT_NEAR(CameraX(), camera->minX, 1e-4f);
    // The map's ground is the battle's.
    EXPECT_EQ(WalkableArea::Current(), GameManager::Instance->walkableArea);
    EXPECT_TRUE(GameManager::Instance->walkableArea);
}

TEST_F(CameraTest, AnchorsFollowTheMapsPlaceAndScale) {
    const Ref<Object> map = Make("TiledMap: {width: 2000, height: 640, exportScale: 0.01}");
    map->SetPosition(Vec3{-5.f, 3.f, 0.f});
    Step();
    const Vec3 middle = map->Get<TiledMap>()->Anchor(Anchor_TiledMap::MiddleCenter);
    EXPECT_NEAR(middle.x, 5.f, 1e-4f);
    EXPECT_NEAR(middle.y, -0.2f, 1e-4f);
    map->SetLocalScale({0.5f, 2.f});
    const Vec3 corner = map->Get<TiledMap>()->Anchor(Anchor_TiledMap::LowerRight);
    EXPECT_NEAR(corner.x, 5.f, 1e-4f);
    EXPECT_NEAR(corner.y, -9.8f, 1e-4f);
}

TEST_F(CameraTest, OnlyTheObjectChildrenNamedMonsterAreSpawnPoints) {
    const Ref<Object> map = Make(R"(
MapObjects: {}
children:
  object:
    children:
      a: {name: monster, position: [1, 0]}
      b: {name: tree, position: [2, 0]}
      c: {name: monster, position: [3, 0]}
  monster: {position: [4, 0]}
)");
    Step();
    const auto& points = map->Get<MapObjects>()->monsterTransform;
    ASSERT_EQ(points.size(), 2u);
    EXPECT_FLOAT_EQ(points[0]->Position().x, 1.f);
    EXPECT_FLOAT_EQ(points[1]->Position().x, 3.f);
}

TEST_F(CameraTest, ADragKeepsTheGroundUnderTheFingerAndStopsAtTheMapsEnds) {
    const float start = CameraX();
    // Half a view to the left: the camera follows by as much.
    Drag({{568.f, 320.f}, {400.f, 320.f}, {284.f, 320.f}});
    EXPECT_NEAR(CameraX(), start + 2.84f, 1e-3f);
    EXPECT_TRUE(camera->hasDrag);
    EXPECT_NEAR(camera->object().Position().y, 0.f, 1e-5f);
    // Far beyond the right end, then beyond the left.
    Drag({{1100.f, 320.f}, {10.f, 320.f}});
    Drag({{1100.f, 320.f}, {10.f, 320.f}});
    EXPECT_FLOAT_EQ(CameraX(), camera->maxX);
    Drag({{10.f, 320.f}, {1100.f, 320.f}});
    Drag({{10.f, 320.f}, {1100.f, 320.f}});
    EXPECT_FLOAT_EQ(CameraX(), camera->minX);
}

TEST_F(CameraTest, AScreenThatChangesShapeStillSeesNothingPastTheMapsEnds) {
    // As a window resized, or turned to full screen, in the middle of a battle: from 4:3 to 21:9.
    for (const Vec2 screen : {Vec2{1512.f, 640.f}, Vec2{853.f, 640.f}, Vec2{1493.f, 640.f}, Vec2{1024.f, 768.f}}) {
        SCOPED_TRACE(testing::Message() << screen.x << " x " << screen.y);
        world_.Use<Screen>().size = screen;
        Step();
        for (const float to : {10.f, screen.x - 10.f}) {
            Drag({{screen.x - to, 320.f}, {to, 320.f}});
            Drag({{screen.x - to, 320.f}, {to, 320.f}});
            const Box view = Camera::Main()->View();
            EXPECT_GE(view.min.x, -1e-3f);
            EXPECT_LE(view.max.x, 20.f + 1e-3f);
            EXPECT_NEAR(view.min.y, -3.2f, 1e-3f) << "the view's bottom is the map's";
        }
    }
}

TEST_F(CameraTest, TheMinimapFrameShowsTheViewsShareAndFollowsTheCameraHome) {
    // 11.36 of 20 units in view: 181.8 of the strip's 320, its middle at first on half its width.
    EXPECT_NEAR(frame->size.x, 320.f * 11.36f / 20.f, 0.01f);
    EXPECT_NEAR(FrameX(), frame->size.x * 0.5f, 0.01f);
    Drag({{1100.f, 320.f}, {10.f, 320.f}});
    Drag({{1100.f, 320.f}, {10.f, 320.f}});
    EXPECT_NEAR(FrameX(), 320.f - frame->size.x * 0.5f, 0.01f);
    // 8.64 units home at 20 a second.
    camera->ResetCamera();
    Run(0.3f);
    EXPECT_GT(CameraX(), camera->minX + 1.f);
    Run(0.2f);
    EXPECT_NEAR(CameraX(), camera->minX, 1e-3f);
    EXPECT_NEAR(FrameX(), frame->size.x * 0.5f, 0.01f);
}

TEST_F(CameraTest, ATapLeavesTheHeroItsTapAndOnlyEmptyGroundClosesTheCastlePanel) {
    Tap({6.f, -1.8f});
    EXPECT_FALSE(camera->hasTouch);
    EXPECT_FALSE(camera->hasDrag);
    EXPECT_EQ(closed, 1);
    Tap({3.f, -1.8f});  // on the castle
    EXPECT_EQ(closed, 1);
}

class WideViewTest : public CameraTest {
protected:
    WideViewTest() : CameraTest(500) {}
};

TEST_F(WideViewTest, AViewWiderThanTheMapHoldsTheCameraOverItsMiddle) {
    EXPECT_FLOAT_EQ(CameraX(), 2.5f);
    Drag({{1100.f, 320.f}, {10.f, 320.f}});
    EXPECT_FLOAT_EQ(CameraX(), 2.5f);
    EXPECT_NEAR(FrameX(), 160.f, 0.01f);
}

/// Arms a support skill as its button does, counting the cooldowns handed back.
void ArmSupport(Entity& owner, int index, std::vector<int>& cooldowns) {
    EventManager::TriggerEvent(
        EventID::Support::SKILL,
        EventDictionary{{"int", index}, {"action", EventIntAction{&owner, [&](int s) { cooldowns.push_back(s); }}}});
}

TEST_F(CameraTest, EachFireRainLandsRoundItsOwnDropPointWithinTwoAndAQuarterSeconds) {
    std::vector<int> cooldowns;
    const Vec2 first{7.f, -1.8f}, second{12.f, -1.8f};
    ArmSupport(camera->object(), 0, cooldowns);
    Tap(first);
    ArmSupport(camera->object(), 0, cooldowns);
    Tap(second);
    EXPECT_EQ(cooldowns, (std::vector<int>{95, 95}));
    EXPECT_EQ(GameStatic::TrackingDailyUsedSkillMap, 2);
    Run(2.3f);  // a wait of up to 1.25 s, then a fall of 1 s
    int nearFirst = 0, nearSecond = 0;
    for (const Ref<SupportFire>& shell : FindAll<SupportFire>()) {
        const Vec2 at(shell->targetPos);
        EXPECT_EQ(Vec2(shell->object().Position()), at);
        nearFirst += glm::length(at - first) <= 0.75f;
        nearSecond += glm::length(at - second) <= 0.75f;
    }
    EXPECT_EQ(nearFirst, 8);
    EXPECT_EQ(nearSecond, 8);
    // A drop never pans: the camera stayed where it was.
    EXPECT_FLOAT_EQ(CameraX(), camera->minX);
}

TEST_F(CameraTest, AnUnknownSupportSkillCountsItsDropButPlacesNothing) {
    std::vector<int> cooldowns;
    ArmSupport(camera->object(), 5, cooldowns);
    Tap({7.f, -1.8f});
    Run(1.5f);
    EXPECT_TRUE(cooldowns.empty());
    EXPECT_EQ(GameStatic::TrackingDailyUsedSkillMap, 1);
    EXPECT_TRUE(FindAll<SupportFire>().empty());
}

TEST_F(CameraTest, ASecondBagPickReplacesTheFirstAndOnlyThePressOnTheFieldDropsIt) {
    int poisonUsed = 0, freezeUsed = 0;
    const auto arm = [&](int index, int& used) {
        EventManager::TriggerEvent(
            EventID::Bag::ACTION,
            EventDictionary{{"int", index}, {"action", EventAction{&camera->object(), [&] { ++used; }}}});
    };
    arm(0, poisonUsed);
    arm(2, freezeUsed);
    Tap({8.f, -1.8f});
    EXPECT_EQ(poisonUsed, 0);
    EXPECT_EQ(freezeUsed, 1);
    const Ref<Object> freeze = FindNamed("freeze");
    ASSERT_TRUE(freeze);
    EXPECT_NEAR(freeze->Position().x, 8.f, 1e-3f);
    EXPECT_NEAR(freeze->Position().y, -1.8f, 1e-3f);
    EXPECT_FALSE(FindNamed("poison"));
    EXPECT_EQ(GameStatic::TrackingDailyUsedItemMap, 1);
    // A press that begins on the HUD drops nothing and leaves the item armed for the field.
    arm(0, poisonUsed);
    Drag({{20.f, 20.f}});
    EXPECT_EQ(poisonUsed, 0);
    Tap({9.f, -1.8f});
    EXPECT_EQ(poisonUsed, 1);
    // A cancel disarms: the next press only pans.
    arm(0, poisonUsed);
    EventManager::TriggerEvent(EventID::Bag::ACTION);
    Tap({9.f, -1.8f});
    EXPECT_EQ(poisonUsed, 1);
    EXPECT_EQ(GameStatic::TrackingDailyUsedItemMap, 2);
}

}  // namespace
}  // namespace tv
