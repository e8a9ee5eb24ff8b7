/*
 * Drives a WindowLoop over a hidden display, either by handing it made-up SDL window events or by
 * letting Run go on until something ends it. A Listener in the world gathers the pause, resume and
 * quit notices into one string, so a single comparison checks both which came and in what order.
 */
#include "platform/app/window_loop.hpp"

#include <cstdlib>

#include <SDL.h>

#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/display.hpp"
#include "platform/render/renderer.hpp"
#include "support/offscreen.hpp"
#include "support/world_test.hpp"

namespace tv {
namespace {

/// Notes the notices, and asks to quit after a number of frames.
struct Listener final : Component {
    std::string notices;
    // Update counts this down and quits on reaching 0. Left at -1 it moves away from 0, so the
    // listener does not end the loop.
    int framesLeft = -1;
    void Update() override {
        if (--framesLeft == 0) world().RequestQuit();
    }
    void OnApplicationPause(bool paused) override { notices += paused ? "pause " : "resume "; }
    void OnApplicationQuit() override { notices += "quit "; }
};

class WindowLoopTest : public WorldTest {
protected:
    static void SetUpTestSuite() { UseOffscreenVideo(); }

    SDL_Event WindowEvent(Uint8 what) const {
        SDL_Event event{};
        event.window = {.type = SDL_WINDOWEVENT, .windowID = display_.WindowId(), .event = what};
        return event;
    }

    // Declared before the loop, which is built from it and is destroyed first.
    Display display_{{.size = {320.f, 200.f}, .hidden = true, .vsync = false}};
    WindowLoop loop_{world_, display_, {}};
    Listener& listener_ = *NewObject("listener")->Add<Listener>();
};

TEST_F(WindowLoopTest, FocusAndVisibilityReachTheWorldOnceEach) {
    loop_.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    loop_.Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(loop_.Paused());
    EXPECT_TRUE(loop_.Asleep());
    loop_.Handle(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    // Restoring the window ends the sleep but not the pause, because focus is still missing.
    EXPECT_TRUE(loop_.Paused());
    EXPECT_FALSE(loop_.Asleep());
    loop_.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(loop_.Paused());
    EXPECT_EQ(listener_.notices, "pause resume ");
}

TEST_F(WindowLoopTest, LosingFocusLetsGoOfThePointer) {
    Input& input = world_.Use<Input>();
    input.QueuePress({5.f, 5.f});
    Step();
    loop_.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Step();
    // No release was queued: losing focus lets go of the press, and the pointer stays where it
    // last was.
    EXPECT_TRUE(input.PointerReleased());
    EXPECT_EQ(input.PointerPosition(), Vec2(5.f, 5.f));
}

TEST_F(WindowLoopTest, RunsInRealTimeUntilTheWorldQuits) {
    listener_.framesLeft = 30;
    const Uint64 start = SDL_GetTicks64();
    loop_.Run();
    const Uint64 took = SDL_GetTicks64() - start;
    // 30 frames at 60 a second take about 500 ms; the upper bound leaves room for a slow machine.
    EXPECT_GE(took, 450u);
    EXPECT_LE(took, 1500u);
    EXPECT_EQ(listener_.notices, "quit ");
}

TEST_F(WindowLoopTest, ManyStepsAtOnceDrawOnlyTheLast) {
    struct Counted final : Renderer {
        // Draw is const, so the count lives outside the component and must be linked before the
        // first step.
        int* draws = nullptr;
        void Draw(Painter&) const override { ++*draws; }
    };
    int draws = 0;
    NewObject("camera")->Add<Camera>();
    NewObject("counted")->Add<Counted>()->draws = &draws;
    RunSteps(world_, 5);
    EXPECT_EQ(Time::Frame(), 5u);
    EXPECT_EQ(draws, 1);
}

TEST_F(WindowLoopTest, ClosingTheWindowEndsTheLoop) {
    SDL_Event quit{.type = SDL_QUIT};
    // The event is already queued when Run starts. Nothing else here would end the loop.
    SDL_PushEvent(&quit);
    loop_.Run();
    EXPECT_TRUE(loop_.Ending());
    EXPECT_EQ(listener_.notices, "quit ");
}

}  // namespace
}  // namespace tv
