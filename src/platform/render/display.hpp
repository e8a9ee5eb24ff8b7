#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/math.hpp"

namespace tv {

struct DrawList;

/// There is no display to open a window on, or no renderer for it. The message says which.
struct DisplayError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The window and the renderer that draws into it. At most one exists at a time; while none does, the drawing
/// system draws nothing. A hidden one draws frames for screenshots without a screen, through SDL's offscreen driver
/// unless `SDL_VIDEODRIVER` names another.
class Display {
public:
    struct Options {
        std::string title = "Tarkvale";
        Vec2 size{1136.f, 640.f};  ///< Of the window, in the desktop's points.
        bool fullscreen = false;   ///< Over the whole desktop, at its own resolution.
        bool hidden = false;
        bool vsync = true;
        /// Reads every baked page on worker threads once the first frame is shown, so that no later scene waits for
        /// its pictures: for a display that plays on, as the game's window does.
        bool readAhead = false;
    };

    /// Throws `DisplayError`.
    explicit Display(const Options& options);
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    ~Display();

    static Display* Current();

    /// In device pixels, which a HiDPI screen has more of than the window has points.
    Vec2 PixelSize() const;
    /// In the desktop's points.
    Vec2 WindowSize() const;
    bool IsFullscreen() const;
    void SetFullscreen(bool fullscreen);
    /// Of the SDL window, which its events carry.
    std::uint32_t WindowId() const;

    /// Draws a frame into the hidden buffer, black outside the cameras' viewports.
    void Render(const DrawList& list);
    /// Shows the frame drawn last. Waits for the screen's refresh when vsync is on.
    void Present();

    /// The frame drawn last, until it is shown: rows from the top, four bytes a pixel.
    std::vector<std::uint8_t> ReadPixels() const;
    /// Writes that frame as PNG. False, with a log line, if it cannot.
    bool SaveFrame(const std::filesystem::path& file) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tv
