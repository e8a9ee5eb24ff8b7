#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "lab.hpp"
#include "platform/content/content.hpp"
#include "platform/render/display.hpp"
#include "platform/scene/world.hpp"

namespace tv::lab {

/// A folder of its own for a run without `--data-dir`, removed with everything in it.
struct ScratchFolder {
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ~ScratchFolder();

    std::filesystem::path path;
};

/// The real game in a world without a window: the same services and first scene as the program, a set clock, and a
/// hidden display that is opened only when a picture is asked for. Without a data folder it plays a new player in a
/// folder of its own. Throws `std::runtime_error` when the game would not start (a game runs on the same folder).
class LabGame {
public:
    explicit LabGame(const Options& options);
    ~LabGame();

    World& world() { return world_; }
    /// Steps as fast as they go; only the last is drawn, and only once a display is open.
    void Run(int frames);
    void RunSeconds(double seconds);
    /// Draws a frame and writes it as PNG. False, with a message, if it cannot.
    bool Shot(const std::string& file);
    /// Opens the hidden display and draws every frame from now on, as a window would. Throws `std::runtime_error`
    /// when no display can be opened.
    void DrawEveryFrame();

    /// Screen pixels from the top left, as a person and a screenshot count them.
    void Tap(Vec2 topLeftPixel);
    void Drag(Vec2 from, Vec2 to);
    /// Where a person would touch a live object, in the same pixels: the middle of its rectangle on the UI, else its
    /// place in the world as the main camera shows it. Empty when it is neither.
    std::optional<Vec2> TouchPoint(const Object& object) const;
    /// The top-left pixel at which the main camera shows a world point; empty without a main camera.
    std::optional<Vec2> WorldToPixel(Vec2 point) const;

    Vec2 ScreenSize() const { return size_; }

private:
    Vec2 ToScreen(Vec2 topLeftPixel) const { return {topLeftPixel.x, size_.y - topLeftPixel.y}; }

    Options options_;
    Vec2 size_;
    std::optional<ScratchFolder> scratch_;  ///< Outlives the world, whose save store is in it.
    Content content_;
    World world_;
    std::optional<Display> display_;
    bool drawEveryFrame_ = false;
    bool readAhead_ = false;

    bool OpenDisplay();
};

}  // namespace tv::lab
