#pragma once

#include <cstdlib>

#include <SDL.h>

namespace tv {

/// Makes displays draw unseen, without a screen. SDL's video and its GL library stay loaded to the end of the test
/// program, as they do for a whole run of the game, so that the driver's own allocations are still held at exit.
inline void UseOffscreenVideo() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    [[maybe_unused]] static const bool loaded =
        SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
}

}  // namespace tv
