/*
 * Drives the world from SDL's events and the real time that passes. Each waking round of `Run`
 * first handles the waiting events, then hands the elapsed time to `Turn`, where `StepClock` says
 * how many fixed steps are due; if none is, the loop naps until nearly the next one. Window events
 * set the focus and visibility flags, from which pausing and sleeping follow. Key presses for a
 * screenshot only raise a flag, which `Turn` answers once a frame has been drawn.
 */
#include "platform/app/window_loop.hpp"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <fmt/format.h>
#include <fmt/std.h>

#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/display.hpp"
#include "platform/render/drawing.hpp"
#include "platform/scene/time.hpp"

namespace tv {
namespace {

/// How long a sleeping window waits for an event before it looks again, in milliseconds.
constexpr int kSleepMs = 250;
/// A step due within this many seconds is taken now: a display whose refresh runs a hair faster than 60 Hz would
/// otherwise show some frames twice and then take two steps at once. The time is paid back later.
constexpr double kSlack = 0.002;
constexpr double kStep = Time::kStep;

double Seconds(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

// Works out whole steps from the time owed and keeps the rest. At 60 steps a second, 0.0155 s
// counts as one step thanks to the slack and leaves about -0.0012 s owed, which later time makes
// good. After a stall of 0.5 s it gives four steps and keeps one step's worth of the remainder.
int StepClock::Advance(double seconds) {
    owed_ += std::max(seconds, 0.0);
    const int steps = std::min(static_cast<int>((owed_ + kSlack) / kStep), kMostSteps);
    owed_ = std::min(owed_ - steps * kStep, kStep);
    return steps;
}

// Uses the same slack as `Advance`, so that the wait ends just when a step would be granted. With
// 0.010 s owed it gives about 0.0047 s.
double StepClock::UntilNextStep() const {
    return std::max(kStep - kSlack - owed_, 0.0);
}

void RunSteps(World& world, int steps) {
    Drawing& drawing = world.Use<Drawing>();
    for (int step = 0; step < steps && !world.QuitRequested(); ++step) {
        // Of three steps, the first two run with drawing off. If the world asks to quit during one
        // of them, the last is not taken and nothing is drawn.
        drawing.enabled = step == steps - 1;
        world.Step();
    }
    drawing.enabled = true;
}

WindowLoop::WindowLoop(World& world, Display& display, Options options)
    : world_(world), display_(display), options_(std::move(options)) {
    world_.Use<Drawing>();
}

bool WindowLoop::Ending() const {
    return quit_ || world_.QuitRequested();
}

void WindowLoop::Run() {
    Uint64 last = SDL_GetPerformanceCounter();
    SDL_Event event;
    while (!Ending()) {
        if (Asleep()) {
            if (SDL_WaitEventTimeout(&event, kSleepMs)) Handle(event);
            // Time spent asleep must not be owed to the world, so both the clock and the starting
            // point begin afresh.
            clock_.Reset();
            last = SDL_GetPerformanceCounter();
            continue;
        }
        while (SDL_PollEvent(&event)) Handle(event);
        // An event just handled may have ended the game; no further step is taken then.
        if (Ending()) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = Seconds(last, now);
        last = now;
        // Rounded down so as not to ask for a wait past the step, but at least 1 ms so that the
        // loop does not spin.
        if (!Turn(elapsed)) SDL_Delay(static_cast<Uint32>(std::max(1.0, std::floor(clock_.UntilNextStep() * 1000.0))));
    }
    world_.NotifyQuit();
}

bool WindowLoop::Turn(double seconds) {
    const int steps = clock_.Advance(seconds);
    if (steps == 0) return false;
    world_.Use<Screen>().size = display_.PixelSize();
    translator_.SetSizes(display_.WindowSize(), display_.PixelSize());
    RunSteps(world_, steps);
    if (shotWanted_) SaveShot();
    display_.Present();
    return true;
}

void WindowLoop::Handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        quit_ = true;
    } else if (event.type == SDL_WINDOWEVENT && event.window.windowID == display_.WindowId()) {
        switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST: {
                // The button may come up in another window; a release that is not needed is ignored.
                Input& input = world_.Use<Input>();
                input.QueueRelease(input.PointerPosition());
                focused_ = false;
                break;
            }
            case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
            case SDL_WINDOWEVENT_HIDDEN:
            case SDL_WINDOWEVENT_MINIMIZED: visible_ = false; break;
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED: visible_ = true; break;
            default: break;
        }
        // Focus and visibility often change together. `UpdatePause` tells the world only when the
        // combined state changes, so losing both gives one pause, and play resumes only when both
        // are back.
        UpdatePause();
    } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
        display_.SetFullscreen(!display_.IsFullscreen());
    } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F12 && !event.key.repeat) {
        shotWanted_ = true;
    } else {
        // The window may have changed size since the last `Turn`, so the sizes are renewed before
        // the event is translated.
        translator_.SetSizes(display_.WindowSize(), display_.PixelSize());
        translator_.Translate(event, world_.Use<Input>());
    }
}

void WindowLoop::UpdatePause() {
    const bool paused = !focused_ || !visible_;
    if (paused == paused_) return;
    paused_ = paused;
    world_.NotifyPause(paused);
}

void WindowLoop::SaveShot() {
    // Cleared first, so that a failed shot is not tried again on the next turn.
    shotWanted_ = false;
    std::error_code error;
    std::filesystem::create_directories(options_.shotFolder, error);
    for (int number = 1; number < 10000; ++number) {
        const auto file = options_.shotFolder / fmt::format("tarkvale-{:04}.png", number);
        // Takes the lowest free number: with 0001 and 0003 there, the shot becomes 0002. With all
        // 9999 taken, nothing is saved.
        if (std::filesystem::exists(file, error)) continue;
        if (display_.SaveFrame(file)) Log::Write(fmt::format("Saved the screen as {}", file));
        return;
    }
}

}  // namespace tv
