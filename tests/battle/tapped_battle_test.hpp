#pragma once

#include <cstdlib>
#include <functional>
#include <string>

#include "battle/camera_manager.hpp"
#include "battle_test.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/display.hpp"

namespace tv {

/// A battle on a 16:9 screen with silent audio, seen by the battle camera, that the test plays with real taps.
class TappedBattleTest : public BattleTest {
protected:
    TappedBattleTest() {
        setenv("ALSOFT_DRIVERS", "null", 1);
        world_.Use<Screen>().size = {1280.f, 720.f};
    }

    /// Loads the battle, then puts the camera over `middle`, at world y `middle.y`. The camera lays out the stage's
    /// map, an empty strip as wide as the lane.
    void LoadUnderCamera(Vec2 middle, const std::string& managerFields = "") {
        content_.Add("map/test", "TiledMap: {width: 1600, height: 640, exportScale: 0.01}\nMapObjects: {}");
        Load(managerFields);
        const Ref<Object> camera = Make("tag: MainCamera\nCamera: {orthographicSize: 3.2}");
        camera->SetPosition(Vec3{middle, -10.f});
        cameraManager = camera->Add<CameraManager>();
        // The doors of the scene change, when the game has them, take every tap until they have opened.
        for (int frame = 0; frame < 600 && manager_->SceneTranstion && manager_->SceneTranstion->IsActive(); ++frame) {
            Step();
        }
    }

    /// A press and its release on the same world point, a frame each. `between` runs after the press's frame.
    void Tap(Vec2 worldPoint, const std::function<void()>& between = {}) {
        const Vec2 screen = Camera::Main()->WorldToScreen(worldPoint);
        input().QueuePress(screen);
        Step();
        if (between) between();
        input().QueueRelease(screen);
        Step();
    }

    Ref<CameraManager> cameraManager;
};

}  // namespace tv
