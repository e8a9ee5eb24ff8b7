#pragma once

#include <cstdlib>
#include <string>

#include <gmock/gmock.h>

#include "platform/app/game.hpp"
#include "platform/app/settings.hpp"
#include "platform/content/content.hpp"
#include "platform/core/log.hpp"
#include "platform/core/paths.hpp"
#include "platform/device/device.hpp"
#include "platform/input/input.hpp"
#include "platform/locale/texts.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/time.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/save_store.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect.hpp"
#include "state/game_static.hpp"
#include "state/social_login_controller.hpp"
#include "support/temp_folder.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

/// The game's own scenes over a fresh data folder, prepared as the program prepares them, offline, in English, with
/// silent audio. Taps go through the real input queue. The test fails on any fault it has not taken.
class HubRun : public testing::Test {
protected:
    explicit HubRun(Vec2 screen = {1280.f, 720.f}) {
        setenv("ALSOFT_DRIVERS", "null", 1);
        GameStatic::Reset();
        // A player who has been through the guide, whose steps would take every tap.
        GameStatic::Tutorials.assign(GameStatic::Tutorials.size(), 1);
        SocialLoginController::_myFile.clear();
        world_.Use<Screen>().size = screen;
        if (!PrepareGameWorld(world_, {.dataFolder = folder_.path()}, Settings{.language = "en"}).empty()) {
            ADD_FAILURE() << "the game does not start";
        }
        texts().SetLanguage(Language::English);
    }
    void TearDown() override {
        Time::SetScale(1.f);
        EXPECT_THAT(Log::TakeFaults(), testing::IsEmpty());
    }

    void Step(int frames = 1) {
        while (frames-- > 0) world_.Step();
    }
    void Run(float seconds) { Step(RoundToInt(seconds / Time::kStep)); }
    /// Steps until the scene is `name`, at most `seconds`.
    bool RunUntilScene(const std::string& name, float seconds = 10.f) {
        for (int frames = RoundToInt(seconds / Time::kStep); frames > 0 && world_.SceneName() != name; --frames) Step();
        return world_.SceneName() == name;
    }
    /// From launch through the title to the map, as a player does it: the gate shuts on the title, the login panel
    /// is closed and the start button pressed.
    void GoToMap() {
        world_.LoadSceneNow("loadingFirst");
        ASSERT_TRUE(RunUntilScene("menu"));
        Step();
        TapNamed("close");
        TapNamed("start");
        ASSERT_TRUE(RunUntilScene("map"));
        Run(2.f);
    }

    Vec2 ScreenPointOf(const std::string& name) {
        const Ref<Object> object = FindNamed(name);
        EXPECT_TRUE(object) << "nothing live is named " << name;
        if (!object) return Vec2{-1.f};
        LayOutUi();
        return object->Get<Rect>()->ScreenCenter();
    }
    void Tap(Vec2 at) {
        Input& input = world_.Use<Input>();
        input.QueueMove(at);
        input.QueuePress(at);
        Step(2);
        input.QueueRelease(at);
        Step(2);
    }
    void TapNamed(const std::string& name) { Tap(ScreenPointOf(name)); }
    void Drag(Vec2 from, Vec2 to, int steps = 10) {
        Input& input = world_.Use<Input>();
        input.QueueMove(from);
        input.QueuePress(from);
        Step(2);
        for (int i = 1; i <= steps; ++i) {
            input.QueueMove(Mix(from, to, static_cast<float>(i) / static_cast<float>(steps)));
            Step();
        }
        input.QueueRelease(to);
        Step(2);
    }

    TempFolder folder_;
    Content content_{ContentFolder()};
    World world_{content_, 1};
};

}  // namespace tv
