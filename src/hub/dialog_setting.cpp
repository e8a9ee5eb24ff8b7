/*
 * Passes the two "off" markers to `SoundSwitches` on opening and at each press; the dialog itself
 * keeps no copy of the switches' state.
 */
#include "hub/dialog_setting.hpp"

#include "hub/sound_switches.hpp"
#include "platform/content/reflect.hpp"

namespace tv {

TV_COMPONENT(Dialog_Setting, StandardDialog, mute_music, mute_sound, OnClickMusic, OnClickSound)

void Dialog_Setting::OnOpen() {
    SoundSwitches::Show(*mute_music, *mute_sound);
}
void Dialog_Setting::OnClickMusic() {
    SoundSwitches::FlipMusic(*mute_music);
}
void Dialog_Setting::OnClickSound() {
    SoundSwitches::FlipSound(*mute_sound);
}

}  // namespace tv
