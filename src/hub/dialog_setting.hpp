#pragma once

#include "hub/standard_dialog.hpp"

namespace tv {

/// The settings: music and sound on or off. It comes and goes on real time, so that it works the
/// same while the game is paused.
class Dialog_Setting final : public StandardDialog {
public:
    /// The "off" markers over the music and sound buttons.
    Ref<Object> mute_music, mute_sound;

    void OnClickMusic();
    void OnClickSound();

protected:
    void OnOpen() override;
};

}  // namespace tv
