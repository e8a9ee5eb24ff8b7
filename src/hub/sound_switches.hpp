#pragma once

#include "platform/scene/object.hpp"

namespace tv {

/// The music and sound switches that the title and the settings share. Each "off" marker stands over its button
/// exactly while that channel is off; the choice is stored at once and holds in every scene and the next run.
struct SoundSwitches {
    /// Shows or hides the markers from the stored choices.
    static void Show(Object& musicOff, Object& soundOff);
    /// Clicks, flips the channel and its marker.
    static void FlipMusic(Object& musicOff);
    static void FlipSound(Object& soundOff);
};

}  // namespace tv
