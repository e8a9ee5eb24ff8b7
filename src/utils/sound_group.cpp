/*
 * Plays a clip when its object is activated and watches for the end in a coroutine. Enabling picks
 * the clip, sets pitch and volume, and starts the source and the watch. When the source stops, the
 * current music goes on to its next clip, and other sounds go back to the sound manager, which
 * deactivates them.
 */
#include "utils/sound_group.hpp"

#include "platform/audio/audio.hpp"
#include "platform/content/reflect.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/random.hpp"
#include "utils/sound_manager.hpp"

namespace tv {

TV_COMPONENT(SoundGroup, Component, Sounds, Music, RandomPitch, RandomPitchMin, RandomPitchMax, ForceStop)

void SoundGroup::OnCreate() {
    mAudio = Get<AudioSource>();
    // ApplyVolume multiplies this kept value, so switching off and on again brings the full volume
    // back.
    if (mAudio) startingvolume = mAudio->volume;
}

void SoundGroup::OnEnable() {
    if (Sounds.empty()) {
        Log::Write("There is no sound on " + object().name + " SoundGroup, ABORT");
        SoundManager::RecycleSoundToPool(this);
        return;
    }
    if (!mAudio) mAudio = object().Add<AudioSource>();
    if (Music) {
        if (played >= std::ssize(Sounds)) played = 0;
        mAudio->clip = Sounds[played];
        played = (played + 1) % static_cast<int>(Sounds.size());
    } else {
        mAudio->clip = Sounds[Random::Range(0, static_cast<int>(Sounds.size()))];
    }
    if (RandomPitch) mAudio->pitch = Random::Range(RandomPitchMin, RandomPitchMax);
    ApplyVolume();
    mAudio->Play();
    WatchClip();
}

void SoundGroup::ApplyVolume() {
    const Ref<SoundManager> manager = SoundManager::instance();
    const float factor = !manager ? 1.f : Music ? manager->MusicVolume : manager->SFXVolume;
    if (mAudio) mAudio->volume = factor * startingvolume;
}

void SoundGroup::OnApplicationPause(bool paused) {
    audio().SetPaused(paused);
    if (paused) {
        // With the watch stopped, a held clip can't be taken for a finished one.
        StopAllRoutines();
    } else {
        WatchClip();
    }
}

void SoundGroup::ForceStop() {
    StopAllRoutines();
    SoundManager::RecycleSoundToPool(this);
}

void SoundGroup::WatchClip() {
    // Two watches could recycle the copy twice, and a copy no longer listed as busy is destroyed.
    watch_.Stop();
    watch_ = StartRoutine(EndOfClip());
}

Routine SoundGroup::EndOfClip() {
    while (mAudio->IsPlaying()) co_await Seconds(0.05f);
    co_await NextFrame();
    const Ref<SoundManager> manager = SoundManager::instance();
    if (manager && manager->currentMusic == this && IsEnabled()) {
        // Called directly, as the object stays active between the clips of a tune.
        OnEnable();
    } else {
        SoundManager::RecycleSoundToPool(this);
    }
}

}  // namespace tv
