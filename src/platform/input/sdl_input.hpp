#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/math.hpp"

union SDL_Event;

namespace tv {

class Input;

/// Queues SDL's mouse, first-finger, wheel, key and text events as input, in device pixels with y up from the
/// bottom left.
class InputTranslator {
public:
    /// The window in the desktop's points and in device pixels, which a HiDPI screen has more of.
    void SetSizes(Vec2 points, Vec2 pixels) {
        points_ = points;
        pixels_ = pixels;
    }

    /// False for an event that is none of these.
    bool Translate(const SDL_Event& event, Input& input);

private:
    Vec2 FromPoints(float x, float y) const;

    Vec2 points_{1.f}, pixels_{1.f};
    std::optional<std::int64_t> finger_;  ///< The one finger that acts as the pointer, while it touches.
};

}  // namespace tv
