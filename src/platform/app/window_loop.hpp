#pragma once

#include <filesystem>

#include "platform/input/sdl_input.hpp"

namespace tv {

class Display;
class World;

/// Turns real time into fixed steps, so that the game runs at one speed whatever the screen's refresh rate.
class StepClock {
public:
    /// The most steps one frame takes. Time owed beyond them is forgotten, so a stall slows the game down rather
    /// than racing it forward.
    static constexpr int kMostSteps = 4;

    /// Adds the real seconds since the last call; gives the steps now due.
    int Advance(double seconds);
    /// Real seconds until the next step is due.
    double UntilNextStep() const;
    void Reset() { owed_ = 0.0; }

private:
    double owed_ = 0.0;
};

/// Takes `steps` steps of the world at once, as fast as they go; with a display open, only the last is drawn. The
/// window loop catches up with it, and the lab fast-forwards with it.
void RunSteps(World& world, int steps);

/// Plays a world in the display's window: SDL's events become input and notices, the world takes 60 steps a second
/// and a frame is drawn and shown after the last step of each turn.
///
/// Losing focus or being hidden reaches the world as `NotifyPause(true)`, and coming back as `NotifyPause(false)`;
/// a hidden or minimised window sleeps until it is shown. F11 switches desktop fullscreen; F12 saves the screen.
class WindowLoop {
public:
    struct Options {
        std::filesystem::path shotFolder;  ///< Where F12 saves the screen.
    };

    WindowLoop(World& world, Display& display, Options options);

    /// Until the window closes, SIGTERM or SIGINT comes or the world asks to quit; then the world hears
    /// `NotifyQuit`.
    void Run();
    /// One event of SDL's.
    void Handle(const SDL_Event& event);

    bool Paused() const { return paused_; }
    bool Asleep() const { return !visible_; }
    bool Ending() const;

private:
    /// Steps the world for the real time passed and draws the last step; false if no step was due.
    bool Turn(double seconds);
    void UpdatePause();
    void SaveShot();

    World& world_;
    Display& display_;
    Options options_;
    StepClock clock_;
    InputTranslator translator_;
    bool focused_ = true, visible_ = true, paused_ = false, quit_ = false, shotWanted_ = false;
};

}  // namespace tv
