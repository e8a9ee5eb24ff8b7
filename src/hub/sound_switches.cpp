/*
 * Keeps the "off" markers in step with SoundManager, which holds the choices; nothing is
 * remembered here.
 */
#include "hub/sound_switches.hpp"

#include "utils/sound_manager.hpp"

namespace tv {

void SoundSwitches::Show(Object& musicOff, Object& soundOff) {
    musicOff.SetActive(!SoundManager::IsMusic());
    soundOff.SetActive(!SoundManager::IsSound());
}

void SoundSwitches::FlipMusic(Object& musicOff) {
    SoundManager::Play("ButtonClickSFX2");
    // The state before the flip, which is also the marker's new visibility: a channel that was on
    // stores 0 and shows its marker.
    const bool on = SoundManager::IsMusic();
    SoundManager::SetPlayerPrefsMusicVolume(on ? 0 : 1);
    musicOff.SetActive(on);
}

void SoundSwitches::FlipSound(Object& soundOff) {
    SoundManager::Play("ButtonClickSFX2");
    const bool on = SoundManager::IsSound();
    SoundManager::SetPlayerPrefsSFXVolume(on ? 0 : 1);
    soundOff.SetActive(on);
}

}  // namespace tv
